/*
 * Loads the reading row of one container in one report, shows its loading date, time and note, and
 * writes the edited values back. The constructor hides the form and starts the lookup; its answer
 * fills the fields and brings the form back. The row found there is kept in row_, and its presence
 * later decides whether saving updates that row or creates a new one.
 */
#include "ui/containers/additional_info_screen.h"

#include "common/store/sql_helper_voyage.h"
#include "kit/dialogs/date_time_picker.h"
#include "kit/widgets/common_widget.h"
#include "logic/containers/reading_forms.h"
#include "logic/containers/reading_numbers.h"
#include "ui/containers/container_form_parts.h"
#include "ui/display_text.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int noteLines = 4;

} // namespace

AdditionalInfoScreen::AdditionalInfoScreen(DataInfo container, std::optional<std::string> reportTime,
    std::optional<std::string> reportDate, std::optional<int64_t> voyageId, QWidget* parent)
    : FormScreenBase("AdditionalInfoScreen", "Additional loading information", parent)
    , container_(std::move(container))
    , reportTime_(std::move(reportTime))
    , reportDate_(std::move(reportDate))
    , voyageId_(voyageId)
{
    // The picker answers later, when the screen may be gone, so the continuation is bound to
    // life_. A picker closed without a choice gives no date and leaves the text as it was. The
    // date is stored as year, month and day: 5 March 2024 becomes 2024-03-05.
    addTapField("Loading Date", [this](CommonWidgetTextField* field) {
        DateTimePicker::instance().pickFormDate(this).then(life_.context(), life_([field](std::optional<QDate> date) {
            if (date)
                field->setText(date->toString("yyyy-MM-dd"));
        }));
    });
    addTapField("Loading Time", [this](CommonWidgetTextField* field) {
        DateTimePicker::instance().pickFormTime(this).then(life_.context(), life_([field](std::optional<QTime> time) {
            if (time)
                field->setText(QString::fromStdString(pickerTimeText(time->hour(), time->minute())));
        }));
    });
    CommonWidgetTextField::Options note;
    note.maxLines = noteLines;
    addField("Other Information", note);
    connect(addFootButton("Save"), &QPushButton::clicked, this, &AdditionalInfoScreen::saveUpdateData);
    // The widget holding the column is hidden and the busy state set before the lookup starts,
    // because the lookup's answer undoes both.
    form_ = column_->parentWidget();
    form_->hide();
    setBusy(true);
    getContainerData();
}

void AdditionalInfoScreen::getContainerData()
{
    SqlHelperVoyage::getTempReportDataContainerVise(container_.containerNumber, reportDate_, reportTime_, voyageId_)
        .then(life_.context(), life_([this](std::vector<TempDataModel> rows) {
            if (!rows.empty()) {
                // Just the first row is used, and it is kept so that saving can address it by its
                // idReport.
                row_ = rows.front();
                field("Loading Date")->setText(displayText(row_->loadingDate));
                field("Loading Time")->setText(displayText(row_->loadingTime));
                field("Other Information")->setText(displayText(row_->otherInformation));
            }
            // The caption follows the loading date, not the row. A row that holds readings but no
            // loading date shows "Save", although saving will update that row.
            footButton()->setText(!row_ || !row_->loadingDate ? "Save" : "Update");
            loading_ = false;
            setBusy(false);
            form_->show();
            emit loaded();
        }))
        .onFailed(life_.context(), life_([this](const std::exception& error) {
            // A failed lookup also ends the loading state, so the form appears with its fields
            // unfilled. The flag changes before loaded() is emitted, and a listener that asks
            // isLoading() gets false.
            loading_ = false;
            setBusy(false);
            form_->show();
            CommonWidget::commonToast(failureText(error));
            emit loaded();
        }));
}

void AdditionalInfoScreen::saveUpdateData()
{
    if (isBusy())
        return;
    const std::string date = field("Loading Date")->text().toStdString();
    const std::string time = field("Loading Time")->text().toStdString();
    const std::string other = field("Other Information")->text().toStdString();
    // The refusal check comes before the busy state is set, so returning here leaves the form
    // usable.
    if (const auto refusal = ReadingForms::loadingInformationRefusal(date, time, other, reportDate_, reportTime_)) {
        CommonWidget::commonToast(QString::fromStdString(*refusal));
        return;
    }
    setBusy(true);
    // Shared by the update and the insert: the form stays open with the typed values, and Save
    // works again because the busy state is cleared.
    auto failed = [this](const std::exception& error) {
        setBusy(false);
        CommonWidget::commonToast(failureText(error));
    };
    if (row_) {
        SqlHelperVoyage::updateRawOfReport(
            row_->idReport, ReadingForms::loadingInformationUpdate(*row_, date, time, other))
            .then(life_.context(), life_([this](int) {
                setBusy(false);
                CommonWidget::commonToast("Data updated successfully");
                closeForm(true);
            }))
            .onFailed(life_.context(), life_(failed));
        return;
    }
    // The new row is built from the same container, voyage, report date and report time that
    // getContainerData searches with.
    SqlHelperVoyage::createTempReport(
        ReadingForms::loadingInformationRow(container_, voyageId_, reportDate_, reportTime_, date, time, other))
        .then(life_.context(), life_([this](int64_t) {
            setBusy(false);
            CommonWidget::commonToast("Data added successfully");
            closeForm(true);
        }))
        .onFailed(life_.context(), life_(failed));
}

#include "moc_additional_info_screen.cpp"
