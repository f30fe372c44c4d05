/*
 * Picks one of two fixed colours by asking isDark() about the widget's palette. Nothing is cached,
 * so each call reflects the palette of that moment, and a widget that has already used a colour
 * must ask again after the palette changes. The constants are written as alpha, red, green, blue.
 */
#include "common/color_const.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

bool ColorConst::isDark(const QWidget* context)
{
    const QPalette palette = context ? context->palette() : QApplication::palette();
    // Lightness runs from 0 to 255 and is split in the middle: a window colour of #121212 has
    // lightness 18 and counts as dark, #FFFFFF has 255 and does not.
    return palette.color(QPalette::Window).lightness() < 128;
}

QColor ColorConst::greyShade(const QWidget* context)
{
    return isDark(context) ? QColor(0xFF1E1E1E) : QColor(0xFFE0E0E0);
}

QColor ColorConst::greyColor(const QWidget* context)
{
    return isDark(context) ? QColor(0xFF616161) : QColor(0xFFCBCACA);
}

QColor ColorConst::whiteColor(const QWidget* context)
{
    // Named for the light look; in the dark one it gives a near-black, and blackColor() turns to
    // white in the same way, so the pair keeps its contrast.
    return isDark(context) ? QColor(0xFF121212) : QColor(0xFFFFFFFF);
}

QColor ColorConst::blackColor(const QWidget* context)
{
    return isDark(context) ? QColor(0xFFFFFFFF) : QColor(0xFF000000);
}

QColor ColorConst::secondaryTextColor(const QWidget* context)
{
    return isDark(context) ? QColor(0xFFBDBDBD) : QColor(0xFF616161);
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

QColor ColorConst::switchKnobColor(const QWidget* context)
{
    return isDark(context) ? QColor(0xFFBDBDBD) : QColor(0xFFFAFAFA);
}

QColor ColorConst::pictureFrameColor(const QWidget* context)
{
    return isDark(context) ? QColor(0xFF616161) : QColor(0xFFBDBDBD);
}

QColor ColorConst::hintColor(const QWidget* context)
{
    return isDark(context) ? QColor(0xFFBDBDBD) : QColor(0xFF757575);
}

QColor ColorConst::tableBorderColor(const QWidget* context)
{
    return isDark(context) ? QColor(0xFF5A5A5A) : QColor(0xFF9E9E9E);
}
