#include "plugins/firebase_core/firebase_core_plugin.h"

void FirebaseCorePluginRegisterWithRegistrar(engine::PluginRegistrar&) { }
