#pragma once

#include "engine/engine_export.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// What the engine runs. Relative paths are resolved by the engine against the program's own folder.
struct ENGINE_EXPORT EngineProject {
    std::string assetsPath;
    std::string icuDataPath;
    std::string aotLibraryPath;
    // Empty: the application library's default entry point.
    std::string entrypoint;
    std::vector<std::string> entrypointArguments;
    int32_t firstSetting = 0;
    int32_t secondSetting = 0;

    // The project for a base folder such as "data": "<base>/app_assets", "<base>/icudtl.dat", "<base>/app.so"
    // (joined with the platform's separator; the texts are only joined, never checked or made absolute).
    static EngineProject forBaseFolder(const std::string& baseFolder);
};

} // namespace engine
