/*
 * Puts the store's file and folders into many unusable states and checks what
 * `SqlHelperVoyage::checkStore` reports about each, and that the check leaves the file byte for
 * byte as it was. A table of cases supplies a function that prepares each state and the kind,
 * readability and cause expected for it; one loop runs them all in the same folder and cleans up
 * in between. Two further tests cover going on without saving and waiting out a short lock. The
 * last two build `StoreProblem` values by hand and check only the wording shown to the user.
 */
#include "common/store/main_store_schema.h"
#include "common/store/sql_helper_voyage.h"
#include "models/voyage_model.h"
#include "support/another_users_file.h"
#include "support/file_mode.h"
#include "support/held_store_lock.h"
#include "support/read_only_folder.h"
#include "support/store_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <SQLiteCpp/Statement.h>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <unistd.h>

namespace {

// SQLite's usual page size. The damage cases rely on it, because page 2 of the store starts at
// exactly this offset.
constexpr int pageSize = 4096;

// The helpers are public because the prepare functions in the table below are not members and
// reach the store through a reference to the test.
class MainStoreCheckTest : public StoreFixture {
public:
    QString supportFolder() const { return folder.file("Support"); }
    QString storeFolder() const { return supportFolder() + "/PelorixDB"; }
    QString storePath() const { return storeFolder() + "/container_data6.db"; }
    QString place(const QString& name) const { return folder.file(name); }

    // A store as this program leaves it, with one voyage, closed again.
    void writeCurrentStore()
    {
        // The first operation creates the file and its tables; closing afterwards lets a case
        // change or lock the file with no connection of the program open.
        SqlHelperVoyage::createVoyage("042E", "NLRTM", "SGSIN", "01-03-2024", "Aster", "9300001").waitForFinished();
        SqlHelperVoyage::closeDatabase().waitForFinished();
    }

