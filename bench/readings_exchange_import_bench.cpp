// The readings exchange import at a large ship's size: a store of 50,000 readings (2,500 containers,
// 20 report date-times) takes an exchange workbook of 1,000 readings: the workbook is read and its rows
// stored, the new ones inserted and the known ones listed.
#include "bench_arguments.h"
#include "common/store/sql_helper_voyage.h"
#include "exchange_reading.h"
#include "logic/reports/readings_exchange_store.h"
#include "logic/reports/readings_exchange_workbook.h"
#include "models/voyage_model.h"
#include "store_bench_main.h"
#include "voyage_store_rows.h"

#include <benchmark/benchmark.h>

namespace {

const int storedReadings = benchSize(50000, 2000);
constexpr int containers = 2500;
constexpr int importedRows = 1000;

void fillStore()
{
    SqlHelperVoyage::runInTransaction([](SQLite::Database& database) {
        storeReadings(database, storedReadings, [](int i) {
            const int report = i / containers;
            return exchangeReading(
                i % containers, "2024-03-" + std::to_string(10 + report), std::to_string(8 + report % 2) + ":0");
        });
    }).waitForFinished();
}

// 1,000 readings of a report the store does not hold yet.
std::string workbookOf(int iteration)
{
    std::vector<TempDataModel> rows;
    for (int i = 0; i < importedRows; ++i)
        rows.push_back(exchangeReading(
            i, "2025-01-" + std::to_string(10 + iteration % 20), std::to_string(iteration / 20) + ":5"));
    int switches = 0;
    const std::vector<char> bytes = readings_exchange::writeWorkbook(rows, std::nullopt, {}, switches);
    return std::string(bytes.begin(), bytes.end());
}

void BM_importIntoFiftyThousand(benchmark::State& state)
{
    // Counted across repetitions: a later repetition must bring reports the store does not hold yet.
    static int iteration = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string bytes = workbookOf(iteration++);
        state.ResumeTiming();
        readings_exchange::ImportedReadings imported = readings_exchange::readWorkbook(bytes);
        const std::vector<TempDataModel> present
            = readings_exchange::exportExcelFileAndStoreIntoDatabase(std::move(imported.rows), imported.sender)
                  .takeResult();
        if (!present.empty()) {
            state.SkipWithError("rows taken as present");
            break;
        }
    }
}

void BM_importKnownRowsAgain(benchmark::State& state)
{
    const std::string bytes = workbookOf(999);
    {
        readings_exchange::ImportedReadings imported = readings_exchange::readWorkbook(bytes);
        readings_exchange::exportExcelFileAndStoreIntoDatabase(imported.rows, imported.sender).waitForFinished();
    }
    for (auto _ : state) {
        readings_exchange::ImportedReadings imported = readings_exchange::readWorkbook(bytes);
        const std::vector<TempDataModel> present
            = readings_exchange::exportExcelFileAndStoreIntoDatabase(std::move(imported.rows), imported.sender)
                  .takeResult();
        if (present.size() != std::size_t(importedRows)) {
            state.SkipWithError("known rows stored again");
            break;
        }
    }
}

BENCHMARK(BM_importIntoFiftyThousand)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(benchSize(20, 2));
BENCHMARK(BM_importKnownRowsAgain)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(benchSize(20, 2));

} // namespace

int main(int argc, char** argv)
{
    return runStoreBenchmarks(argc, argv, fillStore);
}
