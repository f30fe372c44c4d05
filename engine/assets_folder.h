#pragma once

#include "engine/engine_export.h"

#include <QString>

namespace engine {

// The asset folder of the running engine's project, resolved against the program's folder; empty while
// no engine runs (tests, tools). Callers below the screens ask here rather than reach the engine's view.
ENGINE_EXPORT QString currentAssetsFolder();

} // namespace engine
