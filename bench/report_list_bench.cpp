// The temperature report list over a full voyage: 50,000 readings of 2,500 containers in 20 reports,
// the open report holding 1,000 of them. Measured from the push (or the filter choice) until the
// tables' first rows are on screen.
#include "bench_arguments.h"
#include "common/store/sql_helper_voyage.h"
#include "common/store/store_rows.h"
#include "kit/dialogs/navigator.h"
#include "kit/doubles/scripted_date_time_picker.h"
#include "kit/widgets/collapsible_section.h"
#include "support/top_dialog.h"
#include "platform/settings/json_file_store.h"
#include "platform/settings/keys/temp_report_keys.h"
#include "platform/settings/preferences_store.h"
#include "platform_base/service_locator.h"
#include "platform_base/standard_folders.h"
#include "screen_bench_main.h"
#include "ui/reports/report_filter_date_dialog.h"
#include "ui/reports/report_list_screen.h"
#include "ui/reports/report_table_model.h"
#include "ui/reports/report_table_view.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// Must not be below openReportRows: fillStore gives the rows beyond those 1,000 to the 19 earlier
// reports, 49,000 at full size and 1,000 at the small one.
const int readingRows = benchSize(50000, 2000);
constexpr int containers = 2500;
constexpr int reports = 20;
constexpr int openReportRows = 1000;

// Keeps the event loop turning on the calling thread while it waits. A timeout is not reported, so
// callers check the result themselves afterwards.
void waitUntil(const std::function<bool()>& done, int ms = 30000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
}

// Ten reports to a month, two days apart: report 0 is 2024-01-01, 9 is 2024-01-19, 10 is
// 2024-02-01 and 19 is 2024-02-19. The text sorts in report order.
std::string reportDate(int report)
{
    char text[32];
    std::snprintf(text, sizeof text, "2024-%02d-%02d", 1 + report / 10, 1 + report % 10 * 2);
    return text;
}

void fillStore()
{
    SqlHelperVoyage::runInTransaction([](SQLite::Database& database) {
        std::vector<std::string> keys = recordKeys<TempDataModel>();
        keys.erase(keys.begin());
        // One record is reused for all rows. A field that varies must be assigned on every pass,
        // even when empty, or it would keep the previous row's value.
        TempDataModel reading;
        reading.voyageId = 1;
        reading.POL = "NOBGO";
        reading.POD = "CNSHA";
        reading.commodity = "Frozen fish";
        reading.setTemp = "-18.0";
        reading.loadingTemp = "-18.2";
        reading.RAT = "-17.2";
        reading.userName = "Officer";
        reading.haveDefrostMode = 1;
        // The last report is the open one with 1,000 rows; the others share the rest.
        const int earlierRows = readingRows - openReportRows;
        for (int i = 0; i < readingRows; ++i) {
            const bool open = i >= earlierRows;
            // Multiplying before dividing spreads the earlier rows evenly: of 49,000, row 0 falls
            // in report 0 and row 48,999 in report 18. Report 19 is left to the open rows.
            const int report = open ? reports - 1 : i * (reports - 1) / earlierRows;
            // The open report's rows are spread over the containers in steps of two or three (0,
            // 2, 5, 7 up to 2497), so no container occurs twice in it.
            const int container = open ? (i - earlierRows) * containers / openReportRows : i % containers;
            char number[16];
            std::snprintf(number, sizeof number, "BNCU%07d", container);
            char position[8];
            std::snprintf(
                position, sizeof position, "%02d%02d%02d", 1 + container % 60, container % 20, 82 + container % 8 * 2);
            reading.containerNo = number;
            reading.stowagePosition = position;
            reading.reportDate = reportDate(report);
            reading.reportTime = report % 2 ? "14:30" : "9:5";
            reading.DAT = i % 7 ? "-18.3" : "-17.1";
            reading.errorCode = i % 25 ? std::string() : std::string("E101");
            reading.haveInputAlerts = i % 10 ? 1 : 0;
            const std::string date = *reading.reportDate;
            // Turns the date round to day first: "2024-02-19" becomes "19-02-2024 10:15:00".
            reading.createdTempReportDate
                = date.substr(8, 2) + "-" + date.substr(5, 2) + "-" + date.substr(0, 4) + " 10:15:00";
            insertRow(database, "report", reading.toJson(), keys);
        }
    }).waitForFinished();
    // Date and time repeat those of report 19, whose odd number gave it "14:30" above; they have
    // to change together.
    PreferencesStore::instance().setStringList(
        PreferenceKeys::newReportData, { reportDate(reports - 1), "14:30", "25.00", "28.00", "01-02-2024 10:15:00" });
}

