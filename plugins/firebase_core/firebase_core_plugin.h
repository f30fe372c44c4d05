#pragma once

#include "engine/plugin_registrar.h"

// Registers the plug-in's channels with the engine.
// Channel "vantrel/firebase_core", method "initializeApp" {options, dataFolder}: chooses the hosted
// service when the options carry an API key, else the embedded local account service; answers
// {"backend": "hosted" | "local"}. Method "initializeCore" does the same with the program's own
// settings (BackendOptions) and its application-support folder.
void FirebaseCorePluginRegisterWithRegistrar(engine::PluginRegistrar& registrar);
