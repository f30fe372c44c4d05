// The Invalid Data dialog's OK on a real vessel's file: of 9,995 stowage rows, 4,001 have a position that
// is none (tier 42), spread among the others. Measured from the press until the rows are gone from the
// store and the home screen's lists are read back.
// Then at ten times the largest ship, 150,000 stowage rows: the dialog opening over 60,000 invalid rows
// (`longest_gap_ms`, the window's longest pause from the request until it has been drawn), and its OK
// over 16,000 and over 64,000 of them (`store_ms`, the store's deletion alone; the iteration's time is
// the press until the dialog has closed, with the window's longest pause), which should grow with the
// count alone.
#include "bench_arguments.h"
#include "common/store/baplie_store.h"
#include "models/data_info.h"
#include "support/top_dialog.h"
#include "screen_bench_main.h"
#include "ship_plan.h"
#include "support/home_state_test_seam.h"
#include "ui/plan/container_layout_screen_invalid_data_dialog.h"
#include "ui/plan/container_layout_screen_state.h"
#include "ui_thread_wait.h"

#include <QPushButton>
#include <benchmark/benchmark.h>

namespace {

constexpr int storedRows = 9995;
constexpr int invalidRows = 4001;
const int largeShipRows = benchSize(150000, 10000);
// Every other row of the large ship up to twice this many gets an invalid tier.
const int largeShipInvalidRows = benchSize(60000, 4000);

// Stores the plan afresh (one transaction) and gives the stored rows: every other one of the first
// 2 x `invalidRows` moved to tier 42.
std::vector<DataInfo> storePlan(int count = storedRows, int invalidCount = invalidRows)
{
    std::vector<DataInfo> rows = shipPlan(count);
    int invalid = 0;
    for (size_t i = 0; i < rows.size() && invalid < invalidCount; i += 2) {
        rows[i].baroti = rows[i].baroti->substr(0, 4) + "42";
        ++invalid;
    }
    for (DataInfo& row : rows)
        row.id.reset();
    SqlHelperVoyage::runInTransaction([rows](SQLite::Database& database) {
        database.exec("DELETE FROM baplie_container_data");
        BaplieStore::appendContainers(database, rows);
    }).waitForFinished();
    return (*SqlHelperVoyage::getBaplieContainerTable().result());
}

// The plan's rows and its invalid ones, as the recalculation leaves them.
void takePlan(ContainerLayoutScreenState& state, std::vector<DataInfo> rows)
{
    HomeStateTestSeam::plan(state).takeRows(std::move(rows));
    HomeStateTestSeam::edit(HomeStateTestSeam::plan(state), [](PlanView& plan) {
        std::vector<DataInfo> invalid;
        for (const DataInfo& row : plan.containerList) {
            if (row.baroti->ends_with("42"))
                invalid.push_back(row);
        }
        plan.invalidPositionList = std::move(invalid);
    });
}

void BM_okDeletesTheRowsWithAnInvalidPosition(benchmark::State& bench)
{
    ContainerLayoutScreenState state(true, false);
    for (auto _ : bench) {
        bench.PauseTiming();
        HomeStateTestSeam::plan(state).takeRows(storePlan());
        HomeStateTestSeam::edit(HomeStateTestSeam::plan(state), [](PlanView& plan) {
            plan.invalidPositionList.clear();
            for (const DataInfo& row : plan.containerList) {
                if (row.baroti->ends_with("42"))
                    plan.invalidPositionList.push_back(row);
            }
        });
        bench.ResumeTiming();
        QFuture<bool> done = state.confirmInvalidData();
        waitUntil([&] { return done.isFinished(); }, 30000);
        if (!done.isFinished() || !done.result()) {
            bench.SkipWithError("the rows were not deleted");
            break;
        }
        if (state.plan().containerList.size() != size_t(storedRows - invalidRows)) {
            bench.SkipWithError("wrong rows left");
            break;
        }
    }
}
BENCHMARK(BM_okDeletesTheRowsWithAnInvalidPosition)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_theDialogOpensOverTheInvalidRowsOfALargeShip(benchmark::State& bench)
{
    ContainerLayoutScreenState state(true, false);
    std::vector<DataInfo> rows = shipPlan(largeShipRows);
    for (int i = 0; i < 2 * largeShipInvalidRows; i += 2)
        rows[size_t(i)].baroti = rows[size_t(i)].baroti->substr(0, 4) + "42";
    takePlan(state, std::move(rows));
    QWidget window;
    window.resize(1280, 800);
    window.show();
    waitUntil([] { return false; }, 50);
    for (auto _ : bench) {
        UiHeartbeat heartbeat;
        waitUntil([] { return false; }, 30);
        bool drawn = false;
        QTimer::singleShot(0, &window, [&] {
            auto* dialog = new InvalidDataDialog(state, &window);
            dialog->showModal();
            dialog->repaint();
            drawn = true;
        });
        waitUntil([&] { return drawn; }, 60000);
        waitUntil([] { return false; }, 30);
        bench.counters["longest_gap_ms"] = double(heartbeat.longestMs());
        bench.PauseTiming();
        if (auto* dialog = qobject_cast<InvalidDataDialog*>(topDialog()))
            dialog->finish(false);
        waitUntil([] { return topDialog() == nullptr; }, 5000);
        bench.ResumeTiming();
    }
}
BENCHMARK(BM_theDialogOpensOverTheInvalidRowsOfALargeShip)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_okDeletesTheInvalidRowsOfALargeShip(benchmark::State& bench)
{
    const int invalid = int(bench.range(0));
    ContainerLayoutScreenState state(true, false);
    QWidget window;
    window.resize(1280, 800);
    window.show();
    for (auto _ : bench) {
        bench.PauseTiming();
        const std::vector<DataInfo> stored = storePlan(largeShipRows, invalid);
        std::vector<int64_t> ids;
        for (const DataInfo& row : stored)
            if (row.baroti->ends_with("42"))
                ids.push_back(*row.id);
        // The store's job alone; then the whole OK, from the press until the dialog has closed, on the
        // plan stored again.
        QElapsedTimer clock;
        clock.start();
        SqlHelperVoyage::deleteBaplieContainersIdVise(ids).waitForFinished();
        bench.counters["store_ms"] = double(clock.elapsed());
        takePlan(state, storePlan(largeShipRows, invalid));
        auto* dialog = new InvalidDataDialog(state, &window);
        dialog->showModal();
        waitUntil([] { return false; }, 100);
        bench.ResumeTiming();
        UiHeartbeat heartbeat;
        dialog->okButton()->click();
        waitUntil([] { return topDialog() == nullptr; }, 120000);
        waitUntil([] { return false; }, 30);
        bench.counters["longest_gap_ms"] = double(heartbeat.longestMs());
        if (topDialog() != nullptr) {
            bench.SkipWithError("the dialog did not close");
            break;
        }
        if (state.plan().containerList.size() != size_t(largeShipRows - invalid)) {
            bench.SkipWithError("wrong rows left");
            break;
        }
    }
}
BENCHMARK(BM_okDeletesTheInvalidRowsOfALargeShip)
    ->Arg(benchSize(16000, 1000))
    ->Arg(benchSize(64000, 4000))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    return runScreenBenchmarks(argc, argv);
}
