#pragma once

#include <QFuture>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>

// The signed-in account as the application sees it.
struct AuthUser {
    std::string uid;
    std::string email;
    bool emailVerified = false;
};

// The account service's own rejection of a request: its error code and message text.
class AuthRefusal : public std::runtime_error {
public:
    AuthRefusal(std::string code, const std::string& message)
        : std::runtime_error(message)
        , code_(std::move(code))
    {
    }
    const std::string& code() const { return code_; }

private:
    std::string code_;
};

// The application side of the account plug-in: the client of the default backend app. It keeps the
// signed-in account in memory (from the plug-in's answers and its state events), so currentUser()
// answers at once. Futures finish on the UI thread; refusals fail them with AuthRefusal, every other
// failure with engine::PlatformException.
class FirebaseAuthClient {
public:
    static FirebaseAuthClient& instance();

    // Reads the remembered account and starts listening to the state events.
    QFuture<void> initialize();

    std::optional<AuthUser> currentUser() const { return current_; }

    QFuture<AuthUser> signIn(const std::string& email, const std::string& password);
    QFuture<AuthUser> signUp(const std::string& email, const std::string& password);
    QFuture<void> signOut();
    QFuture<std::optional<AuthUser>> reload();
    QFuture<void> deleteUser();
    QFuture<void> sendEmailVerification(const nlohmann::ordered_json& actionCodeSettings);
    QFuture<void> sendPasswordResetEmail(const std::string& email, const nlohmann::ordered_json& actionCodeSettings);

    // Told of every state event (sign-in, sign-out), on the UI thread.
    void setStateListener(std::function<void(const std::optional<AuthUser>&)> listener);

private:
    FirebaseAuthClient() = default;
    void take(const nlohmann::ordered_json& account);

    std::optional<AuthUser> current_;
    std::function<void(const std::optional<AuthUser>&)> listener_;
    bool listening_ = false;
};
