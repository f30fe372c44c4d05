#pragma once

#include "common/store/store_work.h"
#include "models/all_data_export_import_model.h"
#include "platform/core/lifetime.h"
#include "ui/plan/container_layout_data_source.h"
#include "ui/plan/state/home_manifest.h"
#include "ui/plan/state/home_marks.h"
#include "ui/plan/state/home_plan.h"
#include "ui/plan/state/home_report.h"
#include "ui/plan/state/home_screen_flags.h"
#include "ui/plan/state/home_session.h"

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
// voyage, the open report's header and the signed-in user, held in groups by what changes them. Each
// group assigns its own fields and announces its own `changed`; the screen's parts read a group through
// its const view and redraw from its signal. The operations here run the reloads, the recalculation and
// the flows on the groups.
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

    BayScrollController* bayScrollController;
    ship::DatabaseHelper* patrolDatabase;

    // The groups as their readers see them, and the objects that announce their changes.
    const PlanView& plan() const { return plan_->view(); }
    const MarksView& marks() const { return marks_->view(); }
    const ManifestView& manifest() const { return manifest_->view(); }
    const ReportView& report() const { return report_->view(); }
    const SessionView& session() const { return session_->view(); }
    const ScreenFlagsView& screenFlags() const { return flags_->view(); }
    const HomePlan& planGroup() const { return *plan_; }
    const HomeMarks& marksGroup() const { return *marks_; }
    const HomeManifest& manifestGroup() const { return *manifest_; }
    const HomeReport& reportGroup() const { return *report_; }
    const HomeSession& sessionGroup() const { return *session_; }
    const HomeScreenFlags& screenFlagsGroup() const { return *flags_; }

    // The loading overlay switch. Neither announces the change: the overlay follows at the flags' next
    // announcement, which `switchLoader` (its text kept) makes at once.
    void showLoader();
    void closeLoader();
    void switchLoader(bool visible);

    // What the officer does on the screen: tap a cell, zoom, pick the single-bay view's group (or the
    // group of the first search hit), dismiss the welcome card, end the first run, save on quit, pick a
    // port for deletion, abandon the open report.
    void selectCell(const BayDisplayData* cell);
    void zoomIn();
    void zoomOut(double step);
    void chooseBayGroup(int index);
    void selectSearchHitGroup();
    void hideWelcomeCard();
    void endFirstRun();
    void setQuitSaving(bool saving);
    void choosePortToDelete(const std::string& port);
    void closeReport();

    // Recomputes the plan from `containerList` and returns at once; the steps follow as each completes.
    // `clean` follows an import: the marks of the readings it kept are read again (the import itself
    // deleted the readings of containers that left the plan). When runs overlap only the newest one's
    // results are applied. The future completes once the newest run's plan is in
    // place (its start checks may still follow).
    QFuture<void> bayCalculationLogic(bool clean);
    // Completes when no recalculation is pending any more (at once when none is).
    QFuture<void> planComputed();
    // Reads "SaveReport" (absent: false) into `reportSaved`.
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
    // Counts the placed containers found among the stored manifest's numbers again, once the plan in
    // computation is done, after rows of the plan were deleted; the outlines and differences stay.
    void recountManifestMatch();

    // Start-up: the signed-in account and its "UserData" record (its version fields brought up to
    // date); the five default input-alert rules into an empty rule table; the first-run flags.
    QFuture<void> fetchUserData();
    QFuture<void> insertInputAlertData();
    void readStartFlags();

    // Deletes the stowage rows of `portToDelete` and recalculates; false when the store refused.
    QFuture<bool> deleteAllContainerOfPort();

    // Empties the voyage's tables as one unit (the readings stay), then removes the plan preferences and
    // resets the plan fields. A refused deletion fails the future and changes nothing.
    QFuture<void> clearAllData();

    // The stowage-file import and export, over this state and its screen.
    BaplieImport& stowageImport() { return *stowageImport_; }
    BaplieExport& stowageExport() { return *stowageExport_; }
    // The container-list, reefer-manifest and spares imports, over this state and its screen.
    ContainerListImport& containerListImport() { return *containerListImport_; }
    ReeferManifestImport& manifestImport() { return *manifestImport_; }
    SparesInventoryImport& sparesImport() { return *sparesImport_; }

    // What the work-data document takes from this state and the patrol store: the user, the voyage
    // (without its row id), the report header and the patrol lists, read now. Every list the main store
    // holds is streamed from it into the file (writeWorkDataFile).
    QFuture<AllDataExportImportModel> workDataHeldParts();
    // The whole work-data file at `path`, on the store worker; fails with whole_file::WholeFileError.
    QFuture<void> writeWorkDataFile(std::string path);
    // The imports' work on the store that the quit waits for, or drops, before it writes the file.
    StoreWork& storeWork() { return storeWork_; }

    // A container number as the mark lists hold it: every space removed.
    static std::string markNumber(const std::string& containerNumber);

    // The store the state works on.
    ContainerLayoutDataSource& store() { return *store_; }
    // What the state's continuations, and those of the flows that work on it, are bound to.
    const Lifetime& life() const { return life_; }

signals:
    void invalidDataRequested();

private:
    friend class ContainerLayoutBaplieHost;
    friend struct HomeStateTestSeam;

    // What one recalculation derives off the UI thread.
    struct PlanRun;

    // A store operation of the screen failed: logged, and told in a toast ("<what>: <cause>").
    void showStoreFailure(const char* what, const std::exception& error);
    void applyComputation(bool clean, PlanRun& result);
    void takeReadingMarks(reading_marks::Lists marks);
    // Reads the readings' marks, makes a `Made` of them with `make` on a worker and gives it to `take`;
    // a failure of either step is told as `failure`. The future ends in every outcome.
    template <class Made, class Make, class Take>
    QFuture<void> makeFromReadingMarks(const char* failure, Make make, Take take);
    // Reads the stored manifest's numbers and hands them to `then` once the plan in computation is done;
    // a failed read is told and ends there.
    void withStoredManifest(std::function<void(std::shared_ptr<const std::vector<std::string>>)> then);
    // No stowage row is left: the plan, its invalid rows and any computation still running are dropped.
    void dropPlan();
    // The stored voyage is gone (cleared, or replaced by a new stowage file): its preferences and the
    // patrol lists go (dropVoyageSettings, which needs no screen), and every field drawn from it is reset.
    static void dropVoyageSettings();
    void forgetVoyage();
    void runStartChecks(bool clean);
    void finishRun();
    void completeWaiting();
    void reloadAfterInvalidDeletion(bool allDeleted, std::shared_ptr<QPromise<bool>> promise);

    std::shared_ptr<ContainerLayoutDataSource> store_;
    HomePlan* plan_;
    HomeMarks* marks_;
    HomeManifest* manifest_;
    HomeReport* report_;
    HomeSession* session_;
    HomeScreenFlags* flags_;
    uint64_t latestRun_ = 0;
    std::vector<std::shared_ptr<QPromise<void>>> waiting_;
    ContainerLayoutBaplieHost* stowageHost_;
    BaplieImport* stowageImport_;
    BaplieExport* stowageExport_;
    ContainerListImport* containerListImport_;
    ReeferManifestImport* manifestImport_;
    SparesInventoryImport* sparesImport_;
    StoreWork storeWork_;
    // Last: what is bound to it stops before anything else goes.
    Lifetime life_;
};
