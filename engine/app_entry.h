#pragma once

#include "engine/engine_export.h"

class QWidget;

// The application library exports this symbol; the engine calls it once its view exists.
#define VANTREL_APP_ENTRY_SYMBOL "vantrel_app_main"

namespace engine {

using AppEntryPoint = void (*)();

// Called by the application's entry point: its root widget becomes the only content of the engine's view.
ENGINE_EXPORT void runApp(QWidget* root);

} // namespace engine
