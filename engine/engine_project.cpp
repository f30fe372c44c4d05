#include "engine/engine_project.h"

namespace engine {

EngineProject EngineProject::forBaseFolder(const std::string& baseFolder)
{
    EngineProject project;
    project.assetsPath = baseFolder + "/app_assets";
    project.icuDataPath = baseFolder + "/icudtl.dat";
    project.aotLibraryPath = baseFolder + "/app.so";
    return project;
}

} // namespace engine
