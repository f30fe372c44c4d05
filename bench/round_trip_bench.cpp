// Every file the program writes, its own import reads back whole, at ten times the largest ship (the
// argument 10; 1 is the largest ship, all the test run's smoke run takes): the all-data file (150,000
// stowage rows and 200,000 readings), the stowage file (150,000 containers), the readings exchange workbook
// (200,000 readings) and the spares exchange workbook (50,000 stock lines, 200,000 uses). Each is written as its export
// writes it, checked against the import's size limit and read back as its import reads it; a row lost or a file refused
// is an error. Counters: the file's size and the peak memory of the read.
#include "bench_arguments.h"
#include "exchange_reading.h"
#include "logic/alarms_spares/spares_exchange.h"
#include "logic/alarms_spares/spares_workbook.h"
#include "logic/reports/readings_exchange_workbook.h"
#include "logic/stowage/all_data_transfer.h"
#include "logic/stowage/baplie/baplie_input_list.h"
#include "logic/stowage/baplie/baplie_writer.h"
#include "models/all_data_export_import_model.h"
#include "models/data_info.h"
#include "platform/workbooks/import_file_read.h"
#include "platform_base/whole_file.h"
#include "process_memory.h"
#include "ship_plan.h"
#include "spares_rows.h"
#include "store_bench_main.h"
#include "support/all_data_reference.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// The rows of the largest ship; each benchmark's argument multiplies them.
const int shipStowageRows = benchSize(15000, 1500);
const int shipReadingRows = benchSize(20000, 2000);
const int shipStockLines = benchSize(5000, 500);
const int shipUseRows = benchSize(20000, 2000);

struct Rows {
    int stowage;
    int readings;
    int stockLines;
    int uses;
};

Rows rowsOf(const benchmark::State& state)
{
    const auto times = static_cast<int>(state.range(0));
    return { shipStowageRows * times, shipReadingRows * times, shipStockLines * times, shipUseRows * times };
}

std::vector<TempDataModel> readings(int readingRows)
{
    std::vector<TempDataModel> rows;
    rows.reserve(readingRows);
    for (int i = 0; i < readingRows; ++i)
        rows.push_back(exchangeReading(
            i % 6000, "2026-12-" + std::to_string(10 + (i / 6000) % 18), std::to_string(i / 108000) + ":30"));
    return rows;
}

void sizeCounters(benchmark::State& state, std::size_t bytes)
{
    state.counters["file_MB"] = static_cast<double>(bytes) / (1 << 20);
    process_memory::count(state);
}

// At ten times the largest ship larger than the import limit of the other files: the import streams it.
void BM_allDataFileRoundTrip(benchmark::State& state)
{
    const Rows rows = rowsOf(state);
    QTemporaryDir folder;
    const std::string path = folder.path().toStdString() + "/All-Data_round_trip.txt";
    {
        AllDataExportImportModel gathered;
        gathered.baplieData = shipPlan(rows.stowage);
        gathered.tempReportData = readings(rows.readings);
        gathered.reportData = ReportData { "2026-12-10", "9:30", "24.00", "21.50" };
        whole_file::write(path, all_data_reference::textOf(gathered));
    }
    const auto bytes = static_cast<std::size_t>(QFileInfo(QString::fromStdString(path)).size());
    for (auto _ : state) {
        process_memory::resetPeak();
        const AllDataExportImportModel read = all_data_transfer::readDocumentFile(path);
        if (read.baplieData.size() != std::size_t(rows.stowage)
            || read.tempReportData.size() != std::size_t(rows.readings))
            state.SkipWithError("rows lost on the way back");
    }
    sizeCounters(state, bytes);
}

void BM_stowageFileRoundTrip(benchmark::State& state)
{
    const Rows rows = rowsOf(state);
    const std::vector<DataInfo> plan = shipPlan(rows.stowage);
    const std::string bytes = [&plan] {
        auto segments = BaplieWriter::buildSegments(plan, "plan.txt", std::nullopt, LocalDateTime {});
        return BaplieWriter::joinSegments(*segments);
    }();
    if (bytes.size() > maximumImportFileSize)
        state.SkipWithError("the stowage file is over the import limit");
    for (auto _ : state) {
        process_memory::resetPeak();
        const auto read = InputList().readVBAMacroInputList(bytes);
        if (!read || read->size() != plan.size())
            state.SkipWithError("containers lost on the way back");
    }
    sizeCounters(state, bytes.size());
}

void BM_readingsExchangeRoundTrip(benchmark::State& state)
{
    const Rows rows = rowsOf(state);
    const std::string bytes = [&rows] {
        int switches = 0;
        const std::vector<char> written
            = readings_exchange::writeWorkbook(readings(rows.readings), std::nullopt, {}, switches);
        return std::string(written.begin(), written.end());
    }();
    if (bytes.size() > maximumImportFileSize)
        state.SkipWithError("the readings workbook is over the import limit");
    for (auto _ : state) {
        process_memory::resetPeak();
        const readings_exchange::ImportedReadings read = readings_exchange::readWorkbook(bytes);
        if (read.rows.size() != std::size_t(rows.readings))
            state.SkipWithError("readings lost on the way back");
    }
    sizeCounters(state, bytes.size());
}

void BM_sparesExchangeRoundTrip(benchmark::State& state)
{
    const Rows rows = rowsOf(state);
    const std::string bytes = [&rows] {
        const std::vector<char> written = spares_workbook::write(spares_exchange::exchangeSheets(
            spares_rows::stock(rows.stockLines), spares_rows::uses(rows.uses, rows.stockLines)));
        return std::string(written.begin(), written.end());
    }();
    if (bytes.size() > maximumImportFileSize)
        state.SkipWithError("the spares workbook is over the import limit");
    for (auto _ : state) {
        process_memory::resetPeak();
        const spares_exchange::ImportedSpares read = spares_exchange::parseSparesExchange(spares_workbook::read(bytes));
        if (read.parts.size() != std::size_t(rows.stockLines) || read.uses.size() != std::size_t(rows.uses))
            state.SkipWithError("spares lost on the way back");
    }
    sizeCounters(state, bytes.size());
}

BENCHMARK(BM_allDataFileRoundTrip)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_stowageFileRoundTrip)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_readingsExchangeRoundTrip)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_sparesExchangeRoundTrip)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    return runStoreBenchmarks(argc, argv, [] {});
}
