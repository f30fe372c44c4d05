#include "ui/plan/container_layout_screen_state.h"
#include "platform_base/background_task.h"

#include "kit/widgets/common_widget.h"
#include "logic/alarms_spares/spares_inventory_import.h"
#include "logic/plan/bay_plan_computation.h"
#include "logic/plan/bay_position.h"
#include "logic/plan/bay_search_probe.h"
#include "logic/plan/reading_marks.h"
#include "logic/stowage/baplie/baplie_export.h"
#include "logic/stowage/baplie/baplie_import.h"
#include "logic/stowage/container_list_import.h"
#include "logic/stowage/reefer_manifest_import.h"
#include "platform/core/future_result.h"
#include "platform/settings/preferences_store.h"
#include "ship/database/database_helper.h"
#include "ui/plan/container_layout_baplie_host.h"
#include "ui/plan/container_layout_screen_scroll_controller.h"

#include <QDebug>
#include <QThreadPool>
#include <QWidget>
#include <algorithm>

namespace {

QFuture<void> readyVoid()
{
    QPromise<void> promise;
    promise.start();
    promise.finish();
    return promise.future();
}

} // namespace

ContainerLayoutScreenState::ContainerLayoutScreenState(
    bool skipStartChecks, bool showDesktopInvitation, std::shared_ptr<ContainerLayoutDataSource> store, QObject* parent)
    : QObject(parent)
    , skipStartChecks(skipStartChecks)
    , showDesktopInvitation(showDesktopInvitation)
    , bayScrollController(new BayScrollController(this))
    , patrolDatabase(&ship::DatabaseHelper::instance())
    , store_(std::move(store))
    , stowageHost_(nullptr)
    , stowageImport_(nullptr)
    , stowageExport_(nullptr)
    , containerListImport_(nullptr)
    , manifestImport_(nullptr)
    , sparesImport_(nullptr)
{
    // The screen that owns the state parents the import's dialogs.
    stowageHost_ = new ContainerLayoutBaplieHost(this, qobject_cast<QWidget*>(parent));
    stowageImport_ = new BaplieImport(*stowageHost_, this);
    stowageExport_ = new BaplieExport(*stowageHost_, this);
    containerListImport_ = new ContainerListImport(*stowageHost_, this);
    manifestImport_ = new ReeferManifestImport(*stowageHost_, this);
    sparesImport_ = new SparesInventoryImport(*stowageHost_, this);
}

ContainerLayoutScreenState::~ContainerLayoutScreenState()
{
    delete stowageImport_;
    delete stowageExport_;
    delete containerListImport_;
    delete manifestImport_;
    delete sparesImport_;
    delete stowageHost_;
    completeWaiting();
}

std::string ContainerLayoutScreenState::markNumber(const std::string& containerNumber)
{
    return reading_marks::markNumber(containerNumber);
}

QFuture<void> ContainerLayoutScreenState::planComputed()
{
    if (waiting_.empty())
        return readyVoid();
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    waiting_.push_back(promise);
    return promise->future();
}

void ContainerLayoutScreenState::completeWaiting()
{
    for (const auto& promise : std::exchange(waiting_, {}))
        promise->finish();
}

struct ContainerLayoutScreenState::PlanRun {
    BayPlanComputation plan;
    PlanRowChecks checks;
};

QFuture<void> ContainerLayoutScreenState::bayCalculationLogic(bool clean)
{
    auto done = std::make_shared<QPromise<void>>();
    done->start();
    waiting_.push_back(done);
    QFuture<void> completion = done->future();
    const uint64_t run = ++latestRun_;
    // The computation reads the list's rows as they are now, shared, not copied: an assignment to the
    // list replaces them without touching these.
    runInBackground([rows = containerList.shared()] {
        return PlanRun { BayPlanComputation::compute(rows), PlanRowChecks::of(*rows) };
    }).then(this, [this, run, clean](QFuture<PlanRun> future) {
        try {
            PlanRun result = movedResult(future);
            if (run != latestRun_)
                return;
            applyComputation(run, clean, result);
            completeWaiting();
            return;
        } catch (const std::exception& error) {
            showStoreFailure("The bay plan could not be computed", error);
            if (run == latestRun_)
                finishRun();
        }
        if (run == latestRun_)
            completeWaiting();
    });
    return completion;
}

