#pragma once

#include "logic/baplie_screen_host.h"

#include <QPointer>

class ContainerLayoutScreenState;
class QWidget;

// The bay-plan home screen's state as the stowage-file import and export use it.
class ContainerLayoutBaplieHost final : public BaplieScreenHost {
public:
    // `screen` parents the "Download File" dialog; either may go away while an operation runs.
    ContainerLayoutBaplieHost(ContainerLayoutScreenState* state, QWidget* screen);

    bool isShown() const override;
    void showLoader(bool longImport) override;
    void closeLoader() override;
    void clearContainerMarks() override;
    void setImportedFileName(const std::string& name) override;
    std::string importedFileName() const override;
    const std::vector<DataInfo>& containerList() const override;
    void setContainerList(std::vector<DataInfo> containers) override;
    void getSaveReportValue() override;
    void bayCalculationLogic(bool clean) override;
    void showDownloadFileLocationPopup(const std::string& path) override;
    void showToast(const std::string& message) override;

private:
    QPointer<ContainerLayoutScreenState> state_;
    QPointer<QWidget> screen_;
    std::vector<DataInfo> none_;
};
