#pragma once

#include <QFuture>
#include <functional>
#include <memory>
#include <optional>
#include <string>

// The signed-in account as the start-up and the splash need it. The accounts module installs the
// implementation over its authentication service; until then nobody is signed in.
class AccountState {
public:
    using ServiceKey = AccountState;

    struct User {
        std::string uid;
        std::string email;
        bool isEmailVerified = false;
    };
    using AuthStateListener = std::function<void(const std::optional<User>&)>;

    virtual ~AccountState() = default;
    virtual std::optional<User> currentUser() const = 0;
    // Reloads the signed-in user from the backend; fails without network or with an expired sign-in.
    virtual QFuture<void> reload() = 0;
    // Sign-in and sign-out events for the whole run.
    virtual void listenAuthState(AuthStateListener listener) = 0;

    static AccountState& instance();
};