void ContainerLayoutScreenState::finishRun()
{
    closeLoader();
    longLoad = false;
    emit changed();
}

void ContainerLayoutScreenState::clearPlan()
{
    bayGroups.reset();
    placedCells.reset();
    portSummary.reset();
    planRows.reset();
    selectedBayGroup = nullptr;
    selectedCell = nullptr;
    singleBayView.reset();
    gridWidth = 0;
    reeferCount = 0;
    imdgCount = 0;
    reeferNumberList.clear();
    imdgNumberList.clear();
    total20Count = 0;
    total40Count = 0;
    totalWeight = 0;
}

void ContainerLayoutScreenState::dropPlan()
{
    clearPlan();
    invalidPositionList.clear();
    invalidNumberList.clear();
    planNumberList.clear();
    // A computation still running must not bring the old plan back.
    ++latestRun_;
    completeWaiting();
}

void ContainerLayoutScreenState::applyComputation(uint64_t run, bool clean, PlanRun& planRun)
{
    BayPlanComputation& result = planRun.plan;
    if (result.groups.empty()) {
        // Nothing of an earlier plan may stay drawn or tappable once the plan is empty.
        clearPlan();
        finishRun();
        return;
    }

    planRows = result.rows;
    bayGroups = std::move(result.groups);
    selectedBayGroup = nullptr;
    selectedCell = nullptr;
    const auto& firstGrid = bayGroups->front().cells;
    gridWidth = static_cast<double>(firstGrid.empty() ? 0 : firstGrid.front().size()) * cellWidth;
    reeferNumberList = std::move(result.cargo.reeferNumberList);
    imdgNumberList = std::move(result.cargo.imdgNumberList);
    reeferCount = static_cast<int>(reeferNumberList.size());
    imdgCount = static_cast<int>(imdgNumberList.size());

    if (result.placedCells.empty()) {
        placedCells.emplace();
        singleBayView = false;
        portSummary.reset();
        total20Count = 0;
        total40Count = 0;
        totalWeight = 0;
        finishRun();
        return;
    }

    placedCells = std::move(result.placedCells);
    singleBayView = placedCells->size() > 500;
    if (*singleBayView) {
        // A hit whose bay is in no group shows the first group, as without a hit.
        const auto hitGroup = BaySearchProbe::groupOfFirstHit(*bayGroups, searchHits);
        selectedBayGroup = &(*bayGroups)[hitGroup.value_or(0)];
    }

    portSummary = std::move(result.portSummary);
    total20Count = 0;
    total40Count = 0;
    totalWeight = 0;
    for (const MappingDisplayData& line : *portSummary) {
        total20Count += line.count20;
        total40Count += line.count40;
        totalWeight += line.weight20 + line.weight40;
    }
    finishRun();

    applyRowChecks(std::move(planRun.checks));
    if (skipStartChecks) {
        bayScrollController->animateToMaxExtent(300);
        return;
    }
    runStartChecks(run, clean);
}

void ContainerLayoutScreenState::applyRowChecks(PlanRowChecks checks)
{
    invalidPositionList = std::move(checks.invalidPositions);
    invalidNumberList = std::move(checks.invalidNumbers);
    planNumberList = std::move(checks.planNumbers);
}

