// "Yes" to the quit question, through the dialog, until it answers: how long the work-data file takes,
// the longest the window goes without events meanwhile (`longest_gap_ms`) and how far memory grows
// above what the process held before (`growth_MB`). Sizes: a long voyage of a large ship (5,994
// containers, 50,000 readings), 150,000 stowage positions, 200,000 readings; and, only when asked for
// by name (--benchmark_filter=Absurd, a few minutes), 1,000,000 manifest rows.
#include "bench_arguments.h"
#include "common/store/sql_helper_voyage.h"
#include "kit/dialogs/navigator.h"
#include "models/all_data_export_import_model.h"
#include "models/data_info.h"
#include "navigator_bench_main.h"
#include "support/top_dialog.h"
#include "platform/doubles/fake_permission_service.h"
#include "platform_base/background_task.h"
#include "platform_base/service_locator.h"
#include "platform_base/standard_folders.h"
#include "platform_base/whole_file.h"
#include "process_memory.h"
#include "ship_plan.h"
#include "support/all_data_reference.h"
#include "support/home_state_test_seam.h"
#include "ui/plan/container_layout_screen.h"
#include "ui/plan/container_layout_screen_state.h"
#include "ui_thread_wait.h"
#include "voyage_store_rows.h"

#include <benchmark/benchmark.h>
#include <functional>
#include <QAbstractButton>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QWidget>

namespace {

struct Voyage {
    int positions;
    int readings;
    int manifestRows;
};

void fillStore(const Voyage& voyage)
{
    SqlHelperVoyage::runInTransaction([voyage](SQLite::Database& database) {
        for (const char* table : { "report", "excel_report" })
            database.exec(std::string("DELETE FROM ") + table);
        insertReadings(database, voyage.readings, std::max(1, std::min(voyage.positions, 6000)), "MSCU", "2026-12-02");
        insertManifestRows(database, voyage.manifestRows, "MSCU", 1,
            { "containerNumber", "nameOfCargo", "portOfOrigin", "portOfDestination", "temp", "ventCbm", "rh", "c02",
                "o2", "CA" });
    }).waitForFinished();
}

bool pressYes()
{
    QWidget* question = topDialog();
    if (!question)
        return false;
    for (QAbstractButton* button : question->findChildren<QAbstractButton*>()) {
        if (button->text() == "Yes") {
            button->click();
            return true;
        }
    }
    return false;
}

template <class T> T awaited(QFuture<T> future)
{
    waitUntil([&] { return future.isFinished(); }, 300000);
    return future.result();
}

// Each run on a fresh home screen holding the plan; `save` writes the work-data file and answers whether
// it did. The counters: the longest pause of the window, memory above what it held before, the file.
void measureQuit(benchmark::State& bench, const Voyage& voyage, const std::function<bool(ContainerLayoutScreen&)>& save)
{
    fillStore(voyage);
    const QString documents = QString::fromStdString(StandardFolders::instance().documents());
    QDir().mkpath(documents);
    for (auto _ : bench) {
        bench.PauseTiming();
        auto* screen = new ContainerLayoutScreen(true, false);
        Navigator::root()->push(screen);
        HomeStateTestSeam::plan(screen->state()).takeRows(sharedShipPlan(voyage.positions));
        QCoreApplication::processEvents();
        process_memory::resetPeak();
        const double before = process_memory::residentMb();
        bench.ResumeTiming();

        UiHeartbeat heartbeat;
        const bool saved = save(*screen);
        const qint64 gap = heartbeat.longestMs();

        bench.PauseTiming();
        if (!saved) {
            bench.SkipWithError("the quit did not end with the file written");
            return;
        }
        bench.counters["longest_gap_ms"] = static_cast<double>(gap);
        bench.counters["growth_MB"] = process_memory::peakMb() - before;
        process_memory::count(bench);
        bool readableByOthers = false;
        for (const QString& name : QDir(documents).entryList({ "Save_Work_Data_*.txt" }, QDir::Files)) {
            const QFileInfo file(documents + "/" + name);
            bench.counters["file_MB"] = static_cast<double>(file.size()) / (1 << 20);
            // Both ways write the same private file, as the program does.
            readableByOthers
                = readableByOthers || file.permissions().testAnyFlags(QFileDevice::ReadGroup | QFileDevice::ReadOther);
            QFile::remove(file.filePath());
        }
        if (readableByOthers) {
            bench.SkipWithError("a work-data file was readable by others");
            return;
        }
        Navigator::root()->pop();
        QCoreApplication::processEvents();
        bench.ResumeTiming();
    }
}

void quit(benchmark::State& bench, const Voyage& voyage)
{
    measureQuit(bench, voyage, [](ContainerLayoutScreen& screen) {
        QFuture<bool> answer = screen.askToQuit();
        if (!pressYes())
            return false;
        waitUntil([&] { return answer.isFinished(); }, 300000);
        return answer.isFinished() && answer.result();
    });
}

// The quit as it was before, for the comparison in one run: the document gathered whole on the window's
// thread (the screen's rows copied, the stores' lists read whole and copied there), its text made there,
// then written on a worker.
void quitWholeText(benchmark::State& bench, const Voyage& voyage)
{
    measureQuit(bench, voyage, [](ContainerLayoutScreen& screen) {
        AllDataExportImportModel document;
        document.baplieData = screen.state().plan().containerList;
        document.tempReportData = awaited(SqlHelperVoyage::getAllTempData());
        document.reeferData = awaited(SqlHelperVoyage::getAllExcelFileDataTableList());
        document.sparesInventoryData = *awaited(SqlHelperVoyage::getInventoryPartExcelFileDataTableList());
        document.usedSparesInventoryData = *awaited(SqlHelperVoyage::getInventoryPartsUseDataTableList());
        const std::string text = all_data_reference::textOf(document);
        const std::string path = StandardFolders::instance().documents() + "/Save_Work_Data_before.txt";
        return awaited(runInBackground([&path, &text] {
            whole_file::write(path, text, whole_file::Access::ownerOnly);
            return true;
        }));
    });
}

} // namespace

int main(int argc, char** argv)
{
    const bool absurd = absurdAskedFor(argc, argv);
    return runNavigatorBenchmarks(argc, argv, [absurd](Navigator&) {
        ContainerLayoutScreen::setStartUpEnabled(false);
        ServiceLocator::put<PermissionService>(std::make_shared<FakePermissionService>());
        const auto add = [](const std::string& name, Voyage voyage, auto run) {
            benchmark::RegisterBenchmark(name.c_str(), [voyage, run](benchmark::State& bench) { run(bench, voyage); })
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime()
                ->Iterations(1);
        };
        const std::pair<const char*, Voyage> sizes[]
            = { { "quitLongVoyage", { benchSize(5994, 300), benchSize(50000, 2000), 0 } },
                  { "quitPositions", { benchSize(150000, 3000), 0, 0 } },
                  { "quitReadings", { benchSize(5994, 300), benchSize(200000, 4000), 0 } } };
        for (const auto& [name, voyage] : sizes) {
            add(name, voyage, &quit);
            add(std::string(name) + "WholeTextBefore", voyage, &quitWholeText);
        }
        // The whole text of a million rows would take gigabytes: this size only the streamed way.
        if (absurd)
            add("quitManifestAbsurd", { 5994, 0, 1000000 }, &quit);
    });
}
