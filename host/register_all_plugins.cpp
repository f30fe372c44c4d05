/*
 * Registers the platform plug-ins with the engine. The default list pairs each registrar name with
 * a plug-in's registration function, and RegisterAllPlugins walks whatever list it is given, asks
 * the engine for the registrar of that name and hands it over. A failure stays with its own entry.
 */
#include "host/register_all_plugins.h"
#include "engine/output_streams.h"
#include "engine/ui_engine.h"
#include "plugins/cloud_firestore/cloud_firestore_plugin.h"
#include "plugins/connectivity/connectivity_plugin.h"
#include "plugins/file_selector/file_selector_plugin.h"
#include "plugins/firebase_auth/firebase_auth_plugin.h"
#include "plugins/firebase_core/firebase_core_plugin.h"
#include "plugins/permissions/permissions_plugin.h"
#include "plugins/share/share_plugin.h"
#include "plugins/url_launcher/url_launcher_plugin.h"
#include "plugins/window_close/window_close_plugin.h"

#include <exception>

PluginRegistrationList DefaultPluginRegistrations()
{
    // The names are the keys passed to registrarForPlugin, and the order here is the order of
    // registration.
    return {
        { "cloud_firestore", CloudFirestorePluginRegisterWithRegistrar },
        { "connectivity", ConnectivityPluginRegisterWithRegistrar },
        { "file_selector", FileSelectorPluginRegisterWithRegistrar },
        { "firebase_auth", FirebaseAuthPluginRegisterWithRegistrar },
        { "firebase_core", FirebaseCorePluginRegisterWithRegistrar },
        { "window_close", WindowClosePluginRegisterWithRegistrar },
        { "permissions", PermissionsPluginRegisterWithRegistrar },
        { "share", SharePluginRegisterWithRegistrar },
        { "url_launcher", UrlLauncherPluginRegisterWithRegistrar },
    };
}

void RegisterAllPlugins(engine::UiEngine& engine, const PluginRegistrationList& plugins)
{
    for (const PluginRegistration& plugin : plugins) {
        // An entry with an empty function is passed over without a line; calling it would throw
        // std::bad_function_call.
        if (!plugin.registerWithRegistrar)
            continue;
        // Fetching the registrar is inside the try too, so an exception from the engine is
        // reported like one from the plug-in.
        try {
            plugin.registerWithRegistrar(engine.registrarForPlugin(plugin.name));
        } catch (const std::exception& e) {
            engine::writeDiagnostic("Plug-in " + plugin.name + " could not register: " + e.what());
        } catch (...) {
            engine::writeDiagnostic("Plug-in " + plugin.name + " could not register");
        }
    }
}
