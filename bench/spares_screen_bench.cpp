// The spares stock through the screens at ten times a large ship's list (20,000 lines) and at an absurd
// size (100,000): how long the window's thread went without a beat during the home screen's import,
// at the next opening of "Reefer spares inventory", and during the spares exchange's import and merge;
// and the memory each took.
#include "bench_arguments.h"
#include "common/store/sql_helper_voyage.h"
#include "kit/dialogs/navigator.h"
#include "kit/widgets/collapsible_section.h"
#include "logic/alarms_spares/spares_exchange.h"
#include "logic/alarms_spares/spares_inventory_import.h"
#include "logic/alarms_spares/spares_workbook.h"
#include "navigator_bench_main.h"
#include "support/top_dialog.h"
#include "platform/doubles/fake_file_picker.h"
#include "platform_base/service_locator.h"
#include "process_memory.h"
#include "spares_rows.h"
#include "ui/alarms_spares/reefer_inventory_screen.h"
#include "ui/alarms_spares/spares_table_view.h"
#include "ui/alarms_spares/sync_spares_inventory_section.h"
#include "ui/alarms_spares/sync_spares_screen_host.h"
#include "ui/plan/container_layout_screen.h"
#include "ui/plan/container_layout_screen_state.h"
#include "ui_thread_wait.h"

#include <benchmark/benchmark.h>
#include <QPushButton>
#include <QWidget>

namespace {

// How long the window is left to draw after a result is in, so that late paints still count
// towards the longest gap.
constexpr int settleMs = 300;
constexpr int patienceMs = 120000;

FilePickerResult picked(const std::vector<char>& bytes, const char* name)
{
    return FilePickerResult { { PlatformFile { "", name, static_cast<std::int64_t>(bytes.size()), bytes } } };
}

// The import of `count` lines on the home screen, from the picked file to the success toast.
// `heartbeat`, when given, starts beating once the screen is up.
ImportOutcome importStock(
    Navigator& navigator, const std::vector<char>& workbook, std::optional<UiHeartbeat>* heartbeat = nullptr)
{
    auto* screen = new ContainerLayoutScreen(true, false);
    navigator.push(screen);
    // The condition never holds, so this is a plain wait of 50 ms: it gives the screen time to
    // open before the heartbeat starts, to keep the opening out of the import's gap.
    waitUntil([] { return false; }, 50);
    if (heartbeat)
        heartbeat->emplace();
    QFuture<ImportOutcome> done
        = screen->state().sparesImport().pickInventoryExcelFileFromGallery(picked(workbook, "spares.xlsx"));
    // The future alone is not enough: the loader may still be up when it finishes, so both are
    // awaited.
    waitUntil([&] { return done.isFinished() && !screen->state().screenFlags().loaderVisible; }, patienceMs);
    waitUntil([] { return false; }, settleMs);
    // Asking an unfinished future for its result would block, so a wait that ran out is reported
    // as Stopped, which sparesImport turns into an error.
    const ImportOutcome outcome = done.isFinished() ? done.result() : ImportOutcome::Stopped;
    leaveTopScreen(navigator);
    return outcome;
}

void sparesImport(benchmark::State& bench, Navigator& navigator)
{
    const std::vector<char> workbook = spares_rows::stockWorkbook(static_cast<int>(bench.range(0)));
    for (auto _ : bench) {
        bench.PauseTiming();
        process_memory::resetPeak();
        bench.ResumeTiming();
        // Left empty for importStock to fill once its screen is up; it lives here so that the gap
        // can be read after that screen is gone.
        std::optional<UiHeartbeat> heartbeat;
        const ImportOutcome outcome = importStock(navigator, workbook, &heartbeat);
        bench.PauseTiming();
        bench.counters["longest_gap_ms"] = static_cast<double>(heartbeat->longestMs());
        process_memory::count(bench);
        if (outcome != ImportOutcome::Imported)
            bench.SkipWithError("the import did not end with the stock imported");
        bench.ResumeTiming();
    }
}

// "Reefer spares inventory" opened over the stock the import left, its table opened and drawn.
void inventoryScreen(benchmark::State& bench, Navigator& navigator)
{
    const int count = static_cast<int>(bench.range(0));
    // The benchmark imports its own stock before the loop, so it does not depend on sparesImport
    // having run first.
    importStock(navigator, spares_rows::stockWorkbook(count));
    for (auto _ : bench) {
        bench.PauseTiming();
        process_memory::resetPeak();
        bench.ResumeTiming();
        // Started before the screen is made, so building and opening it count towards the gap.
        UiHeartbeat heartbeat;
        auto* screen = new ReeferInventoryScreen;
        navigator.push(screen);
        // The row count is compared as well as the busy flag, since a screen that has not begun to
        // load may also be not busy.
        waitUntil([&] { return !screen->isBusy() && screen->stockTable()->rowCountShown() == count; }, patienceMs);
        screen->inventorySection()->setExpanded(true);
        waitUntil([] { return false; }, settleMs);
        bench.PauseTiming();
        bench.counters["longest_gap_ms"] = static_cast<double>(heartbeat.longestMs());
        process_memory::count(bench);
        if (screen->stockTable()->rowCountShown() != count)
            bench.SkipWithError("the stock was not shown whole");
        leaveTopScreen(navigator);
        bench.ResumeTiming();
    }
}

// The sync screen as the spares section sees it: a busy flag and nothing else.
class BenchSyncHost final : public SyncSparesScreenHost {
public:
    explicit BenchSyncHost(QWidget* parent)
        : parent_(parent)
    {
    }
    bool isShown() const override { return true; }
    void showLoader() override { busy = true; }
    void closeLoader() override { busy = false; }
    void showDownloadFileLocationPopup(const std::string&) override { }
    QWidget* dialogParent() override { return parent_; }

