/*
 * Exercises the local account service through calls on the plugin channels, then checks what those
 * calls leave on disk as well as what they return. The fixture gives every test a temporary data
 * folder, where the accounts database, the session file and the mail folder appear, and
 * initializes the backend on it before the test body runs. Expected errors are read with
 * failureCode, where an empty string stands for success. Tests about damaged or foreign files
 * change the folder between calls and then initialize the backend again, which stands for a
 * restart of the program.
 */
#include "plugins/firebase_core/backend_test_support.h"
#include "support/another_users_file.h"
#include "support/file_mode.h"
#include "support/read_only_folder.h"
#include "support/temp_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>

using namespace backend_test;

namespace {

// The googletest framework builds a new object of this class for each test, so no account, session
// or mail carries over from one test to the next.
class LocalAccountService : public ::testing::Test {
protected:
    // The plugins are registered before the backend is initialized. Tests that initialize a second
    // time do not register again.
    void SetUp() override
    {
        registerPlugins();
        initialize(dataFolder());
    }
    // Given as std::string because the channel arguments and SQLite take that type. Tests that
    // need Qt file classes convert it back with QString::fromStdString.
    std::string dataFolder() const { return folder.path().toStdString(); }
    // Creating an account also signs it in. Tests rely on that when they next call
    // "sendEmailVerification" or "delete", which name no account.
    Json signUp(const std::string& email, const std::string& password)
    {
        return call(authChannel, "createUserWithEmailAndPassword", { { "email", email }, { "password", password } });
    }
    // Gives "" when the sign-in succeeds, otherwise the error code. A caller that passes text also
    // gets the error's message, which some tests check for its wording.
    std::string signInCode(const std::string& email, const std::string& password, std::string* text = nullptr)
    {
        return failureCode(
            authChannel, "signInWithEmailAndPassword", { { "email", email }, { "password", password } }, text);
    }

    TempFolder folder;
};

} // namespace

