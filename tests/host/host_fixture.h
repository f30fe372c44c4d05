#pragma once

#include "engine/engine_project.h"

// The stand-in application library built for these tests; `entry` picks its behaviour:
// "fixture_open_main" shows a label and stays, the default entry closes its window once shown.
inline engine::EngineProject FixtureProject(const char* entry = "fixture_open_main")
{
    engine::EngineProject project = engine::EngineProject::forBaseFolder(VANTREL_BIN_DIR "/host_fixture/data");
    project.entrypoint = entry;
    return project;
}

inline const char* FixtureLibraryPath()
{
    return VANTREL_BIN_DIR "/host_fixture/data/app.so";
}
