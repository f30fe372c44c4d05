/*
 * Carries a repair form through its opening load and its saves. A save runs from beginSave through
 * whenStored to exportWorkbook, and ends in endSave on success and on failure. The save button
 * must be added before the load ends, because finishLoad enables it. Callbacks are bound to the
 * form's lifetime, so late answers do not reach a destroyed form.
 */
#include "ui/repair_report/repair_report_form.h"

#include "common/helpers/common_data.h"
#include "kit/dialogs/navigator.h"
#include "kit/widgets/button_text.h"
#include "kit/widgets/common_widget.h"
#include "platform_base/background_task.h"
#include "ui/stowage/download_file_dialog_options.h"

#include <QPushButton>

RepairReportForm::RepairReportForm(QWidget* parent)
    : QWidget(parent)
    , parts_(this)
{
}

QPushButton* RepairReportForm::addSaveButton(const QString& saveLabel, const QString& updateLabel)
{
    saveLabel_ = saveLabel;
    updateLabel_ = updateLabel;
    saveButton_ = parts_.footButton(saveLabel);
    saveButton_->setEnabled(false);
    return saveButton_;
}

// Reads the current id, so it has to follow any change of that id.
void RepairReportForm::relabelSave()
{
    ButtonText::set(saveButton_, reportId_ ? updateLabel_ : saveLabel_);
}

void RepairReportForm::storedUnreadable(const std::exception& error)
{
    CommonWidget::commonToast(QString("The stored report could not be read: %1").arg(error.what()));
}

void RepairReportForm::finishLoad()
{
    // Set before the signal, so that a listener may start a save at once.
    loaded_ = true;
    saveButton_->setEnabled(true);
    emit loadFinished();
}

// After true, the caller owes one endSave, normally reached through exportWorkbook or saveFailed.
bool RepairReportForm::beginSave()
{
    // Before the opening load has ended a save could insert a second report beside the stored one.
    if (!loaded_ || !guard_.begin())
        return false;
    CommonWidget::loadingWidget(busyArea(), true);
    return true;
}

QWidget* RepairReportForm::busyArea()
{
    // The page around the form, its app bar and format choice too: leaving it or choosing another form
    // mid-save would drop the workbook and its "Download File" dialog.
    QWidget* page = Navigator::pageOf(this);
    return page ? page : this;
}

// Gives an update the same future type as an insert: updating report 42 answers 42, whatever count
// comes back. A failed update passes its exception on.
QFuture<std::int64_t> RepairReportForm::keptId(QFuture<int> update, std::int64_t id)
{
    return update.then([id](int) { return id; });
}

QString RepairReportForm::storeFailure(const std::exception& error)
{
    return QString("The report could not be saved: %1").arg(error.what());
}

// `build` runs on another thread, so it must own its data and touch no widget. An exception from
// building or writing skips the remaining steps and reaches onFailed.
void RepairReportForm::exportWorkbook(std::function<std::vector<char>()> build, const std::string& fileName)
{
    runInBackground(std::move(build))
        .then(life_.context(),
            life_([fileName](std::vector<char> bytes) { return CommonData::downLoadFile(bytes, fileName); }))
        .unwrap()
        .then(life_.context(), life_([this](std::string path) {
            // Before the dialog, so the form is not busy while it is open.
            endSave();
            presentDownloadFileDialog(path, DownloadFileDialogOptions::repairReport(), this)
                .then(life_.context(), life_([this](bool closeScreen) {
                    if (closeScreen)
                        emit closeRequested();
                }));
        }))
        .onFailed(life_.context(), life_([this](const std::exception& error) {
            endSave();
            CommonWidget::writeFailedPopup(this, "The workbook could not be written", error);
        }));
}

void RepairReportForm::endSave()
{
    guard_.end();
    CommonWidget::loadingWidget(busyArea(), false);
}

void RepairReportForm::saveFailed(const QString& cause)
{
    endSave();
    CommonWidget::commonToast(cause);
}

#include "moc_repair_report_form.cpp"
