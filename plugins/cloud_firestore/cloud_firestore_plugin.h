#pragma once

#include "engine/plugin_registrar.h"

// Registers the plug-in's channels with the engine.
// Channel "vantrel/cloud_firestore": set {collection, id, data}, update {collection, id, data},
// get {collection, id} -> {"id", "exists", "data"}, query {collection, field, value} -> [{"id", "data"}],
// delete {collection, id}. A refusal of the database fails with "firestore/" + its status and text.
void CloudFirestorePluginRegisterWithRegistrar(engine::PluginRegistrar& registrar);
