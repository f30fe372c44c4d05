#pragma once

#include "logic/stowage/import_screen_host.h"

#include <QPointer>

class ContainerLayoutScreenState;
class QWidget;

// The bay-plan home screen's state as the stowage-file, container-list, manifest and spares imports
// and the stowage export use it.
class ContainerLayoutBaplieHost final : public ImportScreenHost {
public:
    // `screen` parents the "Download File" dialog; either may go away while an operation runs.
    ContainerLayoutBaplieHost(ContainerLayoutScreenState* state, QWidget* screen);

    bool isShown() const override;
    void showLoader(bool longImport) override;
    void closeLoader() override;
    void clearContainerMarks() override;
    void setImportedFileName(const std::string& name) override;
    std::string importedFileName() const override;
    std::shared_ptr<const std::vector<DataInfo>> containerList() const override;
    void setContainerList(std::vector<DataInfo> containers) override;
    void forgetReplacedVoyage() override;
    void getSaveReportValue() override;
    void bayCalculationLogic(bool clean) override;
    bool dropsOrphanedReadings() const override;
    std::shared_ptr<StoreWork::Hold> beginStoreWork(const std::string& what) override;
    void showDownloadFileLocationPopup(const std::string& path) override;
    void showToast(const std::string& message) override;
    QFuture<std::optional<FilePickerResult>> pickFile(const FilePicker::Options& options) override;

    const std::vector<BayListData>* bayGroups() const override;
    std::vector<std::string> manifestFileNames() const override;
    void setManifestFileNames(std::vector<std::string> names) override;
    std::shared_ptr<const std::vector<DataInfo>> planRows() const override;
    DistinctTextList manifestNumbers() const override;
    void mergeManifestNumbers(const void* basedOn, DistinctTextList merged, DistinctTextList added) override;
    void setManifestMatch(int matchCount, int invalidTempCount, std::vector<DataInfo> differences) override;
    void containerMatchWithReeferPopup() override;

private:
    QPointer<ContainerLayoutScreenState> state_;
    QPointer<QWidget> screen_;
};