// Reads the database file from outside the service, first as SQL and then as raw bytes, so a
// password kept in some other column or table would be found too.
TEST_F(LocalAccountService, keepsPasswordsOnlyAsArgon2idHashesInAPrivateFile)
{
    signUp("hash@vantrel.test", "plain-secret-42");
    // SQLiteCpp opens read-only by default, so this throws if the service made no database instead
    // of quietly creating an empty one.
    SQLite::Database database(dataFolder() + "/local_accounts.db");
    SQLite::Statement query(database, "SELECT password_hash FROM accounts");
    ASSERT_TRUE(query.executeStep());
    // rfind with position 0 can match only at the start, so this is a "starts with" test: 0 on a
    // match, npos otherwise.
    EXPECT_EQ(query.getColumn(0).getString().rfind("$argon2id$", 0), 0u);

    QFile file(QString::fromStdString(dataFolder() + "/local_accounts.db"));
    file.open(QIODevice::ReadOnly);
    EXPECT_FALSE(file.readAll().contains("plain-secret-42"));
    // Zeroed first, so a failing stat leaves mode 0 and the expectation below fails instead of
    // reading garbage.
    struct stat status { };
    ::stat((dataFolder() + "/local_accounts.db").c_str(), &status);
    // The mask drops the file type bits: a regular file's 0100600 becomes 0600, which is read and
    // write for the owner and nothing for anyone else.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

// The fifth wrong password is itself answered with the lock, not only the sixth attempt.
TEST_F(LocalAccountService, locksAnAccountAfterFiveWrongPasswords)
{
    signUp("locked@vantrel.test", "right-password");
    // Runs attempts 1 to 4, which still get the plain wrong-password answer. The fifth follows on
    // its own because its message is checked as well.
    for (int attempt = 1; attempt < 5; ++attempt)
        EXPECT_EQ(signInCode("locked@vantrel.test", "wrong"), "auth/INVALID_PASSWORD") << attempt;
    std::string text;
    EXPECT_EQ(signInCode("locked@vantrel.test", "wrong", &text), "auth/TOO_MANY_ATTEMPTS_TRY_LATER");
    EXPECT_EQ(text.rfind("TOO_MANY_ATTEMPTS_TRY_LATER : ", 0), 0u);
    // While locked even the right password is refused.
    EXPECT_EQ(signInCode("locked@vantrel.test", "right-password"), "auth/TOO_MANY_ATTEMPTS_TRY_LATER");
}

// One account asks for both kinds of mail with the same settings, and both mails must carry every
// setting that has a value.
TEST_F(LocalAccountService, writesEachAccountMailWithItsActionCodeSettings)
{
    signUp("mail@vantrel.test", "secret1");
    // The null linkDomain is part of the test: a setting without a value must not make the call
    // fail.
    Json settings { { "continueUrl", "https://vantrel.test/store" }, { "handleCodeInApp", true },
        { "iOSBundleId", "app.vantrel.test" }, { "androidPackageName", "app.vantrel.test" },
        { "androidInstallApp", true }, { "androidMinimumVersion", "12" }, { "linkDomain", nullptr } };
    call(authChannel, "sendEmailVerification", { { "actionCodeSettings", settings } });
    call(authChannel, "sendPasswordResetEmail",
        { { "email", "mail@vantrel.test" }, { "actionCodeSettings", settings } });

    QDir mail(QString::fromStdString(dataFolder() + "/mail"));
    const auto files = mail.entryInfoList({ "*.eml" }, QDir::Files, QDir::Name);
    // Fatal on purpose: with no files the loop below would run zero times and the test would pass
    // without checking anything.
    ASSERT_EQ(files.size(), 2);
    for (const QFileInfo& info : files) {
        QFile file(info.filePath());
        file.open(QIODevice::ReadOnly);
        const QString text = QString::fromUtf8(file.readAll());
        for (const char* header :
            { "To: <mail@vantrel.test>", "X-Continue-Url: https://vantrel.test/store", "X-Handle-Code-In-App: true",
                "X-iOS-Bundle-Id: app.vantrel.test", "X-Android-Package-Name: app.vantrel.test",
                "X-Android-Install-App: true", "X-Android-Minimum-Version: 12" })
            EXPECT_TRUE(text.contains(header)) << info.fileName().toStdString() << " lacks " << header;
    }
}

// An empty address and an absent one must give the same result, a mail without the line.
TEST_F(LocalAccountService, aMailCarriesItsContinueLineOnlyWhenAStoreListingIsSet)
{
    const struct {
        const char* what;
        Json settings;
        const char* line; // nullptr: no "Continue:" line at all
    } cases[] = {
        { "set", { { "continueUrl", "https://vantrel.test/store" } }, "Continue: https://vantrel.test/store\r\n" },
        { "empty", { { "continueUrl", "" } }, nullptr },
        { "missing", Json::object(), nullptr },
    };
    signUp("continue@vantrel.test", "secret1");
    QDir mail(QString::fromStdString(dataFolder() + "/mail"));
    for (const auto& c : cases) {
        // Clears the previous case's mail, so the count of 1 and files.front() below refer to this
        // case alone. On the first pass there may be nothing to remove.
        for (const QFileInfo& old : mail.entryInfoList({ "*.eml" }, QDir::Files))
            QFile::remove(old.filePath());
        call(authChannel, "sendPasswordResetEmail",
            { { "email", "continue@vantrel.test" }, { "actionCodeSettings", c.settings } });
        const auto files = mail.entryInfoList({ "*.eml" }, QDir::Files);
        ASSERT_EQ(files.size(), 1) << c.what;
        QFile file(files.front().filePath());
        file.open(QIODevice::ReadOnly);
        const QString text = QString::fromUtf8(file.readAll());
        // When set, the line must close the mail. Otherwise the search includes the line break
        // before the word, which keeps it from matching inside another header's name, such as
        // "X-Continue-Url:".
        if (c.line)
            EXPECT_TRUE(text.endsWith(c.line)) << c.what << ": " << text.toStdString();
        else
            EXPECT_FALSE(text.contains("\r\nContinue:")) << c.what << ": " << text.toStdString();
    }
}

// Written into a mail as it is, this address would end its header line at the CR LF, and "Bcc:"
// would begin a header of its own. It has to be refused when the account is created, before any
// mail exists.
TEST_F(LocalAccountService, refusesAnAddressThatCouldBreakAMailHeader)
{
    std::string text;
    EXPECT_EQ(failureCode(authChannel, "createUserWithEmailAndPassword",
                  { { "email", "a@b.test\r\nBcc: victim@b.test" }, { "password", "secret1" } }, &text),
        "auth/INVALID_EMAIL");
}

// Losing the session means only that nobody is signed in after the restart. The account itself
// must survive, as the last sign-in shows.
TEST_F(LocalAccountService, forgetsADamagedSessionFile)
{
    signUp("session@vantrel.test", "secret1");
    QFile session(QString::fromStdString(dataFolder() + "/local_session.json"));
    // WriteOnly truncates the file, so the broken text replaces the valid session instead of
    // following it.
    session.open(QIODevice::WriteOnly);
    session.write("{not json");
    // Closing flushes the buffered bytes, so the initialization below reads the damaged text.
    session.close();
    initialize(dataFolder());
    EXPECT_TRUE(call(authChannel, "currentUser").is_null());
    EXPECT_EQ(signInCode("session@vantrel.test", "secret1"), "");
}

namespace {

// Picks mails by content, not by name, so it also finds one whose file name follows another
// pattern. The angle brackets keep an address from matching as the tail of a longer one. A folder
// that does not exist gives an empty list.
QStringList mailsTo(const QString& folder, const QString& address)
{
    QStringList names;
    for (const QFileInfo& info : QDir(folder).entryInfoList({ "*.eml" }, QDir::Files, QDir::Name)) {
        QFile file(info.filePath());
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains(("To: <" + address + ">").toUtf8()))
            names << info.fileName();
    }
    return names;
}

} // namespace

