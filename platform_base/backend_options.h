#pragma once

#include "platform_base/platform_base_export.h"

#include <nlohmann/json.hpp>
#include <string>

// The settings of the hosted backend: the client options (API key, application id, messaging
// sender id, project id, authentication domain, storage bucket, measurement id, and the base
// addresses of the account, token and database services) and the values the account mails carry
// (application identifier, store-listing address). Nothing of it is built into the program: it is
// read from "backend_options.json" in the application-support folder, or from the file that the
// environment variable VANTREL_BACKEND_OPTIONS names. Without an API key the embedded local
// account service is used.
struct PLATFORM_BASE_EXPORT BackendOptions {
    nlohmann::ordered_json clientOptions = nlohmann::ordered_json::object();
    std::string appIdentifier;
    std::string storeListingUrl;

    bool hostedConfigured() const;

    static BackendOptions fromJson(const nlohmann::ordered_json& settings);
    // A missing or unreadable file gives the defaults (local service, empty mail settings).
    static BackendOptions load();
    static std::string settingsPath();
    // The settings file as a JSON object; a missing or unreadable file gives an empty object. The link
    // settings are read from the same file.
    static nlohmann::ordered_json readSettingsFile();

    // The options the running program started with; tests set their own.
    static const BackendOptions& current();
    static void setCurrent(BackendOptions options);
};
