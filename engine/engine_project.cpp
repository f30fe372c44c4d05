/*
 * Fills an EngineProject's three paths by joining fixed names to a base folder, so "data" gives
 * "data/app.so" outside Windows; other fields keep their defaults.
 */
#include "engine/engine_project.h"

namespace engine {

namespace {
#ifdef _WIN32
constexpr char separator = '\\';
#else
constexpr char separator = '/';
#endif
} // namespace

EngineProject EngineProject::forBaseFolder(const std::string& baseFolder)
{
    EngineProject project;
    project.assetsPath = baseFolder + separator + "app_assets";
    project.icuDataPath = baseFolder + separator + "icudtl.dat";
    project.aotLibraryPath = baseFolder + separator + "app.so";
    return project;
}

} // namespace engine
