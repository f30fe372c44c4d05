/*
 * Keeps accounts, documents and one-time codes in one SQLite file in the data folder and reports
 * refusals as ServiceRefusal. The operations on this data take the mutex and reach the file
 * through database(), which opens it on first use; helpers such as accountByEmail, writeMail,
 * validCode and useCode run under the caller's lock. Mail is a file in the mail folder: writeMail
 * stores a code's hash and puts the code itself into the file. applyVerificationCode and
 * confirmPasswordReset later look that code up and use it up. After close, the database is not
 * opened again.
 */
#include "plugins/firebase_core/local_account_store.h"

#include "platform_base/local_mail_folder.h"
#include "platform_base/owner_only.h"
#include "platform_base/store_worker.h"
#include "platform_base/whole_file.h"
#include "plugins/firebase_core/http_client.h"
#include "plugins/firebase_core/service_refusal.h"

#include <QDateTime>
#include <QDebug>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sodium.h>
#include <stdexcept>
#include <sys/stat.h>

namespace {

using Json = nlohmann::ordered_json;

const char* const tooManyAttemptsText = "TOO_MANY_ATTEMPTS_TRY_LATER : Access to this account has been temporarily "
                                        "disabled due to many failed login attempts. You can immediately restore it "
                                        "by resetting your password or you can try again later.";

// Wall-clock time, because lock and expiry times are stored and must still mean the same after a
// restart; a steady clock would not give that.
int64_t nowMilliseconds()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Without a text the code serves as both. As it never returns, callers may use the row or optional
// they have just tested without an else.
[[noreturn]] void refuse(const std::string& code, const std::string& text = {})
{
    throw ServiceRefusal(code, text.empty() ? code : text);
}

// The hosted service's own check is loose: one at sign with text on both sides. Control characters
// are refused as well, so an address can never break the header of a mail file.
std::string normalisedEmail(const std::string& email)
{
    auto at = email.find('@');
    if (at == std::string::npos || at == 0 || at + 1 == email.size() || email.find('@', at + 1) != std::string::npos)
        refuse("INVALID_EMAIL");
    std::string lower;
    lower.reserve(email.size());
    for (unsigned char c : email) {
        if (c < 0x20 || c == 0x7f)
            refuse("INVALID_EMAIL");
        lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    return lower;
}

std::string randomId(size_t length)
{
    // The array's size includes the closing null, hence the - 1, which leaves 62 characters to
    // draw from. The ids hold only letters and digits, which file names, links and the search in
    // removeMails rely on.
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::string id;
    for (size_t i = 0; i < length; ++i)
        id += alphabet[randombytes_uniform(sizeof(alphabet) - 1)];
    return id;
}

void initialiseSodium()
{
    // sodium_init gives 1 when it has already run, so only a negative result is a failure.
    // database() calls this before it opens the file, and the operations reach database() before
    // they hash or draw an id.
    if (sodium_init() < 0)
        throw std::runtime_error("the password hashing library could not start");
}

std::string hashPassword(const std::string& password)
{
    // The resulting text holds the salt and the cost limits as well, so passwordMatches needs
    // nothing else, and hashes already stored still verify if the limits here change.
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(hash, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
            crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13)
        != 0)
        throw std::runtime_error("out of memory while hashing the password");
    return hash;
}

bool passwordMatches(const std::string& hash, const std::string& password)
{
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

// Codes are kept only as hashes: the database file alone opens no link.
std::string codeHash(const std::string& code)
{
    // No salt and no key: the same code must give the same hash, since validCode and useCode find
    // the row by it. A password hash, salted anew each time, could not be looked up like this.
    unsigned char digest[crypto_generichash_BYTES];
    crypto_generichash(
        digest, sizeof digest, reinterpret_cast<const unsigned char*>(code.data()), code.size(), nullptr, 0);
    // Two hex digits for each byte and the closing null.
    char hex[2 * crypto_generichash_BYTES + 1];
    sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
    return hex;
}

void checkPasswordStrength(const std::string& password)
{
    // Asked where a password is set, in signUp and confirmPasswordReset. signIn refuses only an
    // empty one, so a stricter rule here shuts out no existing account.
    if (password.empty())
        refuse("MISSING_PASSWORD");
    if (password.size() < 6)
        refuse("WEAK_PASSWORD", "WEAK_PASSWORD : Password should be at least 6 characters");
}

LocalAccount accountFrom(SQLite::Statement& row)
{
    // The query must select uid, email and email_verified under these names, in any order, and
    // must stand on a row. The values are copied, so the account stays valid after the query is
    // reset.
    return LocalAccount { row.getColumn("uid").getString(), row.getColumn("email").getString(),
        row.getColumn("email_verified").getInt() != 0 };
}

std::string settingLine(const Json& settings, const char* key)
{
    // A missing or null setting gives an empty text, and a string comes without quotes. Other
    // values are written as JSON, so true becomes "true" and 21 becomes "21".
    auto it = settings.find(key);
    if (it == settings.end() || it->is_null())
        return "";
    return it->is_string() ? it->get<std::string>() : it->dump();
}

} // namespace

LocalAccountStore::LocalAccountStore(std::string dataFolder)
    : dataFolder_(std::move(dataFolder))
{
}

std::string LocalAccountStore::databasePath() const
{
    return dataFolder_ + "/local_accounts.db";
}

std::optional<std::string> LocalAccountStore::whyUnusable() const
{
    // Needs neither the lock nor an open database, so a store made just for this question can
    // answer it.
    std::error_code folderMissing;
    std::filesystem::create_directories(dataFolder_, folderMissing); // told by the refusal, if it matters
    const std::optional<owner_only::Refusal> refused = owner_only::refusal(databasePath());
    if (!refused)
        return std::nullopt;
    // A data folder that cannot be written is the start's to tell, and it goes on: a file there still
    // reads. A link the user made to a place where no file can be made is this file's own problem.
    struct stat status { };
    // lstat looks at the link itself. stat would follow it and fail where the target does not
    // exist, and such a link would then pass as a file that is merely missing.
    const bool linked = ::lstat(databasePath().c_str(), &status) == 0 && S_ISLNK(status.st_mode);
    if (refused->concernsAMissingFile() && !linked)
        return std::nullopt;
    return refusalText(refused->reason);
}

std::string LocalAccountStore::refusalText(const std::string& reason) const
{
    return "The account file " + databasePath() + " cannot be used: " + reason;
}

std::string LocalAccountStore::mailFolder() const
{
    return localMailFolder(dataFolder_);
}

void LocalAccountStore::close()
{
    // Waits for a running operation to finish. The flag makes later calls throw StoreWorkerClosed
    // where they would otherwise open the file again; closing twice changes nothing.
    std::lock_guard lock(mutex_);
    database_.reset();
    closed_ = true;
}

SQLite::Database& LocalAccountStore::database()
{
    // Called with the mutex held, since it may set database_. The reference it returns must not be
    // used after the lock is released, because close() destroys the database.
    if (database_)
        return *database_;
    if (closed_)
        throw StoreWorkerClosed();
    initialiseSodium();
    std::error_code folderMissing;
    std::filesystem::create_directories(dataFolder_, folderMissing); // what it means is told just below
    // Created owner-only before SQLite opens it; SQLite gives its journal the same mode.
    if (std::optional<owner_only::Refusal> refused = owner_only::file(databasePath()))
        throw std::runtime_error(refusalText(refused->reason));
    auto database = std::make_unique<SQLite::Database>(databasePath(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    // IF NOT EXISTS leaves a table from an earlier start as it is, so a column added to this text
    // does not reach existing files; they would need an ALTER TABLE.
    database->exec("CREATE TABLE IF NOT EXISTS accounts (uid TEXT PRIMARY KEY, email TEXT NOT NULL UNIQUE, "
                   "password_hash TEXT NOT NULL, email_verified INTEGER NOT NULL DEFAULT 0, "
                   "created_at INTEGER NOT NULL, failed_sign_ins INTEGER NOT NULL DEFAULT 0, "
                   "locked_until INTEGER NOT NULL DEFAULT 0)");
    database->exec("CREATE TABLE IF NOT EXISTS documents (collection TEXT NOT NULL, id TEXT NOT NULL, "
                   "data TEXT NOT NULL, PRIMARY KEY (collection, id))");
    // No foreign key ties a code to its account, so deleteAccount removes the codes itself.
    database->exec("CREATE TABLE IF NOT EXISTS action_codes (code_hash TEXT PRIMARY KEY, uid TEXT NOT NULL, "
                   "mode TEXT NOT NULL, expires_at INTEGER NOT NULL)");
    // Kept only once the tables exist. If a step above throws, the local pointer closes the file
    // and the next call starts afresh.
    database_ = std::move(database);
    return *database_;
}

std::optional<LocalAccount> LocalAccountStore::accountByEmail(const std::string& normalisedAddress)
{
    SQLite::Statement query(database(), "SELECT uid, email, email_verified FROM accounts WHERE email = ?");
    query.bind(1, normalisedAddress);
    if (!query.executeStep())
        return std::nullopt;
    return accountFrom(query);
}

LocalAccount LocalAccountStore::signUp(const std::string& email, const std::string& password)
{
    std::lock_guard lock(mutex_);
    const std::string address = normalisedEmail(email);
    checkPasswordStrength(password);
    // The UNIQUE column would stop a second account too, but with a database error instead of this
    // refusal.
    if (accountByEmail(address))
        refuse("EMAIL_EXISTS");

    LocalAccount account { randomId(28), address, false };
    SQLite::Statement insert(database(),
        "INSERT INTO accounts (uid, email, password_hash, email_verified, created_at) VALUES (?, ?, ?, 0, ?)");
    insert.bind(1, account.uid);
    insert.bind(2, account.email);
    insert.bind(3, hashPassword(password));
    insert.bind(4, static_cast<int64_t>(nowMilliseconds()));
    insert.exec();
    return account;
}

LocalAccount LocalAccountStore::signIn(const std::string& email, const std::string& password)
{
    // An active lock is answered before the password is looked at, so even the right one is
    // refused then, and tries made during the lock neither count nor extend it.
    std::lock_guard lock(mutex_);
    const std::string address = normalisedEmail(email);
    if (password.empty())
        refuse("MISSING_PASSWORD");

    SQLite::Statement query(database(),
        "SELECT uid, email, email_verified, password_hash, failed_sign_ins, locked_until FROM accounts WHERE email = "
        "?");
    query.bind(1, address);
    if (!query.executeStep())
        refuse("EMAIL_NOT_FOUND");
    LocalAccount account = accountFrom(query);
    const std::string hash = query.getColumn("password_hash").getString();
    const int failed = query.getColumn("failed_sign_ins").getInt();
    const int64_t lockedUntil = query.getColumn("locked_until").getInt64();
    // The columns are read out above because they are gone after the reset, which also ends the
    // read before the row is updated.
    query.reset();

    const int64_t now = nowMilliseconds();
    if (lockedUntil > now)
        refuse("TOO_MANY_ATTEMPTS_TRY_LATER", tooManyAttemptsText);

    if (!passwordMatches(hash, password)) {
        const int nowFailed = failed + 1;
        SQLite::Statement update(database(), "UPDATE accounts SET failed_sign_ins = ?, locked_until = ? WHERE uid = ?");
        // With `failed` one below maxFailedSignIns, this wrong password reaches the limit: 0 is
        // stored as the count, locked_until becomes now + lockMilliseconds, and this same try is
        // answered as locked. Starting again at 0 gives the full number of tries once the lock has
        // run out.
        update.bind(1, nowFailed >= maxFailedSignIns ? 0 : nowFailed);
        update.bind(2, static_cast<int64_t>(nowFailed >= maxFailedSignIns ? now + lockMilliseconds : 0));
        update.bind(3, account.uid);
        // Takes effect at once, as no transaction is open. Inside one, the exception from refuse
        // below would roll the count back and no lock would ever come.
        update.exec();
        if (nowFailed >= maxFailedSignIns)
            refuse("TOO_MANY_ATTEMPTS_TRY_LATER", tooManyAttemptsText);
        refuse("INVALID_PASSWORD");
    }
    // A successful sign-in clears the count, so only failures in a row lead to a lock. Whether the
    // address is verified is not asked here; the returned account says so.
    SQLite::Statement reset(database(), "UPDATE accounts SET failed_sign_ins = 0, locked_until = 0 WHERE uid = ?");
    reset.bind(1, account.uid);
    reset.exec();
    return account;
}

std::optional<LocalAccount> LocalAccountStore::account(const std::string& uid)
{
    std::lock_guard lock(mutex_);
    SQLite::Statement query(database(), "SELECT uid, email, email_verified FROM accounts WHERE uid = ?");
    query.bind(1, uid);
    if (!query.executeStep())
        return std::nullopt;
    return accountFrom(query);
}

void LocalAccountStore::deleteAccount(const std::string& uid)
{
    std::lock_guard lock(mutex_);
    SQLite::Statement query(database(), "SELECT uid, email, email_verified FROM accounts WHERE uid = ?");
    query.bind(1, uid);
    if (!query.executeStep())
        refuse("USER_NOT_FOUND");
    // Read before the row is deleted, since removeMails needs the address as well as the id.
    // Documents are not touched here; deleteDocument removes those.
    const LocalAccount account = accountFrom(query);
    query.reset();
    SQLite::Statement remove(database(), "DELETE FROM accounts WHERE uid = ?");
    remove.bind(1, uid);
    remove.exec();
    SQLite::Statement codes(database(), "DELETE FROM action_codes WHERE uid = ?");
    codes.bind(1, uid);
    codes.exec();
    removeMails(account);
}

// The mails hold the address and its links; a deleted account leaves none. A mail is the account's when
// its name carries the account's id (as writeMail names it) or its header is addressed to it; only
// regular files, never through a link.
void LocalAccountStore::removeMails(const LocalAccount& account)
{
    namespace fs = std::filesystem;
    // The calls taking `error` report instead of throwing, so a file that cannot be removed is
    // logged and the rest still go. Without a mail folder there is nothing to do.
    std::error_code error;
    fs::directory_iterator entries(mailFolder(), error);
    if (error)
        return;
    // Must match the "To:" line of writeMail character for character.
    const std::string recipient = "To: <" + account.email + ">";
    // An id has no dash in it, so the dashes on both sides let only a whole id match, not part of
    // a longer one.
    const std::string idInName = "-" + account.uid + "-";
    for (const fs::directory_entry& entry : entries) {
        const fs::path path = entry.path();
        if (path.extension() != ".eml" || !entry.is_regular_file(error) || entry.is_symlink(error))
            continue;
        bool theirs = path.filename().string().find(idInName) != std::string::npos;
        if (!theirs) {
            std::ifstream mail(path, std::ios::binary);
            // Reads the header only: the empty line before the text ends the loop, so an address
            // quoted in the text does not count. getline leaves the "\r" of each line, which is
            // cut off before comparing.
            for (std::string line; !theirs && std::getline(mail, line) && line != "\r" && !line.empty();) {
                if (line.back() == '\r')
                    line.pop_back();
                theirs = line == recipient;
            }
        }
        if (theirs && !fs::remove(path, error))
            qWarning() << "cannot remove the mail" << QString::fromStdString(path.string()) << error.message().c_str();
    }
}

std::string LocalAccountStore::writeMail(const std::string& kind, const LocalAccount& account,
    const std::string& subject, const std::string& text, const Json& settings)
{
    std::filesystem::create_directories(mailFolder());
    // Set again for each mail, so a folder whose rights were widened meanwhile is closed to others
    // before a new code goes into it.
    std::filesystem::permissions(
        mailFolder(), std::filesystem::perms::owner_all, std::filesystem::perm_options::replace);
    const std::string code = randomId(40);
    // Stored before the file is written, so no mail exists whose code is unknown here. If the
    // writing fails, only a hash remains, for a code nobody has received.
    SQLite::Statement keep(
        database(), "INSERT INTO action_codes (code_hash, uid, mode, expires_at) VALUES (?, ?, ?, ?)");
    keep.bind(1, codeHash(code));
    keep.bind(2, account.uid);
    keep.bind(3, kind);
    keep.bind(4, static_cast<int64_t>(nowMilliseconds() + actionCodeMilliseconds));
    keep.exec();
    const std::string stamp = QDateTime::currentDateTime().toString("yyyyMMdd-HHmmsszzz").toStdString();
    // removeMails looks for the id between two dashes, so keep that form. The random end tells
    // apart two mails written in the same millisecond.
    const std::string path = mailFolder() + "/" + stamp + "-" + kind + "-" + account.uid + "-" + randomId(6) + ".eml";

    std::string mail;
    mail += "From: Vantrel accounts <accounts@localhost>\r\n";
    mail += "To: <" + account.email + ">\r\n";
    mail += "Subject: " + subject + "\r\n";
    mail += "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toStdString() + "\r\n";
    mail += "MIME-Version: 1.0\r\n";
    mail += "Content-Type: text/plain; charset=UTF-8\r\n";
    mail += "Content-Transfer-Encoding: 8bit\r\n";
    mail += "X-Action-Mode: " + kind + "\r\n";
    mail += "X-Action-Code: " + code + "\r\n";
    mail += "X-Continue-Url: " + settingLine(settings, "continueUrl") + "\r\n";
    mail += "X-Handle-Code-In-App: " + settingLine(settings, "handleCodeInApp") + "\r\n";
    mail += "X-iOS-Bundle-Id: " + settingLine(settings, "iOSBundleId") + "\r\n";
    mail += "X-Android-Package-Name: " + settingLine(settings, "androidPackageName") + "\r\n";
    mail += "X-Android-Install-App: " + settingLine(settings, "androidInstallApp") + "\r\n";
    mail += "X-Android-Minimum-Version: " + settingLine(settings, "androidMinimumVersion") + "\r\n";
    mail += "\r\n";
    mail += text + "\r\n\r\n";
    if (!actionLinkBase_.empty()) {
        // The mode and the code are plain letters and digits and need no escaping; the continue
        // address may hold "&" or "?", which would otherwise break up the link. While no base is
        // set, the code stands only in the header.
        const std::string link = actionLinkBase_ + "?mode=" + kind + "&oobCode=" + code
            + "&continueUrl=" + HttpClient::escape(settingLine(settings, "continueUrl"));
        mail += "Open this link while Vantrel is running (it works once, for one hour):\r\n" + link + "\r\n\r\n";
    }
    // Without a store listing there is nowhere to continue to, and no empty line says so.
    if (const std::string next = settingLine(settings, "continueUrl"); !next.empty())
        mail += "Continue: " + next + "\r\n";

    whole_file::write(path, mail);
    return path;
}

void LocalAccountStore::sendVerificationMail(const std::string& uid, const Json& actionCodeSettings)
{
    std::lock_guard lock(mutex_);
    SQLite::Statement query(database(), "SELECT uid, email, email_verified FROM accounts WHERE uid = ?");
    query.bind(1, uid);
    if (!query.executeStep())
        refuse("USER_NOT_FOUND");
    LocalAccount account = accountFrom(query);
    query.reset();
    writeMail("verifyEmail", account, "Verify your email for Vantrel",
        "Hello,\r\n\r\nplease confirm that " + account.email
            + " is your address to finish setting up your Vantrel account.\r\n"
              "This copy of Vantrel keeps its accounts on this computer, so the address counts as confirmed "
              "as soon as this mail is written.",
        actionCodeSettings);
    // Reached only when writeMail has returned, so a mail that could not be written leaves the
    // flag as it was. The code stays valid, and applyVerificationCode simply sets the flag again.
    SQLite::Statement update(database(), "UPDATE accounts SET email_verified = 1 WHERE uid = ?");
    update.bind(1, uid);
    update.exec();
}

void LocalAccountStore::sendPasswordResetMail(const std::string& email, const Json& actionCodeSettings)
{
    std::lock_guard lock(mutex_);
    auto account = accountByEmail(normalisedEmail(email));
    if (!account)
        refuse("EMAIL_NOT_FOUND");
    // The password and any lock stay untouched until confirmPasswordReset. Asking again leaves the
    // code of an earlier mail valid; the first one used removes them all.
    writeMail("resetPassword", *account, "Reset your password for Vantrel",
        "Hello,\r\n\r\nsomeone asked to reset the password of the Vantrel account " + account->email
            + ".\r\nIf it was not you, ignore this mail; the password stays as it is.",
        actionCodeSettings);
}

void LocalAccountStore::setDocument(const std::string& collection, const std::string& id, const Json& data)
{
    std::lock_guard lock(mutex_);
    // Replaces the whole document, unlike updateDocument, which keeps the fields it is not given.
    SQLite::Statement upsert(database(),
        "INSERT INTO documents (collection, id, data) VALUES (?, ?, ?) "
        "ON CONFLICT (collection, id) DO UPDATE SET data = excluded.data");
    upsert.bind(1, collection);
    upsert.bind(2, id);
    upsert.bind(3, data.dump());
    upsert.exec();
}

void LocalAccountStore::updateDocument(const std::string& collection, const std::string& id, const Json& fields)
{
    std::lock_guard lock(mutex_);
    // Ties the read to the write, so no other connection's change gets lost between them. When
    // refuse throws, the transaction rolls back as it is destroyed.
    SQLite::Transaction transaction(database());
    SQLite::Statement query(database(), "SELECT data FROM documents WHERE collection = ? AND id = ?");
    query.bind(1, collection);
    query.bind(2, id);
    if (!query.executeStep())
        refuse("NOT_FOUND", "No document to update: " + collection + "/" + id);
    // With `false`, unreadable text gives a discarded value instead of an exception; the update
    // then starts from an empty object.
    Json data = Json::parse(query.getColumn(0).getString(), nullptr, false);
    query.reset();
    if (!data.is_object())
        data = Json::object();
    // Only the top level is merged: {"a":1,"b":{"x":1}} updated with {"b":{"y":2}} becomes
    // {"a":1,"b":{"y":2}}, without x.
    for (const auto& [key, value] : fields.items())
        data[key] = value;
    SQLite::Statement update(database(), "UPDATE documents SET data = ? WHERE collection = ? AND id = ?");
    update.bind(1, data.dump());
    update.bind(2, collection);
    update.bind(3, id);
    update.exec();
    transaction.commit();
}

std::optional<Json> LocalAccountStore::document(const std::string& collection, const std::string& id)
{
    std::lock_guard lock(mutex_);
    SQLite::Statement query(database(), "SELECT data FROM documents WHERE collection = ? AND id = ?");
    query.bind(1, collection);
    query.bind(2, id);
    if (!query.executeStep())
        return std::nullopt;
    // A stored text that is not a JSON object comes back as an empty object, so nullopt always
    // means there is no such document.
    Json data = Json::parse(query.getColumn(0).getString(), nullptr, false);
    return data.is_object() ? data : Json::object();
}

std::vector<std::pair<std::string, Json>> LocalAccountStore::documentsWhere(
    const std::string& collection, const std::string& field, const Json& value)
{
    std::lock_guard lock(mutex_);
    // Reads the whole collection and compares here, so the cost grows with its size whatever the
    // number of matches. Results come in the order of their ids.
    SQLite::Statement query(database(), "SELECT id, data FROM documents WHERE collection = ? ORDER BY id");
    query.bind(1, collection);
    std::vector<std::pair<std::string, Json>> found;
    while (query.executeStep()) {
        Json data = Json::parse(query.getColumn(1).getString(), nullptr, false);
        if (!data.is_object())
            continue;
        auto it = data.find(field);
        // The field must be present at the top level: a search for null does not find documents
        // that lack it.
        if (it != data.end() && *it == value)
            found.emplace_back(query.getColumn(0).getString(), std::move(data));
    }
    return found;
}

void LocalAccountStore::deleteDocument(const std::string& collection, const std::string& id)
{
    std::lock_guard lock(mutex_);
    // A document that does not exist is no error; the statement then removes nothing.
    SQLite::Statement remove(database(), "DELETE FROM documents WHERE collection = ? AND id = ?");
    remove.bind(1, collection);
    remove.bind(2, id);
    remove.exec();
}

void LocalAccountStore::setActionLinkBase(const std::string& base)
{
    std::lock_guard lock(mutex_);
    // Used by mails written from now on; an empty base leaves the link out of them.
    actionLinkBase_ = base;
}

LocalAccount LocalAccountStore::validCode(const std::string& code, const std::string& mode)
{
    // The mode must match, so a code from a verification mail cannot reset a password. The join
    // drops codes whose account no longer exists.
    SQLite::Statement query(database(),
        "SELECT a.uid, a.email, a.email_verified, c.expires_at FROM action_codes c JOIN accounts a ON a.uid = c.uid "
        "WHERE c.code_hash = ? AND c.mode = ?");
    query.bind(1, codeHash(code));
    query.bind(2, mode);
    if (code.empty() || !query.executeStep())
        refuse("INVALID_OOB_CODE");
    LocalAccount account = accountFrom(query);
    const int64_t expiresAt = query.getColumn("expires_at").getInt64();
    query.reset();
    if (expiresAt <= nowMilliseconds()) {
        // An expired code is deleted on its first use, so a second try gets INVALID_OOB_CODE.
        // Callers open their transaction only after validCode; inside one, the refusal would undo
        // this deletion.
        useCode(code);
        refuse("EXPIRED_OOB_CODE");
    }
    return account;
}

void LocalAccountStore::useCode(const std::string& code)
{
    SQLite::Statement remove(database(), "DELETE FROM action_codes WHERE code_hash = ?");
    remove.bind(1, codeHash(code));
    remove.exec();
}

LocalAccount LocalAccountStore::checkActionCode(const std::string& code, const std::string& mode)
{
    std::lock_guard lock(mutex_);
    // Leaves the code in place, so the same one can still be applied or used for the reset
    // afterwards.
    return validCode(code, mode);
}

LocalAccount LocalAccountStore::applyVerificationCode(const std::string& code)
{
    std::lock_guard lock(mutex_);
    LocalAccount account = validCode(code, "verifyEmail");
    // The code goes and the flag is set together or not at all; a failure between them would
    // otherwise cost the user the code without confirming the address.
    SQLite::Transaction transaction(database());
    useCode(code);
    SQLite::Statement update(database(), "UPDATE accounts SET email_verified = 1 WHERE uid = ?");
    update.bind(1, account.uid);
    update.exec();
    transaction.commit();
    // The account was read before the update, so the returned copy is brought in line by hand.
    account.emailVerified = true;
    return account;
}

LocalAccount LocalAccountStore::confirmPasswordReset(const std::string& code, const std::string& newPassword)
{
    std::lock_guard lock(mutex_);
    LocalAccount account = validCode(code, "resetPassword");
    // Checked while the code is still unused: after a refusal for a weak password the same link
    // works for another try.
    checkPasswordStrength(newPassword);
    // Hashing is slow by design, so it is done before the transaction begins.
    const std::string hash = hashPassword(newPassword);
    SQLite::Transaction transaction(database());
    // Also lifts a lock from failed sign-ins, as tooManyAttemptsText promises.
    SQLite::Statement update(
        database(), "UPDATE accounts SET password_hash = ?, failed_sign_ins = 0, locked_until = 0 WHERE uid = ?");
    update.bind(1, hash);
    update.bind(2, account.uid);
    update.exec();
    // Removes the code just used along with the account's other reset codes, so links in older
    // reset mails stop working. Verification codes stay.
    SQLite::Statement codes(database(), "DELETE FROM action_codes WHERE uid = ? AND mode = 'resetPassword'");
    codes.bind(1, account.uid);
    codes.exec();
    transaction.commit();
    return account;
}