// The mails carry the address and its links: a deleted account's go with it (also one an earlier
// version named otherwise), another account's and the user's own files stay.
TEST_F(LocalAccountService, deletingAnAccountRemovesItsMailsAndNoOtherFile)
{
    const QString mail = QString::fromStdString(dataFolder() + "/mail");
    // Both accounts get a verification and a reset mail. Only the first signs out, so "gone" is
    // the one signed in when "delete" runs.
    for (const char* address : { "kept@vantrel.test", "gone@vantrel.test" }) {
        signUp(address, "secret1");
        call(authChannel, "sendEmailVerification", { { "actionCodeSettings", Json::object() } });
        call(authChannel, "sendPasswordResetEmail", { { "email", address }, { "actionCodeSettings", Json::object() } });
        if (std::string(address) == "kept@vantrel.test")
            call(authChannel, "signOut");
    }
    // Confirms that there is something to remove. Without it, the empty list after the deletion
    // would prove nothing.
    ASSERT_EQ(mailsTo(mail, "gone@vantrel.test").size(), 2);
    {
        // Two hand-made files addressed to the deleted account: the .eml one must go although its
        // name differs from the service's, and the .txt one must stay although it holds the same
        // "To:" line. The block's end closes and flushes both before the deletion.
        QFile older(mail + "/older-mail.eml");
        ASSERT_TRUE(older.open(QIODevice::WriteOnly));
        older.write("From: Vantrel accounts <accounts@localhost>\r\nTo: <gone@vantrel.test>\r\n\r\nHello\r\n");
        QFile notes(mail + "/notes.txt");
        ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
        notes.write("To: <gone@vantrel.test>\r\n");
    }

    call(authChannel, "delete");

    EXPECT_TRUE(mailsTo(mail, "gone@vantrel.test").isEmpty());
    EXPECT_EQ(mailsTo(mail, "kept@vantrel.test").size(), 2);
    EXPECT_TRUE(QFile::exists(mail + "/notes.txt"));
}

