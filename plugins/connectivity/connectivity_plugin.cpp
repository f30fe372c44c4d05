/*
 * Exposes the connectivity monitor to the engine over two channels: a method channel that answers
 * a single check, and an event channel that streams changes while someone listens. Both share one
 * monitor, but a check does not affect what the stream sends next.
 */
#include "plugins/connectivity/connectivity_plugin.h"

#include "engine/method_call.h"
#include "engine/method_channel.h"
#include "plugins/connectivity/connectivity_monitor.h"

#include <QDebug>

void ConnectivityPluginRegisterWithRegistrar(engine::PluginRegistrar&)
{
    // Created at the first registration and never deleted, so the handlers can use it for the life
    // of the process.
    static ConnectivityMonitor* monitor = new ConnectivityMonitor;
    engine::MethodChannel("vantrel/connectivity")
        .setMethodCallHandler([](const engine::MethodCall& call, std::shared_ptr<engine::MethodResult> result) {
            if (call.method != "check") {
                result->notImplemented();
                return;
            }
            try {
                result->success(monitor->current());
            } catch (const std::exception& e) {
                result->error("connectivity", e.what());
            }
        });
    engine::EventChannel("vantrel/connectivity_status")
        .setStreamHandler({ [](engine::EventSink sink) {
                               monitor->start([sink](const std::vector<std::string>& results) {
                                   try {
                                       // The monitor calls this from its timer as well, and an
                                       // exception must not escape into Qt's event loop.
                                       sink(engine::Json(results));
                                   } catch (const std::exception& e) {
                                       qWarning() << "connectivity listener failed:" << e.what();
                                   }
                               });
                           },
            [] { monitor->stop(); } });
}
