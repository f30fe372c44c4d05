#include "plugins/file_selector/file_selector_plugin.h"

void FileSelectorPluginRegisterWithRegistrar(engine::PluginRegistrar&) { }
