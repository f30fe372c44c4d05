/*
 * Declares the backend that answers account calls from the embedded store and remembers who is
 * signed in across restarts.
 */
#pragma once

#include "plugins/firebase_auth/auth_backend.h"

#include <memory>
#include <mutex>

class LocalAccountStore;

// The embedded account service: accounts in the local store, the signed-in account remembered in
// "local_session.json" (mode 0600) in the data folder.
class LocalAuthBackend final : public AuthBackend {
public:
    LocalAuthBackend(std::shared_ptr<LocalAccountStore> store, std::string dataFolder);

    // Makes channel_reply::run send the jobs to the store worker instead of the network pool.
    bool usesStoreWorker() const override { return true; }
    std::optional<AuthAccount> currentUser() const override;
    AuthAccount signUp(const std::string& email, const std::string& password) override;
    AuthAccount signIn(const std::string& email, const std::string& password) override;
    void signOut() override;
    std::optional<AuthAccount> reload() override;
    void deleteUser() override;
    void sendEmailVerification(const nlohmann::ordered_json& actionCodeSettings) override;
    void sendPasswordResetEmail(const std::string& email, const nlohmann::ordered_json& actionCodeSettings) override;

    std::optional<std::string> uid() const override;
    std::string idToken() override { return {}; }

private:
    // Sets the session in memory and on disk; an empty value ends it.
    void remember(std::optional<AuthAccount> account);
    AuthAccount signedIn() const;

    std::shared_ptr<LocalAccountStore> store_;
    std::string sessionPath_;
    // Guards current_ and the session file together; mutable so that the const readers can lock
    // it.
    mutable std::mutex mutex_;
    std::optional<AuthAccount> current_;
};
