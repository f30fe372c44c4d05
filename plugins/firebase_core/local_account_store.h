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
    void deleteAccount(const std::string& uid);

    // Both write the mail file; a verification mail marks the address verified, since there is no
    // mail transport to wait for.
    void sendVerificationMail(const std::string& uid, const nlohmann::ordered_json& actionCodeSettings);
    void sendPasswordResetMail(const std::string& email, const nlohmann::ordered_json& actionCodeSettings);

    void setDocument(const std::string& collection, const std::string& id, const nlohmann::ordered_json& data);
    // Replaces the named fields of an existing document; NOT_FOUND when there is none.
    void updateDocument(const std::string& collection, const std::string& id, const nlohmann::ordered_json& fields);
    std::optional<nlohmann::ordered_json> document(const std::string& collection, const std::string& id);
    std::vector<std::pair<std::string, nlohmann::ordered_json>> documentsWhere(
        const std::string& collection, const std::string& field, const nlohmann::ordered_json& value);
    void deleteDocument(const std::string& collection, const std::string& id);

    std::string mailFolder() const;
    std::string databasePath() const;

    static constexpr int maxFailedSignIns = 5;
    static constexpr int64_t lockMilliseconds = 5 * 60 * 1000;

private:
    SQLite::Database& database();
    std::string writeMail(const std::string& kind, const LocalAccount& account, const std::string& subject,
        const std::string& text, const nlohmann::ordered_json& actionCodeSettings);
    std::optional<LocalAccount> accountByEmail(const std::string& normalisedEmail);

    std::string dataFolder_;
    std::unique_ptr<SQLite::Database> database_;
    std::mutex mutex_;
};
