#pragma once

#include "engine/plugin_registrar.h"

#include <QUrl>
#include <functional>

// Registers the plug-in's channels with the engine.
void SharePluginRegisterWithRegistrar(engine::PluginRegistrar& registrar);

// Tests replace the hand-over to the desktop (desktop_opener::open) by one that answers at once; empty
// restores it.
void SharePluginSetOpener(std::function<bool(const QUrl&)> opener);
