// The exports of ten times the largest ship (150,000 stowage positions, 200,000 readings, 15,000
// manifest rows; `--ship_times=1` the largest ship itself, as the smoke run takes it) through their screens:
// "Export baplie" on the home screen, the all-data screen's opening and its "Export All Data", written and
// refused by the system (a Downloads that is no folder). Counters: the longest the window's thread went
// without a beat (`longest_gap_ms`), the peak memory above what the process held before (`peak_growth_MB`),
// what it holds afterwards above that (`kept_MB`; for "Export baplie" also 30 s later, `kept_later_MB`), and
// the written file's size. The home screen with its plan stays below the all-data screen, as in the program.
#include "baplie_message.h"
#include "bench_arguments.h"
#include "common/store/sql_helper_voyage.h"
#include "home_plan_wait.h"
#include "kit/dialogs/navigator.h"
#include "kit/dialogs/toast.h"
#include "logic/stowage/baplie/baplie_export.h"
#include "logic/stowage/baplie/baplie_import.h"
#include "navigator_bench_main.h"
#include "support/top_dialog.h"
#include "platform/doubles/fake_permission_service.h"
#include "platform/settings/keys/temp_report_keys.h"
#include "platform/settings/keys/voyage_keys.h"
#include "platform/settings/preferences_store.h"
#include "platform_base/service_locator.h"
#include "platform_base/standard_folders.h"
#include "process_memory.h"
#include "screen_bench_main.h"
#include "ui/plan/container_layout_screen.h"
#include "ui/plan/container_layout_screen_state.h"
#include "ui/stowage/export_import_all_data_screen.h"
#include "ui_thread_wait.h"
#include "voyage_store_rows.h"

#include <benchmark/benchmark.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// The largest ship's; --ship_times multiplies them.
struct Voyage {
    int positions = 15000;
    int readings = 20000;
    int manifestRows = 1500;
};

Voyage voyageAsked(int argc, char** argv)
{
    int times = 10;
    const std::string flag = "--ship_times=";
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]).rfind(flag, 0) == 0)
            times = std::stoi(std::string(argv[i]).substr(flag.size()));
    const Voyage ship;
    return { ship.positions * times, ship.readings * times, ship.manifestRows * times };
}
// The paints that follow an answer belong to it.
constexpr int settleMs = 400;
constexpr int patienceMs = 300000;
// When an export's kept memory is read again.
const int keptAfterMs = benchSize(30000, 1000);

struct Memory {
    double before = 0;

    void start()
    {
        process_memory::resetPeak();
        before = process_memory::residentMb();
    }
    void count(benchmark::State& bench) const
    {
        bench.counters["peak_growth_MB"] = process_memory::peakMb() - before;
        bench.counters["kept_MB"] = process_memory::residentMb() - before;
    }
};

// The home screen after the officer imported the ship's stowage file.
ContainerLayoutScreen& importedHome(Navigator& navigator, const std::string& file)
{
    auto* screen = new ContainerLayoutScreen(false, false);
    navigator.push(screen);
    screen->state().getInitData();
    waitUntil([&] { return !screen->state().screenFlags().loaderVisible; }, patienceMs);
    QFuture<BaplieImport::Outcome> done = screen->state().stowageImport().pickEDIFileFromGallery(
        FilePickerResult { { PlatformFile { file, "voyage.edi", 0, std::nullopt } } });
    waitUntil([&] { return done.isFinished(); }, patienceMs);
    waitForPlan(*screen, patienceMs, settleMs);
    return *screen;
}

// The rest of the voyage beside the imported stowage: the manifest, the voyage, the open report's readings.
void fillVoyage(const Voyage& voyage)
{
    SqlHelperVoyage::runInTransaction([voyage](SQLite::Database& database) {
        insertManifestRows(
            database, voyage.manifestRows, "MSCU", 5, { "containerNumber", "nameOfCargo", "temp", "ventCbm" });
        insertVoyage(database);
        insertReadings(database, voyage.readings, voyage.positions, "MSCU", "2026-12-02");
    }).waitForFinished();
    PreferencesStore& preferences = PreferencesStore::instance();
    preferences.setString(PreferenceKeys::voyageNo, "023W");
    preferences.setStringList(
        PreferenceKeys::newReportData, { "2026-12-02", "9:30", "24.00", "21.50", "02-12-2026 09:30:00" });
}

QString downloads()
{
    return QString::fromStdString(StandardFolders::instance().downloads());
}

void emptyDownloads()
{
    QDir(downloads()).removeRecursively();
    QDir().mkpath(downloads());
}

