#pragma once

#include "common/store/sql_helper_voyage.h"
#include "kit/look/app_theme.h"
#include "platform/settings/json_file_store.h"
#include "platform/settings/preferences_store.h"
#include "platform_base/service_locator.h"
#include "platform_base/standard_folders.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <functional>
#include <string>
#include <utility>

// The folder of the run's store and preferences while runScreenBenchmarks runs: a benchmark that
// measures a fresh start hands it to a child process of its own program (runInBenchFolder).
inline std::string& screenBenchFolder()
{
    static std::string folder;
    return folder;
}

// The main of a process that works on the store and the preferences in `folder` (a child started by a
// benchmark, on what the parent left there): offscreen; the store is closed after `body`.
inline int runInBenchFolder(int argc, char** argv, const std::string& folder, const std::function<int()>& body)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ServiceLocator::put<StandardFolders>(std::make_shared<FixedStandardFolders>(folder));
    ServiceLocator::put<PreferencesStore>(std::make_shared<JsonFileStore>());
    const int status = body();
    SqlHelperVoyage::closeDatabase().waitForFinished();
    return status;
}

// The main of a benchmark program that shows screens: offscreen, in the program's light look (its fonts
// and style sheet: the paints timed are the program's own, not the bare platform style's), with the
// store and the preferences in a folder of their own that goes with the run. `prepare` (filling the store, say) runs
// before the benchmarks and `finish` after them, while the application still lives; then the store is closed so its
// last writes are not cut off.
inline int runScreenBenchmarks(
    int argc, char** argv, const std::function<void()>& prepare = {}, const std::function<void()>& finish = {})
{
    QTemporaryDir folder;
    screenBenchFolder() = folder.path().toStdString();
    return runInBenchFolder(argc, argv, screenBenchFolder(), [&] {
        AppTheme::loadFonts();
        AppTheme::apply(AppTheme::lightTheme());
        if (prepare)
            prepare();
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        if (finish)
            finish();
        return 0;
    });
}

// Registers `measure` as a benchmark of a job through the screens: run once (the first run is the one a
// person meets, and a large one takes seconds), by the clock, in milliseconds. More settings (its
// arguments) go on the result.
template <class Measure> benchmark::internal::Benchmark* registerOnce(const std::string& name, Measure&& measure)
{
    return benchmark::RegisterBenchmark(name.c_str(), std::forward<Measure>(measure))
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(1);
}
