#include "plugins/window_close/window_close_plugin.h"

void WindowClosePluginRegisterWithRegistrar(engine::PluginRegistrar&) { }
