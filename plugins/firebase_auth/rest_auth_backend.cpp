/*
 * Carries out account operations as HTTP requests and keeps the resulting session. Sign-up and
 * sign-in store a session from the answer and then look the account up for its verified flag;
 * later requests take their token from idToken, which renews it through the token service once it
 * has run out. The mutex guards the session and its file but is released during requests, so code
 * that locks again afterwards checks whether the session still exists. Answers saying the account
 * or refresh token is no longer valid end the session.
 */
#include "plugins/firebase_auth/rest_auth_backend.h"

#include "plugins/firebase_core/channel_reply.h"
#include "plugins/firebase_core/http_client.h"
#include "plugins/firebase_core/private_file.h"
#include "plugins/firebase_core/service_refusal.h"

namespace {

using Json = nlohmann::ordered_json;

// Turns a lifetime in seconds, sent as text or as a number, into a deadline on the monotonic
// clock. "3600" gives now plus 3540 seconds; "30" gives now, so the token is renewed at its next
// use.
std::chrono::steady_clock::time_point expiryFrom(const Json& expiresIn)
{
    long seconds = 3600;
    try {
        // A value that cannot be read keeps the default of one hour.
        seconds = expiresIn.is_string() ? std::stol(expiresIn.get<std::string>()) : expiresIn.get<long>();
    } catch (const std::exception&) {
    }
    // Renew a minute early so a request never carries a token that expires on the way.
    return std::chrono::steady_clock::now() + std::chrono::seconds(std::max(0L, seconds - 60));
}

// Error answers carry {"error": {"message": "CODE" or "CODE : text"}}.
[[noreturn]] void throwAnswerError(const HttpResponse& response)
{
    // The body of a failed request need not be JSON; a parse failure then falls through to the
    // general error below.
    Json answer = Json::parse(response.body, nullptr, false);
    if (answer.is_object() && answer.contains("error")) {
        const Json& error = answer["error"];
        std::string message;
        if (error.is_object() && error.contains("message") && error["message"].is_string())
            message = error["message"].get<std::string>();
        else if (error.is_string())
            message = error.get<std::string>();
        if (!message.empty()) {
            // "WEAK_PASSWORD : Too short" gives the code WEAK_PASSWORD. Without the separator find
            // returns npos, and the whole message is the code. The full message is kept as the
            // text.
            std::string code = message.substr(0, message.find(" : "));
            throw ServiceRefusal(code, message);
        }
    }
    throw std::runtime_error(
        "unexpected answer from the account service (HTTP " + std::to_string(response.status) + ")");
}

// Adds the caller's link settings to a mail request. Absent and null entries are left out, and
// settings that are not an object add nothing.
void addActionCodeSettings(Json& body, const Json& settings)
{
    if (!settings.is_object())
        return;
    auto copy = [&](const char* from, const char* to) {
        auto it = settings.find(from);
        if (it != settings.end() && !it->is_null())
            body[to] = *it;
    };
    copy("continueUrl", "continueUrl");
    // The one entry whose name differs between the caller's settings and the request.
    copy("handleCodeInApp", "canHandleCodeInApp");
    copy("iOSBundleId", "iOSBundleId");
    copy("androidPackageName", "androidPackageName");
    copy("androidInstallApp", "androidInstallApp");
    copy("androidMinimumVersion", "androidMinimumVersion");
    copy("linkDomain", "linkDomain");
}

} // namespace

RestAuthBackend::RestAuthBackend(HostedOptions options, std::string dataFolder)
    : options_(std::move(options))
    , sessionPath_(dataFolder + "/auth_session.json")
{
    // A damaged session file means nobody is signed in; it is replaced at the next sign-in.
    if (auto text = private_file::read(sessionPath_)) {
        Json stored = Json::parse(*text, nullptr, false);
        // Both parts are required: without the refresh token no ID token could be obtained for the
        // stored account.
        if (stored.is_object() && !stored.value("uid", std::string()).empty()
            && !stored.value("refreshToken", std::string()).empty()) {
            // The ID token and its expiry start empty, so the first idToken call goes to the token
            // service.
            session_ = Session { { stored.value("uid", std::string()), stored.value("email", std::string()),
                                     stored.value("emailVerified", false) },
                stored.value("refreshToken", std::string()), {}, {} };
        }
    }
}

