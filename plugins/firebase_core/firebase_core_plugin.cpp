#include "plugins/firebase_core/firebase_core_plugin.h"

#include "engine/method_channel.h"
#include "platform_base/backend_options.h"
#include "platform_base/standard_folders.h"
#include "plugins/firebase_core/backend_app.h"

#include <algorithm>
#include <curl/curl.h>
#include <memory>
#include <vector>

namespace {

constexpr size_t ipv4Parts = 4;

// A dotted IPv4 address of 127.0.0.0/8, as libcurl writes a numeric host back. Anything else with
// digits and dots ("127.0.0.1.", "127.0.0.300") is a name that a resolver may send anywhere.
bool loopbackIpv4(const std::string& host)
{
    std::vector<std::string> parts;
    for (size_t from = 0;;) {
        const size_t dot = host.find('.', from);
        parts.push_back(host.substr(from, dot - from));
        if (dot == std::string::npos)
            break;
        from = dot + 1;
    }
    if (parts.size() != ipv4Parts)
        return false;
    for (const std::string& part : parts) {
        if (part.empty() || part.size() > 3 || part.find_first_not_of("0123456789") != std::string::npos
            || std::stoi(part) > 255)
            return false;
    }
    return parts.front() == "127";
}

bool loopbackHost(std::string host)
{
    std::transform(host.begin(), host.end(), host.begin(),
        [](char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
    // libcurl writes every spelling of the IPv6 loopback as "[::1]" and answers "localhost" itself.
    return host == "localhost" || host == "[::1]" || loopbackIpv4(host);
}

struct UrlHandleDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

bool hasPart(CURLU* url, CURLUPart part, std::string* text = nullptr)
{
    char* value = nullptr;
    if (curl_url_get(url, part, &value, 0) != CURLUE_OK)
        return false;
    if (text)
        *text = value;
    curl_free(value);
    return true;
}

// Passwords and tokens travel to these addresses: https always, plain http only to this computer
// (the hosted service's local emulator), so a mistyped file never sends them in the clear. The
// address is judged by libcurl's own parser, so the host judged is the host the requests go to.
bool validAddress(const std::string& address)
{
    const std::unique_ptr<CURLU, UrlHandleDeleter> url(curl_url());
    if (!url || curl_url_set(url.get(), CURLUPART_URL, address.c_str(), 0) != CURLUE_OK)
        return false;
    // User info hides the real host from a reader ("http://127.0.0.1:9@elsewhere/"), and libcurl
    // would send it as credentials.
    for (const CURLUPart part : { CURLUPART_USER, CURLUPART_PASSWORD, CURLUPART_OPTIONS }) {
        if (hasPart(url.get(), part))
            return false;
    }
    std::string scheme;
    std::string host;
    if (!hasPart(url.get(), CURLUPART_SCHEME, &scheme) || !hasPart(url.get(), CURLUPART_HOST, &host) || host.empty())
        return false;
    if (scheme == "https")
        return true;
    return scheme == "http" && loopbackHost(host);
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
