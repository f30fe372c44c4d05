// The Invalid Data dialog's OK on a real vessel's file: of 9,995 stowage rows, 4,001 have a position that
// is none (tier 42), spread among the others. Measured from the press until the rows are gone from the
// store and the home screen's lists are read back.
#include "common/store/baplie_store.h"
#include "screen_bench_main.h"
#include "ship_plan.h"
#include "support/home_state_test_seam.h"
#include "ui/plan/container_layout_screen_state.h"
#include "ui_thread_wait.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int storedRows = 9995;
constexpr int invalidRows = 4001;

// Stores the plan afresh (one transaction) and gives the stored rows: every other one of the first 8,002
// moved to tier 42.
std::vector<DataInfo> storePlan()
{
    std::vector<DataInfo> rows = shipPlan(storedRows);
    int invalid = 0;
    for (size_t i = 0; i < rows.size() && invalid < invalidRows; i += 2) {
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

} // namespace

int main(int argc, char** argv)
{
    return runScreenBenchmarks(argc, argv);
}
