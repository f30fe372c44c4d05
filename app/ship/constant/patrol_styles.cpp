#include "ship/constant/patrol_styles.h"

#include "common/look/color_const.h"

namespace ship {

QColor AppColors::selectedCardBackground(const QWidget* context)
{
    return ColorConst::isDark(context) ? QColor(0xFF1B3A1E) : QColor(0xFFE8F5E9);
}

QColor AppColors::mutedText(const QWidget* context)
{
    return ColorConst::isDark(context) ? QColor(0xFFB0B0B0) : QColor(0xFF616161);
}

QColor AppColors::cardBackground(const QWidget* context)
{
    return ColorConst::isDark(context) ? QColor(0xFF2C2C2C) : QColor(0xFFFFFFFF);
}

QColor AppColors::pageBackground(const QWidget* context)
{
    return ColorConst::of(ColorRole::pageBackground, context);
}

QColor AppColors::text(const QWidget* context)
{
    return ColorConst::isDark(context) ? QColor(0xFFF5F5F5) : QColor(0xFF212121);
}

TextStyle PatrolText::cardTitle(const QWidget* context)
{
    return { FontConstStyle::poppins(16, 700), AppColors::text(context) };
}

TextStyle PatrolText::cardDetail(const QWidget* context)
{
    return { FontConstStyle::poppins(13, 400), AppColors::mutedText(context) };
}

TextStyle PatrolText::body(const QWidget* context)
{
    return { FontConstStyle::poppins(14, 400), AppColors::text(context) };
}

TextStyle PatrolText::label(const QWidget* context)
{
    return { FontConstStyle::poppins(15, 600), AppColors::text(context) };
}

TextStyle PatrolText::tagBox(const QWidget* context)
{
    return { FontConstStyle::poppins(18, 500), AppColors::text(context) };
}

} // namespace ship
