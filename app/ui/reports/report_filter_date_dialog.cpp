/*
 * Builds the date range dialog and keeps its four texts in step with the fields. A tap asks the
 * range logic whether that field may be picked yet and then opens a picker; the result goes
 * through setText(), which stores it, shows it and emits the whole set. "Go" and "Cancel" work on
 * the stored texts, not on what the fields show.
 */
#include "ui/reports/report_filter_date_dialog.h"

#include "kit/dialogs/date_time_picker.h"
#include "kit/widgets/common_widget.h"
#include "kit/widgets/common_widget_text_field.h"
#include "ui/containers/container_form_parts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Indexed by the value of ReportDateField, so the order has to match the enum's.
constexpr const char* captions[] { "Start Date", "Start Time", "End Date", "End Time" };

} // namespace

ReportFilterDateDialog::ReportFilterDateDialog(QWidget* parent, ReportDateTexts texts)
    : ModalDialog(parent, false)
    , texts_(std::move(texts))
{
    setObjectName("byDateDialog");
    CommonWidget::applyContainerSize(this);
    resize(460, height());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 16, 12);
    layout->setSpacing(12);
    auto* title = new QLabel("Filter Report Data");
    title->setObjectName("dialogTitle");
    layout->addWidget(title);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(8);
    // The index serves as field, caption and grid place at once: 2 is the field captioned "End
    // Date", at row 1, column 0.
    for (int i = 0; i < 4; ++i) {
        const auto which = ReportDateField(i);
        auto* field = new CommonWidgetTextField(captions[i], true, parent ? parent->height() : 0);
        field->setObjectName(captions[i]);
        // Typing is shut off, so a text comes only from a picker or from the texts passed in.
        if (auto* edit = qobject_cast<QLineEdit*>(field->editor())) {
            edit->setReadOnly(true);
            edit->setCursor(Qt::PointingHandCursor);
        }
        ContainerFormParts::onTap(field->editor(), [this, which] { tap(which); });
        fields_[size_t(i)] = field;
        grid->addWidget(field, i / 2, i % 2);
        // Set on the widget itself, so filling in the starting texts emits no textsChanged().
        field->setText(QString::fromStdString(textOf(which)));
    }
    layout->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancel = new QPushButton("Cancel");
    cancel->setProperty("buttonStyle", "text");
    auto* goButton = new QPushButton("Go");
    goButton->setProperty("buttonStyle", "text");
    goButton->setDefault(true);
    buttons->addWidget(cancel);
    buttons->addWidget(goButton);
    layout->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, this, &ReportFilterDateDialog::pressCancel);
    connect(goButton, &QPushButton::clicked, this, &ReportFilterDateDialog::pressGo);
}

// EndTime leaves the switch on purpose of the last return, which so also covers a value outside
// the enum.
std::string& ReportFilterDateDialog::textOf(ReportDateField which)
{
    switch (which) {
    case ReportDateField::StartDate:
        return texts_.startDate;
    case ReportDateField::StartTime:
        return texts_.startTime;
    case ReportDateField::EndDate:
        return texts_.endDate;
    case ReportDateField::EndTime:
        break;
    }
    return texts_.endTime;
}

void ReportFilterDateDialog::setText(ReportDateField which, std::string text)
{
    textOf(which) = std::move(text);
    // Read back from the stored texts, since `text` has been moved from.
    fields_[size_t(which)]->setText(QString::fromStdString(textOf(which)));
    emit textsChanged(texts_);
}

void ReportFilterDateDialog::tap(ReportDateField which)
{
    if (auto refusal = reportDateFieldRefusal(which, texts_)) {
        CommonWidget::commonToast(QString::fromStdString(*refusal));
        return;
    }
    DateTimePicker& picker = DateTimePicker::instance();
    if (which == ReportDateField::StartDate || which == ReportDateField::EndDate) {
        // A picker closed without a date gives no value, and the field then keeps its text.
        picker.pickFormDate(this).then(life_.context(), life_([this, which](std::optional<QDate> date) {
            if (date)
                setText(which, reportFilterDateText(date->year(), date->month(), date->day()));
        }));
        return;
    }
    picker.pickFormTime(this).then(life_.context(), life_([this, which](std::optional<QTime> time) {
        if (time)
            setText(which, reportFilterTimeText(time->hour(), time->minute()));
    }));
}

// A refused range shows its reason and emits nothing, so the picks stay as they are and can be
// corrected.
void ReportFilterDateDialog::pressGo()
{
    if (auto refusal = reportDateRangeRefusal(texts_)) {
        CommonWidget::commonToast(QString::fromStdString(*refusal));
        return;
    }
    emit go(reportFilterBound(texts_.endDate, texts_.endTime), reportFilterBound(texts_.startDate, texts_.startTime));
}

// Emitting the cleared set before finishing empties the listener's copy too. The fields themselves
// are left alone, because the dialog is closing.
void ReportFilterDateDialog::pressCancel()
{
    for (int i = 0; i < 4; ++i)
        textOf(ReportDateField(i)).clear();
    emit textsChanged(texts_);
    finish();
}

#include "moc_report_filter_date_dialog.cpp"
