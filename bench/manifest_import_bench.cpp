#include "bench_arguments.h"
#include "common/store/baplie_store.h"
#include "common/store/sql_helper_voyage.h"
#include "common/store/sql_helper_voyage_support.h"
#include "kit/dialogs/navigator.h"
#include "kit/dialogs/toast.h"
#include "logic/stowage/reefer_manifest_import.h"
#include "manifest_workbook.h"
#include "models/data_info.h"
#include "navigator_bench_main.h"
#include "process_memory.h"
#include "screen_bench_main.h"
#include "ship_plan.h"
#include "ui/plan/container_layout_screen.h"
#include "ui/plan/container_layout_screen_state.h"
#include "ui_thread_wait.h"

#include <QProcess>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

namespace {

// The plan's containers; the manifest lists them among its rows.
const int planContainers = benchSize(25000, 1000);

// The plan's numbers (MSCU...) written with a blank, as manifests often do, then numbers the plan does
// not hold.
std::vector<char> manifestOf(int count)
{
    return manifestWorkbook(count, [](int i) {
        char number[16];
        std::snprintf(number, sizeof number, i < planContainers ? "MSCU %07d" : "OTHU %07d", i);
        return std::string(number);
    });
}

// The same rows as CSV text: the form in which the largest manifests arrive.
std::vector<char> manifestCsvOf(int count)
{
    std::string text = "Container,Cargo,POL,POD,Set,Vent,Rh,CO2,O2,CA\r\n";
    text.reserve(static_cast<std::size_t>(count) * 64);
    char line[96];
    for (int i = 0; i < count; ++i) {
        std::snprintf(line, sizeof line,
            i < planContainers ? "MSCU %07d,GRAPES,CLSAI,NLRTM,-0.5,Closed,85 %%,10,5,No\r\n"
                               : "OTHU %07d,GRAPES,CLSAI,NLRTM,-0.5,Closed,85 %%,10,5,No\r\n",
            i);
        text += line;
    }
    return std::vector<char>(text.begin(), text.end());
}

// Reading i: 2,000 reefers of the plan, one reading each per report, every tenth with an input alert.
TempDataModel benchReading(int i)
{
    char number[16];
    std::snprintf(number, sizeof number, "MSCU %07d", i % 2000);
    TempDataModel r;
    r.containerNo = number;
    r.reportDate = "2024-03-" + std::to_string(10 + (i / 2000) % 20);
    r.reportTime = std::to_string(i / 40000) + ":00";
    r.stowagePosition = "010282";
    r.POL = "NLRTM";
    r.POD = "SGSIN";
    r.commodity = "Bananas";
    r.setTemp = "13.3";
    r.DAT = "13.1";
    r.RAT = "14.0";
    r.userName = "First Officer";
    r.userEmail = "first@ship.example";
    r.createdTempReportDate = "05-03-2024 09:05:00";
    r.haveInputAlerts = i % 10 == 0 ? 0 : 1;
    r.haveDefrostMode = 1;
    return r;
}

void emptyManifestTable()
{
    SqlHelperVoyage::run([](SQLite::Database& database) {
        database.exec("DELETE FROM excel_report");
    }).waitForFinished();
}

// A home screen on the navigator (which owns it), its plan loaded from the store and computed.
ContainerLayoutScreen* loadedHome(Navigator& navigator)
{
    auto* screen = new ContainerLayoutScreen(true, false);
    navigator.push(screen);
    screen->state().getInitData();
    waitUntil(
        [&] { return screen->state().plan().bayGroups.has_value() && !screen->state().screenFlags().loaderVisible; },
        120000);
    return screen;
}

// The import of the picked file, from the pick to the "Match Container" dialog: read, stored in one
// transaction, outlined and matched. Counters: the longest stretch without a beat on the UI thread, the
// peak memory of the import and the memory once it ended.
void importManifest(benchmark::State& bench, Navigator& navigator, bool csv)
{
    const int count = static_cast<int>(bench.range(0));
    const std::vector<char> bytes = csv ? manifestCsvOf(count) : manifestOf(count);
    const FilePickerResult picked { { PlatformFile {
        "", csv ? "manifest.csv" : "manifest.xlsx", static_cast<std::int64_t>(bytes.size()), bytes } } };
    for (auto _ : bench) {
        bench.PauseTiming();
        emptyManifestTable();
        ContainerLayoutScreen* screen = loadedHome(navigator);
        // The picker's answer is the import's own: it is handed over, not copied while the window is timed.
        std::optional<FilePickerResult> answer = picked;
        process_memory::resetPeak();
        bench.ResumeTiming();
        UiHeartbeat heartbeat;
        QFuture<ImportOutcome> done = screen->state().manifestImport().pickExcelFileFromGallery(std::move(answer));
        waitUntil([&] { return done.isFinished(); }, 600000);
        bench.PauseTiming();
        bench.counters["longest_gap_ms"] = static_cast<double>(heartbeat.longestMs());
        bench.counters["peak_mb"] = process_memory::peakMb();
        bench.counters["after_mb"] = process_memory::residentMb();
        bench.counters["matched"] = screen->state().manifest().manifestMatchCount;
        bench.counters["outlined"] = static_cast<double>(screen->state().manifest().manifestMatchList.size());
        leaveTopScreen(navigator);
        bench.ResumeTiming();
    }
}

// How a child process tells its figures: one line of this prefix, then "idle_mb gap_ms matched".
constexpr const char* freshStartLine = "fresh start:";

// A home screen that starts, with the store as it is, until the overlay is gone and `count` numbers are
// outlined; then it idles a moment, so what the start left to the event loop is done. Gives the window
// thread's longest stall from before the screen was made.
qint64 startHome(Navigator& navigator, std::size_t count, ContainerLayoutScreen*& screen)
{
    UiHeartbeat heartbeat;
    screen = new ContainerLayoutScreen(true, false);
    navigator.push(screen);
    screen->state().getInitData();
    waitUntil(
        [&] {
            return screen->state().manifest().manifestMatchList.size() == count
                && !screen->state().screenFlags().loaderVisible;
        },
        600000);
    waitUntil([] { return false; }, 300);
    return heartbeat.longestMs();
}

// The child process of freshStart: a new program on the store the import left, which starts the home
// screen and tells its figures on stdout.
int freshStartChild(int argc, char** argv, const std::string& folder, std::size_t count)
{
    return runInBenchFolder(argc, argv, folder, [count] {
        ContainerLayoutScreen::setStartUpEnabled(false);
        Navigator navigator;
        navigator.resize(1280, 800);
        navigator.push(new QWidget);
        navigator.show();
        Navigator::setRoot(&navigator);
        Toast::setHost(&navigator);
        ContainerLayoutScreen* screen = nullptr;
        const qint64 gap = startHome(navigator, count, screen);
        std::printf("%s %.1f %lld %d\n", freshStartLine, process_memory::residentMb(), static_cast<long long>(gap),
            screen->state().manifest().manifestMatchCount);
        std::fflush(stdout);
        leaveTopScreen(navigator);
        Toast::setHost(nullptr);
        Navigator::setRoot(nullptr);
        return 0;
    });
}

// The same start in a new process (this program again), as after a restart: what a start holds is not
// hidden among what the import left in this one. Counters fresh_idle_mb, fresh_longest_gap_ms, fresh_matched.
void freshStart(benchmark::State& bench, std::size_t count)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.start(QCoreApplication::applicationFilePath(),
        { "--fresh-start-child", QString::fromStdString(screenBenchFolder()), QString::number(count) });
    if (!child.waitForFinished(600000) || child.exitCode() != 0) {
        bench.SkipWithError("the fresh start did not end");
        return;
    }
    double idleMb = 0;
    long long gapMs = 0;
    int matched = 0;
    const QByteArray output = child.readAllStandardOutput();
    const qsizetype at = output.indexOf(freshStartLine);
    if (at < 0
        || std::sscanf(output.constData() + at + std::strlen(freshStartLine), "%lf %lld %d", &idleMb, &gapMs, &matched)
            != 3) {
        bench.SkipWithError("the fresh start told no figures");
        return;
    }
    bench.counters["fresh_idle_mb"] = idleMb;
    bench.counters["fresh_longest_gap_ms"] = static_cast<double>(gapMs);
    bench.counters["fresh_matched"] = matched;
}

