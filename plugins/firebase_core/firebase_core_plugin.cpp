#include "plugins/firebase_core/firebase_core_plugin.h"

#include "engine/method_channel.h"
#include "platform_base/backend_options.h"
#include "platform_base/standard_folders.h"
#include "plugins/firebase_core/backend_app.h"

namespace {

bool loopbackHost(const std::string& host)
{
    if (host == "localhost" || host == "::1")
        return true;
    if (host.rfind("127.", 0) != 0)
        return false;
    return host.find_first_not_of("0123456789.") == std::string::npos;
}

// The host of an address "scheme://host[:port]/...", brackets of an IPv6 host removed.
std::string hostOf(const std::string& url, size_t schemeLength)
{
    const std::string rest = url.substr(schemeLength);
    if (rest.starts_with('[')) {
        const size_t close = rest.find(']');
        return close == std::string::npos ? std::string() : rest.substr(1, close - 1);
    }
    std::string host = rest.substr(0, rest.find_first_of(":/?#"));
    if (host.find('@') != std::string::npos)
        return {}; // credentials in an address are refused: they hide the real host from a reader
    for (char& c : host)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return host;
}

// Passwords and tokens travel to these addresses: https always, plain http only to this computer
// (the hosted service's local emulator), so a mistyped file never sends them in the clear.
bool validAddress(const std::string& url)
{
    if (url.rfind("https://", 0) == 0)
        return !hostOf(url, 8).empty();
    if (url.rfind("http://", 0) == 0)
        return loopbackHost(hostOf(url, 7));
    return false;
}

// The embedded service's link port from the settings file; 0 (any free port) when unset or not a number.
int localActionLinkPort()
{
    const engine::Json settings = BackendOptions::readSettingsFile();
    const auto it = settings.find("localActionLinkPort");
    return it != settings.end() && it->is_number_integer() ? it->get<int>() : 0;
}

void initializeApp(const engine::Json& arguments, engine::MethodResult& result)
{
    const engine::Json options = arguments.is_object() ? arguments.value("options", engine::Json()) : engine::Json();
    const std::string dataFolder = arguments.is_object() ? arguments.value("dataFolder", std::string()) : std::string();
    if (dataFolder.empty()) {
        result.error("core/invalid-argument", "initializeApp needs the data folder");
        return;
    }
    auto hosted = HostedOptions::fromJson(options);
    if (hosted) {
        for (const std::string* url : { &hosted->identityToolkitUrl, &hosted->secureTokenUrl, &hosted->firestoreUrl }) {
            if (!validAddress(*url)) {
                result.error("core/invalid-options",
                    "the hosted backend needs identityToolkitUrl, secureTokenUrl and firestoreUrl as https addresses "
                    "(http only on this computer)");
                return;
            }
        }
        if (hosted->projectId.empty()) {
            result.error("core/invalid-options", "the hosted backend needs a projectId");
            return;
        }
    }
    const int linkPort = arguments.is_object() ? arguments.value("actionLinkPort", 0) : 0;
    if (linkPort < 0 || linkPort > 65535) {
        result.error("core/invalid-options", "localActionLinkPort must be a port number (0 picks a free one)");
        return;
    }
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
                result->error("core/internal-error", e.what());
            }
        });
}