void ContainerLayoutScreenState::runStartChecks(uint64_t run, bool clean)
{
    store_->getReadingMarks().then(
        this, [this, run, clean](QFuture<std::shared_ptr<const std::vector<ReadingMark>>> read) {
            std::shared_ptr<const std::vector<ReadingMark>> readings;
            try {
                readings = read.result();
            } catch (const std::exception& error) {
                showStoreFailure("The readings could not be read", error);
                return;
            }
            // Which readings lost their container is worked out off the window's thread.
            using Orphans = std::shared_ptr<std::vector<std::string>>;
            runInBackground([readings, clean, plan = planNumberList.shared()] {
                return std::make_shared<std::vector<std::string>>(
                    clean ? reading_marks::orphanedNumbers(*readings, *plan) : std::vector<std::string> {});
            }).then(this, [this, run](QFuture<Orphans> found) {
                Orphans orphaned;
                try {
                    orphaned = found.result();
                } catch (const std::exception& error) {
                    showStoreFailure("The readings could not be read", error);
                    return;
                }
                if (run != latestRun_)
                    return;
                // One job for all of them: a commit each kept the store busy for minutes after a new voyage's
                // import, and the Invalid Data dialog's deletion waited behind them.
                if (!orphaned->empty())
                    store_->deleteReportContainers(*orphaned)
                        .then(this, [](int) {})
                        .onFailed(this, [this](const std::exception& error) {
                            showStoreFailure(
                                "The readings of containers no longer in the plan could not be deleted", error);
                        });
                if (!invalidPositionList.empty() || !invalidNumberList.empty())
                    invalidDataInfoPopup();
                if (bayGroups)
                    bayScrollController->animateToMaxExtent(300);
            });
        });
}

void ContainerLayoutScreenState::invalidDataInfoPopup()
{
    emit invalidDataRequested();
}

QFuture<bool> ContainerLayoutScreenState::confirmInvalidData()
{
    auto promise = std::make_shared<QPromise<bool>>();
    promise->start();
    QFuture<bool> future = promise->future();
    std::vector<int64_t> ids;
    for (const DataInfo& row : invalidPositionList) {
        if (row.id)
            ids.push_back(*row.id);
    }
    // One transaction: a real file's thousands of rows go in a moment, and a failure leaves them all.
    store_->deleteBaplieContainersIdVise(std::move(ids))
        .then(this,
            [this, promise](QFuture<int> deleted) {
                try {
                    deleted.result();
                } catch (const std::exception& error) {
                    // A full disk must not hold the window: the user is told, and the dialog lets go.
                    qWarning() << "Deleting the rows with an invalid position failed:" << error.what();
                    CommonWidget::commonToast(
                        QString("The containers with an invalid baroti value could not be deleted: %1")
                            .arg(QString::fromUtf8(error.what())));
                    reloadAfterInvalidDeletion(false, promise);
                    return;
                }
                reloadAfterInvalidDeletion(true, promise);
            })
        .onCanceled([promise] {
            // The state went away before the store answered.
            promise->addResult(false);
            promise->finish();
        });
    return future;
}

void ContainerLayoutScreenState::reloadAfterInvalidDeletion(bool allDeleted, std::shared_ptr<QPromise<bool>> promise)
{
    // The deleted rows were never drawn, so the plan stays; only the list and its invalid rows follow
    // the store. A recalculation here would ask about the rows without a number once more.
    reloadContainerList()
        .then(this,
            [this, allDeleted, promise](bool read) {
                if (read)
                    applyRowChecks(PlanRowChecks::of(containerList));
                promise->addResult(allDeleted);
                promise->finish();
                emit changed();
            })
        .onCanceled([promise] {
            promise->addResult(false);
            promise->finish();
        });
}

void ContainerLayoutScreenState::getSaveReportValue()
{
    reportSaved = PreferencesStore::instance().getBool(PreferenceKeys::saveReport).value_or(false);
    emit changed();
}

QFuture<void> ContainerLayoutScreenState::getFilterContainerData()
{
    const auto stored = PreferencesStore::instance().getStringList(PreferenceKeys::filterContainerList);
    if (!stored || stored->empty()) {
        searchHits.clear();
    } else {
        searchHits = *stored;
        emit changed();
    }
    return readyVoid();
}

QFuture<void> ContainerLayoutScreenState::getHighlightContainerData()
{
    const auto stored = PreferencesStore::instance().getStringList(PreferenceKeys::highlightContainerList);
    highlightList.clear();
    if (stored) {
        for (const std::string& number : *stored)
            highlightList.push_back(markNumber(number));
    }
    emit changed();
    return readyVoid();
}

