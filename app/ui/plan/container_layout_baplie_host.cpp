#include "ui/plan/container_layout_baplie_host.h"
#include "kit/widgets/common_widget.h"
#include "models/data_info.h"
#include "ui/plan/container_layout_screen_state.h"
#include "ui/plan/home/container_match_opener.h"
#include "ui/stowage/download_file_dialog_options.h"

#include <QWidget>

ContainerLayoutBaplieHost::ContainerLayoutBaplieHost(ContainerLayoutScreenState* state, QWidget* screen)
    : state_(state)
    , screen_(screen)
{
}

bool ContainerLayoutBaplieHost::isShown() const
{
    return !state_.isNull();
}

void ContainerLayoutBaplieHost::showLoader(bool longImport)
{
    if (!state_)
        return;
    state_->flags_->switchLoader(true, longImport);
}

void ContainerLayoutBaplieHost::closeLoader()
{
    if (!state_)
        return;
    state_->flags_->switchLoader(false);
}

void ContainerLayoutBaplieHost::clearContainerMarks()
{
    if (!state_)
        return;
    state_->manifest_->clearOutlines();
    state_->marks_->clearReportMarks();
}

void ContainerLayoutBaplieHost::setImportedFileName(const std::string& name)
{
    if (state_)
        state_->session_->takeEdiFileName(name);
}

std::string ContainerLayoutBaplieHost::importedFileName() const
{
    return state_ ? state_->session().ediFileName.value_or("") : std::string();
}

std::shared_ptr<const std::vector<DataInfo>> ContainerLayoutBaplieHost::containerList() const
{
    return state_ ? state_->plan().containerList.shared() : std::make_shared<const std::vector<DataInfo>>();
}

void ContainerLayoutBaplieHost::setContainerList(std::vector<DataInfo> containers)
{
    if (state_)
        state_->plan_->takeRows(std::move(containers));
}

void ContainerLayoutBaplieHost::forgetReplacedVoyage()
{
    // The store has dropped the voyage whether or not the screen is still there.
    if (state_)
        state_->forgetVoyage();
    else
        ContainerLayoutScreenState::dropVoyageSettings();
}

void ContainerLayoutBaplieHost::getSaveReportValue()
{
    if (state_)
        state_->getSaveReportValue();
}

void ContainerLayoutBaplieHost::bayCalculationLogic(bool clean)
{
    if (state_)
        state_->bayCalculationLogic(clean);
}

bool ContainerLayoutBaplieHost::dropsOrphanedReadings() const
{
    return state_ && !state_->skipStartChecks;
}

std::shared_ptr<StoreWork::Hold> ContainerLayoutBaplieHost::beginStoreWork(const std::string& what)
{
    // The imports ask only while the screen is shown.
    return state_ ? state_->storeWork().begin(what) : nullptr;
}

void ContainerLayoutBaplieHost::showDownloadFileLocationPopup(const std::string& path)
{
    presentDownloadFileDialog(path, DownloadFileDialogOptions::homeScreen(), screen_);
}

void ContainerLayoutBaplieHost::showToast(const std::string& message)
{
    CommonWidget::commonToast(QString::fromStdString(message));
}

QFuture<std::optional<FilePickerResult>> ContainerLayoutBaplieHost::pickFile(const FilePicker::Options& options)
{
    return FilePicker::instance().pickFile(options);
}

const std::vector<BayListData>* ContainerLayoutBaplieHost::bayGroups() const
{
    return state_ && state_->plan().bayGroups ? &*state_->plan().bayGroups : nullptr;
}

std::vector<std::string> ContainerLayoutBaplieHost::manifestFileNames() const
{
    return state_ ? state_->manifest().manifestFileNames : std::vector<std::string>();
}

void ContainerLayoutBaplieHost::setManifestFileNames(std::vector<std::string> names)
{
    if (state_)
        state_->manifest_->takeFileNames(std::move(names));
}

std::shared_ptr<const std::vector<DataInfo>> ContainerLayoutBaplieHost::planRows() const
{
    if (state_ && state_->plan().planRows && state_->plan().bayGroups)
        return state_->plan().planRows;
    return std::make_shared<const std::vector<DataInfo>>();
}

DistinctTextList ContainerLayoutBaplieHost::manifestNumbers() const
{
    return state_ ? state_->manifest().manifestMatchList : DistinctTextList();
}

void ContainerLayoutBaplieHost::mergeManifestNumbers(
    const void* basedOn, DistinctTextList merged, DistinctTextList added)
{
    if (state_)
        state_->manifest_->mergeNumbers(basedOn, std::move(merged), std::move(added));
}

void ContainerLayoutBaplieHost::setManifestMatch(
    int matchCount, int invalidTempCount, std::vector<DataInfo> differences)
{
    if (state_)
        state_->manifest_->takeMatch(matchCount, invalidTempCount, std::move(differences));
}

void ContainerLayoutBaplieHost::containerMatchWithReeferPopup()
{
    if (state_)
        presentContainerMatchDialog(*state_, screen_);
}
