// The all-data exchange of a full voyage: 10,000 stowage rows and 50,000 readings written to the file
// (streamed from the store) and read back into an emptied store in one transaction.
#include "bench_arguments.h"
#include "common/store/sql_helper_voyage.h"
#include "common/store/store_rows.h"
#include "logic/stowage/all_data_transfer.h"
#include "models/all_data_export_import_model.h"
#include "platform_base/standard_folders.h"
#include "store_bench_main.h"
#include "voyage_store_rows.h"

#include <QDir>
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

namespace {

// Both sizes are also what BM_importAllData expects to count after its last pass, so rows added in
// fillStore must keep to them.
const int stowageRows = benchSize(10000, 500);
const int readingRows = benchSize(50000, 2000);

// Fills the store in one transaction and blocks until it is committed, so no benchmark starts on a
// half-filled store. The 500 manifest rows, KSTU1000000 to KSTU1000499, come on top of the rows
// counted as items.
void fillStore()
{
    SqlHelperVoyage::runInTransaction([](SQLite::Database& database) {
        insertStowageRows(database, stowageRows, "KSTU", "FROZEN FISH", "NLRTM", "SGSIN");
        for (int i = 0; i < 500; ++i) {
            DataInfo manifest { .containerNumber = "KSTU" + std::to_string(1000000 + i), .temp = "-18.0" };
            insertRow(database, "excel_report", manifest.toJson(), { "containerNumber", "temp" });
        }
        insertVoyage(database);
        insertReadings(database, readingRows, stowageRows, "KSTU", "2026-12-02");
    }).waitForFinished();
}

const std::vector<std::string> header { "2026-12-02", "9:30", "24.00", "21.50", "02-12-2026 09:30:00" };

// Blocks on the summary and then on the writing, so the file is complete when the path comes back.
// The import benchmark relies on that to read it at once.
std::string exportOnce(const std::string& path)
{
    const all_data_transfer::StoreSummary summary = all_data_transfer::readStoreSummary("023W", header).result();
    if (all_data_transfer::exportRefusal(summary))
        throw std::runtime_error("nothing to export");
    all_data_transfer::writeExport(path, summary).waitForFinished();
    return path;
}

std::string filePath()
{
    return StandardFolders::instance().downloads() + "/All-Data_bench.txt";
}

void BM_exportAllData(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(exportOnce(filePath()));
    state.SetItemsProcessed(state.iterations() * (stowageRows + readingRows));
}

void BM_importAllData(benchmark::State& state)
{
    // The file is made once, before the timing, so this benchmark does not depend on the export
    // benchmark having run.
    const std::string path = exportOnce(filePath());
    for (auto _ : state) {
        AllDataExportImportModel document;
        try {
            document = all_data_transfer::readDocumentFile(path);
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            return;
        }
        // The document is moved into the import, which is why each pass parses the file again and
        // the parsing belongs to the measured time.
        SqlHelperVoyage::importAllData(std::move(document), true).waitForFinished();
    }
    const auto counts = SqlHelperVoyage::run([](SQLite::Database& db) {
        return std::pair(db.execAndGet("SELECT COUNT(*) FROM baplie_container_data").getInt(),
            db.execAndGet("SELECT COUNT(*) FROM report WHERE voyageId IS NOT NULL").getInt());
    }).result();
    // Checked once after all passes: imports that added to the rows instead of replacing them
    // would show as a multiple of these counts.
    if (counts != std::pair(stowageRows, readingRows))
        state.SkipWithError("wrong row counts after the import");
    state.SetItemsProcessed(state.iterations() * (stowageRows + readingRows));
}

BENCHMARK(BM_exportAllData)->Unit(benchmark::kMillisecond)->MinTime(benchSize(3.0, 0.01));
BENCHMARK(BM_importAllData)->Unit(benchmark::kMillisecond)->MinTime(benchSize(3.0, 0.01));

} // namespace

int main(int argc, char** argv)
{
    return runStoreBenchmarks(argc, argv, [] {
        // The folder has to exist before the first export writes its file there.
        QDir().mkpath(QString::fromStdString(StandardFolders::instance().downloads()));
        fillStore();
    });
}
