#include "bench_arguments.h"
#include "patrol_run_rows.h"
#include "ship/utils/export_to_excel.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <xlsxwriter.h>

namespace {

using namespace patrol_bench;

// What the run screen asks when it opens: the open rows of each of the patrol's 50 checkpoints.
void openRowQueries(benchmark::State& state)
{
    store();
    for (auto _ : state) {
        auto found = ship::DatabaseHelper::run([](SQLite::Database& db) {
            size_t rows = 0;
            for (int c = 0; c < checkPoints; ++c)
                rows += ship::patrol_statements::isExistViewData(db, patrolName, routeOf(c), tag(c)).size();
            return rows;
        }).result();
        benchmark::DoNotOptimize(found);
    }
}
// Real time: the work runs on the store worker while this thread waits, so by this thread's CPU time
// the library ran thousands of iterations and the program minutes.
BENCHMARK(openRowQueries)->Unit(benchmark::kMillisecond)->UseRealTime();

// A scan: the tag's copies found and stamped.
void scanOneTag(benchmark::State& state)
{
    store();
    for (auto _ : state) {
        ship::DatabaseHelper::run([](SQLite::Database& db) {
            for (auto& row : ship::patrol_statements::isExistViewData2(
                     db, false, patrolName, routeOf(7), runTime(days - 1, rounds - 1), tag(7)))
                ship::patrol_statements::updateViewData(db, row.id, row);
        }).waitForFinished();
    }
}
BENCHMARK(scanOneTag)->Unit(benchmark::kMillisecond)->UseRealTime();

// A read of run rows, from the ask to the rows in hand.
template <class Read> void readRows(benchmark::State& state, Read read)
{
    store();
    for (auto _ : state) {
        auto rows = read().result();
        benchmark::DoNotOptimize(rows);
    }
}
// Every row at once.
BENCHMARK_CAPTURE(readRows, all, [] { return ship::DatabaseHelper::instance().getViewData(); })
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
// The completed-runs screen's first read: one row per run (2,000 runs), grouped in the store.
BENCHMARK_CAPTURE(readRows, completedRuns, [] { return ship::DatabaseHelper::instance().getCompletedRuns(); })
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
// The read behind the completed-runs export: every completed, scanned row.
BENCHMARK_CAPTURE(readRows, completedRows, [] { return ship::DatabaseHelper::instance().getCompletedViewData(); })
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

std::vector<ship::ViewPatrolModal> allRows()
{
    static const std::vector<ship::ViewPatrolModal> rows = ship::DatabaseHelper::instance().getViewData().result();
    return rows;
}

void runWorkbook(benchmark::State& state)
{
    store();
    const auto rows = allRows();
    for (auto _ : state) {
        auto bytes = ship::ExportToExcel::viewDataWorkbook(rows);
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(runWorkbook)->Unit(benchmark::kMillisecond)->MinTime(benchSize(2.0, 0.01));

// The same eight text columns written straight with libxlsxwriter, to a file.
void rawLibxlsxwriter(benchmark::State& state)
{
    store();
    const auto rows = allRows();
    const std::string path = (std::filesystem::temp_directory_path() / "patrol_bench_raw.xlsx").string();
    for (auto _ : state) {
        lxw_workbook* workbook = workbook_new(path.c_str());
        lxw_worksheet* sheet = workbook_add_worksheet(workbook, "Sheet1");
        const char* headers[]
            = { "User Name", "Patrol", "Route", "Checkpoints", "Location", "Tag Time", "Tag Number", "Start Time" };
        for (int c = 0; c < 8; ++c)
            worksheet_write_string(sheet, 0, lxw_col_t(c), headers[c], nullptr);
        lxw_row_t r = 1;
        for (const auto& row : rows) {
            const std::string* cells[] = { &row.userName, &row.patrol, &row.route, &row.CPId, &row.location,
                &row.tagTime, &row.tagNo, &row.selectedDateAndTime };
            for (int c = 0; c < 8; ++c)
                worksheet_write_string(sheet, r, lxw_col_t(c), cells[c]->c_str(), nullptr);
            ++r;
        }
        workbook_close(workbook);
    }
    std::filesystem::remove(path);
}
BENCHMARK(rawLibxlsxwriter)->Unit(benchmark::kMillisecond)->MinTime(benchSize(2.0, 0.01));

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    ship::DatabaseHelper::closeDatabase().waitForFinished();
    return 0;
}
