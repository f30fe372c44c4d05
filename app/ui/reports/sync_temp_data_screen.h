#pragma once

#include "common/store/reading_table_row.h"
#include "models/login_user_detail.h"
#include "models/temp_data_model.h"
#include "models/voyage_model.h"
#include "platform/core/lifetime.h"
#include "ui/alarms_spares/sync_spares_screen_host.h"

#include <QFuture>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CollapsibleSection;
class SyncReadingsTable;
class SyncSparesInventorySection;
namespace readings_exchange {
struct WorkbookImport;
}

// "Sync temp & spares": officers on different installations exchange their readings by workbook
// ("Sync Temperature Report": export every stored reading or the open report's readings changed today;
// import another installation's file, store what is new and offer to add what is already present), and
// their spares stock and use log ("Sync Spares Inventory", plugged in from the spares module).
class SyncTempDataScreen : public QWidget, public SyncSparesScreenHost {
    Q_OBJECT
public:
    // Shared with the readings table, the dialogs and the workers: hundreds of thousands of rows are
    // not copied.
    using Readings = std::shared_ptr<const std::vector<TempDataModel>>;
    // The readings table's rows, as it shows them.
    using ShownReadings = std::shared_ptr<const std::vector<ReadingTableRow>>;
    // The readings an export writes, by id: their rows are read from the store while it writes.
    using ReadingIds = std::shared_ptr<const std::vector<std::int64_t>>;

    explicit SyncTempDataScreen(std::optional<LoginUserDetail> user, QWidget* parent = nullptr);
    // The lists go to a worker to be freed.
    ~SyncTempDataScreen() override;

    // Plugs the screen into the home screen's drawer entry "Sync temp & spares".
    static void install();

    // Loads the voyage records of the preference "VoyageNo".
    QFuture<void> getVoyageNoFromPref();
    // Fills the all-days list (every reading with a container number, grouped by container) and the
    // ongoing list (the open report's readings changed today), both read and grouped on a worker; the
    // lists hold the readings' ids.
    QFuture<void> getData();
    // "Export to excel" of the readings section.
    void exportToExcel();
    void syncDataOptionPopup();
    // Writes the exchange workbook off the UI thread, under the busy overlay, then opens "Download File".
    void exportTempData(const std::string& prefix, ReadingIds readings);
    // "Import Temp Report(.xlsx)".
    void pickExcelFileFromGallery();
    // Reads the picked file, stores its new rows and groups the stored readings on a worker, under the
    // busy overlay; the screen takes the finished lists over without copying them.
    void exportExcelFileAndStoreIntoDatabase(const std::string& path, std::optional<std::vector<char>> bytes);
    void sameReportDateAndTimeDataPopup();

    // SyncSparesScreenHost
    bool isShown() const override { return true; }
    void showLoader() override;
    void closeLoader() override;
    void showDownloadFileLocationPopup(const std::string& path) override;
    QWidget* dialogParent() override { return this; }

    bool isBusy() const { return busy_; }
    const std::vector<VoyageModel>& voyages() const { return voyages_; }
    const std::vector<std::int64_t>& allDays() const { return *allDays_; }
    const std::vector<TempDataModel>& sameReport() const { return *sameReport_; }
    int fillSwitches() const { return fillSwitches_; }
    CollapsibleSection* readingsSection() const { return readingsSection_; }
    SyncReadingsTable* readingsTable() const { return table_; }
    SyncSparesInventorySection* sparesSection() const { return spares_; }

private:
    void finishImport(const std::shared_ptr<readings_exchange::WorkbookImport>& imported);
    void failImport(const QString& message);
    void recentReport();

    std::optional<LoginUserDetail> user_;
    std::vector<VoyageModel> voyages_;
    ReadingIds allDays_;
    ReadingIds ongoing_;
    ShownReadings shown_;
    std::optional<LoginUserDetail> sender_;
    Readings sameReport_;
    int fillSwitches_ = 0;
    bool busy_ = false;
    bool exporting_ = false;
    CollapsibleSection* readingsSection_;
    SyncReadingsTable* table_;
    SyncSparesInventorySection* spares_;
    // Last: what is bound to it stops before anything else goes.
    Lifetime life_;
};
