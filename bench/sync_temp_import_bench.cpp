// The "Sync temp & spares" screen importing an exchange workbook of 200,000 readings (ten times a large
// ship's voyage) into an empty store: from the click on "Import Temp Report(.xlsx)" until the overlay
// is gone and the readings table shows them. Counter: the longest stretch without a beat on the UI
// thread.
#include "common/store/sql_helper_voyage.h"
#include "exchange_reading.h"
#include "kit/dialogs/modal_dialog.h"
#include "kit/dialogs/toast.h"
#include "logic/reports/readings_exchange_workbook.h"
#include "platform/doubles/fake_file_picker.h"
#include "platform_base/service_locator.h"
#include "screen_bench_main.h"
#include "ui/reports/sync_readings_table.h"
#include "ui/reports/sync_temp_data_screen.h"
#include "ui_thread_wait.h"

#include <QPushButton>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int importedReadings = 200000;
constexpr int containers = 2000;

std::vector<char> exchangeWorkbook()
{
    std::vector<TempDataModel> rows;
    rows.reserve(importedReadings);
    for (int i = 0; i < importedReadings; ++i)
        rows.push_back(exchangeReading(i % containers, "2024-03-" + std::to_string(10 + (i / containers) % 20),
            std::to_string(i / (containers * 20)) + ":5"));
    int switches = 0;
    return readings_exchange::writeWorkbook(rows, std::nullopt, {}, switches);
}

void BM_importTwoHundredThousand(benchmark::State& state, QWidget* window, FakeFilePicker* picker)
{
    static const std::vector<char> bytes = exchangeWorkbook();
    for (auto _ : state) {
        state.PauseTiming();
        SqlHelperVoyage::run([](SQLite::Database& database) { database.exec("DELETE FROM report"); }).waitForFinished();
        auto* screen = new SyncTempDataScreen(std::nullopt, window);
        screen->resize(window->size());
        screen->show();
        waitUntil([] { return false; }, 100);
        picker->nextPick = FilePickerResult { { PlatformFile {
            "", "exchange.xlsx", static_cast<std::int64_t>(bytes.size()), bytes } } };
        state.ResumeTiming();
        UiHeartbeat heartbeat;
        screen->findChild<QPushButton*>("importTempButton")->click();
        waitUntil([&] { return !screen->isBusy(); }, 300000);
        // What the import left to the event loop (the table's layout and paint) belongs to it.
        QCoreApplication::processEvents();
        state.PauseTiming();
        state.counters["longest_gap_ms"] = static_cast<double>(heartbeat.longestMs());
        state.counters["shown"] = screen->readingsTable()->rowCountShown();
        if (screen->readingsTable()->rowCountShown() != importedReadings)
            state.SkipWithError("the table does not show every reading");
        while (ModalDialog* dialog = ModalDialog::topmost())
            dialog->finish();
        delete screen;
        state.ResumeTiming();
    }
}

} // namespace

int main(int argc, char** argv)
{
    std::unique_ptr<QWidget> window;
    auto picker = std::make_shared<FakeFilePicker>();
    const auto prepare = [&] {
        ServiceLocator::put<FilePicker>(picker);
        window = std::make_unique<QWidget>();
        window->resize(1280, 800);
        window->show();
        Toast::setHost(window.get());
        benchmark::RegisterBenchmark("importTwoHundredThousand",
            [&](benchmark::State& state) { BM_importTwoHundredThousand(state, window.get(), picker.get()); })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(1);
    };
    const auto finish = [&] {
        Toast::setHost(nullptr);
        window.reset();
    };
    return runScreenBenchmarks(argc, argv, prepare, finish);
}
