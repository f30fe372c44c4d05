#pragma once

#include "engine/plugin_registrar.h"

// Registers the plug-in's channels with the engine, and turns SIGTERM, SIGINT, SIGHUP and the desktop
// session's end into an end asked of the application ("onEndRequest").
void WindowClosePluginRegisterWithRegistrar(engine::PluginRegistrar& registrar);
