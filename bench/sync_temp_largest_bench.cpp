// The "Sync temp & spares" screen's two largest jobs at the largest ship (argument 1: 15,000 containers,
// 20,000 readings) and at ten times it (argument 10), from the click until the screen shows the outcome:
// - "Export to excel", "Sync all days": every stored reading read, grouped and written as a workbook;
// - "Import Temp Report(.xlsx)" of a workbook of as many new readings into an empty store: the file
//   picked, its rows stored and the table showing them all.
// Counters: the longest stretch without a beat on the UI thread and the process's peak memory during the
// job (the workbook to import is written to a file before); for the import also what the process still
// holds a while after it, the table showing the rows (held_memory.h).
#include "bench_arguments.h"
#include "common/store/sql_helper_voyage.h"
#include "exchange_reading.h"
#include "held_memory.h"
#include "logic/reports/readings_exchange_workbook.h"
#include "support/top_dialog.h"
#include "picker_window_bench_main.h"
#include "platform/doubles/fake_file_picker.h"
#include "platform_base/standard_folders.h"
#include "platform_base/whole_file.h"
#include "process_memory.h"
#include "sync_screen_steps.h"
#include "ui/reports/sync_readings_table.h"
#include "ui/reports/sync_temp_data_screen.h"
#include "ui_thread_wait.h"
#include "voyage_store_rows.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <benchmark/benchmark.h>

namespace {

const int shipContainers = benchSize(15000, 1500);
const int shipReadings = benchSize(20000, 2000);
constexpr int waitMs = 600000;
// How long after the import its held memory is read: the screen is left as an officer looks at the table.
constexpr int heldAfterMs = 2000;

struct Size {
    int containers;
    int readings;
};

Size sizeOf(const benchmark::State& state)
{
    const auto times = static_cast<int>(state.range(0));
    return { shipContainers * times, shipReadings * times };
}

// Reading `i`: one per container, then a second report for the first ones.
TempDataModel benchReading(int i, const Size& size)
{
    const int report = i / size.containers;
    TempDataModel reading = exchangeReading(i % size.containers, "2026-12-" + std::to_string(10 + report), "9:30");
    // Every fourth reading's loading temperature is marked red in the workbook.
    if (i % 4 == 0)
        reading.loadingTemp = "15.0";
    return reading;
}

void storeHolds(const Size& size, int count)
{
    SqlHelperVoyage::runInTransaction([&size, count](SQLite::Database& database) {
        database.exec("DELETE FROM report");
        storeReadings(database, count, [&size](int i) { return benchReading(i, size); });
    }).waitForFinished();
}

using sync_screen_steps::button;

struct Bench {
    QWidget* window = nullptr;
    FakeFilePicker* picker = nullptr;

    SyncTempDataScreen* openScreen() const
    {
        auto* screen = new SyncTempDataScreen(std::nullopt, window);
        screen->resize(window->size());
        screen->show();
        QCoreApplication::processEvents();
        return screen;
    }
    static void closeScreen(SyncTempDataScreen* screen)
    {
        finishAllDialogs();
        delete screen;
    }
};

void count(benchmark::State& state, const UiHeartbeat& heartbeat)
{
    state.counters["longest_gap_ms"] = static_cast<double>(heartbeat.longestMs());
    process_memory::count(state);
}

void BM_syncAllDays(benchmark::State& state, const Bench& bench)
{
    const Size size = sizeOf(state);
    storeHolds(size, size.readings);
    const QString documents = QString::fromStdString(StandardFolders::instance().documents());
    for (auto _ : state) {
        state.PauseTiming();
        SyncTempDataScreen* screen = bench.openScreen();
        process_memory::resetPeak();
        state.ResumeTiming();
        UiHeartbeat heartbeat;
        const bool fileShown = sync_screen_steps::syncThrough(screen, "syncAllDaysButton", waitMs);
        state.PauseTiming();
        count(state, heartbeat);
        if (!fileShown)
            state.SkipWithError("no workbook was written");
        const QStringList written = QDir(documents).entryList(QDir::Files);
        if (!written.isEmpty())
            state.counters["file_MB"]
                = static_cast<double>(QFileInfo(documents + "/" + written.front()).size()) / (1 << 20);
        Bench::closeScreen(screen);
        for (const QString& file : written)
            QFile::remove(documents + "/" + file);
        state.ResumeTiming();
    }
}

void BM_importIntoEmptyStore(benchmark::State& state, const Bench& bench)
{
    const Size size = sizeOf(state);
    // Picked by its path, as the system's file dialog hands it to the screen: the file is read off the
    // window's thread.
    const std::string path = screenBenchFolder() + "/exchange.xlsx";
    {
        std::vector<TempDataModel> rows;
        rows.reserve(std::size_t(size.readings));
        for (int i = 0; i < size.readings; ++i)
            rows.push_back(benchReading(i, size));
        int switches = 0;
        const std::vector<char> bytes = readings_exchange::writeWorkbook(rows, std::nullopt, {}, switches);
        whole_file::write(path, std::string_view(bytes.data(), bytes.size()));
    }
    for (auto _ : state) {
        state.PauseTiming();
        storeHolds(size, 0);
        SyncTempDataScreen* screen = bench.openScreen();
        bench.picker->nextPick = FilePickerResult { { PlatformFile {
            path, "exchange.xlsx", static_cast<std::int64_t>(QFileInfo(QString::fromStdString(path)).size()), {} } } };
        process_memory::resetPeak();
        state.ResumeTiming();
        UiHeartbeat heartbeat;
        sync_screen_steps::importPicked(
            screen, [screen] { return screen->isBusy(); }, waitMs);
        state.PauseTiming();
        count(state, heartbeat);
        held_memory::count(state, heldAfterMs, waitMs);
        // The window's thread keeps beating while the import's leftovers are let go.
        state.counters["longest_gap_after_ms"] = static_cast<double>(heartbeat.longestMs());
        if (screen->readingsTable()->rowCountShown() != size.readings)
            state.SkipWithError("the table does not show every imported reading");
        Bench::closeScreen(screen);
        state.ResumeTiming();
    }
    QFile::remove(QString::fromStdString(path));
}

} // namespace

int main(int argc, char** argv)
{
    return runPickerWindowBenchmarks<Bench>(argc, argv,
        { { "syncAllDays", BM_syncAllDays }, { "importIntoEmptyStore", BM_importIntoEmptyStore } }, { 1, 10 });
}
