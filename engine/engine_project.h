#pragma once

#include "engine/engine_export.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// What the engine runs: where the application's files lie, relative to the program's own folder.
struct ENGINE_EXPORT EngineProject {
    std::string assetsPath;
    std::string icuDataPath;
    std::string aotLibraryPath;
    std::string entrypoint;
    std::vector<std::string> entrypointArguments;
    int32_t firstSetting = 0;
    int32_t secondSetting = 0;

    // The project for a base folder such as "data": "<base>/app_assets", "<base>/icudtl.dat", "<base>/app.so".
    static EngineProject forBaseFolder(const std::string& baseFolder);
};

} // namespace engine
