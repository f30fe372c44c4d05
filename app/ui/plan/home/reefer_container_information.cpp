/*
 * Lays out one row of data as a title band, a grid of text boxes and spare space below. The
 * constructor does all the work and copies each text out of the row, so the row need not outlive
 * the call. `present` creates such a page on the heap, shows it and hands back the pointer.
 */
#include "ui/plan/home/reefer_container_information.h"
#include "kit/look/color_const.h"
#include "kit/look/font_const_style.h"
#include "kit/look/material_icons.h"
#include "kit/widgets/common_widget.h"
#include "kit/widgets/common_widget_text_field.h"
#include "models/data_info.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

ReeferContainerInformation::ReeferContainerInformation(const DataInfo& row, QWidget* parent)
    : ModalDialog(parent, false)
{
    setObjectName("reeferContainerInformation");
    setWindowTitle("Create Report Form");
    CommonWidget::applyContainerSize(this);
    // As large as the window lets a page be.
    const int windowHeight = parent ? parent->window()->height() : 900;
    // Without a parent there is no window to measure, so the height falls back to 900.
    resize(CommonWidget::containerSize().maxWidth, windowHeight);

    auto* layout = new QVBoxLayout(this);
    // No side or top margin here, so the band reaches the page's edges; the grid brings its own 24
    // at the sides.
    layout->setContentsMargins(0, 0, 0, 16);
    layout->setSpacing(0);
    auto* band = new QWidget;
    band->setProperty("dialogStrip", true);
    auto* bandLayout = new QHBoxLayout(band);
    bandLayout->setContentsMargins(0, 0, 8, 0);
    auto* title = new QLabel("Create Report Form");
    title->setObjectName("title");
    title->setProperty("dialogStrip", true);
    FontConstStyle::setRole(title, TextRole::dialogTitle);
    // The stretch of 1 gives the title the spare width and so pushes the close button to the right
    // end.
    bandLayout->addWidget(title, 1);
    auto* close = new QToolButton;
    close->setObjectName("closeButton");
    close->setToolTip("Close");
    close->setAutoRaise(true);
    close->setIcon(MaterialIcons::icon("close", ColorConst::onBlueColor(), 24));
    close->setIconSize(QSize(24, 24));
    connect(close, &QToolButton::clicked, this, [this] { finish(); });
    bandLayout->addWidget(close);
    layout->addWidget(band);

    auto* fields = new QGridLayout;
    fields->setContentsMargins(24, 16, 24, 0);
    fields->setHorizontalSpacing(12);
    fields->setVerticalSpacing(12);
    auto field = [&](const char* label, const DataInfo::Text& value, int line, int column, int span) {
        // Values to read, not controls waiting for input: read-only, so they read as clearly as any.
        auto* box = new CommonWidgetTextField(label, true, windowHeight);
        box->field()->setReadOnly(true);
        box->setObjectName(label);
        // A value the row lacks leaves its box empty; the box itself still appears, so the grid
        // keeps its shape.
        box->setText(QString::fromStdString(value.value_or("")));
        fields->addWidget(box, line, column, 1, span);
    };
    // The grid has six columns so that lines of one, two and three boxes all fill it: spans of 6,
    // 3 + 3 and 2 + 2 + 2.
    field("Container No.", row.containerNumber, 0, 0, 6);
    field("Cargo", row.nameOfCargo, 1, 0, 6);
    field("POL", row.portOfOrigin, 2, 0, 3);
    field("POD", row.portOfDestination, 2, 3, 3);
    field("Set Point", row.temp, 3, 0, 3);
    field("Vent", row.ventCbm, 3, 3, 3);
    field("Rh", row.rh, 4, 0, 2);
    field("CO2", row.c02, 4, 2, 2);
    field("O2", row.o2, 4, 4, 2);
    layout->addLayout(fields);
    // Takes the height left over, so the boxes stay together under the band on a tall page.
    layout->addStretch(1);
}

ReeferContainerInformation* ReeferContainerInformation::present(const DataInfo& row, QWidget* parent)
{
    auto* page = new ReeferContainerInformation(row, parent);
    page->showModal();
    return page;
}

#include "moc_reefer_container_information.cpp"