// Posts JSON to one endpoint and returns the parsed answer. A status outside 200 to 299 throws
// ServiceRefusal if the body names an error, otherwise a runtime error. Blocks for the request and
// must not be called with the mutex held, or readers such as currentUser would wait for the
// network.
Json RestAuthBackend::call(const std::string& endpoint, const Json& body) const
{
    HttpRequest request;
    request.method = "POST";
    request.url = options_.identityToolkitUrl + "/" + endpoint + "?key=" + HttpClient::escape(options_.apiKey);
    request.headers["Content-Type"] = "application/json";
    request.body = body.dump();
    HttpResponse response = HttpClient::send(request);
    if (response.status < 200 || response.status >= 300)
        throwAnswerError(response);
    Json answer = Json::parse(response.body, nullptr, false);
    // Only unparsable text is caught here; the callers check for the fields they need.
    if (answer.is_discarded())
        throw std::runtime_error("unreadable answer from the account service");
    return answer;
}

// Writes the session to its file; the caller holds the mutex. The ID token is left out, so it does
// not reach the disk.
void RestAuthBackend::persist()
{
    if (!session_)
        return;
    const Json stored { { "uid", session_->account.uid }, { "email", session_->account.email },
        { "emailVerified", session_->account.emailVerified }, { "refreshToken", session_->refreshToken } };
    private_file::write(sessionPath_, stored.dump());
}

// Drops the session from memory and disk; the caller holds the mutex.
void RestAuthBackend::forget()
{
    session_.reset();
    private_file::remove(sessionPath_);
}

// Takes the mutex itself, so it must be called without it. TOKEN_EXPIRED here means the refresh
// token: callers must not pass on that code when it concerns an ID token, which can simply be
// renewed.
void RestAuthBackend::forgetWhenAccountIsGone(const std::string& code)
{
    if (code == "USER_NOT_FOUND" || code == "USER_DISABLED" || code == "TOKEN_EXPIRED"
        || code == "INVALID_REFRESH_TOKEN") {
        std::lock_guard lock(mutex_);
        forget();
    }
}

// Builds the new session aside and checks it before replacing the old one, so an incomplete answer
// leaves the earlier session and its file untouched.
void RestAuthBackend::startSession(const Json& answer)
{
    Session session;
    session.account.uid = answer.value("localId", std::string());
    session.account.email = answer.value("email", std::string());
    session.refreshToken = answer.value("refreshToken", std::string());
    session.idToken = answer.value("idToken", std::string());
    session.idTokenExpiry = expiryFrom(answer.value("expiresIn", Json("3600")));
    // A missing ID token is tolerated, since it can be fetched with the refresh token.
    if (session.account.uid.empty() || session.refreshToken.empty())
        throw std::runtime_error("the account service answered without an account");
    std::lock_guard lock(mutex_);
    session_ = std::move(session);
    persist();
}

std::optional<AuthAccount> RestAuthBackend::currentUser() const
{
    std::lock_guard lock(mutex_);
    return session_ ? std::optional(session_->account) : std::nullopt;
}

std::optional<std::string> RestAuthBackend::uid() const
{
    std::lock_guard lock(mutex_);
    return session_ ? std::optional(session_->account.uid) : std::nullopt;
}

AuthAccount RestAuthBackend::signUp(const std::string& email, const std::string& password)
{
    startSession(
        call("accounts:signUp", { { "email", email }, { "password", password }, { "returnSecureToken", true } }));
    return accountAfterSignIn();
}

AuthAccount RestAuthBackend::signIn(const std::string& email, const std::string& password)
{
    startSession(call("accounts:signInWithPassword",
        { { "email", email }, { "password", password }, { "returnSecureToken", true } }));
    return accountAfterSignIn();
}

// The account is created or signed in once the service has answered; the lookup that follows only adds
// the verified flag, so its failure must not turn a sign-up or sign-in that happened into a failure.
AuthAccount RestAuthBackend::accountAfterSignIn()
{
    try {
        if (auto account = reload())
            return *account;
    } catch (const ServiceRefusal& refusal) {
        // These two mean the account cannot be used, and lookup has already ended the session, so
        // the sign-in does fail.
        if (refusal.code() == "USER_NOT_FOUND" || refusal.code() == "USER_DISABLED")
            throw;
        qWarning("account lookup after sign-in refused: %s", refusal.what());
    } catch (const std::exception& error) {
        qWarning("account lookup after sign-in failed: %s", error.what());
    }
    // Falls back to the account as startSession stored it, with the verified flag still false. It
    // is empty if the session ended in the meantime.
    return currentUser().value_or(AuthAccount {});
}

void RestAuthBackend::signOut()
{
    std::lock_guard lock(mutex_);
    forget();
}

