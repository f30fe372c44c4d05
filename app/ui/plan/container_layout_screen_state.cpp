#include "ui/plan/container_layout_screen_state.h"
#include "platform/settings/keys/bay_view_keys.h"
#include "platform/settings/keys/temp_report_keys.h"
#include "platform/settings/keys/voyage_keys.h"
#include "platform_base/background_task.h"
#include "platform_base/freed_memory.h"

#include "kit/widgets/common_widget.h"
#include "logic/alarms_spares/spares_inventory_import.h"
#include "logic/plan/bay_plan_computation.h"
#include "logic/plan/plan_row_checks.h"
#include "logic/plan/reading_marks.h"
#include "logic/stowage/baplie/baplie_export.h"
#include "logic/stowage/baplie/baplie_import.h"
#include "logic/stowage/container_list_import.h"
#include "logic/stowage/reefer_manifest_import.h"
#include "platform/settings/preferences_store.h"
#include "ship/database/database_helper.h"
#include "ui/plan/container_layout_baplie_host.h"
#include "ui/plan/container_layout_screen_scroll_controller.h"

#include <QDebug>
#include <QThreadPool>
#include <QWidget>
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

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
    , plan_(new HomePlan(this))
    , marks_(new HomeMarks(this))
    , manifest_(new HomeManifest(this))
    , report_(new HomeReport(this))
    , session_(new HomeSession(this))
    , flags_(new HomeScreenFlags(this))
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
    // What the imports and the waiting promises end below runs nothing of the state.
    life_.end();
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
    runInBackground([rows = plan().containerList.shared()] {
        auto planRun
            = std::make_shared<PlanRun>(PlanRun { BayPlanComputation::compute(rows), PlanRowChecks::of(*rows) });
        // What the computation let go of goes back to the system here, before the window takes the plan:
        // a trim holds the allocator, and the window would wait on it while it draws the new plan. The plan
        // it replaces is freed, and handed back, on a worker of its own.
        returnFreedMemory();
        return planRun;
    }).then(life_.context(), life_([this, run, clean](QFuture<std::shared_ptr<PlanRun>> future) {
        try {
            const std::shared_ptr<PlanRun> result = future.result();
            if (run != latestRun_)
                return;
            applyComputation(clean, *result);
            completeWaiting();
            return;
        } catch (const std::exception& error) {
            showStoreFailure("The bay plan could not be computed", error);
            if (run == latestRun_)
                finishRun();
        }
        if (run == latestRun_)
            completeWaiting();
    }));
    return completion;
}

void ContainerLayoutScreenState::finishRun()
{
    flags_->switchLoader(false);
}

void ContainerLayoutScreenState::dropPlan()
{
    plan_->dropPlan();
    // A computation still running must not bring the old plan back.
    ++latestRun_;
    completeWaiting();
}

void ContainerLayoutScreenState::applyComputation(bool clean, PlanRun& planRun)
{
    const HomePlan::Taken taken = plan_->takeComputation(planRun.plan, marks().searchHits);
    finishRun();
    if (taken != HomePlan::Taken::placed)
        return;
    plan_->takeRowChecks(std::move(planRun.checks));
    runStartChecks(clean);
}

void ContainerLayoutScreenState::runStartChecks(bool clean)
{
    // An import empties the marks it replaces; those of the readings it kept come back. The readings of
    // containers that left the plan went in the import's own transaction.
    if (clean)
        getAllTempData();
    if (!skipStartChecks && (!plan().invalidPositionList.empty() || !plan().invalidNumberList.empty()))
        invalidDataInfoPopup();
    bayScrollController->animateToMaxExtent(300);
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
    for (const DataInfo& row : plan().invalidPositionList) {
        if (row.id)
            ids.push_back(*row.id);
    }
    // One transaction: a real file's thousands of rows go in a moment, and a failure leaves them all.
    store_->deleteBaplieContainersIdVise(std::move(ids))
        .then(life_.context(),
            life_(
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
                },
                // The state went away before the store answered.
                [promise] {
                    promise->addResult(false);
                    promise->finish();
                }));
    return future;
}

void ContainerLayoutScreenState::reloadAfterInvalidDeletion(bool allDeleted, std::shared_ptr<QPromise<bool>> promise)
{
    // The deleted rows were never drawn, so the plan stays; only the list and its invalid rows follow
    // the store. A recalculation here would ask about the rows without a number once more.
    const auto finish = [promise](bool result) {
        promise->addResult(result);
        promise->finish();
    };
    // The checks walk the ship's every row, which the window's thread must not: they run where the rows
    // were read, as the read ends. A hand-over to another worker and back cost more than the checks of
    // a real ship's rows on a busy computer.
    using Reloaded = std::pair<std::shared_ptr<std::vector<DataInfo>>, std::shared_ptr<PlanRowChecks>>;
    store_->getBaplieContainerTable()
        .then([](const std::shared_ptr<std::vector<DataInfo>>& rows) {
            return Reloaded { rows, std::make_shared<PlanRowChecks>(PlanRowChecks::of(*rows)) };
        })
        .then(life_.context(),
            life_(
                [this, allDeleted, finish](QFuture<Reloaded> reloaded) {
                    try {
                        const Reloaded read = reloaded.result();
                        // Taken, not copied: the rows are the ship's whole plan.
                        plan_->takeRows(std::move(*read.first));
                        if (plan().containerList.empty())
                            dropPlan();
                        plan_->takeRowChecks(std::move(*read.second));
                    } catch (const std::exception& error) {
                        showStoreFailure("The stowage rows could not be read", error);
                    }
                    finish(allDeleted);
                },
                [finish] { finish(false); }));
}

