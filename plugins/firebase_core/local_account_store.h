#pragma once

#include <SQLiteCpp/Database.h>
#include <cstdint>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct LocalAccount {
    std::string uid;
    std::string email;
    bool emailVerified = false;
};

// The embedded account service: accounts and documents in one SQLite file
// "local_accounts.db" under the data folder, and the account mails as .eml files in "mail/".
// Passwords are kept only as Argon2id hashes. Rejections are ServiceRefusal with the hosted
// service's codes and texts. Every method is blocking: callers run it on the store worker.
class LocalAccountStore {
public:
    explicit LocalAccountStore(std::string dataFolder);

    LocalAccount signUp(const std::string& email, const std::string& password);
    LocalAccount signIn(const std::string& email, const std::string& password);
    std::optional<LocalAccount> account(const std::string& uid);
    // The account, its action codes and its mails go.
    void deleteAccount(const std::string& uid);

    // Both write the mail file; a verification mail marks the address verified, since there is no
    // mail transport to wait for.
    void sendVerificationMail(const std::string& uid, const nlohmann::ordered_json& actionCodeSettings);
    void sendPasswordResetMail(const std::string& email, const nlohmann::ordered_json& actionCodeSettings);

    // The address the mails' action links point at ("http://127.0.0.1:<port>/action"); without one a
    // mail carries its code but no link.
    void setActionLinkBase(const std::string& base);
    // The account an unused, unexpired code of this mode ("verifyEmail", "resetPassword") belongs to;
    // INVALID_OOB_CODE or EXPIRED_OOB_CODE otherwise. The code stays usable.
    LocalAccount checkActionCode(const std::string& code, const std::string& mode);
    // Use up a verification code: the address is verified.
    LocalAccount applyVerificationCode(const std::string& code);
    // Use up a reset code: the new password replaces the old one, a sign-in lock is lifted and the
    // account's other reset links stop working.
    LocalAccount confirmPasswordReset(const std::string& code, const std::string& newPassword);

    void setDocument(const std::string& collection, const std::string& id, const nlohmann::ordered_json& data);
    // Replaces the named fields of an existing document; NOT_FOUND when there is none.
    void updateDocument(const std::string& collection, const std::string& id, const nlohmann::ordered_json& fields);
    std::optional<nlohmann::ordered_json> document(const std::string& collection, const std::string& id);
    std::vector<std::pair<std::string, nlohmann::ordered_json>> documentsWhere(
        const std::string& collection, const std::string& field, const nlohmann::ordered_json& value);
    void deleteDocument(const std::string& collection, const std::string& id);

    std::string mailFolder() const;
    std::string databasePath() const;
    // Why the account file cannot be used (owner_only::refusal), naming it, for the start to refuse;
    // nothing is opened (the data folder is made when missing). None for a data folder that cannot be
    // written: an account file there still reads, and the start says that nothing can be saved.
    std::optional<std::string> whyUnusable() const;

    // Closes the file for good (the program is ending): every later call fails with StoreWorkerClosed.
    void close();

    static constexpr int maxFailedSignIns = 5;
    static constexpr int64_t lockMilliseconds = 5 * 60 * 1000;
    static constexpr int64_t actionCodeMilliseconds = 60 * 60 * 1000;

private:
    SQLite::Database& database();
    std::string refusalText(const std::string& reason) const;
    std::string writeMail(const std::string& kind, const LocalAccount& account, const std::string& subject,
        const std::string& text, const nlohmann::ordered_json& actionCodeSettings);
    std::optional<LocalAccount> accountByEmail(const std::string& normalisedEmail);
    LocalAccount validCode(const std::string& code, const std::string& mode);
    void useCode(const std::string& code);
    void removeMails(const LocalAccount& account);

    std::string actionLinkBase_;

    std::string dataFolder_;
    std::unique_ptr<SQLite::Database> database_;
    bool closed_ = false;
    std::mutex mutex_;
};
