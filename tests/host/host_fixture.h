#pragma once

#include "engine/engine_project.h"
#include "support/test_paths.h"

#include <QCoreApplication>
#include <QMetaObject>

// The stand-in application library built for these tests; `entry` picks its behaviour:
// "fixture_open_main" shows a label and stays, the default entry closes its window once shown.
inline engine::EngineProject FixtureProject(const char* entry = "fixture_open_main")
{
    engine::EngineProject project
        = engine::EngineProject::forBaseFolder(testBinPath("host_fixture/data").toStdString());
    project.entrypoint = entry;
    return project;
}

inline QString FixtureLibraryPath()
{
    return testBinPath("host_fixture/data/app.so");
}

// A window that ends the loop calls QCoreApplication::exit, which marks the thread as quitting; only the
// application's own loop (QCoreApplication::exec) clears that mark, at its start and end. The tests run a
// local QEventLoop instead, so after one of them every later event loop of the process would return -1 at
// once. A test that lets the window end its loop holds one of these: on leaving, it runs the application's
// loop for one queued exit, which clears the mark, so the tests pass in any order in one process.
class EndedLoopReset {
public:
    EndedLoopReset() = default;
    EndedLoopReset(const EndedLoopReset&) = delete;
    EndedLoopReset& operator=(const EndedLoopReset&) = delete;
    ~EndedLoopReset()
    {
        QMetaObject::invokeMethod(
            qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
        QCoreApplication::exec();
    }
};
