// The stowage imports through the home screen at ten times the largest ship (150,000 positions): how
// long the window's thread went without a beat while the file was picked, read, stored and drawn, and
// at the home screen's next start over those rows; and the memory each took, and for the imports what the
// process still holds a while after (held_memory.h), with the window's longest gap until then. Then what the process
// keeps once a small file (10,000 positions) has replaced the large one: `after_large_MB`, the resident
// size with the large plan drawn, and `after_small_MB`, a second after the small one is drawn.
#include "baplie_message.h"
#include "bench_arguments.h"
#include "common/store/sql_helper_voyage.h"
#include "container_list_workbook.h"
#include "held_memory.h"
#include "home_plan_wait.h"
#include "kit/dialogs/navigator.h"
#include "logic/stowage/baplie/baplie_import.h"
#include "logic/stowage/container_list_import.h"
#include "models/data_info.h"
#include "navigator_bench_main.h"
#include "process_memory.h"
#include "ui/plan/container_layout_screen.h"
#include "ui/plan/container_layout_screen_state.h"
#include "ui_thread_wait.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const int positions = benchSize(150000, 5000);
const int smallPositions = benchSize(10000, 1000);
// The paints and the scroll that follow the plan's arrival belong to the import.
constexpr int settleMs = 400;
constexpr int patienceMs = 120000;
// How long after an import its held memory is read, the plan on show.
constexpr int heldAfterMs = 2000;

void emptyStowage()
{
    SqlHelperVoyage::run([](SQLite::Database& database) {
        database.exec("DELETE FROM baplie_container_data");
        database.exec("DELETE FROM file_path");
    }).waitForFinished();
}

// A home screen without a plan on the navigator (which owns it), its empty store read.
ContainerLayoutScreen& emptyHome(Navigator& navigator)
{
    auto* screen = new ContainerLayoutScreen(false, false);
    navigator.push(screen);
    screen->state().getInitData();
    waitUntil([&] { return !screen->state().screenFlags().loaderVisible; }, patienceMs);
    return *screen;
}

// The import `run` starts, from the pick to the drawn plan, on a home screen without a plan.
template <class Outcome>
void measureImport(
    benchmark::State& bench, Navigator& navigator, const std::function<QFuture<Outcome>(ContainerLayoutScreen&)>& run)
{
    for (auto _ : bench) {
        bench.PauseTiming();
        emptyStowage();
        ContainerLayoutScreen& screen = emptyHome(navigator);
        process_memory::resetPeak();
        bench.ResumeTiming();
        UiHeartbeat heartbeat;
        QFuture<Outcome> done = run(screen);
        waitUntil([&] { return done.isFinished(); }, patienceMs);
        waitForPlan(screen, patienceMs, settleMs);
        bench.PauseTiming();
        bench.counters["longest_gap_ms"] = static_cast<double>(heartbeat.longestMs());
        bench.counters["rows"] = static_cast<double>(planRowCount(screen));
        process_memory::count(bench);
        held_memory::count(bench, heldAfterMs, patienceMs);
        bench.counters["longest_gap_after_ms"] = static_cast<double>(heartbeat.longestMs());
        leaveTopScreen(navigator);
        bench.ResumeTiming();
    }
}

// The home screen's next start over the stored rows: read, computed, drawn.
void measureStart(benchmark::State& bench, Navigator& navigator)
{
    for (auto _ : bench) {
        bench.PauseTiming();
        process_memory::resetPeak();
        bench.ResumeTiming();
        UiHeartbeat heartbeat;
        auto* screen = new ContainerLayoutScreen(false, false);
        navigator.push(screen);
        screen->state().getFileName();
        screen->state().getReportData();
        screen->state().getInitData();
        waitForPlan(*screen, patienceMs, settleMs);
        bench.PauseTiming();
        bench.counters["longest_gap_ms"] = static_cast<double>(heartbeat.longestMs());
        bench.counters["rows"] = static_cast<double>(planRowCount(*screen));
        process_memory::count(bench);
        leaveTopScreen(navigator);
        bench.ResumeTiming();
    }
}

