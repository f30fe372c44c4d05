// The spares exchange at a large ship's size: a workbook of 5,000 part rows and 20,000 use rows read
// and parsed, merged into a store that knows none of the uses, and merged again.
#include "bench_arguments.h"
#include "common/store/sql_helper_voyage.h"
#include "logic/alarms_spares/spares_exchange.h"
#include "logic/alarms_spares/spares_exchange_merge.h"
#include "logic/alarms_spares/spares_workbook.h"
#include "spares_rows.h"
#include "store_bench_main.h"

#include <benchmark/benchmark.h>

namespace {

const int partRows = benchSize(5000, 500);
const int useRows = benchSize(20000, 2000);

std::vector<InventoryPartExcelDataModel> stock()
{
    return spares_rows::stock(partRows);
}

std::vector<InventoryPartUseByUserModel> uses()
{
    return spares_rows::uses(useRows, partRows);
}

// Written on the first call and kept for the program's run. Callers fetch it before their timing
// loop, so the writing is not part of a measured time.
const std::string& workbookBytes()
{
    static const std::string bytes = [] {
        const std::vector<char> written = spares_workbook::write(spares_exchange::exchangeSheets(stock(), uses()));
        return std::string(written.begin(), written.end());
    }();
    return bytes;
}

// The stock afresh and no use known. One commit for all: 5,000 of them made every iteration take seconds.
void resetStore()
{
    // Both steps are awaited before returning, so the merge that follows does not start on a
    // half-reset store.
    SqlHelperVoyage::runInTransaction([](SQLite::Database& database) {
        database.exec("DELETE FROM user_wise_inventory_part_use_data");
    }).waitForFinished();
    SqlHelperVoyage::replaceInventoryPartExcelFileDataTable(stock()).waitForFinished();
}

void BM_readAndParseExchangeWorkbook(benchmark::State& state)
{
    const std::string& bytes = workbookBytes();
    for (auto _ : state) {
        spares_exchange::ImportedSpares imported = spares_exchange::parseSparesExchange(spares_workbook::read(bytes));
        benchmark::DoNotOptimize(imported.uses.data());
        // Counted in every pass, so a parse that loses rows shows as an error and not as a faster
        // time.
        if (imported.parts.size() != static_cast<std::size_t>(partRows)
            || imported.uses.size() != static_cast<std::size_t>(useRows)) {
            state.SkipWithError("wrong row count");
            break;
        }
    }
}

// The workbook is parsed once, outside the loop; the reset before each merge runs with the clock
// stopped.
void BM_mergeAllNew(benchmark::State& state)
{
    const spares_exchange::ImportedSpares imported
        = spares_exchange::parseSparesExchange(spares_workbook::read(workbookBytes()));
    for (auto _ : state) {
        state.PauseTiming();
        resetStore();
        state.ResumeTiming();
        const std::shared_ptr<SparesMergeResult> result
            = spares_exchange::addInventoryDataIntoDatabase(imported.uses, imported.parts).result();
        // The uses table was just emptied, so every use must go in. The uses go round the part
        // numbers, 20,000 over 5,000 or four to a part, so every stock line must be recounted as
        // well.
        if (result->insertedUses != useRows || result->recountedLines != partRows) {
            state.SkipWithError("wrong merge");
            break;
        }
    }
}

// The untimed merge before the loop puts the uses in, so the timed merges meet uses the store
// already holds and must insert none.
void BM_mergeAgain(benchmark::State& state)
{
    const spares_exchange::ImportedSpares imported
        = spares_exchange::parseSparesExchange(spares_workbook::read(workbookBytes()));
    resetStore();
    spares_exchange::addInventoryDataIntoDatabase(imported.uses, imported.parts).waitForFinished();
    for (auto _ : state) {
        const std::shared_ptr<SparesMergeResult> result
            = spares_exchange::addInventoryDataIntoDatabase(imported.uses, imported.parts).result();
        if (result->insertedUses != 0) {
            state.SkipWithError("uses inserted twice");
            break;
        }
    }
}

// By the wall clock: the merges wait on futures, and the calling thread's processor time would
// leave out what is done on other threads.
BENCHMARK(BM_readAndParseExchangeWorkbook)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_mergeAllNew)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_mergeAgain)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return runStoreBenchmarks(argc, argv);
}
