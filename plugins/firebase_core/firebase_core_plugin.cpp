/*
 * Answers the channel "vantrel/firebase_core" and starts the chosen backend. Both methods end in
 * initializeApp, the second with arguments built from the program's own settings. initializeApp
 * checks the data folder, the hosted options, the link port and the local account file in that
 * order and answers with the first error it meets. BackendApp is initialized only after these
 * checks, so a refused call does not change the backend.
 */
#include "plugins/firebase_core/firebase_core_plugin.h"

#include "engine/method_call.h"
#include "engine/method_channel.h"
#include "platform_base/backend_options.h"
#include "platform_base/standard_folders.h"
#include "plugins/firebase_core/backend_app.h"
#include "plugins/firebase_core/local_account_store.h"
#include "plugins/firebase_core/service_address.h"

#include <memory>
#include <optional>
#include <string>

namespace {

// The embedded service's link port from the settings file; 0 (any free port) when unset or not a number.
int localActionLinkPort()
{
    // The range is not checked here: 70000 is passed on, and initializeApp refuses it under this
    // setting's name.
    const engine::Json settings = BackendOptions::readSettingsFile();
    const auto it = settings.find("localActionLinkPort");
    return it != settings.end() && it->is_number_integer() ? it->get<int>() : 0;
}

void initializeApp(const engine::Json& arguments, engine::MethodResult& result)
{
    // value() throws on anything but an object, so other arguments count as empty. A field of the
    // wrong type, such as a number for dataFolder, still throws and is answered by the handler's
    // catch.
    const engine::Json options = arguments.is_object() ? arguments.value("options", engine::Json()) : engine::Json();
    const std::string dataFolder = arguments.is_object() ? arguments.value("dataFolder", std::string()) : std::string();
    if (dataFolder.empty()) {
        result.error("core/invalid-argument", "initializeApp needs the data folder");
        return;
    }
    auto hosted = HostedOptions::fromJson(options);
    if (hosted) {
        for (const std::string* url : { &hosted->identityToolkitUrl, &hosted->secureTokenUrl, &hosted->firestoreUrl }) {
            if (!ServiceAddress::acceptable(*url)) {
                result.error("core/invalid-options",
                    "the hosted backend needs identityToolkitUrl, secureTokenUrl and firestoreUrl as https addresses "
                    "without a user name or password (http only on this computer)");
                return;
            }
        }
        if (hosted->projectId.empty()) {
            result.error("core/invalid-options", "the hosted backend needs a projectId");
            return;
        }
    }
    const int linkPort = arguments.is_object() ? arguments.value("actionLinkPort", 0) : 0;
    // Must come before the cast to uint16_t below, which would turn 65536 into 0 and -1 into
    // 65535.
    if (linkPort < 0 || linkPort > 65535) {
        result.error("core/invalid-options", "localActionLinkPort must be a port number (0 picks a free one)");
        return;
    }
    // The embedded service's accounts are the user's own: an account file that is not (another user's,
    // links in a circle, no regular file) is refused before the start goes on to a remembered sign-in.
    if (!hosted) {
        // This temporary store opens no database; whyUnusable only creates the folder if needed
        // and looks at the file.
        if (std::optional<std::string> refused = LocalAccountStore(dataFolder).whyUnusable()) {
            result.error("core/account-file", *refused);
            return;
        }
    }
    // `hosted` is moved away here, so the answer below asks BackendApp for the kind.
    BackendApp::instance().initialize(std::move(hosted), dataFolder, static_cast<uint16_t>(linkPort));
    result.success(
        engine::Json { { "backend", BackendApp::instance().kind() == BackendApp::Kind::Hosted ? "hosted" : "local" } });
}

} // namespace

void FirebaseCorePluginRegisterWithRegistrar(engine::PluginRegistrar&)
{
    engine::MethodChannel("vantrel/firebase_core")
        .setMethodCallHandler([](const engine::MethodCall& call, std::shared_ptr<engine::MethodResult> result) {
            try {
                if (call.method == "initializeApp") {
                    initializeApp(call.arguments, *result);
                } else if (call.method == "initializeCore") {
                    // The program's own settings: the options file and the application-support folder.
                    const BackendOptions& options = BackendOptions::current();
                    initializeApp(
                        engine::Json {
                            { "options", options.hostedConfigured() ? options.clientOptions : engine::Json() },
                            { "dataFolder", StandardFolders::instance().applicationSupport() },
                            { "actionLinkPort", localActionLinkPort() } },
                        *result);
                } else
                    result->notImplemented();
            } catch (const std::exception& e) {
                // The call gets an answer even when reading its arguments or starting the backend
                // throws.
                result->error("core/internal-error", e.what());
            }
        });
}
