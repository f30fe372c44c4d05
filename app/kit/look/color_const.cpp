#include "kit/look/color_const.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

double relativeLuminance(const QColor& color)
{
    auto linear = [](double channel) {
        return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) + 0.0722 * linear(color.blueF());
}

} // namespace

double ColorConst::contrastRatio(const QColor& a, const QColor& b)
{
    const double first = relativeLuminance(a);
    const double second = relativeLuminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

QColor ColorConst::readableTextOn(const QColor& fill)
{
    const QColor black(0xFF000000);
    const QColor white(0xFFFFFFFF);
    return contrastRatio(fill, black) >= contrastRatio(fill, white) ? black : white;
}

bool ColorConst::isDark(const QWidget* context)
{
    const QPalette palette = context ? context->palette() : QApplication::palette();
    return palette.color(QPalette::Window).lightness() < 128;
}

QColor ColorConst::of(ColorRole role, bool dark)
{
    struct Pair {
        QRgb light;
        QRgb dark;
    };
    auto pick = [dark](Pair pair) { return QColor::fromRgba(dark ? pair.dark : pair.light); };
    switch (role) {
    case ColorRole::pageBackground:
        return pick({ 0xFFEFF4FB, 0xFF121212 });
    case ColorRole::card:
        return pick({ 0xFFFFFFFF, 0xFF1E1E1E });
    case ColorRole::text:
        return pick({ 0xFF1E1E1E, 0xFFFFFFFF });
    case ColorRole::dialogTitle:
        return pick({ 0xFF000000, 0xFFFFFFFF });
    case ColorRole::dialogContent:
        return pick({ 0xDE000000, 0xB3FFFFFF });
    case ColorRole::inputFill:
        return pick({ 0xFFF5F5F5, 0xFF1E1E1E });
    case ColorRole::hint:
        // Hints and the grey field icons: 4.5:1 on the field fills, the cards and the page, also where the
        // thin strokes of a hint's glyphs never reach their colour.
        return pick({ 0xFF616161, 0xFFBDBDBD });
    case ColorRole::secondaryText:
        return pick({ 0xFF616161, 0xFFBDBDBD });
    case ColorRole::outline:
        // The edge of a check box or a switch track: 3:1 on the page and the cards.
        return pick({ 0xFF7D838C, 0xFF8C9199 });
    case ColorRole::disabledFill:
        return pick({ 0xFFD5DBE3, 0xFF9AA0A8 });
    case ColorRole::fieldOutline:
        return pick({ 0xFF767676, 0xFF8A8A8A });
    case ColorRole::disabledText:
        return pick({ 0xFF9E9E9E, 0xFF757575 });
    case ColorRole::accentText:
        // The light value is a shade darker than the primary: the brand blue reads under 4.5:1 on the page
        // colours, and a text button keeps 4.5:1 on its hover tint over the account screens' gradient.
        return pick({ 0xFF005A8C, 0xFF5DB8EA });
    case ColorRole::primary:
        // The light primary is the seed's tone-40 shade, as a generated light scheme gives it.
        return pick({ 0xFF00629B, 0xFF0077B6 });
    case ColorRole::gradientTop:
        return pick({ 0xFFE3F2FD, 0xFF0F2027 });
    case ColorRole::gradientBottom:
        return pick({ 0xFFBBDEFB, 0xFF203A43 });
    case ColorRole::focusMark:
        return pick({ 0xFF003A5C, 0xFFFFC857 });
    case ColorRole::error:
        return pick({ 0xFFD32F2F, 0xFFEF9A9A });
    case ColorRole::toastBackground:
        return pick({ 0xE1282828, 0xF0EBEBEB });
    case ColorRole::toastText:
        return pick({ 0xFFFFFFFF, 0xFF121212 });
    case ColorRole::alertText:
        return pick({ 0xFFC62828, 0xFFFF6E66 });
    case ColorRole::unstampedRowFill:
        return pick({ 0x4D9E9E9E, 0x4D9E9E9E });
    case ColorRole::alternateRow:
        return pick({ 0xFFF2F5F9, 0xFF262626 });
    // Darker steps of the brand blue, so the white caption keeps 4.5:1 under the pointer and pressed.
    case ColorRole::buttonHover:
        return pick({ 0xFF006BA6, 0xFF006BA6 });
    case ColorRole::buttonPressed:
        return pick({ 0xFF005A8C, 0xFF005A8C });
    case ColorRole::hoverTint:
        return pick({ 0x1E0077B6, 0x1E0077B6 });
    case ColorRole::appBarButtonHover:
        return pick({ 0x28FFFFFF, 0x28FFFFFF });
    case ColorRole::greyLine:
        return pick({ 0xFFCBCACA, 0xFF616161 });
    case ColorRole::appBarShadow:
        return pick({ 0x28000000, 0x28000000 });
    case ColorRole::disabledVeil:
        return pick({ 0x5A808080, 0x5A808080 });
    case ColorRole::chooserText:
        return pick({ 0xDE000000, 0xFFFFFFFF });
    // The light look's sky blues are taken darker, opaque, until the white title reads 4.5:1 at the
    // gradient's lightest point.
    case ColorRole::chosenCardStart:
        return pick({ 0xFF057BBB, 0xFF0077B6 });
    case ColorRole::chosenCardEnd:
        return pick({ 0xFF1F6AE0, 0xFF37474F });
    case ColorRole::unchosenCardFill:
        return pick({ 0x1F000000, 0x14FFFFFF });
    case ColorRole::welcomeHandFill:
        return pick({ 0xFFFFC83D, 0xFFFFC83D });
    case ColorRole::welcomeHandOutline:
        return pick({ 0xFFB07A00, 0xFFB07A00 });
    case ColorRole::bayPaleFill:
        return pick({ 0xFFFFFFFF, 0xFF1E1E1E });
    case ColorRole::patrolText:
        return pick({ 0xFF212121, 0xFFF5F5F5 });
    case ColorRole::patrolDetailText:
        return pick({ 0xFF616161, 0xFFB0B0B0 });
    case ColorRole::patrolCard:
        return pick({ 0xFFFFFFFF, 0xFF2C2C2C });
    case ColorRole::patrolSelectedCard:
        return pick({ 0xFFE8F5E9, 0xFF1B3A1E });
    case ColorRole::patrolChecked:
        return pick({ 0xFF2E7D32, 0xFF2E7D32 });
    case ColorRole::patrolCheckBorder:
        return pick({ 0xFF808080, 0xFF9E9E9E });
    case ColorRole::patrolCheckTick:
        return pick({ 0xFFFFFFFF, 0xFFFFFFFF });
    case ColorRole::patrolDelete:
        return pick({ 0xFFD32F2F, 0xFFEF5350 });
    case ColorRole::patrolEdit:
        return pick({ 0xFF0077B6, 0xFF5DB8EA });
    case ColorRole::removeFill:
        return pick({ 0xFFD32F2F, 0xFFD32F2F });
    case ColorRole::selectedFill:
        return pick({ 0xFF006BA6, 0xFF006BA6 });
    case ColorRole::otherMonthDay:
        // Darker (lighter) than a 4.5:1 grey needs to be: the thin day numbers reach it in few pixels.
        return pick({ 0xFF646464, 0xFF8F8F8F });
    }
    return {};
}

QColor ColorConst::greyShade(const QWidget* context)
{
    return isDark(context) ? QColor(0xFF1E1E1E) : QColor(0xFFE0E0E0);
}

QColor ColorConst::greyColor(const QWidget* context)
{
    return of(ColorRole::greyLine, context);
}

QColor ColorConst::whiteColor(const QWidget* context)
{
    return isDark(context) ? QColor(0xFF121212) : QColor(0xFFFFFFFF);
}

QColor ColorConst::blackColor(const QWidget* context)
{
    return isDark(context) ? QColor(0xFFFFFFFF) : QColor(0xFF000000);
}

QColor ColorConst::secondaryTextColor(const QWidget* context)
{
    return of(ColorRole::secondaryText, context);
}

QColor ColorConst::errorColor(const QWidget* context)
{
    return isDark(context) ? QColor(0xFFEF9A9A) : QColor(0xFFD32F2F);
}

QColor ColorConst::bodyTextColor(const QWidget* context)
{
    return isDark(context) ? QColor(0xFFFFFFFF) : QColor(0xFF1E1E1E);
}

QColor ColorConst::successColor(const QWidget* context)
{
    return isDark(context) ? QColor(0xFF66BB6A) : QColor(0xFF2E7D32);
}

QColor ColorConst::pictureFrameColor(const QWidget* context)
{
    return isDark(context) ? QColor(0xFF616161) : QColor(0xFFBDBDBD);
}

QColor ColorConst::tableBorderColor(const QWidget* context)
{
    return tableBorderOf(isDark(context));
}

QColor ColorConst::tableBorderOf(bool dark)
{
    // 3:1 against the page, the cards and every other row's fill, as a line that parts cells must.
    return dark ? QColor(0xFF707070) : QColor(0xFF858585);
}
