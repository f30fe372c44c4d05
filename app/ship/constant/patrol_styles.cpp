/*
 * Pairs a font with a text colour for each kind of patrol text. The button, view screen and
 * checkpoint styles take the fixed onBlueColor(), so they need no widget. The PatrolText styles
 * look their colour role up with the caller's widget as context; cardDetail uses patrolDetailText,
 * while the others share patrolText and differ from one another in font alone.
 */
#include "ship/constant/patrol_styles.h"

#include "kit/look/color_const.h"

namespace ship {

TextStyle ButtonTxtStyle::buttonTextStyle()
{
    return { FontConstStyle::poppins(20, 500), ColorConst::onBlueColor() };
}

TextStyle ViewScreenStyle::viewSStyle()
{
    return { FontConstStyle::poppins(15, 500), ColorConst::onBlueColor() };
}

TextStyle AddCheckPoint::checkTextStyle()
{
    return { FontConstStyle::poppins(14, 500), ColorConst::onBlueColor() };
}

TextStyle PatrolText::cardTitle(const QWidget* context)
{
    return { FontConstStyle::poppins(16, 700), ColorConst::of(ColorRole::patrolText, context) };
}

TextStyle PatrolText::cardDetail(const QWidget* context)
{
    return { FontConstStyle::poppins(13, 400), ColorConst::of(ColorRole::patrolDetailText, context) };
}

TextStyle PatrolText::body(const QWidget* context)
{
    return { FontConstStyle::poppins(14, 400), ColorConst::of(ColorRole::patrolText, context) };
}

TextStyle PatrolText::label(const QWidget* context)
{
    return { FontConstStyle::poppins(15, 600), ColorConst::of(ColorRole::patrolText, context) };
}

TextStyle PatrolText::tagBox(const QWidget* context)
{
    return { FontConstStyle::poppins(18, 500), ColorConst::of(ColorRole::patrolText, context) };
}

} // namespace ship
