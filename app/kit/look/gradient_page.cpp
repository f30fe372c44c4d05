/*
 * Fills the widget from top to bottom between two colours of the look, both asked for again at
 * each paint, with the gradient stretched to the current height.
 */
#include "kit/look/gradient_page.h"

#include "kit/look/color_const.h"

#include <QLinearGradient>
#include <QPainter>

GradientPage::GradientPage(QWidget* parent)
    : QWidget(parent)
{
}

void GradientPage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, ColorConst::of(ColorRole::gradientTop, this));
    gradient.setColorAt(1, ColorConst::of(ColorRole::gradientBottom, this));
    painter.fillRect(rect(), gradient);
}

#include "moc_gradient_page.cpp"
