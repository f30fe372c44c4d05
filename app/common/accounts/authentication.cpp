/*
 * Connects the screens and the start-up to Firebase authentication and to the user records in
 * Firestore. Account calls go through the client and then through textOnRefusal(), which turns a
 * refusal into a displayable sentence and lets other exceptions travel on in the future. The
 * account state adapter gives the start-up the same signed-in user in a smaller form. The user
 * record calls do no translation, so their failures reach the caller as they are.
 */
#include "common/accounts/authentication.h"
#include "platform_base/service_locator.h"

#include "common/accounts/account_refusal_text.h"
#include "common/accounts/account_state.h"
#include "platform/services/firestore_client.h"
#include "platform_base/backend_options.h"

#include <QDebug>

namespace {

using Json = nlohmann::ordered_json;

void log(const std::string& line)
{
    qDebug().noquote() << QString::fromStdString(line);
}

// The refusal as a sentence for the screen; the service's own code and text stay in the log.
std::string refusalText(const AuthRefusal& refusal)
{
    return accountRefusalText(refusal.code(), refusal.what());
}

// Maps success to nullopt and an AuthRefusal to its sentence. Only that exception type is handled;
// a network error, for example, skips both continuations and stays in the returned future.
// successLine is captured as a bare pointer and read later, so pass a string literal or something
// else that outlives the call.
QFuture<std::optional<std::string>> textOnRefusal(QFuture<void> call, const char* successLine, bool logCode)
{
    return call
        .then([successLine]() -> std::optional<std::string> {
            log(successLine);
            return std::nullopt;
        })
        .onFailed([logCode](const AuthRefusal& refusal) -> std::optional<std::string> {
            if (logCode)
                log(refusal.code());
            log(refusal.what());
            return refusalText(refusal);
        });
}

// A missing document becomes nullopt here, so fromJson() only sees data of documents that exist.
std::optional<LoginUserDetail> recordFrom(const FirestoreDocument& document)
{
    if (!document.exists)
        return std::nullopt;
    return LoginUserDetail::fromJson(document.data);
}

class AuthenticationAccountState final : public AccountState {
public:
    std::optional<User> currentUser() const override
    {
        auto user = FirebaseAuthClient::instance().currentUser();
        if (!user)
            return std::nullopt;
        return User { user->uid, user->email, user->emailVerified };
    }
    QFuture<void> reload() override
    {
        // The empty continuation drops the reloaded user to give a QFuture<void>; a failed reload
        // skips it and still reaches the caller.
        return FirebaseAuthClient::instance().reload().then([](const std::optional<AuthUser>&) {});
    }
    void listenAuthState(AuthStateListener listener) override
    {
        // The listener is set before initialize() so that the remembered account, which is read
        // there, can already be reported to it. The lambda holds its own copy of the listener
        // because it runs after this method has returned.
        FirebaseAuthClient::instance().setStateListener([listener](const std::optional<AuthUser>& user) {
            if (listener)
                listener(user ? std::optional(User { user->uid, user->email, user->emailVerified }) : std::nullopt);
        });
        // Reads the remembered account; the plug-in answers it at once.
        FirebaseAuthClient::instance().initialize();
    }
};

} // namespace

void AuthenticationHelper::installAccountState()
{
    // Until this runs, AccountState::instance() finds no entry in the locator and uses its
    // signed-out default.
    ServiceLocator::put(std::make_shared<AuthenticationAccountState>());
}

AuthenticationHelper::AuthenticationHelper(FirebaseAuthClient& client)
    : client_(&client)
{
}

std::optional<AuthUser> AuthenticationHelper::getUser() const
{
    return client_->currentUser();
}

QFuture<std::optional<AuthUser>> AuthenticationHelper::reloadUser()
{
    return client_->reload();
}

std::string AuthenticationHelper::failureText(const std::exception& error)
{
    // The pointer form of dynamic_cast gives null for other exception types instead of throwing,
    // so those fall through to their plain what() text.
    if (const auto* refusal = dynamic_cast<const AuthRefusal*>(&error))
        return refusalText(*refusal);
    return error.what();
}

