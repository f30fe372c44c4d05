// Single-row inserts into the main store through the store worker, each its own statement and transaction.
#include "bench_arguments.h"
#include "common/store/sql_helper_voyage.h"
#include "common/store/store_rows.h"
#include "models/temp_data_model.h"
#include "platform_base/service_locator.h"
#include "platform_base/standard_folders.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <vector>

namespace {

// Each insert is a commit of its own, which the disk makes take milliseconds (more on a busy machine):
// two hundred keep three repetitions of both within a minute and still give a figure per statement.
const int insertsPerRound = benchSize(200, 20);

OrderedJson reading(int i)
{
    TempDataModel row;
    row.containerNo = "ABCU" + std::to_string(1000000 + i);
    row.voyageId = 1;
    row.reportDate = "2024-03-05";
    row.reportTime = "9:5";
    row.stowagePosition = "010182";
    row.setTemp = "-18.00";
    row.loadingTemp = "-18.00";
    row.DAT = "-18.20";
    row.RAT = "-17.60";
    row.createdTempReportDate = "05-03-2024 13:05:00";
    row.haveInputAlerts = 1;
    row.haveDefrostMode = 1;
    return row.toJson();
}

std::vector<std::string> readingColumns()
{
    auto keys = recordKeys<TempDataModel>();
    keys.erase(keys.begin()); // the key column is assigned by the store
    return keys;
}

class StoreFixture : public benchmark::Fixture {
public:
    void SetUp(benchmark::State&) override
    {
        folder = std::make_unique<QTemporaryDir>();
        ServiceLocator::put(std::make_shared<FixedStandardFolders>(folder->path().toStdString()));
        SqlHelperVoyage::db().waitForFinished();
    }
    void TearDown(benchmark::State&) override
    {
        SqlHelperVoyage::closeDatabase().waitForFinished();
        ServiceLocator::remove<StandardFolders>();
        folder.reset();
    }
    std::unique_ptr<QTemporaryDir> folder;
};

} // namespace

// Every insert is issued without awaiting the one before; the round ends when the last completes.
BENCHMARK_DEFINE_F(StoreFixture, insertsIssuedBackToBack)(benchmark::State& state)
{
    const auto columns = readingColumns();
    for (auto _ : state) {
        QFuture<int64_t> last;
        for (int i = 0; i < insertsPerRound; ++i)
            last = SqlHelperVoyage::run([i, &columns](SQLite::Database& database) {
                return insertRow(database, "report", reading(i), columns);
            });
        benchmark::DoNotOptimize(last.result());
    }
    state.counters["per_statement"] = benchmark::Counter(
        double(state.iterations()) * insertsPerRound, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK_REGISTER_F(StoreFixture, insertsIssuedBackToBack)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

// Each insert awaited before the next is issued: the round trip to the worker and back.
BENCHMARK_DEFINE_F(StoreFixture, insertsAwaitedOneByOne)(benchmark::State& state)
{
    const auto columns = readingColumns();
    for (auto _ : state) {
        for (int i = 0; i < insertsPerRound; ++i)
            benchmark::DoNotOptimize(SqlHelperVoyage::run([i, &columns](SQLite::Database& database) {
                return insertRow(database, "report", reading(i), columns);
            }).result());
    }
    state.counters["per_statement"] = benchmark::Counter(
        double(state.iterations()) * insertsPerRound, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK_REGISTER_F(StoreFixture, insertsAwaitedOneByOne)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
