#pragma once

#include "common/store/sql_helper_voyage.h"
#include "platform_base/service_locator.h"
#include "platform_base/standard_folders.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <functional>

// The main of a benchmark program that works on the store: the store lives in a folder of its own
// that goes with the run, `prepare` (filling the store, say) runs before the benchmarks, and the store
// is closed after them so its last writes are not cut off.
inline int runStoreBenchmarks(int argc, char** argv, const std::function<void()>& prepare = {})
{
    QCoreApplication application(argc, argv);
    QTemporaryDir folder;
    ServiceLocator::put<StandardFolders>(std::make_shared<FixedStandardFolders>(folder.path().toStdString()));
    if (prepare)
        prepare();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    SqlHelperVoyage::closeDatabase().waitForFinished();
    return 0;
}
