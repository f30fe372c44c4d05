#include "plugins/firebase_core/backend_app.h"

#include "plugins/firebase_core/local_account_store.h"

namespace {

std::string textOf(const nlohmann::ordered_json& options, const char* key)
{
    auto it = options.find(key);
    return it != options.end() && it->is_string() ? it->get<std::string>() : std::string();
}

} // namespace

std::optional<HostedOptions> HostedOptions::fromJson(const nlohmann::ordered_json& options)
{
    if (!options.is_object() || textOf(options, "apiKey").empty())
        return std::nullopt;
    HostedOptions hosted;
    hosted.apiKey = textOf(options, "apiKey");
    hosted.appId = textOf(options, "appId");
    hosted.messagingSenderId = textOf(options, "messagingSenderId");
    hosted.projectId = textOf(options, "projectId");
    hosted.authDomain = textOf(options, "authDomain");
    hosted.storageBucket = textOf(options, "storageBucket");
    hosted.measurementId = textOf(options, "measurementId");
    hosted.identityToolkitUrl = textOf(options, "identityToolkitUrl");
    hosted.secureTokenUrl = textOf(options, "secureTokenUrl");
    hosted.firestoreUrl = textOf(options, "firestoreUrl");
    return hosted;
}

BackendApp& BackendApp::instance()
{
    static BackendApp app;
    return app;
}

void BackendApp::initialize(std::optional<HostedOptions> hosted, std::string dataFolder)
{
    std::vector<std::function<void()>> listeners;
    {
        std::lock_guard lock(mutex_);
        dataFolder_ = std::move(dataFolder);
        identity_.reset();
        if (hosted) {
            kind_ = Kind::Hosted;
            hosted_ = std::move(*hosted);
            localStore_.reset();
        } else {
            kind_ = Kind::Local;
            hosted_ = {};
            localStore_ = std::make_shared<LocalAccountStore>(dataFolder_);
        }
        listeners = listeners_;
    }
    for (auto& listener : listeners)
        listener();
}

BackendApp::Kind BackendApp::kind() const
{
    std::lock_guard lock(mutex_);
    return kind_;
}

void BackendApp::setIdentity(std::shared_ptr<SignedInIdentity> identity)
{
    std::lock_guard lock(mutex_);
    identity_ = std::move(identity);
}

std::shared_ptr<SignedInIdentity> BackendApp::identity() const
{
    std::lock_guard lock(mutex_);
    return identity_;
}

void BackendApp::onInitialized(std::function<void()> listener)
{
    std::lock_guard lock(mutex_);
    listeners_.push_back(std::move(listener));
}
