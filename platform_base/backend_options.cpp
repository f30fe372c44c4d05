/*
 * Loads the hosted backend's settings from a JSON file and keeps one current set for the process.
 * The path comes from the environment or the application-support folder, the file is parsed
 * leniently, and fields of the wrong type fall back to empty ones. The current set is loaded on
 * first use and can be replaced.
 */
#include "platform_base/backend_options.h"

#include "platform_base/standard_folders.h"

#include <QDebug>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>

namespace {

std::mutex currentMutex;

BackendOptions& stored()
{
    // Loaded by whichever of current() and setCurrent() comes first; both hold currentMutex when
    // they get here.
    static BackendOptions options = BackendOptions::load();
    return options;
}

// A missing key and a value that is not a string both give an empty text, so no type error is
// thrown.
std::string text(const nlohmann::ordered_json& settings, const char* key)
{
    auto it = settings.find(key);
    return it != settings.end() && it->is_string() ? it->get<std::string>() : std::string();
}

} // namespace

bool BackendOptions::hostedConfigured() const
{
    auto it = clientOptions.find("apiKey");
    return it != clientOptions.end() && it->is_string() && !it->get<std::string>().empty();
}

BackendOptions BackendOptions::fromJson(const nlohmann::ordered_json& settings)
{
    BackendOptions options;
    if (!settings.is_object())
        return options;
    if (settings.contains("clientOptions") && settings["clientOptions"].is_object())
        options.clientOptions = settings["clientOptions"];
    options.appIdentifier = text(settings, "appIdentifier");
    options.storeListingUrl = text(settings, "storeListingUrl");
    return options;
}

std::string BackendOptions::settingsPath()
{
    // A variable that is set but empty counts as not set.
    if (const char* path = std::getenv("VANTREL_BACKEND_OPTIONS"); path && *path)
        return path;
    return StandardFolders::instance().applicationSupport() + "/backend_options.json";
}

nlohmann::ordered_json BackendOptions::readSettingsFile()
{
    std::ifstream in(settingsPath(), std::ios::binary);
    // A file that cannot be opened is a normal case and gives no warning, unlike one with bad
    // content.
    if (!in)
        return nlohmann::ordered_json::object();
    std::stringstream content;
    content << in.rdbuf();
    // With exceptions off, a syntax error gives a discarded value, which is not an object and so
    // takes the warning path below, as does an array.
    auto settings = nlohmann::ordered_json::parse(content.str(), nullptr, false);
    if (!settings.is_object()) {
        qWarning().noquote() << "backend options are not readable; the local account service is used";
        return nlohmann::ordered_json::object();
    }
    return settings;
}

BackendOptions BackendOptions::load()
{
    return fromJson(readSettingsFile());
}

const BackendOptions& BackendOptions::current()
{
    std::lock_guard lock(currentMutex);
    return stored();
}

void BackendOptions::setCurrent(BackendOptions options)
{
    std::lock_guard lock(currentMutex);
    stored() = std::move(options);
}