// A link the user made to an accounts file that is not there yet: the file holding the password hashes is
// made for the user alone, and the link stays.
TEST_F(LocalAccountService, anAccountsFileMadeThroughALinkToAMissingFileIsTheUsersAlone)
{
    TempFolder elsewhere;
    // The link takes the name the service opens, while its target in the other folder does not
    // exist yet.
    const QString link = QString::fromStdString(dataFolder() + "/local_accounts.db");
    ASSERT_FALSE(QFileInfo::exists(link)) << "the service opens its file at its first use";
    ASSERT_TRUE(QFile::link(elsewhere.file("accounts.db"), link));
    // Under mask 022 a file created with the usual 0666 would come out as 0644. Finding 0600
    // therefore shows that the service sets the mode itself and does not owe it to the mask of
    // whoever runs the test.
    const mode_t saved = ::umask(022);
    signUp("linked@vantrel.test", "secret1");
    ::umask(saved);
    // Still a link: the service created the target through it and did not put a regular file in
    // its place.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    struct stat status { };
    ASSERT_EQ(::stat(elsewhere.file("accounts.db").toLocal8Bit().constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

// An accounts file that is not the user's own stops the start with the file and what is wrong there,
// before a remembered sign-in goes on without it; the file and the links stay as they are. A data
// folder that cannot be written is not this file's problem: the start goes on and says so itself.
TEST_F(LocalAccountService, anAccountsFileThatIsNotTheUsersOwnIsRefusedAtTheStartAndLeftAsItIs)
{
    const QString path = QString::fromStdString(dataFolder() + "/local_accounts.db");
    TempFolder shared;
    // Each case puts one kind of link at the accounts file's path and gives the end of the message
    // expected for it.
    const struct {
        const char* what;
        std::function<bool()> make; // false: the case cannot be made here
        std::string reason;
    } cases[] = {
        { "links in a circle of three",
            [&] {
                // QFile::link takes the target first, so this builds path -> path.2 -> path.3 ->
                // path.
                return QFile::link(path + ".2", path) && QFile::link(path + ".3", path + ".2")
                    && QFile::link(path, path + ".3");
            },
            "its symbolic links lead round in a circle" },
        { "a link to another user's file",
            [&] {
                // Made empty, so the size check after the loop shows whether anything was written
                // into it.
                return makeAnotherUsersFile(shared.file("theirs.db"), "")
                    && QFile::link(shared.file("theirs.db"), path);
            },
            "its target " + shared.file("theirs.db").toStdString() + " belongs to another user" },
        { "a link to a character device", [&] { return QFile::link("/dev/null", path); },
            "its target /dev/null is not a regular file" },
        { "a link into a folder that is missing", [&] { return QFile::link(shared.file("gone/accounts.db"), path); },
            "the folder " + shared.file("gone").toStdString() + " does not exist" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Removing a symbolic link removes the link and not its target, so the other user's file
        // and /dev/null are untouched when the next case is set up.
        for (const char* name : { "", ".2", ".3" })
            QFile::remove(path + name);
        if (!c.make())
            continue;
        std::string text;
        // Calls the channel method directly, since this start has to fail and its code and message
        // are what is checked.
        EXPECT_EQ(failureCode("vantrel/firebase_core", "initializeApp", { { "dataFolder", dataFolder() } }, &text),
            "core/account-file");
        // Compared as a whole: the message names the path the service was given, and the reason
        // then names the target where the trouble lies.
        EXPECT_EQ(text, "The account file " + path.toStdString() + " cannot be used: " + c.reason);
        EXPECT_TRUE(QFileInfo(path).isSymLink());
    }
    // Refusing the link must not create the folder it points into.
    EXPECT_FALSE(QFile::exists(shared.file("gone")));
    // This file exists only if its case could be made. Its open mode 0666 must not have been
    // tightened to the 0600 that the service gives its own file.
    if (QFile::exists(shared.file("theirs.db"))) {
        EXPECT_EQ(fileMode(shared.file("theirs.db")), 0666u);
        EXPECT_EQ(QFileInfo(shared.file("theirs.db")).size(), 0);
    }

    // Takes away the last case's link, so that the start below meets only a folder it cannot write
    // to.
    for (const char* name : { "", ".2", ".3" })
        QFile::remove(path + name);
    const ReadOnlyFolder readOnly(folder.path());
    EXPECT_EQ(initialize(dataFolder())["backend"], "local");
}

// A session file of another user's signs nobody in, and a sign-in does not write into it.
TEST_F(LocalAccountService, aSessionFileOfAnotherUserIsNeitherReadNorWritten)
{
    // The account has to exist before the session file is swapped, because the later sign-in uses
    // its right password.
    signUp("session@vantrel.test", "secret1");
    call(authChannel, "signOut");
    TempFolder shared;
    // A complete, well-formed session. If nobody is signed in afterwards, that is due to the
    // file's owner and not to unreadable content.
    const QByteArray theirs = R"({"uid":"their-uid","email":"their@vantrel.test","emailVerified":true})";
    if (!makeAnotherUsersFile(shared.file("session.json"), theirs))
        GTEST_SKIP() << "only root can make a file of another user";
    const QString session = QString::fromStdString(dataFolder() + "/local_session.json");
    // QFile::link does not replace an existing file, so the name has to be free first. There may
    // be nothing to remove after the sign-out.
    QFile::remove(session);
    ASSERT_TRUE(QFile::link(shared.file("session.json"), session));

    initialize(dataFolder());
    EXPECT_TRUE(call(authChannel, "currentUser").is_null());
    std::string text;
    // The returned code is not compared. What counts is that the message says why the session
    // could not be kept.
    signInCode("session@vantrel.test", "secret1", &text);
    EXPECT_NE(text.find("belongs to another user"), std::string::npos) << text;
    // Content, mode and link are checked after both the start and the sign-in, so neither reading
    // nor saving the session changed the file.
    QFile file(shared.file("session.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), theirs);
    EXPECT_EQ(fileMode(shared.file("session.json")), 0666u);
    EXPECT_TRUE(QFileInfo(session).isSymLink());
}
