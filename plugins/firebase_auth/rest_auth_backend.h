#pragma once

#include "plugins/firebase_auth/auth_backend.h"

#include <chrono>
#include <mutex>

// The hosted account service over its REST interface (Identity Toolkit v1 and the token service).
// The signed-in account and its refresh token are kept in "auth_session.json" (mode 0600) in the
// data folder; the ID token lives in memory only and is refreshed when it runs out.
class RestAuthBackend final : public AuthBackend {
public:
    RestAuthBackend(HostedOptions options, std::string dataFolder);

    bool usesStoreWorker() const override { return false; }
    std::optional<AuthAccount> currentUser() const override;
    AuthAccount signUp(const std::string& email, const std::string& password) override;
    AuthAccount signIn(const std::string& email, const std::string& password) override;
    void signOut() override;
    std::optional<AuthAccount> reload() override;
    void deleteUser() override;
    void sendEmailVerification(const nlohmann::ordered_json& actionCodeSettings) override;
    void sendPasswordResetEmail(const std::string& email, const nlohmann::ordered_json& actionCodeSettings) override;

    std::optional<std::string> uid() const override;
    std::string idToken() override;

private:
    struct Session {
        AuthAccount account;
        std::string refreshToken;
        std::string idToken;
        std::chrono::steady_clock::time_point idTokenExpiry;
    };

    nlohmann::ordered_json call(const std::string& endpoint, const nlohmann::ordered_json& body) const;
    AuthAccount accountAfterSignIn();
    void startSession(const nlohmann::ordered_json& answer);
    std::optional<AuthAccount> lookup(const std::string& idToken);
    void refreshIdToken();
    void persist();
    void forget();
    void forgetWhenAccountIsGone(const std::string& code);

    HostedOptions options_;
    std::string sessionPath_;
    mutable std::mutex mutex_;
    std::optional<Session> session_;
};
