/*
 * Holds the process-wide choice between the hosted service and the embedded local one, with the
 * objects that belong to it. Each initialisation replaces the earlier choice, starts a link server
 * if the service is local, and then calls the registered listeners, which build their backends
 * from the new state and may set the identity. One mutex guards the changes and is released before
 * servers are started or listeners called.
 */
#include "plugins/firebase_core/backend_app.h"

#include "platform_base/store_worker.h"
#include "plugins/firebase_core/local_account_store.h"
#include "plugins/firebase_core/local_action_link_server.h"

#include <QDebug>

namespace {

// Gives an empty string for an entry that is absent or not text, so options of the wrong type
// count as unset.
std::string textOf(const nlohmann::ordered_json& options, const char* key)
{
    auto it = options.find(key);
    return it != options.end() && it->is_string() ? it->get<std::string>() : std::string();
}

} // namespace

// Only the API key is required; the other entries may stay empty.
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

void BackendApp::initialize(std::optional<HostedOptions> hosted, std::string dataFolder, uint16_t actionLinkPort)
{
    std::vector<std::function<void()>> listeners;
    std::shared_ptr<LocalActionLinkServer> previousLinks;
    {
        std::lock_guard lock(mutex_);
        dataFolder_ = std::move(dataFolder);
        // The identity belongs to the previous choice; it stays empty until a listener sets a new
        // one.
        identity_.reset();
        // Moved out so that the old server is let go after the lock is released. This also leaves
        // actionLinks_ empty for the hosted service or a failed start.
        previousLinks = std::move(actionLinks_);
        if (hosted) {
            kind_ = Kind::Hosted;
            hosted_ = std::move(*hosted);
            localStore_.reset();
        } else {
            kind_ = Kind::Local;
            hosted_ = {};
            localStore_ = std::make_shared<LocalAccountStore>(dataFolder_);
            // Its jobs run on the store worker; it closes there too, before the program ends.
            StoreWorker::instance().closeAtShutDown([store = std::weak_ptr(localStore_)] {
                if (auto open = store.lock())
                    open->close();
            });
        }
        // Copied so that the listeners can run without the lock: they call kind and setIdentity,
        // which take the same mutex.
        listeners = listeners_;
    }
    // The old server lets go of its port before a new one asks for the same.
    previousLinks.reset();
    // Null for the hosted service, which therefore gets no link server.
    if (auto store = localStore()) {
        auto links = std::make_shared<LocalActionLinkServer>(store);
        std::string why;
        if (links->start(actionLinkPort, &why)) {
            // The address is taken from the running server, because with port 0 the system picks
            // the port at start.
            store->setActionLinkBase(links->actionUrl());
            std::lock_guard lock(mutex_);
            actionLinks_ = std::move(links);
        } else {
            // The mails are still written; only their links cannot be opened.
            qWarning() << "the account links cannot be served on port" << actionLinkPort << ":" << why.c_str();
        }
    }
    // Comes last, so listeners find the kind, options, store and link server already settled.
    for (auto& listener : listeners)
        listener();
}

std::shared_ptr<LocalActionLinkServer> BackendApp::actionLinks() const
{
    std::lock_guard lock(mutex_);
    return actionLinks_;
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

// The listener is called at later initialisations only, not for one that has already happened; a
// late registrant must check kind itself. Listeners are not removed, so what they capture must
// last.
void BackendApp::onInitialized(std::function<void()> listener)
{
    std::lock_guard lock(mutex_);
    listeners_.push_back(std::move(listener));
}
