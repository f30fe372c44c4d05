#include "ui/info/info_page.h"

#include "kit/look/color_const.h"
#include "kit/widgets/common_widget.h"
#include "kit/widgets/common_widget_app_bar.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

QVBoxLayout* buildInfoPage(QWidget* screen, const QString& title, bool centerTitle, QScrollArea** scroll)
{
    const QString name = screen->objectName();
    screen->setAttribute(Qt::WA_StyledBackground);
    screen->setStyleSheet(
        QStringLiteral("#%1 { background: %2; }").arg(name, ColorConst::of(ColorRole::pageBackground, screen).name()));
    auto* outer = new QVBoxLayout(screen);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(new CommonWidgetAppBar(title, centerTitle));

    auto* area = new QScrollArea;
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    // The window is never narrower than the bounds' minimum; a page held at that minimum beside a vertical
    // scroll bar would scroll sideways, so the column only keeps the maximum and wraps its texts instead.
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->viewport()->setAutoFillBackground(false);
    auto* page = new QWidget;
    auto* centre = new QHBoxLayout(page);
    centre->setContentsMargins(0, 0, 0, 0);
    auto* column = new QWidget;
    column->setMaximumWidth(CommonWidget::containerSize().maxWidth);
    centre->addWidget(column);
    area->setWidget(page);
    page->setAutoFillBackground(false); // setWidget turns it on; the screen's background shows through
    outer->addWidget(area);
    if (scroll)
        *scroll = area;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(8, 12, 8, 12);
    return layout;
}
