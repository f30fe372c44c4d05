/*
 * One table gives each text role its name, size, weight and optional colour, and both ways of
 * showing text read it. setRole writes the role's name into the textStyle property, which the
 * rules built by roleSheet select on, while style makes a font and colour for painted text.
 * Colours are looked up for light or dark at each call, so nothing here has to be refreshed when
 * the theme changes. The remaining font methods use fixed sizes outside the table.
 */
#include "kit/look/font_const_style.h"

#include "kit/look/color_const.h"

#include <QStyle>
#include <QWidget>

namespace {

struct RoleLook {
    TextRole role;
    // Serves both as the property value and as the selector text, so a widget and its rule cannot
    // drift apart.
    const char* name;
    int pixelSize;
    int weight;
    // The colour role; none keeps the inherited text colour.
    std::optional<ColorRole> color;
};

// A role added to the enum needs a row here; without one it would get no rule in the sheet and the
// first row's look when painted.
constexpr RoleLook roleLooks[] = {
    { TextRole::productTitle, "productTitle", 28, 700, {} },
    { TextRole::splashTitle, "splashTitle", 25, 700, {} },
    { TextRole::heading, "heading", 24, 700, {} },
    { TextRole::chooserHeading, "chooserHeading", 20, 700, {} },
    { TextRole::body, "body", 14, 400, {} },
    { TextRole::hint, "hint", 14, 400, ColorRole::secondaryText },
    { TextRole::formLabel, "formLabel", 14, 600, {} },
    { TextRole::fieldLabel, "fieldLabel", 16, 700, {} },
    { TextRole::dialogTitle, "dialogTitle", 18, 600, ColorRole::dialogTitle },
    { TextRole::dialogContent, "dialogContent", 16, 400, ColorRole::dialogContent },
    { TextRole::error, "error", 12, 400, ColorRole::error },
    { TextRole::appBarTitle, "appBarTitle", 20, 600, {} },
    { TextRole::screenTitle, "screenTitle", 20, 600, {} },
    { TextRole::sectionHeading, "sectionHeading", 22, 600, {} },
};

const RoleLook& lookOf(TextRole role)
{
    for (const RoleLook& look : roleLooks) {
        if (look.role == role)
            return look;
    }
    // Reached only by a role without a row. The table is static, so the returned reference stays
    // valid.
    return roleLooks[0];
}

QColor roleColor(const RoleLook& look, bool dark)
{
    // These two roles have no colour in the table but must not take the plain text colour, so they
    // are settled before the fallback below.
    if (look.role == TextRole::appBarTitle)
        return ColorConst::onBlueColor();
    if (look.role == TextRole::chooserHeading)
        return ColorConst::of(ColorRole::chooserText, dark);
    return ColorConst::of(look.color.value_or(ColorRole::text), dark);
}

QString cssColor(const QColor& color)
{
    // The alpha is written from 0 to 255, as Qt's sheets accept it: opaque black becomes "rgba(0,
    // 0, 0, 255)".
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(color.alpha());
}

} // namespace

QString TextStyle::styleSheet() const
{
    // A font sized in points reports a pixel size of -1, and 14 stands in for it. HexArgb puts the
    // alpha first, so opaque black is "#ff000000".
    return QStringLiteral("font-size: %1px; font-weight: %2; color: %3;")
        .arg(font.pixelSize() > 0 ? font.pixelSize() : 14)
        .arg(font.weight())
        .arg(color.name(QColor::HexArgb));
}

QFont FontConstStyle::poppins(int pixelSize, int weight)
{
    QFont font("Poppins");
    font.setPixelSize(pixelSize);
    font.setWeight(static_cast<QFont::Weight>(weight));
    return font;
}

QFont FontConstStyle::buttonTextStyle()
{
    return poppins(12, 400);
}

TextStyle FontConstStyle::captionStyle(const QWidget* context)
{
    return { poppins(12, 500), ColorConst::blackColor(context) };
}

TextStyle FontConstStyle::valueStyle(const QWidget* context)
{
    return { poppins(13, 400), ColorConst::secondaryTextColor(context) };
}

TextStyle FontConstStyle::fieldLabelStyle(const QWidget* context)
{
    return { poppins(13, 600), ColorConst::blackColor(context) };
}

QFont FontConstStyle::guideHeadingStyle()
{
    QFont font = poppins(17, 700);
    font.setUnderline(true);
    return font;
}

QFont FontConstStyle::referenceBodyStyle()
{
    return poppins(14, 400);
}

QFont FontConstStyle::referenceSectionTitleStyle()
{
    QFont font = poppins(15, 700);
    font.setUnderline(true);
    return font;
}

QFont FontConstStyle::recordHeadingStyle()
{
    return poppins(20, 700);
}

QFont FontConstStyle::titleStyle()
{
    return poppins(17, 600);
}

const char* FontConstStyle::roleName(TextRole role)
{
    return lookOf(role).name;
}

void FontConstStyle::setRole(QWidget* widget, TextRole role)
{
    // The property name must match the selector in roleSheet, or the widget keeps its unstyled
    // text.
    widget->setProperty("textStyle", roleName(role));
    // A property selector is read when the widget is polished.
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
}

TextStyle FontConstStyle::style(TextRole role, const QWidget* context)
{
    const RoleLook& look = lookOf(role);
    return { poppins(look.pixelSize, look.weight), roleColor(look, ColorConst::isDark(context)) };
}

QString FontConstStyle::roleSheet(bool dark)
{
    QString sheet;
    // The error row, for example, starts as *[textStyle="error"] { font-size: 12px; font-weight:
    // 400; and ends with its colour and a transparent background, which lets the surface behind
    // the text show.
    for (const RoleLook& look : roleLooks) {
        sheet += QStringLiteral("*[textStyle=\"%1\"] { font-size: %2px; font-weight: %3; color: %4; background: "
                                "transparent; }\n")
                     .arg(look.name)
                     .arg(look.pixelSize)
                     .arg(look.weight)
                     .arg(cssColor(roleColor(look, dark)));
    }
    return sheet;
}
