#pragma once

#include "engine/plugin_registrar.h"

// Registers the plug-in's channels with the engine.
void CloudFirestorePluginRegisterWithRegistrar(engine::PluginRegistrar& registrar);
