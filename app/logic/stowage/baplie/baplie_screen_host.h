#pragma once

#include "common/store/store_work.h"
#include "platform/services/file_picker.h"

#include <QFuture>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct DataInfo;

// What the stowage-file import and export need of the bay-plan home screen: its overlay, the lists
// it draws from, its plan calculation and its "Download File" dialog.
class BaplieScreenHost {
public:
    virtual ~BaplieScreenHost() = default;

    // False once the screen has left; a running import stops there.
    virtual bool isShown() const = 0;
    // `longImport` selects the overlay text announcing a long wait.
    virtual void showLoader(bool longImport) = 0;
    // Hides the overlay and clears the long-import flag.
    virtual void closeLoader() = 0;

    // Empties the container-mark lists and the manifest-number list.
    virtual void clearContainerMarks() = 0;
    virtual void setImportedFileName(const std::string& name) = 0;
    virtual std::string importedFileName() const = 0;
    // The screen's stowage rows, shared: a worker may still read them after the screen replaced them.
    virtual std::shared_ptr<const std::vector<DataInfo>> containerList() const = 0;
    virtual void setContainerList(std::vector<DataInfo> containers) = 0;
    // The stored voyage was replaced by a new stowage file: the screen forgets the old one (its
    // preferences, the patrol lists, the plan and every list drawn from them) before it takes the new rows.
    virtual void forgetReplacedVoyage() = 0;
    // Re-reads the open report's closed flag.
    virtual void getSaveReportValue() = 0;
    // Computes the plan from the container list; hides the overlay when done.
    virtual void bayCalculationLogic(bool clean) = 0;
    // Whether a stowage import deletes the readings of containers no longer in the plan, in its own
    // transaction: not on a screen that skips its start checks.
    virtual bool dropsOrphanedReadings() const = 0;
    // A hold for an import's work from its picked file to its last write (StoreWork), or none while
    // the quit saves the work: the import is then dropped before it stores anything.
    virtual std::shared_ptr<StoreWork::Hold> beginStoreWork(const std::string& what) = 0;
    // Opens the screen's "Download File" dialog for a written file.
    virtual void showDownloadFileLocationPopup(const std::string& path) = 0;

    virtual void showToast(const std::string& message) = 0;
    // The open-file dialog over the screen; a cancelled dialog gives no result. The imports pick their
    // files here, so the logic drives no dialog of its own.
    virtual QFuture<std::optional<FilePickerResult>> pickFile(const FilePicker::Options& options) = 0;
};
