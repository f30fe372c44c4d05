/*
 * Times two imports from workbook bytes to database rows: a container list that is appended and a
 * reefer manifest that is upserted. Each builds its workbook before the timed loop, then decodes
 * it, turns the last sheet into rows and stores them in one transaction, waiting for it to finish.
 * Tables are emptied between iterations with the clock paused, except where updates of existing
 * rows are the thing measured.
 */
#include "common/store/baplie_store.h"
#include "common/store/manifest_store.h"
#include "common/store/sql_helper_voyage.h"
#include "container_list_workbook.h"
#include "logic/stowage/container_list_rows.h"
#include "logic/stowage/reefer_manifest_rows.h"
#include "manifest_workbook.h"
#include "models/data_info.h"
#include "platform/workbooks/workbook_reader.h"
#include "platform/workbooks/workbook_writer.h"
#include "store_bench_main.h"

#include <benchmark/benchmark.h>

namespace {

// `blank` writes the number as manifests often do, "ABCU 0000001".
std::string number(int i, bool blank = false)
{
    char text[16];
    std::snprintf(text, sizeof text, blank ? "ABCU %07d" : "ABCU%07d", i);
    return text;
}

std::string manifest(int count)
{
    const std::vector<char> bytes = manifestWorkbook(count, [](int i) { return number(i, true); });
    return std::string(bytes.begin(), bytes.end());
}

// Waits for the delete to finish, so the next iteration starts on an empty table. The name is
// joined into the statement because SQL cannot bind a table name as a parameter; callers pass
// literals.
void emptyTable(const char* table)
{
    SqlHelperVoyage::run([table](SQLite::Database& database) {
        database.exec(std::string("DELETE FROM ") + table);
    }).waitForFinished();
}

// The import's work off the UI thread: decode, read the last sheet, then one transaction.
void containerListReadAndStored(benchmark::State& state)
{
    const std::string bytes = containerList(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const ContainerListRows rows = ContainerListRows::read(WorkbookReader::fromBytes(bytes).lastSheet());
        // Capturing rows by reference works only because waitForFinished blocks until the
        // transaction has used them.
        SqlHelperVoyage::runInTransaction([&](SQLite::Database& database) {
            BaplieStore::appendContainers(database, rows.records);
        }).waitForFinished();
        // Without the emptying, every iteration would append 10,000 more rows to a growing table;
        // the pause keeps that cost out of the result.
        state.PauseTiming();
        state.counters["rows"] = static_cast<double>(rows.records.size());
        emptyTable("baplie_container_data");
        state.ResumeTiming();
    }
}
BENCHMARK(containerListReadAndStored)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

// range(1) = 1: every number is stored already (a manifest imported again), so each row is an update.
void manifestReadAndStored(benchmark::State& state)
{
    const std::string bytes = manifest(static_cast<int>(state.range(0)));
    if (state.range(1) == 1) {
        // Stores the same manifest once before timing, so that the first iteration already meets
        // existing numbers.
        const std::vector<ReeferManifestRow> rows
            = ReeferManifestRows::fromSheet(WorkbookReader::fromBytes(bytes).lastSheet());
        SqlHelperVoyage::runInTransaction([&](SQLite::Database& database) {
            ManifestStore::upsertRows(database, rows);
        }).waitForFinished();
    }
    for (auto _ : state) {
        const std::vector<ReeferManifestRow> rows
            = ReeferManifestRows::fromSheet(WorkbookReader::fromBytes(bytes).lastSheet());
        SqlHelperVoyage::runInTransaction([&](SQLite::Database& database) {
            ManifestStore::upsertRows(database, rows);
        }).waitForFinished();
        // In the update case the rows stay, since the next iteration has to find them.
        if (state.range(1) == 0) {
            state.PauseTiming();
            emptyTable("excel_report");
            state.ResumeTiming();
        }
    }
    // The update case leaves its rows behind, and a later benchmark should not start with them.
    emptyTable("excel_report");
}
BENCHMARK(manifestReadAndStored)->Args({ 10000, 0 })->Args({ 10000, 1 })->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return runStoreBenchmarks(argc, argv);
}
