#include "plugins/firebase_auth/firebase_auth_plugin.h"

void FirebaseAuthPluginRegisterWithRegistrar(engine::PluginRegistrar&) { }
