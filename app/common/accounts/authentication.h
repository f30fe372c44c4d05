#pragma once

#include "models/login_user_detail.h"
#include "platform/services/firebase_auth_client.h"

#include <QFuture>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

// The only way the screens reach the account service. It holds nothing but the client of the
// default backend app, so any number of helpers see the same signed-in account.
// The account operations give none on success and, on a refusal, the sentence a person reads for it
// (accountRefusalText); every other failure reaches the caller through the future.
class AuthenticationHelper {
public:
    explicit AuthenticationHelper(FirebaseAuthClient& client = FirebaseAuthClient::instance());

    // At once, from the client; none when nobody is signed in.
    std::optional<AuthUser> getUser() const;
    // The signed-in account's reload: refreshes it (and its verified flag) from the service.
    QFuture<std::optional<AuthUser>> reloadUser();

    QFuture<std::optional<std::string>> signIn(const std::string& email, const std::string& password);
    QFuture<std::optional<std::string>> signUp(const std::string& email, const std::string& password);
    QFuture<void> signOut();
    QFuture<std::optional<std::string>> deleteAccount();
    QFuture<std::optional<std::string>> sendMail();
    QFuture<std::optional<std::string>> forgotPassword(const std::string& email);

    // What a person reads for a failed call: a refusal as its sentence, anything else as its message.
    static std::string failureText(const std::exception& error);

    // The settings both account mails carry.
    static nlohmann::ordered_json actionCodeSettings();

    // Makes the start-up's and the splash's account state (AccountState) this service's.
    static void installAccountState();

private:
    FirebaseAuthClient* client_;
};

// Every use the program makes of the hosted collection "UserData": one document per account, its id
// the account's id, its fields those of LoginUserDetail and never a password. Failures of the database
// reach the caller.
class UserDataCollection {
public:
    static constexpr const char* collection = "UserData";

    // Registration: the whole new record, under its "userId".
    static QFuture<void> addUserData(const LoginUserDetail& record);
    // Profile save: only the given fields are replaced.
    static QFuture<void> updateUserFields(const std::string& userId, const nlohmann::ordered_json& fields);
    // Home screen and patrol home: the first document whose "userId" is the account's id, if any.
    static QFuture<std::optional<LoginUserDetail>> findByUserId(const std::string& userId);
    // Home screen: writes the running program's version when the stored one differs or is missing,
    // then reads the document again by id; otherwise gives the record back unchanged.
    static QFuture<std::optional<LoginUserDetail>> updateVersionIfNeeded(const std::string& userId,
        const LoginUserDetail& record, const std::string& versionName, const std::string& versionCode);
    // Account deletion: deletes the first document whose "email" is the given address.
    static QFuture<void> deleteByEmail(const std::string& email);
};
