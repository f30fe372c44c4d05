// The alarm-code search as the user meets it: a search builds a fresh holder and filters one make's
// table; the pick dialog filters its rows on every keystroke.
#include "common/catalogues/alarm_code_search.h"
#include "kit/widgets/search_alarm_code_pop_up.h"
#include "platform_base/service_locator.h"
#include "platform/settings/json_file_store.h"
#include "platform/settings/preferences_store.h"
#include "platform_base/service_locator.h"

#include <QApplication>
#include <QLineEdit>
#include <benchmark/benchmark.h>

namespace {

void BM_holderConstructionAndStarcoolFilter(benchmark::State& state)
{
    for (auto _ : state) {
        std::vector<AlarmCodeModel> rows = alarm_code_search::search("Starcool", "10");
        benchmark::DoNotOptimize(rows.data());
        if (rows.size() != 7)
            state.SkipWithError("wrong match count");
    }
}

// One keystroke in the dialog over the whole Starcool table: the filter runs over all 129 rows and
// the list view hides and shows its rows.
void BM_pickDialogKeystrokeFilter(benchmark::State& state)
{
    SearchAlarmCodePopUp dialog(alarm_code_search::search("Starcool", ""), nullptr);
    dialog.show();
    QApplication::processEvents();
    const QString typed[] = { "9", "", "1", "" };
    std::size_t i = 0;
    for (auto _ : state) {
        dialog.filterField()->setText(typed[i++ % 4]);
        QApplication::processEvents();
    }
    if (dialog.rowCount() != 129)
        state.SkipWithError("wrong row count");
}

BENCHMARK(BM_holderConstructionAndStarcoolFilter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_pickDialogKeystrokeFilter)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ServiceLocator::put<PreferencesStore>(std::make_shared<JsonFileStore>());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
