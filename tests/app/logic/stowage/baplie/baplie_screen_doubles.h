/*
 * Lets the stowage import and export run in tests without a real screen. What the code under test
 * does through the host interface ends up in public fields, which a test can preset before the run
 * and read afterwards. The loader flags, file name and container list are live state that later
 * calls change or hand back, while the counters and the popup, toast and calculation lists just
 * grow. awaitResult turns the event loop on the calling thread until an operation's future is
 * done.
 */
#pragma once

#include "logic/stowage/baplie/baplie_screen_host.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFuture>

// The home screen as the stowage import and export see it, recording what they did.
class RecordingScreenHost : public BaplieScreenHost {
public:
    bool shown = true;
    bool loaderShown = false;
    bool longImport = false;
    int loaderShows = 0;
    int markClears = 0;
    int voyagesForgotten = 0;
    int saveReportReads = 0;
    std::string fileName;
    std::vector<DataInfo> containers;
    std::vector<bool> calculations;
    std::vector<std::string> popups;
    std::vector<std::string> toasts;
    bool dropsOrphans = true;
    StoreWork work;

    bool isShown() const override { return shown; }
    void showLoader(bool longWait) override
    {
        loaderShown = true;
        longImport = longWait;
        ++loaderShows;
    }
    void closeLoader() override
    {
        loaderShown = false;
        longImport = false;
    }
    void clearContainerMarks() override { ++markClears; }
    void setImportedFileName(const std::string& name) override { fileName = name; }
    std::string importedFileName() const override { return fileName; }
    // Hands out a new copy, so a list fetched earlier stays as it was when the containers are
    // replaced or forgotten later.
    std::shared_ptr<const std::vector<DataInfo>> containerList() const override
    {
        return std::make_shared<const std::vector<DataInfo>>(containers);
    }
    void setContainerList(std::vector<DataInfo> list) override { containers = std::move(list); }
    void forgetReplacedVoyage() override
    {
        ++voyagesForgotten;
        fileName.clear();
        containers.clear();
    }
    void getSaveReportValue() override { ++saveReportReads; }
    // Finishing a calculation closes the loader, so loaderShown is false afterwards; loaderShows
    // still tells that it had been up.
    void bayCalculationLogic(bool clean) override
    {
        calculations.push_back(clean);
        closeLoader();
    }
    bool dropsOrphanedReadings() const override { return dropsOrphans; }
    std::shared_ptr<StoreWork::Hold> beginStoreWork(const std::string& what) override { return work.begin(what); }
    void showDownloadFileLocationPopup(const std::string& path) override { popups.push_back(path); }
    void showToast(const std::string& message) override { toasts.push_back(message); }
    // The tests script the dialog through the file picker's stand-in, as the screen does.
    QFuture<std::optional<FilePickerResult>> pickFile(const FilePicker::Options& options) override
    {
        return FilePicker::instance().pickFile(options);
    }
};

// Runs the event loop until the future is done: the operations continue on this thread.
template <class T> T awaitResult(QFuture<T> future)
{
    QElapsedTimer timer;
    timer.start();
    // Asking for the result straight away would block the very thread that the continuations need.
    while (!future.isFinished() && timer.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return future.result();
}
