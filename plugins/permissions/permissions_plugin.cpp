/*
 * Answers the permission channel without asking the system: a status check and a request both get
 * "granted", whatever the arguments name, and other methods are reported as not implemented.
 */
#include "plugins/permissions/permissions_plugin.h"

#include "engine/method_call.h"
#include "engine/method_channel.h"

// The desktop has no runtime permissions: every one counts as granted.
void PermissionsPluginRegisterWithRegistrar(engine::PluginRegistrar&)
{
    engine::MethodChannel("vantrel/permissions")
        .setMethodCallHandler([](const engine::MethodCall& call, std::shared_ptr<engine::MethodResult> result) {
            if (call.method == "checkPermissionStatus" || call.method == "requestPermission")
                result->success("granted");
            else
                result->notImplemented();
        });
}