    // Raised and lowered through the loader calls; sparesExchange reads it to see the import's
    // end.
    bool busy = false;

private:
    QWidget* parent_;
};

// The spares exchange's import of `count` part rows and as many uses, then "Add": the uses are new,
// every part is recounted and the whole stock shown.
void sparesExchange(benchmark::State& bench, Navigator& navigator, FakeFilePicker& picker)
{
    const int count = static_cast<int>(bench.range(0));
    // With as many uses as parts, i % count is i, so part i gets use i and no part is left without
    // one.
    const std::vector<char> workbook = spares_workbook::write(
        spares_exchange::exchangeSheets(spares_rows::stock(count), spares_rows::uses(count, count)));
    for (auto _ : bench) {
        bench.PauseTiming();
        SqlHelperVoyage::run([](SQLite::Database& database) {
            database.exec("DELETE FROM user_wise_inventory_part_use_data");
        }).waitForFinished();
        SqlHelperVoyage::replaceInventoryPartExcelFileDataTable(spares_rows::stock(count)).waitForFinished();
        auto* page = new QWidget;
        navigator.push(page);
        // The section works through this local host, so the page holding the section is left
        // before the pass ends and the host goes.
        BenchSyncHost host(page);
        auto* section = new SyncSparesInventorySection(host, page);
        section->resize(page->size());
        section->show();
        section->section()->setExpanded(true);
        picker.nextPick = picked(workbook, "exchange.xlsx");
        process_memory::resetPeak();
        bench.ResumeTiming();
        UiHeartbeat heartbeat;
        section->pickInventoryExcelFileFromGallery();
        waitUntil([&] { return !host.busy && topDialog(); }, patienceMs);
        waitUntil([] { return false; }, settleMs);
        // Read before the click because the same heartbeat runs on through the merge: with gaps of
        // 40 ms in the import and 90 ms in the merge, the counters say 40 and 90; with 90 and 40,
        // both say 90.
        const qint64 importGap = heartbeat.longestMs();
        // No dialog after the wait means nothing to click; the pass then goes on to the stock
        // check instead of using a null pointer.
        if (auto* add = topDialog() ? topDialog()->findChild<QPushButton*>("addButton") : nullptr)
            add->click();
        // A short wait for the click to set the merge going; without it the next wait could find
        // isMergeBusy still false and end at once.
        waitUntil([] { return false; }, 20);
        waitUntil([&] { return !section->isMergeBusy(); }, patienceMs);
        waitUntil([] { return false; }, settleMs);
        bench.PauseTiming();
        bench.counters["import_gap_ms"] = static_cast<double>(importGap);
        bench.counters["longest_gap_ms"] = static_cast<double>(heartbeat.longestMs());
        process_memory::count(bench);
        if (static_cast<int>(section->shownStock().size()) != count)
            bench.SkipWithError("the merged stock was not shown whole");
        leaveTopScreen(navigator);
        bench.ResumeTiming();
    }
}

} // namespace

int main(int argc, char** argv)
{
    // One picker object is shared: registered as the FilePicker service and captured by the
    // exchange benchmark, which sets its next pick.
    auto picker = std::make_shared<FakeFilePicker>();
    return runNavigatorBenchmarks(argc, argv, [picker](Navigator& navigator) {
        ContainerLayoutScreen::setStartUpEnabled(false);
        ServiceLocator::put<FilePicker>(picker);
        // The registered functions run after this callback has returned, so they carry the address
        // by value; the navigator must outlive the run.
        Navigator* nav = &navigator;
        for (const int count : smokeRun() ? std::vector<int> { 1000 } : std::vector<int> { 20000, 100000 }) {
            benchmark::RegisterBenchmark("sparesImport", [nav](benchmark::State& bench) { sparesImport(bench, *nav); })
                ->Arg(count)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime()
                ->Iterations(1);
            benchmark::RegisterBenchmark(
                "inventoryScreen", [nav](benchmark::State& bench) { inventoryScreen(bench, *nav); })
                ->Arg(count)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime()
                ->Iterations(1);
        }
        benchmark::RegisterBenchmark(
            "sparesExchange", [nav, picker](benchmark::State& bench) { sparesExchange(bench, *nav, *picker); })
            ->Arg(benchSize(20000, 1000))
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(1);
    });
}
