/*
 * Builds the text styles of the screens from one font maker, poppins(). Styles that depend on the
 * light or dark look pair the font with a colour from ColorConst; the others return the bare font
 * and leave the colour to the widget.
 */
#include "common/font_const_style.h"

#include "common/color_const.h"

// Writes size, weight and colour only, so the font family and an underline are not carried over. A
// font sized in points reports a pixel size of -1 and gets 14. captionStyle() in the light look
// gives "font-size: 12px; font-weight: 500; color: #ff000000;".
QString TextStyle::styleSheet() const
{
    return QStringLiteral("font-size: %1px; font-weight: %2; color: %3;")
        .arg(font.pixelSize() > 0 ? font.pixelSize() : 14)
        .arg(font.weight())
        .arg(color.name(QColor::HexArgb));
}

QFont FontConstStyle::poppins(int pixelSize, int weight)
{
    // If Poppins is not available, Qt substitutes another family and keeps the size and weight.
    QFont font("Poppins");
    font.setPixelSize(pixelSize);
    font.setWeight(static_cast<QFont::Weight>(weight));
    return font;
}

TextStyle FontConstStyle::headingStyle(const QWidget* context)
{
    return { poppins(14, 400), ColorConst::blackColor(context) };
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
