// The "Sync temp & spares" screen with 200,000 readings (ten times a large ship's voyage), from the click
// until the overlay is gone and the screen shows the outcome:
// - an import of 20,000 new readings into a store of 180,000: the table then shows all 200,000;
// - "Export to excel", "Sync ongoing only": the 200,000 readings read and grouped, the open report's
//   2,000 written as a workbook and the lists let go;
// - an import of 20,000 readings the store already holds: "Same Temp Report" lists them all.
// Counter: the longest stretch without a beat on the UI thread. The files are small next to the store
// so that a run with repetitions ends within a minute; the window still takes 200,000 rows each time.
#include "bench_arguments.h"
#include "common/store/sql_helper_voyage.h"
#include "exchange_reading.h"
#include "logic/reports/readings_exchange_workbook.h"
#include "support/top_dialog.h"
#include "picker_window_bench_main.h"
#include "platform/doubles/fake_file_picker.h"
#include "platform/settings/keys/temp_report_keys.h"
#include "platform_base/standard_folders.h"
#include "sync_screen_steps.h"
#include "ui/reports/sync_readings_table.h"
#include "ui/reports/sync_temp_data_screen.h"
#include "ui_thread_wait.h"
#include "voyage_store_rows.h"

#include <QDir>
#include <QPushButton>
#include <QTableView>
#include <benchmark/benchmark.h>
#include <functional>

namespace {

const int allReadings = benchSize(200000, 4000);
const int fileReadings = benchSize(20000, 1000);
constexpr int containers = 2000;
constexpr int waitMs = 120000;

// Report `report`'s date and time; 100 reports of 2,000 containers each.
std::pair<std::string, std::string> reportOf(int report)
{
    return { "2024-03-" + std::to_string(10 + report % 20), std::to_string(report / 20) + ":5" };
}

// Reading `i`. The file's new readings are the last fileReadings, the present ones the first; the
// store dates every one today, so the last report is the open one.
TempDataModel benchReading(int i)
{
    const auto [date, time] = reportOf(i / containers);
    return exchangeReading(i % containers, date, time);
}

std::vector<char> workbookOf(int first, int count)
{
    std::vector<TempDataModel> rows;
    rows.reserve(std::size_t(count));
    for (int i = first; i < first + count; ++i)
        rows.push_back(benchReading(i));
    int switches = 0;
    return readings_exchange::writeWorkbook(rows, std::nullopt, {}, switches);
}

// The store holds readings 0 up to `count`, nothing else. An import's rows are the ones without a
// creation stamp; the stamped ones are stored again only when their count changes, since storing
// 200,000 takes seconds.
void storeHolds(int count)
{
    static int stamped = -1;
    SqlHelperVoyage::runInTransaction([count](SQLite::Database& database) {
        database.exec("DELETE FROM report WHERE createdTempReportDate IS NULL");
        if (stamped == count)
            return;
        database.exec("DELETE FROM report");
        storeReadings(database, count, benchReading);
        stamped = count;
    }).waitForFinished();
}

using sync_screen_steps::button;

struct Bench {
    QWidget* window;
    FakeFilePicker* picker;

    SyncTempDataScreen* openScreen() const
    {
        auto* screen = new SyncTempDataScreen(std::nullopt, window);
        screen->resize(window->size());
        screen->show();
        waitUntil([] { return false; }, 100);
        return screen;
    }
    void closeScreen(SyncTempDataScreen* screen) const
    {
        finishAllDialogs();
        delete screen;
    }
    void pickNext(const std::vector<char>& bytes) const
    {
        picker->nextPick = FilePickerResult { { PlatformFile {
            "", "exchange.xlsx", static_cast<std::int64_t>(bytes.size()), bytes } } };
    }
};

void importFile(benchmark::State& state, const Bench& bench, const std::vector<char>& bytes, int storedBefore,
    const std::function<void(benchmark::State&, SyncTempDataScreen*)>& check)
{
    for (auto _ : state) {
        state.PauseTiming();
        storeHolds(storedBefore);
        SyncTempDataScreen* screen = bench.openScreen();
        bench.pickNext(bytes);
        state.ResumeTiming();
        UiHeartbeat heartbeat;
        sync_screen_steps::importPicked(
            screen, [screen] { return screen->isBusy(); }, waitMs);
        state.PauseTiming();
        state.counters["longest_gap_ms"] = static_cast<double>(heartbeat.longestMs());
        state.counters["shown"] = screen->readingsTable()->rowCountShown();
        check(state, screen);
        bench.closeScreen(screen);
        state.ResumeTiming();
    }
}

void BM_importIntoOneHundredEightyThousand(benchmark::State& state, const Bench& bench)
{
    static const std::vector<char> bytes = workbookOf(allReadings - fileReadings, fileReadings);
    importFile(
        state, bench, bytes, allReadings - fileReadings, [](benchmark::State& state, SyncTempDataScreen* screen) {
            if (screen->readingsTable()->rowCountShown() != allReadings)
                state.SkipWithError("the table does not show every reading");
        });
}

void BM_importPresentIntoTwoHundredThousand(benchmark::State& state, const Bench& bench)
{
    static const std::vector<char> bytes = workbookOf(0, fileReadings);
    importFile(state, bench, bytes, allReadings, [](benchmark::State& state, SyncTempDataScreen*) {
        QWidget* dialog = topDialog();
        auto* list = dialog ? dialog->findChild<QTableView*>("sameReportList") : nullptr;
        state.counters["listed"] = list ? list->model()->rowCount() : 0;
        if (!list || list->model()->rowCount() != fileReadings)
            state.SkipWithError("\"Same Temp Report\" does not list every present reading");
    });
}

void BM_exportOngoingOfTwoHundredThousand(benchmark::State& state, const Bench& bench)
{
    storeHolds(allReadings);
    const auto [date, time] = reportOf(allReadings / containers - 1);
    PreferencesStore::instance().setStringList(PreferenceKeys::newReportData, { date, time, "28.00", "26.00", "" });
    const QString documents = QString::fromStdString(StandardFolders::instance().documents());
    for (auto _ : state) {
        state.PauseTiming();
        SyncTempDataScreen* screen = bench.openScreen();
        state.ResumeTiming();
        UiHeartbeat heartbeat;
        const bool fileShown = sync_screen_steps::syncThrough(screen, "syncOngoingOnlyButton", waitMs);
        state.PauseTiming();
        state.counters["longest_gap_ms"] = static_cast<double>(heartbeat.longestMs());
        if (!fileShown)
            state.SkipWithError("no workbook was written");
        bench.closeScreen(screen);
        for (const QString& file : QDir(documents).entryList(QDir::Files))
            QFile::remove(documents + "/" + file);
        state.ResumeTiming();
    }
}

} // namespace

int main(int argc, char** argv)
{
    return runPickerWindowBenchmarks<Bench>(argc, argv,
        { { "importIntoOneHundredEightyThousand", BM_importIntoOneHundredEightyThousand },
            { "exportOngoingOfTwoHundredThousand", BM_exportOngoingOfTwoHundredThousand },
            { "importPresentIntoTwoHundredThousand", BM_importPresentIntoTwoHundredThousand } });
}
