#include "plugins/cloud_firestore/cloud_firestore_plugin.h"

void CloudFirestorePluginRegisterWithRegistrar(engine::PluginRegistrar&) { }
