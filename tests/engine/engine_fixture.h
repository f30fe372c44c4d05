#pragma once

#include "engine/engine_project.h"

// The stand-in application library the host's tests use; "fixture_open_main" shows one label.
inline engine::EngineProject FixtureProject()
{
    engine::EngineProject project = engine::EngineProject::forBaseFolder(VANTREL_BIN_DIR "/host_fixture/data");
    project.entrypoint = "fixture_open_main";
    return project;
}
