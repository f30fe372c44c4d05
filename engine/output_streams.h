#pragma once

#include "engine/engine_export.h"

#include <string>

namespace engine {

// Re-attaches the engine's diagnostic output after the host has redirected the standard streams
// (for example onto a console it has just made).
ENGINE_EXPORT void resyncOutputStreams();

// One line on the standard error stream; the engine's own failures are reported this way.
ENGINE_EXPORT void writeDiagnostic(const std::string& line);

} // namespace engine
