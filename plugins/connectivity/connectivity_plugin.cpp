#include "plugins/connectivity/connectivity_plugin.h"

void ConnectivityPluginRegisterWithRegistrar(engine::PluginRegistrar&) { }