struct Files {
    QTemporaryDir folder;
    std::string baplie;
    std::string smallBaplie;
    std::vector<char> containerList;
};

// The large file imported on an empty home screen, then the small one on a new one over the emptied
// store, as after clearing the voyage's data.
void measureLargeThenSmall(benchmark::State& bench, Navigator& navigator, const Files& files)
{
    const auto pick = [](const std::string& path) {
        return FilePickerResult { { PlatformFile { path, "voyage.edi", 0, std::nullopt } } };
    };
    const auto import = [&](const std::string& path) -> ContainerLayoutScreen& {
        emptyStowage();
        ContainerLayoutScreen& screen = emptyHome(navigator);
        QFuture<BaplieImport::Outcome> done = screen.state().stowageImport().pickEDIFileFromGallery(pick(path));
        waitUntil([&] { return done.isFinished(); }, patienceMs);
        waitForPlan(screen, patienceMs, settleMs);
        return screen;
    };
    for (auto _ : bench) {
        bench.PauseTiming();
        process_memory::resetPeak();
        bench.ResumeTiming();
        import(files.baplie);
        bench.counters["after_large_MB"] = process_memory::residentMb();
        leaveTopScreen(navigator);
        ContainerLayoutScreen& screen = import(files.smallBaplie);
        waitUntil([] { return false; }, 1000);
        bench.counters["after_small_MB"] = process_memory::residentMb();
        bench.counters["rows"] = static_cast<double>(planRowCount(screen));
        bench.PauseTiming();
        leaveTopScreen(navigator);
        bench.ResumeTiming();
    }
}

void registerBenchmarks(Navigator& navigator, Files& files)
{
    const auto stowageFile = [&files] {
        return FilePickerResult { { PlatformFile { files.baplie, "voyage.edi", 0, std::nullopt } } };
    };
    benchmark::RegisterBenchmark("baplieImport/150000",
        [&navigator, stowageFile](benchmark::State& bench) {
            measureImport<BaplieImport::Outcome>(bench, navigator, [&](ContainerLayoutScreen& screen) {
                return screen.state().stowageImport().pickEDIFileFromGallery(stowageFile());
            });
        })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(1);
    benchmark::RegisterBenchmark(
        "startAfterBaplieImport/150000", [&navigator](benchmark::State& bench) { measureStart(bench, navigator); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(1);
    benchmark::RegisterBenchmark("containerListImport/150000",
        [&navigator, &files](benchmark::State& bench) {
            measureImport<ImportOutcome>(bench, navigator, [&](ContainerLayoutScreen& screen) {
                const auto size = static_cast<std::int64_t>(files.containerList.size());
                return screen.state().containerListImport().handlePickedFile(
                    PlatformFile { "", "containers.xlsx", size, files.containerList });
            });
        })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(1);
    benchmark::RegisterBenchmark("startAfterContainerListImport/150000",
        [&navigator](benchmark::State& bench) { measureStart(bench, navigator); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(1);
    benchmark::RegisterBenchmark("baplieImportLargeThenSmall/150000/10000",
        [&navigator, &files](benchmark::State& bench) { measureLargeThenSmall(bench, navigator, files); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(1);
}

} // namespace

int main(int argc, char** argv)
{
    Files files;
    return runNavigatorBenchmarks(argc, argv, [&files](Navigator& navigator) {
        ContainerLayoutScreen::setStartUpEnabled(false);
        const auto write = [&files](const char* name, int count) {
            const std::string path = (files.folder.path() + "/" + name).toStdString();
            QFile file(QString::fromStdString(path));
            file.open(QIODevice::WriteOnly);
            const std::string text = stowageMessage(count);
            file.write(text.data(), static_cast<qint64>(text.size()));
            return path;
        };
        files.baplie = write("voyage.edi", positions);
        files.smallBaplie = write("small.edi", smallPositions);
        const std::string workbook = containerList(positions);
        files.containerList.assign(workbook.begin(), workbook.end());
        registerBenchmarks(navigator, files);
    });
}
