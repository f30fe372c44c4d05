#pragma once

#include "common/accounts/account_state.h"
#include "logic/plan/mapping_info.h"
#include "logic/plan/plan_row_checks.h"
#include "models/all_data_export_import_model.h"
#include "models/bay_list_data.h"
#include "models/data_info.h"
#include "models/login_user_detail.h"
#include "models/mapping_display_data.h"
#include "models/temp_data_model.h"
#include "models/voyage_model.h"
#include "platform/core/distinct_text_list.h"
#include "platform/core/shared_rows.h"
#include "ui/plan/container_layout_data_source.h"

#include <QFuture>
#include <QObject>
#include <QPromise>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class BaplieExport;
class BaplieImport;
class BayScrollController;
class ContainerListImport;
class ReeferManifestImport;
class SparesInventoryImport;
class ContainerLayoutBaplieHost;
namespace ship {
class DatabaseHelper;
}
namespace reading_marks {
struct Lists;
}

// The home screen's state: the stowage rows, the computed plan, the mark lists, the counters, the
// voyage, the open report's header and the signed-in user. Every home-screen operation runs on it and
// shares its fields; `changed` asks the screen to redraw.
class ContainerLayoutScreenState : public QObject {
    Q_OBJECT
public:
    ContainerLayoutScreenState(bool skipStartChecks, bool showDesktopInvitation,
        std::shared_ptr<ContainerLayoutDataSource> store = ContainerLayoutDataSource::mainStore(),
        QObject* parent = nullptr);
    ~ContainerLayoutScreenState() override;

    // The screen's flags, fixed at construction.
    const bool skipStartChecks;
    const bool showDesktopInvitation;

    bool newUser = false;
    bool welcomeCardVisible = false;
    BayScrollController* bayScrollController;
    ship::DatabaseHelper* patrolDatabase;
    double cellHeight = 40;
    double cellWidth = 40;
    std::optional<double> columnWidth;
    double gridWidth = 0;
    // Filled per stored or imported row and per reading: listed once each, looked up by hash.
    DistinctTextList manifestMatchList;
    DistinctTextList reportedStampedList;
    DistinctTextList inputAlertList;
    DistinctTextList reportedUnstampedList;
    DistinctTextList faultList;
    std::vector<DataInfo> invalidPositionList;
    std::vector<DataInfo> invalidNumberList;
    std::optional<std::string> ediFileName;
    std::vector<std::string> manifestFileNames;
    std::vector<std::string> reportHeader;
    // Shared with the clean-up of orphaned readings, which looks them up off the UI thread.
    SharedRows<std::string> planNumberList;
    std::optional<bool> singleBayView;
    bool loaderVisible = true;
    bool longLoad = false;
    int total20Count = 0;
    int total40Count = 0;
    double totalWeight = 0;
    // Shared, not copied, with the computation and the search: a plan may hold 150,000 rows.
    SharedRows<DataInfo> containerList;
    // A plan exists exactly while this holds a value. Its cells point into `planRows`.
    std::optional<std::vector<BayListData>> bayGroups;
    std::optional<std::vector<MappingInfo>> placedCells;
    std::optional<std::vector<MappingDisplayData>> portSummary;
    // A group of `bayGroups`, or nullptr; reset whenever the groups are replaced.
    const BayListData* selectedBayGroup = nullptr;
    int imdgCount = 0;
    std::optional<bool> reportSaved;
    int reeferCount = 0;
    std::optional<std::string> portToDelete;
    std::vector<std::string> reeferNumberList;
    std::vector<std::string> imdgNumberList;
    std::vector<std::string> searchHits;
    std::vector<std::string> highlightList;
    int manifestMatchCount = 0;
    int manifestInvalidTempCount = 0;
    std::vector<DataInfo> manifestDifferences;
    std::vector<VoyageModel> voyages;
    // The readings as the marks need them (the work-data file reads the whole rows from the store).
    std::vector<ReadingMark> allReadings;
    std::vector<ReadingMark> reportReadings;
    std::vector<RepairReportData> repairReports;
    std::vector<MaerskReeferMalfunctionReportModel> maerskReports;
    std::optional<AccountState::User> currentUser;
    std::optional<LoginUserDetail> userRecord;
    // The stored manifest's numbers, held only until the start-up re-match has outlined them.
    std::shared_ptr<const std::vector<std::string>> storedManifestRows;
    bool quitSaving = false;
    // A cell of `bayGroups`, or nullptr; a recalculation builds new cells, so it is reset then.
    const BayDisplayData* selectedCell = nullptr;

    // The stowage rows the current plan was computed from (the list's rows at the time); the cells of
    // `bayGroups` point into them.
    std::shared_ptr<const std::vector<DataInfo>> planRows;

    // The loading overlay switch. Neither redraws; callers do.
    void showLoader() { loaderVisible = true; }
    void closeLoader() { loaderVisible = false; }

