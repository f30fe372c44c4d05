// Listing the stowage table and the readings table of a full voyage, as the home screen and the
// report list do on every reload.
#include "bench_arguments.h"
#include "common/store/sql_helper_voyage.h"
#include "common/store/store_rows.h"
#include "models/data_info.h"
#include "models/temp_data_model.h"
#include "store_bench_main.h"
#include "voyage_store_rows.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

namespace {

const int stowageRows = benchSize(20000, 1000);
const int readingRows = benchSize(50000, 2000);

void fillStore()
{
    // One transaction holds both fills; committing row by row would make 70,000 commits at full
    // size.
    SqlHelperVoyage::runInTransaction([](SQLite::Database& database) {
        insertStowageRows(database, stowageRows, "BNCU", "Frozen fish", "NOBGO", "CNSHA");
        insertReadings(database, readingRows, stowageRows, "BNCU", "2024-03-01");
    }).waitForFinished();
}

void BM_getBaplieContainerTable(benchmark::State& state)
{
    for (auto _ : state) {
        const auto rows = SqlHelperVoyage::getBaplieContainerTable().result();
        benchmark::DoNotOptimize(rows->data());
        if (rows->size() != static_cast<std::size_t>(stowageRows))
            state.SkipWithError("wrong row count");
    }
    // Items are rows, so the report gives rows per second: 10 passes over 20,000 rows count as
    // 200,000 items.
    state.SetItemsProcessed(state.iterations() * stowageRows);
}

void BM_getAllTempData(benchmark::State& state)
{
    for (auto _ : state) {
        // takeResult moves the rows out of the future; result would copy the whole list, and the
        // copy would be timed.
        auto rows = SqlHelperVoyage::getAllTempData().takeResult();
        benchmark::DoNotOptimize(rows.data());
        if (rows.size() != static_cast<std::size_t>(readingRows))
            state.SkipWithError("wrong row count");
    }
    state.SetItemsProcessed(state.iterations() * readingRows);
}

// The rate is figured on the whole readings table, not on the rows the filter returns, so it can
// be set beside that of the unfiltered lists.
void BM_getTempReportDataFilterVise(benchmark::State& state)
{
    for (auto _ : state) {
        auto rows
            = SqlHelperVoyage::getTempReportDataFilterVise("02-03-2024 0:00:00", "28-02-2024 0:00:00").takeResult();
        benchmark::DoNotOptimize(rows.data());
    }
    state.SetItemsProcessed(state.iterations() * readingRows);
}

// SQLite's own share: stepping through the rows and touching every column.
void BM_allReadingsSteppedOnly(benchmark::State& state)
{
    for (auto _ : state) {
        size_t bytes = SqlHelperVoyage::run([](SQLite::Database& database) {
            SQLite::Statement query(database, "SELECT * FROM report ORDER BY idReport");
            size_t total = 0;
            // Asking for a column's size makes SQLite produce its value, and numbers are turned
            // into text for it. The sum is returned so that the reading has a use.
            while (query.executeStep())
                for (int i = 0; i < query.getColumnCount(); ++i)
                    total += query.getColumn(i).getBytes();
            return total;
        }).takeResult();
        benchmark::DoNotOptimize(bytes);
    }
    state.SetItemsProcessed(state.iterations() * readingRows);
}

// The same list read through a JSON map per row, for comparison.
void BM_allReadingsThroughJsonMaps(benchmark::State& state)
{
    for (auto _ : state) {
        // Same query as BM_allReadingsSteppedOnly, so the time above that one is what the maps,
        // the records and their vector cost.
        auto rows = SqlHelperVoyage::run([](SQLite::Database& database) {
            SQLite::Statement query(database, "SELECT * FROM report ORDER BY idReport");
            std::vector<TempDataModel> records;
            while (query.executeStep())
                records.push_back(TempDataModel::fromJson(rowToJson(query)));
            return records;
        }).takeResult();
        benchmark::DoNotOptimize(rows.data());
    }
    state.SetItemsProcessed(state.iterations() * readingRows);
}

// The benchmarks share the rows filled in once at the start. One that wrote to these tables would
// upset the counts the others check.
BENCHMARK(BM_getBaplieContainerTable)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_getAllTempData)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_allReadingsSteppedOnly)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_allReadingsThroughJsonMaps)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_getTempReportDataFilterVise)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    // The fill is handed over as the preparation step, so it is done before the first benchmark
    // and not timed.
    return runStoreBenchmarks(argc, argv, fillStore);
}
