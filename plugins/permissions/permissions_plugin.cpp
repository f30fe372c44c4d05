#include "plugins/permissions/permissions_plugin.h"

void PermissionsPluginRegisterWithRegistrar(engine::PluginRegistrar&) { }
