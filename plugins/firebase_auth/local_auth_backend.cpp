/*
 * Keeps one signed-in account on top of the local account store. Operations ask the store first
 * and record the outcome through remember, which changes the copy in memory and the session file
 * together; the constructor reads that file back, so a sign-in survives a restart. The mutex
 * covers the session but is not held during store calls.
 */
#include "plugins/firebase_auth/local_auth_backend.h"

#include "plugins/firebase_core/channel_reply.h"
#include "plugins/firebase_core/local_account_store.h"
#include "plugins/firebase_core/private_file.h"
#include "plugins/firebase_core/service_refusal.h"

namespace {

AuthAccount fromLocal(const LocalAccount& account)
{
    return { account.uid, account.email, account.emailVerified };
}

} // namespace

LocalAuthBackend::LocalAuthBackend(std::shared_ptr<LocalAccountStore> store, std::string dataFolder)
    : store_(std::move(store))
    , sessionPath_(dataFolder + "/local_session.json")
{
    // A damaged session file means nobody is signed in; it is replaced at the next sign-in.
    if (auto text = private_file::read(sessionPath_)) {
        // With exceptions switched off, unreadable text gives a discarded value, which is not an
        // object and so leaves nobody signed in. An empty uid counts as no session too.
        auto session = nlohmann::ordered_json::parse(*text, nullptr, false);
        if (session.is_object() && session.value("uid", std::string()).size() > 0)
            current_ = AuthAccount { session.value("uid", std::string()), session.value("email", std::string()),
                session.value("emailVerified", false) };
    }
}

std::optional<AuthAccount> LocalAuthBackend::currentUser() const
{
    std::lock_guard lock(mutex_);
    return current_;
}

std::optional<std::string> LocalAuthBackend::uid() const
{
    std::lock_guard lock(mutex_);
    return current_ ? std::optional(current_->uid) : std::nullopt;
}

// Precondition check for the operations that need an account. It returns a copy, so the caller can
// go on to the store without holding the mutex.
AuthAccount LocalAuthBackend::signedIn() const
{
    std::lock_guard lock(mutex_);
    if (!current_)
        throw ClientFailure("no-current-user", "no account is signed in");
    return *current_;
}

// Memory and file change under one lock, so two callers cannot leave them describing different
// accounts. An empty value signs out and removes the file. Must not be called with the mutex held.
void LocalAuthBackend::remember(std::optional<AuthAccount> account)
{
    std::lock_guard lock(mutex_);
    current_ = std::move(account);
    if (current_)
        private_file::write(sessionPath_, current_->toJson().dump());
    else
        private_file::remove(sessionPath_);
}

AuthAccount LocalAuthBackend::signUp(const std::string& email, const std::string& password)
{
    // If the store throws, remember is not reached and the earlier session stays.
    AuthAccount account = fromLocal(store_->signUp(email, password));
    remember(account);
    return account;
}

AuthAccount LocalAuthBackend::signIn(const std::string& email, const std::string& password)
{
    AuthAccount account = fromLocal(store_->signIn(email, password));
    remember(account);
    return account;
}

void LocalAuthBackend::signOut()
{
    remember(std::nullopt);
}

std::optional<AuthAccount> LocalAuthBackend::reload()
{
    AuthAccount before = signedIn();
    // Looked up by uid, so a changed address or verified flag is picked up from the store.
    auto account = store_->account(before.uid);
    if (!account) {
        // The account is gone from the store: the session is dropped first, so the announcement
        // that follows the failed call already reports null, while the caller gets
        // "auth/USER_NOT_FOUND".
        remember(std::nullopt);
        throw ServiceRefusal("USER_NOT_FOUND", "USER_NOT_FOUND");
    }
    remember(fromLocal(*account));
    return fromLocal(*account);
}

void LocalAuthBackend::deleteUser()
{
    // The session ends after the deletion; if the store throws, the account stays signed in.
    store_->deleteAccount(signedIn().uid);
    remember(std::nullopt);
}

void LocalAuthBackend::sendEmailVerification(const nlohmann::ordered_json& actionCodeSettings)
{
    store_->sendVerificationMail(signedIn().uid, actionCodeSettings);
}

// Works without a session, unlike the verification mail, since the address comes from the caller.
void LocalAuthBackend::sendPasswordResetEmail(
    const std::string& email, const nlohmann::ordered_json& actionCodeSettings)
{
    store_->sendPasswordResetMail(email, actionCodeSettings);
}