    // Recomputes the plan from `containerList` and returns at once; the steps follow as each completes.
    // `clean` lets the run delete the readings of containers that left the plan. When runs overlap only
    // the newest one's results are applied. The future completes once the newest run's plan is in
    // place (its start checks may still follow).
    QFuture<void> bayCalculationLogic(bool clean);
    // Completes when no recalculation is pending any more (at once when none is).
    QFuture<void> planComputed();
    // Reads "SaveReport" (absent: false) into `reportSaved` and redraws.
    void getSaveReportValue();
    // Opens the Invalid Data dialog (the screen shows it on `invalidDataRequested`).
    void invalidDataInfoPopup();
    // The dialog's OK: deletes the rows with an invalid position from the stowage table one after the
    // other in one transaction, then reloads `containerList` and the invalid-row lists from the store.
    // True once all are deleted; false when the deletion failed (the failure is shown as a toast and no
    // row is deleted). The dialog closes either way.
    QFuture<bool> confirmInvalidData();

    // The marks. None takes an argument; callers need not wait for them.
    QFuture<void> getFilterContainerData();
    QFuture<void> getHighlightContainerData();
    QFuture<void> getAllTempData();
    QFuture<void> getRepairReportData();
    QFuture<void> getTempDataDateViseForReport();
    QFuture<void> getVoyageNoFromPref();

    // Reloads. getInitData reads the stowage rows and starts the computation and the manifest re-match;
    // getReportData reads "NewReportData"; getFileName the search hits, highlights and file names (an
    // absent or empty "EDIFileName" leaves `ediFileName` empty).
    QFuture<void> getInitData();
    // Reads the stored stowage rows into `containerList`, so that the export, the search and the
    // work-data file see what the store holds after a deletion or an import; an empty table drops the
    // plan. Gives false when the read failed (the list then stays as it was).
    QFuture<bool> reloadContainerList();
    void getReportData();
    void getFileName();
    // Outlines the manifest rows' numbers, counts the placed containers found among them and switches the
    // overlay off; the numbers are hashed off the UI thread, so this ends when that is done.
    void getReefExcelData(std::shared_ptr<const std::vector<std::string>> manifestNumbers);
    // The outline list becomes `merged` (the list whose identity was `basedOn`, then `added`, merged off
    // the UI thread) when it is still that list; a list changed since takes `added` here.
    void mergeManifestNumbers(const void* basedOn, DistinctTextList merged, DistinctTextList added);

    // Start-up: the signed-in account and its "UserData" record (its version fields brought up to
    // date); the five default input-alert rules into an empty rule table; the first-run flags.
    QFuture<void> fetchUserData();
    QFuture<void> insertInputAlertData();
    void readStartFlags();

    // Deletes the stowage rows of `portToDelete` and recalculates; false when the store refused.
    QFuture<bool> deleteAllContainerOfPort();

    // Empties the voyage's tables (and the readings with `withReadings`) as one unit, then removes the
    // plan preferences and resets the plan fields. A refused deletion fails the future and changes
    // nothing.
    QFuture<void> clearAllData(bool withReadings = false);

    // The stowage-file import and export, over this state and its screen.
    BaplieImport& stowageImport() { return *stowageImport_; }
    BaplieExport& stowageExport() { return *stowageExport_; }
    // The container-list, reefer-manifest and spares imports, over this state and its screen.
    ContainerListImport& containerListImport() { return *containerListImport_; }
    ReeferManifestImport& manifestImport() { return *manifestImport_; }
    SparesInventoryImport& sparesImport() { return *sparesImport_; }

    // The work-data document as it stands: the lists in memory and the stores read now.
    QFuture<AllDataExportImportModel> workDataDocument();

    // A container number as the mark lists hold it: every space removed.
    static std::string markNumber(const std::string& containerNumber);

    // The store the state works on.
    ContainerLayoutDataSource& store() { return *store_; }

signals:
    void changed();
    void invalidDataRequested();

private:
    // What one recalculation derives off the UI thread.
    struct PlanRun;

    // A store operation of the screen failed: logged, and told in a toast ("<what>: <cause>").
    void showStoreFailure(const char* what, const std::exception& error);
    void applyComputation(uint64_t run, bool clean, PlanRun& result);
    void takeReadingMarks(reading_marks::Lists marks);
    // Reads the readings' marks, makes a `Made` of them with `make` on a worker and gives it to `take`;
    // a failure of either step is told as `failure`. The future ends in every outcome.
    template <class Made, class Make, class Take>
    QFuture<void> makeFromReadingMarks(const char* failure, Make make, Take take);
    void clearPlan();
    // No stowage row is left: the plan, its invalid rows and any computation still running are dropped.
    void dropPlan();
    void applyRowChecks(PlanRowChecks checks);
    void runStartChecks(uint64_t run, bool clean);
    void finishRun();
    void completeWaiting();
    void reloadAfterInvalidDeletion(bool allDeleted, std::shared_ptr<QPromise<bool>> promise);

    std::shared_ptr<ContainerLayoutDataSource> store_;
    uint64_t latestRun_ = 0;
    std::vector<std::shared_ptr<QPromise<void>>> waiting_;
    ContainerLayoutBaplieHost* stowageHost_;
    BaplieImport* stowageImport_;
    BaplieExport* stowageExport_;
    ContainerListImport* containerListImport_;
    ReeferManifestImport* manifestImport_;
    SparesInventoryImport* sparesImport_;
};
