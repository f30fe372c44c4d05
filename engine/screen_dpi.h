#pragma once

#include "engine/engine_export.h"

class QScreen;

namespace engine {

// The screen's dots per inch as the desktop scales it (96 = 100 %); 96 without a screen.
ENGINE_EXPORT unsigned dpiForScreen(const QScreen* screen);

} // namespace engine