    QByteArray bytes() const { return fileBytes(storePath()); }
    // Gives an empty array when the file cannot be opened, so a missing file and an empty one look
    // the same to the caller.
    static QByteArray fileBytes(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Writes over part of the store and leaves the rest. A failed assertion in here leaves only
    // this function, not the calling test.
    void writeBytes(const QByteArray& content, qint64 at = 0) const
    {
        QDir().mkpath(storeFolder());
        QFile file(storePath());
        // ReadWrite creates a missing file but does not cut off an existing one, as WriteOnly
        // would; the pages outside the written range stay.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.seek(at);
        file.write(content);
    }
};

struct CheckCase {
    const char* name;
    // Makes the store what the case needs; what it returns lives until the check has answered.
    std::function<std::shared_ptr<void>(MainStoreCheckTest&)> prepare;
    // No value means that the store is usable and no problem may be reported; the two fields below
    // are then not compared.
    std::optional<StoreProblem::Kind> kind;
    bool readable = false;
    const char* cause = ""; // "{folder}" stands for the test's folder
    bool ofAnotherUser = false; // only root can give a file away: the case is left out elsewhere
};

using Kind = StoreProblem::Kind;

// A store of this program, changed by `sql` as an older or other program may have left it, then made
// read-only.
std::function<std::shared_ptr<void>(MainStoreCheckTest&)> readOnlyStore(const char* sql)
{
    // The returned guard is held as a pointer to void, which still runs the right destructor when
    // the last owner lets go.
    return [sql](MainStoreCheckTest& test) -> std::shared_ptr<void> {
        test.writeCurrentStore();
        // The unnamed connection is closed at the end of this statement, before the folder is made
        // read-only in the next one.
        SQLite::Database(test.storePath().toStdString(), SQLite::OPEN_READWRITE).exec(sql);
        return std::make_shared<ReadOnlyFolder>(test.storeFolder());
    };
}

const CheckCase checkCases[] = {
    { "aCurrentStore",
        [](MainStoreCheckTest& test) {
            test.writeCurrentStore();
            return nullptr;
        },
        std::nullopt },
    { "noFileYet", [](MainStoreCheckTest&) { return nullptr; }, std::nullopt },
    { "notADatabase",
        [](MainStoreCheckTest& test) {
            // One full page of the same byte has no SQLite header, so the file is rejected as a
            // whole. The next case keeps the header and schema and fails only when a table is
            // read.
            test.writeBytes(QByteArray(pageSize, '\x5a'));
            return nullptr;
        },
        Kind::damaged, false, "file is not a database" },
    { "aTablePageOverwritten",
        [](MainStoreCheckTest& test) {
            test.writeCurrentStore();
            // Page 2 is the root of the first table; the schema on page 1 still reads.
            test.writeBytes(QByteArray(pageSize, '\xff'), pageSize);
            return nullptr;
        },
        Kind::damaged, false, "database disk image is malformed" },
    { "aReadOnlyCurrentStore", readOnlyStore(""), Kind::readOnly, true, "attempt to write a readonly database" },
    { "aReadOnlyStoreThatLacksOnlyItsIndex", readOnlyStore("DROP INDEX report_date_time"), Kind::readOnly, true,
        "attempt to write a readonly database" },
    { "aReadOnlyStoreThatNeedsItsUpgrade",
        readOnlyStore("ALTER TABLE report DROP COLUMN otherInformation; PRAGMA user_version = 19"), Kind::readOnly,
        false, "attempt to write a readonly database" },
    { "writeLockedByAnotherProgram",
        [](MainStoreCheckTest& test) -> std::shared_ptr<void> {
            test.writeCurrentStore();
            // The lock has to outlast the check, hence a value far above the 300 that a write
            // waits out in a later test. The store stays readable meanwhile, since only writing is
            // locked.
            return std::make_shared<HeldStoreLock>(test.storePath().toStdString(), 60000);
        },
        Kind::locked, true, "database is locked" },
    { "itsFolderCannotBeMade",
        [](MainStoreCheckTest& test) {
            QDir().mkpath(test.supportFolder());
            // A plain file takes the name of the store folder, so the folder cannot be made. The
            // support folder has to exist first, or the file could not be created.
            QFile blocker(test.storeFolder());
            EXPECT_TRUE(blocker.open(QIODevice::WriteOnly));
            return nullptr;
        },
        Kind::noPlace, false, "{folder}/Support/PelorixDB is not a folder" },
    // The support folder holds no store yet and cannot be written: the folder is named, not a file.
    { "anEmptySupportFolderThatCannotBeWritten",
        [](MainStoreCheckTest& test) -> std::shared_ptr<void> {
            return std::make_shared<ReadOnlyFolder>(test.supportFolder());
        },
        Kind::noPlace, false, "the folder {folder}/Support cannot be written" },
    { "linksInACircleOfThree",
        [](MainStoreCheckTest& test) {
            QDir().mkpath(test.storeFolder());
            // The first argument is the target, the second the link. The three calls make the
            // store lead to ".2", that to ".3", and that back to the store.
            EXPECT_TRUE(QFile::link(test.storePath() + ".2", test.storePath()));
            EXPECT_TRUE(QFile::link(test.storePath() + ".3", test.storePath() + ".2"));
            EXPECT_TRUE(QFile::link(test.storePath(), test.storePath() + ".3"));
            return nullptr;
        },
        Kind::notOwn, false, "its symbolic links lead round in a circle" },
    // Another user's store in a shared folder, writable by all and readable as a store: not this user's.
    { "aLinkToAnotherUsersStore",
        [](MainStoreCheckTest& test) {
            test.writeCurrentStore();
            const QString theirs = test.place("shared.db");
            EXPECT_TRUE(QFile::rename(test.storePath(), theirs));
            // The content is read before the file is removed and made anew under another owner. It
            // is thus a complete, readable store, and ownership alone is the reason to refuse it.
            const QByteArray store = test.fileBytes(theirs);
            QFile::remove(theirs);
            EXPECT_TRUE(makeAnotherUsersFile(theirs, store));
            EXPECT_TRUE(QFile::link(theirs, test.storePath()));
            return nullptr;
        },
        Kind::notOwn, false, "its target {folder}/shared.db belongs to another user", true },
    { "aLinkToACharacterDevice",
        [](MainStoreCheckTest& test) {
            QDir().mkpath(test.storeFolder());
            EXPECT_TRUE(QFile::link("/dev/null", test.storePath()));
            return nullptr;
        },
        Kind::notOwn, false, "its target /dev/null is not a regular file" },
    { "aLinkIntoAFolderThatIsMissing",
        [](MainStoreCheckTest& test) {
            QDir().mkpath(test.storeFolder());
            // A link can be made although its target is missing. The folder "gone" must not come
            // into being through the check, which the loop verifies afterwards.
            EXPECT_TRUE(QFile::link(test.place("gone/store.db"), test.storePath()));
            return nullptr;
        },
        Kind::noPlace, false, "the folder {folder}/gone does not exist" },
    { "aLinkIntoAFolderThatCannotBeWritten",
        [](MainStoreCheckTest& test) -> std::shared_ptr<void> {
            QDir().mkpath(test.storeFolder());
            // Here the target's folder exists but its file does not; the check has to name the
            // folder and must not leave "locked/store.db" behind.
            QDir().mkpath(test.place("locked"));
            EXPECT_TRUE(QFile::link(test.place("locked/store.db"), test.storePath()));
            return std::make_shared<ReadOnlyFolder>(test.place("locked"));
        },
        Kind::noPlace, false, "the folder {folder}/locked cannot be written" },
};

// Replaces the first mark only, which is enough because no cause in the table holds more than one;
// a text without a mark comes back unchanged.
std::string withFolder(std::string text, const QString& folder)
{
    const std::string mark = "{folder}";
    if (const std::size_t at = text.find(mark); at != std::string::npos)
        text.replace(at, mark.size(), folder.toStdString());
    return text;
}

} // namespace

// The cases share one temporary folder and run in table order, so each must leave no store behind
// for the next.
TEST_F(MainStoreCheckTest, findsWhyTheStoreCannotBeUsedAndLeavesTheFileAsItWas)
{
    for (const CheckCase& c : checkCases) {
        SCOPED_TRACE(c.name);
        if (c.ofAnotherUser && ::geteuid() != 0)
            continue;
        {
            // Owned by the inner block: a lock or read-only folder stays in force during the check
            // and is released before the cleanup below needs to delete files.
            const std::shared_ptr<void> condition = c.prepare(*this);
            const QByteArray before = bytes();
            const std::optional<StoreProblem> problem = SqlHelperVoyage::checkStore().result();
            // A failure here ends the whole test, not just this case, because the comparisons
            // below need a problem exactly when one is expected.
            ASSERT_EQ(problem.has_value(), c.kind.has_value()) << (problem ? problem->cause : "");
            if (problem) {
                EXPECT_EQ(problem->kind, *c.kind) << problem->cause;
                EXPECT_EQ(problem->readable, c.readable);
                EXPECT_EQ(problem->cause, withFolder(c.cause, folder.path()));
                EXPECT_EQ(problem->path, storePath().toStdString());
            }
            // The trial write of a usable store is taken back as well.
            SqlHelperVoyage::closeDatabase().waitForFinished();
            // Nothing could be read beforehand when there is no file, or when the link is
            // circular, dangling or leads to the null device; those cases have no bytes to
            // compare.
            if (!before.isEmpty()) {
                EXPECT_EQ(bytes(), before);
            }
        }
        QDir(storeFolder()).removeRecursively();
        // Needed after the case that puts a plain file in the folder's place, which the recursive
        // removal of a directory does not take away.
        QFile::remove(storeFolder());
        // Nothing was made where a link leads, and another user's store keeps its mode.
        EXPECT_FALSE(QFile::exists(place("gone")));
        EXPECT_FALSE(QFile::exists(place("locked/store.db")));
        // The file exists only after the case run as root. Its mode shows that the check did not
        // narrow the rights on a store it refused.
        if (QFile::exists(place("shared.db"))) {
            EXPECT_EQ(fileMode(place("shared.db")), 0666u);
        }
        QFile::remove(place("shared.db"));
    }
}

// Follows the path a user takes after choosing to go on: the check reports a problem, saving is
// given up, reads work from the file, and a write fails with an error instead of seeming to
// succeed.
TEST_F(MainStoreCheckTest, goingOnWithoutSavingReadsTheStoreAndRefusesEveryWrite)
{
    writeCurrentStore();
    // Stays in force until the end of the test, so every operation below meets the read-only
    // folder.
    ReadOnlyFolder readOnly(storeFolder());
    const QByteArray before = bytes();
    ASSERT_TRUE(SqlHelperVoyage::checkStore().result().has_value());

    SqlHelperVoyage::continueWithoutSaving().waitForFinished();
    const std::vector<VoyageModel> voyages = SqlHelperVoyage::getVoyageDataFromVoyageNo("042E").result();
    ASSERT_EQ(voyages.size(), 1u);
    EXPECT_EQ(voyages.front().vesselName, "Aster");
    EXPECT_THROW(SqlHelperVoyage::deleteVoyage().waitForFinished(), SQLite::Exception);
    // The refused delete must not have hidden the voyage from later reads on the same connection.
    EXPECT_EQ(SqlHelperVoyage::getVoyageDataFromVoyageNo("042E").result().size(), 1u);
    EXPECT_EQ(bytes(), before);
}

// A lock that ends soon must not surface as an error: the delete waits, then removes the one
// voyage and returns 1.
TEST_F(MainStoreCheckTest, aWriteWaitsOutAnotherProgramsShortLock)
{
    writeCurrentStore();
    HeldStoreLock otherProgram(storePath().toStdString(), 300);
    EXPECT_EQ(SqlHelperVoyage::deleteVoyage().result(), 1);
    EXPECT_TRUE(SqlHelperVoyage::getVoyageDataFromVoyageNo("042E").result().empty());
}

// Builds the problem by hand, so no store is opened. The same problem is asked for its message
// twice, with only `readable` changed, to show that this flag alone decides on the offer to
// continue.
TEST(StoreProblemTest, theMessageNamesTheFileAndOffersToGoOnOnlyWhenTheStoreReads)
{
    StoreProblem problem { StoreProblem::Kind::readOnly, "/home/officer/PelorixDB/container_data6.db",
        "attempt to write a readonly database", true };
    const std::string readable = problem.message();
    EXPECT_NE(readable.find("can be read but not written (attempt to write a readonly database)"), std::string::npos);
    EXPECT_NE(readable.find("/home/officer/PelorixDB/container_data6.db"), std::string::npos);
    EXPECT_NE(readable.find("The file is left as it is."), std::string::npos);
    EXPECT_NE(readable.find("continue without saving"), std::string::npos);
    problem.readable = false;
    EXPECT_EQ(problem.message().find("continue without saving"), std::string::npos);
}

// Where there is no store the message speaks of no file; where it is not the user's it says why and that
// nothing was touched. Neither offers to go on.
TEST(StoreProblemTest, aStoreThatIsNotTheUsersOwnOrHasNoPlaceSaysWhatIsWrongThere)
{
    const struct {
        StoreProblem::Kind kind;
        const char* cause;
        const char* told;
    } cases[] = {
        { StoreProblem::Kind::noPlace, "the folder /home/officer/Support cannot be written",
            "The data store cannot be made (the folder /home/officer/Support cannot be written):\n"
            "/home/officer/Support/PelorixDB/container_data6.db\n\nNothing was made." },
        { StoreProblem::Kind::notOwn, "its target /srv/shared/store.db belongs to another user",
            "The data store cannot be used (its target /srv/shared/store.db belongs to another user):\n"
            "/home/officer/Support/PelorixDB/container_data6.db\n\n"
            "It is left as it is: nothing was read from it or written to it." },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cause);
        const StoreProblem problem { c.kind, "/home/officer/Support/PelorixDB/container_data6.db", c.cause, false };
        const std::string message = problem.message();
        // Only the beginning is compared, so text may follow it; the two checks below rule out the
        // phrases that belong to a store that can be read.
        EXPECT_TRUE(message.starts_with(c.told)) << message;
        EXPECT_EQ(message.find("The file is left as it is"), std::string::npos);
        EXPECT_EQ(message.find("continue without saving"), std::string::npos);
    }
}
