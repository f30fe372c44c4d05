#include "plugins/share/share_plugin.h"

void SharePluginRegisterWithRegistrar(engine::PluginRegistrar&) { }