// Exchanges the refresh token for a new ID token. The refresh token is copied under the lock, the
// request runs without it, and the result is stored under it again.
void RestAuthBackend::refreshIdToken()
{
    std::string refreshToken;
    {
        std::lock_guard lock(mutex_);
        if (!session_)
            throw ClientFailure("no-current-user", "no account is signed in");
        refreshToken = session_->refreshToken;
    }
    HttpRequest request;
    request.method = "POST";
    request.url = options_.secureTokenUrl + "/token?key=" + HttpClient::escape(options_.apiKey);
    request.headers["Content-Type"] = "application/x-www-form-urlencoded";
    request.body = "grant_type=refresh_token&refresh_token=" + HttpClient::escape(refreshToken);
    HttpResponse response = HttpClient::send(request);
    if (response.status < 200 || response.status >= 300) {
        try {
            throwAnswerError(response);
        } catch (const ServiceRefusal& refusal) {
            // A refusal that rules out further renewals ends the session before it is passed on;
            // other refusals and transport errors keep it.
            forgetWhenAccountIsGone(refusal.code());
            throw;
        }
    }
    Json answer = Json::parse(response.body, nullptr, false);
    if (!answer.is_object() || answer.value("id_token", std::string()).empty())
        throw std::runtime_error("unreadable answer from the token service");
    std::lock_guard lock(mutex_);
    // A sign-out may have happened during the request; storing the token then would have no
    // session to go into.
    if (!session_)
        throw ClientFailure("no-current-user", "no account is signed in");
    session_->idToken = answer.value("id_token", std::string());
    session_->idTokenExpiry = expiryFrom(answer.value("expires_in", Json("3600")));
    // The service may hand out a new refresh token; it must be saved or a restart would load the
    // old one. Otherwise the present one stays in use.
    if (!answer.value("refresh_token", std::string()).empty())
        session_->refreshToken = answer.value("refresh_token", std::string());
    persist();
}

// Returns the cached token while it is valid, otherwise renews it, which blocks for a request. The
// first lock ends before refreshIdToken, which takes the same mutex.
std::string RestAuthBackend::idToken()
{
    {
        std::lock_guard lock(mutex_);
        if (!session_)
            throw ClientFailure("no-current-user", "no account is signed in");
        if (!session_->idToken.empty() && std::chrono::steady_clock::now() < session_->idTokenExpiry)
            return session_->idToken;
    }
    refreshIdToken();
    std::lock_guard lock(mutex_);
    if (!session_)
        throw ClientFailure("no-current-user", "no account is signed in");
    return session_->idToken;
}

// Fetches the account for this token and copies its address and verified flag into the session.
// The result is empty if the session ended during the request.
std::optional<AuthAccount> RestAuthBackend::lookup(const std::string& token)
{
    Json answer;
    try {
        answer = call("accounts:lookup", { { "idToken", token } });
    } catch (const ServiceRefusal& refusal) {
        // Only these codes end the session here. TOKEN_EXPIRED is about the ID token at this
        // point, and reload answers it with a renewal.
        if (refusal.code() == "USER_NOT_FOUND" || refusal.code() == "USER_DISABLED")
            forgetWhenAccountIsGone(refusal.code());
        throw;
    }
    // A successful answer without a user is treated like a deleted account.
    if (!answer.contains("users") || !answer["users"].is_array() || answer["users"].empty()) {
        std::lock_guard lock(mutex_);
        forget();
        throw ServiceRefusal("USER_NOT_FOUND", "USER_NOT_FOUND");
    }
    const Json& user = answer["users"][0];
    std::lock_guard lock(mutex_);
    if (!session_)
        return std::nullopt;
    // An address missing from the answer keeps the known one, while a missing verified flag counts
    // as false.
    session_->account.email = user.value("email", session_->account.email);
    session_->account.emailVerified = user.value("emailVerified", false);
    persist();
    return session_->account;
}

std::optional<AuthAccount> RestAuthBackend::reload()
{
    std::string token = idToken();
    try {
        return lookup(token);
    } catch (const ServiceRefusal& refusal) {
        // The service can reject a token that still looks valid by the local clock. These two
        // codes allow one renewal and a second lookup, whose failure goes to the caller.
        if (refusal.code() != "INVALID_ID_TOKEN" && refusal.code() != "TOKEN_EXPIRED")
            throw;
    }
    refreshIdToken();
    return lookup(idToken());
}

void RestAuthBackend::deleteUser()
{
    // A refused deletion throws here, before the session is forgotten below.
    call("accounts:delete", { { "idToken", idToken() } });
    std::lock_guard lock(mutex_);
    forget();
}

void RestAuthBackend::sendEmailVerification(const Json& actionCodeSettings)
{
    Json body { { "requestType", "VERIFY_EMAIL" }, { "idToken", idToken() } };
    addActionCodeSettings(body, actionCodeSettings);
    call("accounts:sendOobCode", body);
}

// Needs no session: the address identifies the account, so no ID token is sent.
void RestAuthBackend::sendPasswordResetEmail(const std::string& email, const Json& actionCodeSettings)
{
    Json body { { "requestType", "PASSWORD_RESET" }, { "email", email } };
    addActionCodeSettings(body, actionCodeSettings);
    call("accounts:sendOobCode", body);
}