// The home screen's start with that manifest stored: the stowage and manifest reads, the plan and the
// re-match, until the overlay is gone and every stored number is outlined; then the memory it holds, in
// this process and in a new one.
void startAfterImport(benchmark::State& bench, Navigator& navigator, bool csv)
{
    const auto count = static_cast<std::size_t>(bench.range(0));
    {
        emptyManifestTable();
        const std::vector<char> bytes
            = csv ? manifestCsvOf(static_cast<int>(count)) : manifestOf(static_cast<int>(count));
        ContainerLayoutScreen* screen = loadedHome(navigator);
        QFuture<ImportOutcome> done
            = screen->state().manifestImport().pickExcelFileFromGallery(FilePickerResult { { PlatformFile {
                "", csv ? "manifest.csv" : "manifest.xlsx", static_cast<std::int64_t>(bytes.size()), bytes } } });
        waitUntil([&] { return done.isFinished(); }, 600000);
        leaveTopScreen(navigator);
    }
    for (auto _ : bench) {
        process_memory::resetPeak();
        ContainerLayoutScreen* screen = nullptr;
        const qint64 gap = startHome(navigator, count, screen);
        bench.PauseTiming();
        bench.counters["longest_gap_ms"] = static_cast<double>(gap);
        bench.counters["peak_mb"] = process_memory::peakMb();
        bench.counters["idle_mb"] = process_memory::residentMb();
        bench.counters["matched"] = screen->state().manifest().manifestMatchCount;
        leaveTopScreen(navigator);
        freshStart(bench, count);
        bench.ResumeTiming();
    }
}