Json AuthenticationHelper::actionCodeSettings()
{
    const BackendOptions& options = BackendOptions::current();
    // Each entry is a pair starting with a string, so the list becomes a JSON object and not an
    // array. linkDomain is sent as an explicit null.
    return Json {
        { "continueUrl", options.storeListingUrl },
        { "handleCodeInApp", true },
        { "iOSBundleId", options.appIdentifier },
        { "androidPackageName", options.appIdentifier },
        { "androidInstallApp", true },
        { "androidMinimumVersion", "12" },
        { "linkDomain", nullptr },
    };
}

QFuture<std::optional<std::string>> AuthenticationHelper::signIn(const std::string& email, const std::string& password)
{
    // The signed-in user is dropped to fit textOnRefusal(); callers read it afterwards with
    // getUser().
    return textOnRefusal(client_->signIn(email, password).then([](const AuthUser&) {}), "login successfully", false);
}

QFuture<std::optional<std::string>> AuthenticationHelper::signUp(const std::string& email, const std::string& password)
{
    return textOnRefusal(client_->signUp(email, password).then([](const AuthUser&) {}), "register successfully", false);
}

QFuture<void> AuthenticationHelper::signOut()
{
    // Not passed through textOnRefusal(), so even a refusal arrives as an exception in the future;
    // failureText() can turn it into a sentence.
    return client_->signOut().then([] { log("signout"); });
}

QFuture<std::optional<std::string>> AuthenticationHelper::deleteAccount()
{
    return textOnRefusal(client_->deleteUser(), "account delete", true);
}

QFuture<std::optional<std::string>> AuthenticationHelper::sendMail()
{
    log("SEND MAIL _______");
    return textOnRefusal(client_->sendEmailVerification(actionCodeSettings()), "Verification send", true);
}

QFuture<std::optional<std::string>> AuthenticationHelper::forgotPassword(const std::string& email)
{
    return textOnRefusal(client_->sendPasswordResetEmail(email, actionCodeSettings()), "email send", true);
}

QFuture<void> UserDataCollection::addUserData(const LoginUserDetail& record)
{
    return FirestoreClient::set(collection, record.userId.value_or(""), record.toJson());
}

QFuture<void> UserDataCollection::updateUserFields(const std::string& userId, const Json& fields)
{
    return FirestoreClient::update(collection, userId, fields);
}

QFuture<std::optional<LoginUserDetail>> UserDataCollection::findByUserId(const std::string& userId)
{
    // Queries the "userId" field, not the document id, so no match is an empty list and not an
    // error.
    return FirestoreClient::whereEqual(collection, "userId", userId)
        .then([](const std::vector<FirestoreDocument>& documents) -> std::optional<LoginUserDetail> {
            if (documents.empty())
                return std::nullopt;
            return recordFrom(documents.front());
        });
}

QFuture<std::optional<LoginUserDetail>> UserDataCollection::updateVersionIfNeeded(const std::string& userId,
    const LoginUserDetail& record, const std::string& versionName, const std::string& versionCode)
{
    // Both stored values must be present and equal, and the name must not be empty. A stored "1.2"
    // with code "14" against a running "1.2" with code "15" is therefore written again.
    const bool current = record.versionName && !record.versionName->empty() && *record.versionName == versionName
        && record.versionCode && *record.versionCode == versionCode;
    if (current) {
        return QtFuture::makeReadyFuture(std::optional<LoginUserDetail>(record));
    }
    // The read starts only after the write has succeeded, so it returns the new version. userId is
    // captured by value because the caller's string may be gone by then, and unwrap() flattens the
    // nested future that get() creates.
    return FirestoreClient::update(
        collection, userId, Json { { "versionName", versionName }, { "versionCode", versionCode } })
        .then([userId] { return FirestoreClient::get(collection, userId); })
        .unwrap()
        .then([](const FirestoreDocument& document) { return recordFrom(document); });
}

QFuture<void> UserDataCollection::deleteByEmail(const std::string& email)
{
    // Both branches return a future, and unwrap() makes the outer one finish only when the removal
    // has. An address without a document counts as success.
    return FirestoreClient::whereEqual(collection, "email", email)
        .then([](const std::vector<FirestoreDocument>& documents) {
            if (documents.empty())
                return QtFuture::makeReadyFuture();
            return FirestoreClient::remove(collection, documents.front().id);
        })
        .unwrap();
}