void ContainerLayoutScreenState::getSaveReportValue()
{
    report_->takeReportSaved(PreferencesStore::instance().getBool(PreferenceKeys::saveReport).value_or(false));
}

QFuture<void> ContainerLayoutScreenState::getFilterContainerData()
{
    const auto stored = PreferencesStore::instance().getStringList(PreferenceKeys::filterContainerList);
    marks_->takeSearchHits(stored ? *stored : std::vector<std::string>());
    return readyVoid();
}

QFuture<void> ContainerLayoutScreenState::getHighlightContainerData()
{
    const auto stored = PreferencesStore::instance().getStringList(PreferenceKeys::highlightContainerList);
    std::vector<std::string> numbers;
    if (stored) {
        for (const std::string& number : *stored)
            numbers.push_back(markNumber(number));
    }
    marks_->takeHighlights(std::move(numbers));
    return readyVoid();
}

template <class Made, class Make, class Take>
QFuture<void> ContainerLayoutScreenState::makeFromReadingMarks(const char* failure, Make make, Take take)
{
    auto done = std::make_shared<QPromise<void>>();
    done->start();
    store_->getReadingMarks().then(life_.context(),
        life_([this, failure, make = std::move(make), take = std::move(take), done](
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
            }).then(life_.context(), life_([this, failure, take, done](QFuture<std::shared_ptr<Made>> made) {
                try {
                    take(std::move(*made.result()));
                } catch (const std::exception& error) {
                    showStoreFailure(failure, error);
                }
                done->finish();
            }));
        }));
    return done->future();
}

QFuture<void> ContainerLayoutScreenState::getAllTempData()
{
    marks_->clearReadingMarks();
    const std::vector<std::string> header = report().reportHeader;
    return makeFromReadingMarks<reading_marks::Lists>(
        "The readings could not be read",
        [header](const std::vector<ReadingMark>& readings) { return reading_marks::lists(readings, header); },
        [this](reading_marks::Lists marks) {
            takeReadingMarks(std::move(marks));
            getRepairReportData();
        });
}

void ContainerLayoutScreenState::takeReadingMarks(reading_marks::Lists marks)
{
    report_->takeReadings(std::move(marks.readings));
    marks_->addReadingMarks(std::move(marks.faults), std::move(marks.inputAlerts));
    if (marks.report) {
        report_->takeReportReadings(std::move(marks.report->readings));
        marks_->addReportMarks(std::move(marks.report->stamped), std::move(marks.report->unstamped));
    }
}

QFuture<void> ContainerLayoutScreenState::getRepairReportData()
{
    return store_->getAllRepairReportData().then(
        life_.context(), life_([this](QFuture<std::vector<RepairReportData>> zevaruvu) {
            std::vector<RepairReportData> repairReports;
            try {
                repairReports = zevaruvu.result();
            } catch (const std::exception& error) {
                showStoreFailure("The repair reports could not be read", error);
                return;
            }
            using MaerskReports = std::vector<MaerskReeferMalfunctionReportModel>;
            store_->getAllMaerskReeferRepairReportData().then(life_.context(),
                life_([this, repairReports = std::move(repairReports)](QFuture<MaerskReports> maersk) mutable {
                    MaerskReports maerskReports;
                    try {
                        maerskReports = maersk.result();
                    } catch (const std::exception& error) {
                        showStoreFailure("The Maersk reports could not be read", error);
                        return;
                    }
                    report_->takeRepairReports(std::move(repairReports), std::move(maerskReports));
                    std::vector<std::string> faulty;
                    for (const auto& repair : report().repairReports)
                        faulty.push_back(markNumber(repair.containerNo.value_or("")));
                    for (const auto& malfunction : report().maerskReports)
                        faulty.push_back(markNumber(malfunction.unitNumber.value_or("")));
                    marks_->addFaults(faulty);
                }));
        }));
}

QFuture<void> ContainerLayoutScreenState::getTempDataDateViseForReport()
{
    const std::vector<std::string> header = report().reportHeader;
    return makeFromReadingMarks<reading_marks::OpenReport>(
        "The open report could not be read",
        [header](const std::vector<ReadingMark>& readings) { return reading_marks::openReport(readings, header); },
        [this](reading_marks::OpenReport open) {
            report_->takeReportReadings(std::move(open.readings));
            marks_->addReportMarks(std::move(open.stamped), std::move(open.unstamped));
        });
}

QFuture<void> ContainerLayoutScreenState::getVoyageNoFromPref()
{
    const auto voyageNo = PreferencesStore::instance().getString(PreferenceKeys::voyageNo);
    if (!voyageNo)
        return readyVoid();
    return store_->getVoyageDataFromVoyageNo(*voyageNo).then(
        life_.context(), life_([this](QFuture<std::vector<VoyageModel>> future) {
            try {
                session_->takeVoyages(future.result());
            } catch (const std::exception& error) {
                showStoreFailure("The voyage could not be read", error);
            }
        }));
}

#include "moc_container_layout_screen_state.cpp"