// The home screen's start over a voyage of `count` readings (ten times a large ship's): the plan, the
// marks of every reading and the start checks, which read the readings again.
void startWithReadings(benchmark::State& bench, Navigator& navigator, bool)
{
    const int count = static_cast<int>(bench.range(0));
    emptyManifestTable();
    SqlHelperVoyage::runInTransaction([count](SQLite::Database& database) {
        database.exec("DELETE FROM report");
        for (int i = 0; i < count; ++i)
            voyage_store::insertReading(database, benchReading(i));
    }).waitForFinished();
    for (auto _ : bench) {
        process_memory::resetPeak();
        UiHeartbeat heartbeat;
        auto* screen = new ContainerLayoutScreen(false, false);
        navigator.push(screen);
        screen->state().getInitData();
        waitUntil(
            [&] {
                return screen->state().report().allReadings.size() == static_cast<std::size_t>(count)
                    && !screen->state().screenFlags().loaderVisible;
            },
            600000);
        bench.PauseTiming();
        waitUntil([] { return false; }, 300);
        bench.counters["longest_gap_ms"] = static_cast<double>(heartbeat.longestMs());
        bench.counters["peak_mb"] = process_memory::peakMb();
        bench.counters["idle_mb"] = process_memory::residentMb();
        bench.counters["alerts"] = static_cast<double>(screen->state().marks().inputAlertList.size());
        leaveTopScreen(navigator);
        bench.ResumeTiming();
    }
    SqlHelperVoyage::run([](SQLite::Database& database) { database.exec("DELETE FROM report"); }).waitForFinished();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--fresh-start-child") == 0)
        return freshStartChild(argc, argv, argv[2], static_cast<std::size_t>(std::stoull(argv[3])));
    const bool absurd = absurdAskedFor(argc, argv);
    return runNavigatorBenchmarks(argc, argv, [absurd](Navigator& navigator) {
        ContainerLayoutScreen::setStartUpEnabled(false);
        SqlHelperVoyage::runInTransaction([](SQLite::Database& database) {
            BaplieStore::appendContainers(database, shipPlan(planContainers));
        }).waitForFinished();
        Navigator* nav = &navigator;
        const auto add = [nav](const char* name, auto run, bool csv, int rows, int iterations) {
            benchmark::RegisterBenchmark(name, [nav, run, csv](benchmark::State& bench) { run(bench, *nav, csv); })
                ->Arg(rows)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime()
                ->Iterations(iterations);
        };
        const int manifestRows = benchSize(100000, 2000);
        add("importManifest", importManifest, false, manifestRows, 1);
        add("importManifestCsv", importManifest, true, manifestRows, 1);
        add("startAfterImport", startAfterImport, false, manifestRows, 1);
        add("startWithReadings", startWithReadings, false, benchSize(200000, 4000), 1);
        if (absurd) {
            add("importManifestAbsurd", importManifest, false, 1000000, 1);
            add("importManifestCsvAbsurd", importManifest, true, 1000000, 1);
            add("startAfterImportCsvAbsurd", startAfterImport, true, 1000000, 1);
        }
    });
}