template <class Made, class Make, class Take>
QFuture<void> ContainerLayoutScreenState::makeFromReadingMarks(const char* failure, Make make, Take take)
{
    auto done = std::make_shared<QPromise<void>>();
    done->start();
    store_->getReadingMarks().then(this,
        [this, failure, make = std::move(make), take = std::move(take), done](
            QFuture<std::shared_ptr<const std::vector<ReadingMark>>> read) {
            std::shared_ptr<const std::vector<ReadingMark>> readings;
            try {
                readings = read.result();
            } catch (const std::exception& error) {
                showStoreFailure(failure, error);
                done->finish();
                return;
            }
            // Made off the window's thread (a voyage may hold 200,000 readings) and handed over by pointer.
            runInBackground([readings, make] {
                return std::make_shared<Made>(make(*readings));
            }).then(this, [this, failure, take, done](QFuture<std::shared_ptr<Made>> made) {
                try {
                    take(std::move(*made.result()));
                } catch (const std::exception& error) {
                    showStoreFailure(failure, error);
                }
                done->finish();
            });
        });
    return done->future();
}

QFuture<void> ContainerLayoutScreenState::getAllTempData()
{
    reportedStampedList.clear();
    inputAlertList.clear();
    reportedUnstampedList.clear();
    faultList.clear();
    const std::vector<std::string> header = reportHeader;
    return makeFromReadingMarks<reading_marks::Lists>(
        "The readings could not be read",
        [header](const std::vector<ReadingMark>& readings) { return reading_marks::lists(readings, header); },
        [this](reading_marks::Lists marks) {
            takeReadingMarks(std::move(marks));
            getRepairReportData();
            emit changed();
        });
}

void ContainerLayoutScreenState::takeReadingMarks(reading_marks::Lists marks)
{
    allReadings = std::move(marks.readings);
    faultList.appendAll(std::move(marks.faults));
    inputAlertList.appendAll(std::move(marks.inputAlerts));
    if (marks.report) {
        reportReadings = std::move(marks.report->readings);
        reportedStampedList.appendAll(std::move(marks.report->stamped));
        reportedUnstampedList.appendAll(std::move(marks.report->unstamped));
    }
}

QFuture<void> ContainerLayoutScreenState::getRepairReportData()
{
    return store_->getAllRepairReportData().then(this, [this](QFuture<std::vector<RepairReportData>> zevaruvu) {
        try {
            repairReports = zevaruvu.result();
        } catch (const std::exception& error) {
            showStoreFailure("The repair reports could not be read", error);
            return;
        }
        using MaerskReports = std::vector<MaerskReeferMalfunctionReportModel>;
        store_->getAllMaerskReeferRepairReportData().then(this, [this](QFuture<MaerskReports> maersk) {
            try {
                maerskReports = maersk.result();
            } catch (const std::exception& error) {
                showStoreFailure("The Maersk reports could not be read", error);
                return;
            }
            std::stable_sort(repairReports.begin(), repairReports.end(),
                [](const auto& a, const auto& b) { return a.selectedDate.value_or("") > b.selectedDate.value_or(""); });
            for (const auto& report : repairReports)
                faultList.append(markNumber(report.containerNo.value_or("")));
            for (const auto& report : maerskReports)
                faultList.append(markNumber(report.unitNumber.value_or("")));
            emit changed();
        });
    });
}

QFuture<void> ContainerLayoutScreenState::getTempDataDateViseForReport()
{
    const std::vector<std::string> header = reportHeader;
    return makeFromReadingMarks<reading_marks::OpenReport>(
        "The open report could not be read",
        [header](const std::vector<ReadingMark>& readings) { return reading_marks::openReport(readings, header); },
        [this](reading_marks::OpenReport report) {
            reportReadings = std::move(report.readings);
            reportedStampedList.appendAll(std::move(report.stamped));
            reportedUnstampedList.appendAll(std::move(report.unstamped));
            emit changed();
        });
}

QFuture<void> ContainerLayoutScreenState::getVoyageNoFromPref()
{
    const auto voyageNo = PreferencesStore::instance().getString(PreferenceKeys::voyageNo);
    if (!voyageNo)
        return readyVoid();
    return store_->getVoyageDataFromVoyageNo(*voyageNo).then(this, [this](QFuture<std::vector<VoyageModel>> future) {
        try {
            voyages = future.result();
        } catch (const std::exception& error) {
            showStoreFailure("The voyage could not be read", error);
            return;
        }
        emit changed();
    });
}