// A table without rows never counts as shown, so a wait on an empty result runs to its timeout.
// The cast is unchecked: the table's model must be a ReportTableModel.
bool firstRowsShown(ReportTableView* table)
{
    auto* model = static_cast<ReportTableModel*>(table->model());
    return model->rowCount() > 0 && model->isPageLoaded(0);
}

void BM_pushUntilBothTilesShowTheirFirstRows(benchmark::State& state)
{
    Navigator navigator;
    navigator.resize(1280, 1000);
    navigator.show();
    navigator.push(new QWidget);
    for (auto _ : state) {
        QElapsedTimer clock;
        // Started before the screen is constructed, so building it and opening its tiles count
        // too.
        clock.start();
        auto* screen = new ReportListScreen(2500, nullptr);
        screen->recentTile()->setExpanded(true);
        screen->historyTile()->setExpanded(true);
        navigator.push(screen);
        waitUntil([&] { return firstRowsShown(screen->recentTable()) && firstRowsShown(screen->historyTable()); });
        // repaint() paints at once instead of queuing it, which brings the drawing inside the
        // measured time.
        screen->repaint();
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        // Also catches a wait that timed out before the readings were loaded.
        if (screen->openReportIds().size() != openReportRows
            || screen->groups().history.size() != static_cast<std::size_t>(readingRows))
            state.SkipWithError("wrong row counts");
        navigator.pop();
        // Runs what the popped screen left queued now, outside the clock, so the next iteration
        // does not pay for it.
        QCoreApplication::processEvents();
    }
}

// Each filter from its choice until its table's first rows are on screen.
void BM_filterUntilItsFirstRowsShow(benchmark::State& state)
{
    auto picker = std::make_shared<ScriptedDateTimePicker>();
    ServiceLocator::put<DateTimePicker>(picker);
    Navigator navigator;
    navigator.resize(1280, 1000);
    navigator.show();
    auto* screen = new ReportListScreen(2500, nullptr);
    screen->filterTile()->setExpanded(true);
    navigator.push(screen);
    // The screen's own first load has to be over before any filter is timed.
    waitUntil([&] { return screen->groups().history.size() == static_cast<std::size_t>(readingRows); });
    const std::string filter = ReportListScreen::filterNames[size_t(state.range(0))];
    state.SetLabel(filter);
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        screen->chooseFilter(filter);
        if (filter == "By Date") {
            // The picks take no time here; the clock covers the query and the first rows.
            auto* dialog = static_cast<ReportFilterDateDialog*>(topDialog());
            // The range covers reports 0 to 4, dated 1 to 9 January; report 5, on the 11th, falls
            // outside. The picks are set anew for each iteration, before the taps that use them.
            picker->dates = { QDate(2024, 1, 1), QDate(2024, 1, 10) };
            picker->times = { QTime(0, 0), QTime(23, 59) };
            for (auto field : { ReportDateField::StartDate, ReportDateField::StartTime, ReportDateField::EndDate,
                     ReportDateField::EndTime })
                dialog->tap(field);
            QCoreApplication::processEvents();
            dialog->pressGo();
        }
        // From the second iteration on, the table may still hold the previous result, so loaded
        // rows alone would not show that the new query has ended.
        waitUntil([&] { return !screen->isBusy() && firstRowsShown(screen->filterTable()); });
        screen->repaint();
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        if (screen->filteredIds().empty())
            state.SkipWithError("no rows found");
        finishAllDialogs();
        QCoreApplication::processEvents();
    }
    // The scripted picker must not stay registered for code that runs after this benchmark.
    ServiceLocator::remove<DateTimePicker>();
}

void BM_lightReadAndGrouping(benchmark::State& state)
{
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        // takeResult() blocks until the store has answered, so the first reading of the clock
        // covers the whole read.
        auto keys = SqlHelperVoyage::getReportKeys().takeResult();
        const double read = clock.nsecsElapsed() / 1e6;
        auto groups = groupReadings(keys);
        state.counters["readMs"] = read;
        // The clock runs on through both steps: 30 ms after the read and 42 ms after the grouping
        // give 12 here. Each iteration overwrites both counters, so the last one is reported.
        state.counters["groupMs"] = clock.nsecsElapsed() / 1e6 - read;
        benchmark::DoNotOptimize(groups.history.data());
    }
}

BENCHMARK(BM_lightReadAndGrouping)->Unit(benchmark::kMillisecond)->Iterations(3);
// With manual time the library reports only what SetIterationTime was given, so every iteration
// has to call it.
BENCHMARK(BM_pushUntilBothTilesShowTheirFirstRows)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
// Both ends of the range are included: one run each for filters 0, 1 and 2, used as indexes into
// filterNames.
BENCHMARK(BM_filterUntilItsFirstRowsShow)
    ->DenseRange(0, 2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
    return runScreenBenchmarks(argc, argv, fillStore);
}
