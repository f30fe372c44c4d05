#include "common/store/baplie_store.h"
#include "common/store/manifest_store.h"
#include "common/store/sql_helper_voyage.h"
#include "logic/stowage/container_list_rows.h"
#include "logic/stowage/reefer_manifest_rows.h"
#include "manifest_workbook.h"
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

// A container list of `count` rows as an officer's workbook holds them: texts and number cells.
std::string containerList(int count)
{
    WorkbookWriter book;
    Worksheet& sheet = book.sheet();
    const char* headings[]
        = { "No", "Cargo", "POL", "POD", "Container", "Weight", "Type", "Temp", "Position", "Class" };
    for (std::uint32_t c = 0; c < 10; ++c)
        sheet.setText(CellAddress(0, c), headings[c]);
    char position[8];
    for (int i = 0; i < count; ++i) {
        const auto row = static_cast<std::uint32_t>(i + 1);
        // Ten tiers in the hold (02-20) and ten on deck (80-98): every position is valid.
        const int level = i % 20;
        const int tier = level < 10 ? 2 + 2 * level : 80 + 2 * (level - 10);
        std::snprintf(position, sizeof position, "%02d%02d%02d", 1 + (i / 400) % 99, (i / 20) % 20, tier);
        sheet.setNumber(CellAddress(row, 0), i + 1);
        sheet.setText(CellAddress(row, 1), "FROZEN FISH");
        sheet.setText(CellAddress(row, 2), "NLRTM");
        sheet.setText(CellAddress(row, 3), "SGSIN");
        sheet.setText(CellAddress(row, 4), number(i));
        sheet.setNumber(CellAddress(row, 5), 20.1 + i % 9);
        sheet.setText(CellAddress(row, 6), "45R1");
        sheet.setText(CellAddress(row, 7), "-18.0");
        sheet.setText(CellAddress(row, 8), position);
        sheet.setText(CellAddress(row, 9), "");
    }
    const std::vector<char> bytes = book.saveToBytes();
    return std::string(bytes.begin(), bytes.end());
}

std::string manifest(int count)
{
    const std::vector<char> bytes = manifestWorkbook(count, [](int i) { return number(i, true); });
    return std::string(bytes.begin(), bytes.end());
}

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
        SqlHelperVoyage::runInTransaction([&](SQLite::Database& database) {
            BaplieStore::appendContainers(database, rows.records);
        }).waitForFinished();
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
        const std::vector<DataInfo> rows = ReeferManifestRows::fromSheet(WorkbookReader::fromBytes(bytes).lastSheet());
        SqlHelperVoyage::runInTransaction([&](SQLite::Database& database) {
            ManifestStore::upsertRows(database, rows);
        }).waitForFinished();
    }
    for (auto _ : state) {
        const std::vector<DataInfo> rows = ReeferManifestRows::fromSheet(WorkbookReader::fromBytes(bytes).lastSheet());
        SqlHelperVoyage::runInTransaction([&](SQLite::Database& database) {
            ManifestStore::upsertRows(database, rows);
        }).waitForFinished();
        if (state.range(1) == 0) {
            state.PauseTiming();
            emptyTable("excel_report");
            state.ResumeTiming();
        }
    }
    emptyTable("excel_report");
}
BENCHMARK(manifestReadAndStored)->Args({ 10000, 0 })->Args({ 10000, 1 })->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return runStoreBenchmarks(argc, argv);
}
