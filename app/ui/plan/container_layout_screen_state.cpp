#include "ui/plan/container_layout_screen_state.h"
#include "platform_base/background_task.h"

#include "kit/widgets/common_widget.h"
#include "logic/alarms_spares/spares_inventory_import.h"
#include "logic/plan/bay_plan_computation.h"
#include "logic/plan/bay_position.h"
#include "logic/plan/bay_search_probe.h"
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
    std::string number = containerNumber;
    std::erase(number, ' ');
    return number;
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
    store_->getAllTempData().then(this, [this, run, clean](QFuture<std::vector<TempDataModel>> future) {
        std::vector<TempDataModel> readings;
        try {
            readings = movedResult(future);
        } catch (const std::exception& error) {
            showStoreFailure("The readings could not be read", error);
            return;
        }
        if (run != latestRun_)
            return;
        auto askAndScroll = [this] {
            if (!invalidPositionList.empty() || !invalidNumberList.empty())
                invalidDataInfoPopup();
            if (bayGroups)
                bayScrollController->animateToMaxExtent(300);
        };
        if (!clean || readings.empty()) {
            askAndScroll();
            return;
        }
        deleteOrphanedReadings(run, std::move(readings), askAndScroll);
    });
}

void ContainerLayoutScreenState::deleteOrphanedReadings(
    uint64_t run, std::vector<TempDataModel> readings, const std::function<void()>& then)
{
    // The plan's numbers are hashed off the UI thread; the deletions are only started, not awaited.
    runInBackground([numbers = planNumberList.shared(), readings = std::move(readings)] {
        return PlanRowChecks::orphanedNumbers(*numbers, readings);
    }).then(this, [this, run, then](QFuture<DistinctTextList> found) {
        DistinctTextList orphaned;
        try {
            orphaned = movedResult(found);
        } catch (const std::exception& error) {
            showStoreFailure("The readings of containers no longer in the plan could not be found", error);
        }
        if (run != latestRun_)
            return;
        for (const std::string& number : orphaned)
            store_->deleteReportContainer(number)
                .then(this, [](int) {})
                .onFailed(this, [this](const std::exception& error) {
                    showStoreFailure("The readings of containers no longer in the plan could not be deleted", error);
                });
        then();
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
    auto ids = std::make_shared<std::vector<int64_t>>();
    for (const DataInfo& row : invalidPositionList) {
        if (row.id)
            ids->push_back(*row.id);
    }
    deleteInvalidFrom(ids, 0, promise);
    return future;
}

void ContainerLayoutScreenState::deleteInvalidFrom(
    std::shared_ptr<std::vector<int64_t>> ids, size_t index, std::shared_ptr<QPromise<bool>> promise)
{
    if (index >= ids->size()) {
        reloadAfterInvalidDeletion(true, promise);
        return;
    }
    store_->deleteBaplieContainerIdVise((*ids)[index])
        .then(this,
            [this, ids, index, promise](QFuture<int> future) {
                try {
                    future.result();
                } catch (const std::exception& error) {
                    // A full disk must not hold the window: the user is told, the rows deleted so far
                    // leave the lists, and the dialog lets go.
                    qWarning() << "Deleting a row with an invalid position failed:" << error.what();
                    CommonWidget::commonToast(
                        QString("The containers with an invalid baroti value could not be deleted: %1")
                            .arg(QString::fromUtf8(error.what())));
                    reloadAfterInvalidDeletion(false, promise);
                    return;
                }
                deleteInvalidFrom(ids, index + 1, promise);
            })
        .onCanceled([promise] {
            // The state went away before the store answered.
            promise->addResult(false);
            promise->finish();
        });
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

QFuture<void> ContainerLayoutScreenState::getAllTempData()
{
    reportedStampedList.clear();
    inputAlertList.clear();
    reportedUnstampedList.clear();
    faultList.clear();
    return store_->getAllTempData().then(this, [this](QFuture<std::vector<TempDataModel>> future) {
        try {
            allReadings = movedResult(future);
        } catch (const std::exception& error) {
            showStoreFailure("The readings could not be read", error);
            return;
        }
        for (const TempDataModel& reading : allReadings) {
            const std::string number = markNumber(reading.containerNo.value_or(""));
            if (reading.errorCode && !reading.errorCode->empty())
                faultList.append(number);
            if (reading.haveInputAlerts == 0)
                inputAlertList.append(number);
        }
        getRepairReportData();
        if (!reportHeader.empty())
            getTempDataDateViseForReport();
        emit changed();
    });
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
    const std::string reportDate = reportHeader.size() > 0 ? reportHeader[0] : std::string();
    const std::string reportTime = reportHeader.size() > 1 ? reportHeader[1] : std::string();
    return store_->getTempReportDataDateTimeVise(reportDate, reportTime)
        .then(this, [this](QFuture<std::vector<TempDataModel>> future) {
            try {
                reportReadings = future.result();
            } catch (const std::exception& error) {
                showStoreFailure("The open report could not be read", error);
                return;
            }
            for (const TempDataModel& reading : reportReadings) {
                const std::string number = markNumber(reading.containerNo.value_or(""));
                (reading.createdTempReportDate ? reportedStampedList : reportedUnstampedList).push_back(number);
            }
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
