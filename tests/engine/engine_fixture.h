#pragma once

#include "engine/engine_project.h"
#include "support/test_paths.h"

// The stand-in application library the host's tests use; "fixture_open_main" shows one label.
inline engine::EngineProject FixtureProject()
{
    engine::EngineProject project
        = engine::EngineProject::forBaseFolder(testBinPath("host_fixture/data").toStdString());
    project.entrypoint = "fixture_open_main";
    return project;
}
