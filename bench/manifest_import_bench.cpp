#include "common/store/baplie_store.h"
#include "common/store/sql_helper_voyage.h"
#include "logic/stowage/reefer_manifest_import.h"
#include "manifest_workbook.h"
#include "kit/dialogs/modal_dialog.h"
#include "kit/dialogs/navigator.h"
#include "kit/dialogs/toast.h"
#include "screen_bench_main.h"
#include "ship_plan.h"
#include "ui/plan/container_layout_screen.h"
#include "ui/plan/container_layout_screen_state.h"
#include "ui_thread_wait.h"

#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// The plan's containers; the manifest lists them among its rows.
constexpr int planContainers = 25000;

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
    waitUntil([&] { return screen->state().bayGroups.has_value() && !screen->state().loaderVisible; }, 120000);
    return screen;
}

// Closes the dialogs and takes the screen off the navigator, deleted at once.
void leave(Navigator& navigator)
{
    while (ModalDialog* dialog = ModalDialog::topmost())
        dialog->finish();
    navigator.pop();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The import of the picked workbook, from the pick to the "Match Container" dialog: read, stored in one
// transaction, outlined and matched.
void importManifest(benchmark::State& bench, Navigator& navigator)
{
    const std::vector<char> bytes = manifestOf(static_cast<int>(bench.range(0)));
    const FilePickerResult picked { { PlatformFile {
        "", "manifest.xlsx", static_cast<std::int64_t>(bytes.size()), bytes } } };
    for (auto _ : bench) {
        bench.PauseTiming();
        emptyManifestTable();
        ContainerLayoutScreen* screen = loadedHome(navigator);
        bench.ResumeTiming();
        UiHeartbeat heartbeat;
        QFuture<ImportOutcome> done = screen->state().manifestImport().pickExcelFileFromGallery(picked);
        waitUntil([&] { return done.isFinished(); }, 600000);
        bench.PauseTiming();
        bench.counters["longest_gap_ms"] = static_cast<double>(heartbeat.longestMs());
        bench.counters["matched"] = screen->state().manifestMatchCount;
        bench.counters["outlined"] = static_cast<double>(screen->state().manifestMatchList.size());
        leave(navigator);
        bench.ResumeTiming();
    }
}

// The home screen's start with that manifest stored: the stowage and manifest reads, the plan and the
// re-match, until the overlay is gone and every stored number is outlined.
void startAfterImport(benchmark::State& bench, Navigator& navigator)
{
    const auto count = static_cast<std::size_t>(bench.range(0));
    {
        emptyManifestTable();
        const std::vector<char> bytes = manifestOf(static_cast<int>(count));
        ContainerLayoutScreen* screen = loadedHome(navigator);
        QFuture<ImportOutcome> done = screen->state().manifestImport().pickExcelFileFromGallery(FilePickerResult {
            { PlatformFile { "", "manifest.xlsx", static_cast<std::int64_t>(bytes.size()), bytes } } });
        waitUntil([&] { return done.isFinished(); }, 600000);
        leave(navigator);
    }
    for (auto _ : bench) {
        UiHeartbeat heartbeat;
        auto* screen = new ContainerLayoutScreen(true, false);
        navigator.push(screen);
        screen->state().getInitData();
        waitUntil([&] { return screen->state().manifestMatchList.size() == count && !screen->state().loaderVisible; },
            600000);
        bench.PauseTiming();
        bench.counters["longest_gap_ms"] = static_cast<double>(heartbeat.longestMs());
        bench.counters["matched"] = screen->state().manifestMatchCount;
        leave(navigator);
        bench.ResumeTiming();
    }
}

} // namespace

int main(int argc, char** argv)
{
    std::unique_ptr<Navigator> navigator;
    const auto prepare = [&navigator] {
        ContainerLayoutScreen::setStartUpEnabled(false);
        navigator = std::make_unique<Navigator>();
        navigator->resize(1280, 800);
        navigator->push(new QWidget); // the page the screens return to
        navigator->show();
        Navigator::setRoot(navigator.get());
        Toast::setHost(navigator.get());
        SqlHelperVoyage::runInTransaction([](SQLite::Database& database) {
            BaplieStore::appendContainers(database, shipPlan(planContainers));
        }).waitForFinished();
        benchmark::RegisterBenchmark(
            "importManifest", [&navigator](benchmark::State& bench) { importManifest(bench, *navigator); })
            ->Arg(100000)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(3);
        benchmark::RegisterBenchmark(
            "startAfterImport", [&navigator](benchmark::State& bench) { startAfterImport(bench, *navigator); })
            ->Arg(100000)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(3);
    };
    const auto finish = [&navigator] {
        Toast::setHost(nullptr);
        Navigator::setRoot(nullptr);
        navigator.reset();
    };
    return runScreenBenchmarks(argc, argv, prepare, finish);
}
