/*
 * Sends account requests over a method channel and mirrors the signed-in account in current_,
 * which both the answers and the state events update. Every request goes through callAuth, which
 * sorts refusals from other failures before a continuation touches that state. State events arrive
 * only once initialize() has subscribed to them. The continuations capture this, which relies on
 * the client being the static object that instance() returns.
 */
#include "platform/services/firebase_auth_client.h"

#include "engine/method_channel.h"

namespace {

using Json = nlohmann::ordered_json;

const char* const channelName = "vantrel/firebase_auth";

std::optional<AuthUser> userFrom(const Json& account)
{
    // Without a string "uid" the answer means nobody is signed in, whatever else it holds.
    if (!account.is_object() || !account.contains("uid") || !account["uid"].is_string())
        return std::nullopt;
    return AuthUser { account["uid"].get<std::string>(), account.value("email", std::string()),
        account.value("emailVerified", false) };
}

QFuture<Json> callAuth(const std::string& method, Json arguments = nullptr)
{
    return engine::MethodChannel(channelName)
        .invokeMethod(method, std::move(arguments))
        .onFailed([](const engine::PlatformException& failure) -> Json {
            // rfind with position 0 matches only at the start, so this is a prefix test. The five
            // characters of "auth/" are then cut: "auth/wrong-password" becomes the code
            // "wrong-password".
            if (failure.code().rfind("auth/", 0) == 0)
                throw AuthRefusal(failure.code().substr(5), failure.what());
            throw failure;
        });
}

} // namespace

FirebaseAuthClient& FirebaseAuthClient::instance()
{
    static FirebaseAuthClient client;
    return client;
}

void FirebaseAuthClient::take(const Json& account)
{
    current_ = userFrom(account);
}

QFuture<void> FirebaseAuthClient::initialize()
{
    // Subscribes once, so calling initialize() again rereads the account without making the
    // listener hear each event twice.
    if (!listening_) {
        listening_ = engine::EventChannel("vantrel/firebase_auth/state").listen([this](const Json& account) {
            // The account is stored before the listener is told, so currentUser() called from
            // inside the listener already agrees with the event.
            take(account);
            if (listener_)
                listener_(current_);
        });
    }
    return callAuth("currentUser").then([this](const Json& account) { take(account); });
}

void FirebaseAuthClient::setStateListener(std::function<void(const std::optional<AuthUser>&)> listener)
{
    // Replaces the earlier listener; an empty function turns the notices off while current_ is
    // still kept up to date.
    listener_ = std::move(listener);
}

QFuture<AuthUser> FirebaseAuthClient::signIn(const std::string& email, const std::string& password)
{
    return callAuth("signInWithEmailAndPassword", { { "email", email }, { "password", password } })
        .then([this](const Json& account) {
            take(account);
            // An answer without a usable account still succeeds, with an empty uid, and leaves
            // current_ empty.
            return userFrom(account).value_or(AuthUser {});
        });
}

QFuture<AuthUser> FirebaseAuthClient::signUp(const std::string& email, const std::string& password)
{
    return callAuth("createUserWithEmailAndPassword", { { "email", email }, { "password", password } })
        .then([this](const Json& account) {
            take(account);
            return userFrom(account).value_or(AuthUser {});
        });
}

QFuture<void> FirebaseAuthClient::signOut()
{
    // Runs only when the request succeeded; after a failure the remembered account stays as it
    // was.
    return callAuth("signOut").then([this](const Json&) { current_.reset(); });
}

QFuture<std::optional<AuthUser>> FirebaseAuthClient::reload()
{
    return callAuth("reload").then([this](const Json& account) {
        take(account);
        return current_;
    });
}

QFuture<void> FirebaseAuthClient::deleteUser()
{
    return callAuth("delete").then([this](const Json&) { current_.reset(); });
}

QFuture<void> FirebaseAuthClient::sendEmailVerification(const Json& actionCodeSettings)
{
    return callAuth("sendEmailVerification", { { "actionCodeSettings", actionCodeSettings } }).then([](const Json&) {});
}

QFuture<void> FirebaseAuthClient::sendPasswordResetEmail(const std::string& email, const Json& actionCodeSettings)
{
    return callAuth("sendPasswordResetEmail", { { "email", email }, { "actionCodeSettings", actionCodeSettings } })
        .then([](const Json&) {});
}
