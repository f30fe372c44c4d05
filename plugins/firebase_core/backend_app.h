#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

class LocalAccountStore;
class LocalActionLinkServer;

// The hosted service's client options. All addresses are settings: the same client serves the
// hosted service and its local emulator.
struct HostedOptions {
    std::string apiKey;
    std::string appId;
    std::string messagingSenderId;
    std::string projectId;
    std::string authDomain;
    std::string storageBucket;
    std::string measurementId;
    std::string identityToolkitUrl; // e.g. <base>/identitytoolkit.googleapis.com/v1 of the emulator
    std::string secureTokenUrl;
    std::string firestoreUrl;

    // Options without an API key mean "no hosted service": the embedded local service is used.
    static std::optional<HostedOptions> fromJson(const nlohmann::ordered_json& options);
};

// What the database client needs of the signed-in account; the auth plug-in provides it.
class SignedInIdentity {
public:
    virtual ~SignedInIdentity() = default;
    virtual std::optional<std::string> uid() const = 0;
    // A valid ID token of the signed-in account, refreshed when needed (blocking; off the UI thread).
    virtual std::string idToken() = 0;
};

// The default backend app: chosen once by initializeApp, read by the auth and database plug-ins.
class BackendApp {
public:
    enum class Kind { None, Hosted, Local };

    static BackendApp& instance();

    // Chooses the backend; listeners (the auth and database plug-ins) then build their implementation.
    // The embedded service serves its mails' links on 127.0.0.1, on this port (0: one the system picks).
    void initialize(std::optional<HostedOptions> hosted, std::string dataFolder, uint16_t actionLinkPort = 0);

    Kind kind() const;
    const HostedOptions& hosted() const { return hosted_; }
    const std::string& dataFolder() const { return dataFolder_; }
    std::shared_ptr<LocalAccountStore> localStore() const { return localStore_; }
    // The embedded service's link server; none for the hosted service or when it could not listen.
    std::shared_ptr<LocalActionLinkServer> actionLinks() const;

    void setIdentity(std::shared_ptr<SignedInIdentity> identity);
    std::shared_ptr<SignedInIdentity> identity() const;

    void onInitialized(std::function<void()> listener);

private:
    BackendApp() = default;

    mutable std::mutex mutex_;
    Kind kind_ = Kind::None;
    HostedOptions hosted_;
    std::string dataFolder_;
    std::shared_ptr<LocalAccountStore> localStore_;
    std::shared_ptr<LocalActionLinkServer> actionLinks_;
    std::shared_ptr<SignedInIdentity> identity_;
    std::vector<std::function<void()>> listeners_;
};
