#pragma once

#include "common/store/sql_helper_voyage.h"
#include "platform/settings/json_file_store.h"
#include "platform/settings/preferences_store.h"
#include "platform_base/service_locator.h"
#include "platform_base/standard_folders.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <functional>

// The main of a benchmark program that shows screens: offscreen, with the store and the preferences in
// a folder of their own that goes with the run. `prepare` (filling the store, say) runs before the
// benchmarks and `finish` after them, while the application still lives; then the store is closed so
// its last writes are not cut off.
inline int runScreenBenchmarks(
    int argc, char** argv, const std::function<void()>& prepare = {}, const std::function<void()>& finish = {})
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QTemporaryDir folder;
    ServiceLocator::put<StandardFolders>(std::make_shared<FixedStandardFolders>(folder.path().toStdString()));
    ServiceLocator::put<PreferencesStore>(std::make_shared<JsonFileStore>());
    if (prepare)
        prepare();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (finish)
        finish();
    SqlHelperVoyage::closeDatabase().waitForFinished();
    return 0;
}