void measureBaplieExport(benchmark::State& bench, ContainerLayoutScreen& home)
{
    for (auto _ : bench) {
        bench.PauseTiming();
        emptyDownloads();
        Memory memory;
        memory.start();
        bench.ResumeTiming();
        UiHeartbeat heartbeat;
        QFuture<std::optional<std::string>> done = home.state().stowageExport().exportAddedContainerEdi();
        // The overlay closes once the file is written, before the dialog shows.
        waitUntil([&] { return !home.state().screenFlags().loaderVisible || done.isFinished(); }, patienceMs);
        bench.counters["gap_until_written_ms"] = static_cast<double>(heartbeat.longestMs());
        waitUntil([&] { return done.isFinished(); }, patienceMs);
        waitUntil([] { return false; }, settleMs);
        bench.PauseTiming();
        bench.counters["longest_gap_ms"] = static_cast<double>(heartbeat.longestMs());
        memory.count(bench);
        // What the program still keeps a while later, the officer looking at the dialog.
        waitUntil([] { return false; }, keptAfterMs);
        bench.counters["kept_later_MB"] = process_memory::residentMb() - memory.before;
        const std::optional<std::string> path = done.result();
        if (path)
            bench.counters["file_MB"]
                = static_cast<double>(QFileInfo(QString::fromStdString(*path)).size()) / (1 << 20);
        finishAllDialogs();
        bench.ResumeTiming();
        if (!path)
            bench.SkipWithError("no stowage file written");
    }
}

ExportImportAllDataScreen& openAllData(Navigator& navigator)
{
    auto* screen = new ExportImportAllDataScreen;
    navigator.push(screen);
    waitUntil([&] { return !screen->isPageLoading(); }, patienceMs);
    return *screen;
}

void measureOpening(benchmark::State& bench, Navigator& navigator)
{
    for (auto _ : bench) {
        bench.PauseTiming();
        Memory memory;
        memory.start();
        bench.ResumeTiming();
        UiHeartbeat heartbeat;
        ExportImportAllDataScreen& screen = openAllData(navigator);
        waitUntil([] { return false; }, settleMs);
        bench.PauseTiming();
        bench.counters["longest_gap_ms"] = static_cast<double>(heartbeat.longestMs());
        memory.count(bench);
        const bool opened = !screen.isPageLoading();
        leaveTopScreen(navigator);
        bench.ResumeTiming();
        if (!opened)
            bench.SkipWithError("the all-data screen did not open");
    }
}

// "Export All Data" on an opened screen; `refused` makes Downloads a file, so the file cannot be written.
void measureExport(benchmark::State& bench, Navigator& navigator, bool refused)
{
    for (auto _ : bench) {
        bench.PauseTiming();
        emptyDownloads();
        if (refused) {
            // Asked for once: the folders' service makes a missing folder again.
            const QString folder = downloads();
            QDir(folder).removeRecursively();
            QFile blocker(folder);
            blocker.open(QIODevice::WriteOnly);
        }
        ExportImportAllDataScreen& screen = openAllData(navigator);
        Toast::show("");
        int finished = 0;
        QObject::connect(&screen, &ExportImportAllDataScreen::finished, [&finished] { ++finished; });
        Memory memory;
        memory.start();
        bench.ResumeTiming();
        UiHeartbeat heartbeat;
        screen.exportAllData();
        waitUntil([&] { return finished > 0; }, patienceMs);
        waitUntil([] { return false; }, settleMs);
        bench.PauseTiming();
        bench.counters["longest_gap_ms"] = static_cast<double>(heartbeat.longestMs());
        memory.count(bench);
        const QString told = Toast::currentMessage();
        const bool written = told == "Exported file saved to Download";
        if (written) {
            const QStringList files = QDir(downloads()).entryList(QDir::Files);
            bench.counters["file_MB"] = files.isEmpty()
                ? 0.0
                : static_cast<double>(QFileInfo(downloads() + "/" + files.front()).size()) / (1 << 20);
        } else {
            // The export leaves the screen open when it fails.
            leaveTopScreen(navigator);
        }
        QFile::remove(downloads());
        emptyDownloads();
        bench.ResumeTiming();
        if (written == refused)
            bench.SkipWithError(("unexpected outcome: " + told).toStdString().c_str());
    }
}

} // namespace

int main(int argc, char** argv)
{
    const Voyage voyage = voyageAsked(argc, argv);
    QTemporaryDir files;
    return runNavigatorBenchmarks(argc, argv, [&files, voyage](Navigator& navigator) {
        ContainerLayoutScreen::setStartUpEnabled(false);
        // The desktop grants every permission.
        ServiceLocator::put<PermissionService>(std::make_shared<FakePermissionService>());
        const std::string path = (files.path() + "/voyage.edi").toStdString();
        {
            QFile file(QString::fromStdString(path));
            file.open(QIODevice::WriteOnly);
            const std::string text = stowageMessage(voyage.positions);
            file.write(text.data(), static_cast<qint64>(text.size()));
        }
        ContainerLayoutScreen& home = importedHome(navigator, path);
        fillVoyage(voyage);
        const std::string sizes = std::to_string(voyage.positions) + "/" + std::to_string(voyage.readings);
        registerOnce("baplieExport/" + std::to_string(voyage.positions),
            [&home](benchmark::State& bench) { measureBaplieExport(bench, home); });
        registerOnce("allDataScreenOpening/" + sizes,
            [&navigator](benchmark::State& bench) { measureOpening(bench, navigator); });
        registerOnce("exportAllData/" + sizes,
            [&navigator](benchmark::State& bench) { measureExport(bench, navigator, false); });
        registerOnce("exportAllDataNotWritable/" + sizes,
            [&navigator](benchmark::State& bench) { measureExport(bench, navigator, true); });
    });
}
