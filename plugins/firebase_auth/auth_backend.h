#pragma once

#include "plugins/firebase_core/backend_app.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

struct AuthAccount {
    std::string uid;
    std::string email;
    bool emailVerified = false;

    nlohmann::ordered_json toJson() const
    {
        return { { "uid", uid }, { "email", email }, { "emailVerified", emailVerified } };
    }
};

// One implementation of the account service. Every method but currentUser blocks and runs off the
// UI thread (see usesStoreWorker); a rejection is a ServiceRefusal with the service's code and text.
// The signed-in account is kept across restarts by the implementation.
class AuthBackend : public SignedInIdentity {
public:
    // Where the blocking calls run: the store worker (local SQLite) or the network pool.
    virtual bool usesStoreWorker() const = 0;

    // Answers from memory, without a request.
    virtual std::optional<AuthAccount> currentUser() const = 0;

    virtual AuthAccount signUp(const std::string& email, const std::string& password) = 0;
    virtual AuthAccount signIn(const std::string& email, const std::string& password) = 0;
    virtual void signOut() = 0;
    // Refreshes the signed-in account from the service; none when it is gone.
    virtual std::optional<AuthAccount> reload() = 0;
    virtual void deleteUser() = 0;
    virtual void sendEmailVerification(const nlohmann::ordered_json& actionCodeSettings) = 0;
    virtual void sendPasswordResetEmail(const std::string& email, const nlohmann::ordered_json& actionCodeSettings) = 0;
};
