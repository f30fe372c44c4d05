#include "plugins/url_launcher/url_launcher_plugin.h"

void UrlLauncherPluginRegisterWithRegistrar(engine::PluginRegistrar&) { }
