#include "common/store/main_store_schema.h"
#include "common/store/sql_helper_voyage.h"
#include "models/voyage_model.h"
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

namespace {

constexpr int pageSize = 4096;

class MainStoreCheckTest : public StoreFixture {
public:
    QString supportFolder() const { return folder.file("Support"); }
    QString storeFolder() const { return supportFolder() + "/PelorixDB"; }
    QString storePath() const { return storeFolder() + "/container_data6.db"; }

    // A store as this program leaves it, with one voyage, closed again.
    void writeCurrentStore()
    {
        SqlHelperVoyage::createVoyage("042E", "NLRTM", "SGSIN", "01-03-2024", "Aster", "9300001").waitForFinished();
        SqlHelperVoyage::closeDatabase().waitForFinished();
    }

    QByteArray bytes() const
    {
        QFile file(storePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void writeBytes(const QByteArray& content, qint64 at = 0) const
    {
        QDir().mkpath(storeFolder());
        QFile file(storePath());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.seek(at);
        file.write(content);
    }
};

struct CheckCase {
    const char* name;
    // Makes the store what the case needs; what it returns lives until the check has answered.
    std::function<std::shared_ptr<void>(MainStoreCheckTest&)> prepare;
    std::optional<StoreProblem::Kind> kind;
    bool readable = false;
    const char* cause = "";
};

using Kind = StoreProblem::Kind;

// A store of this program, changed by `sql` as an older or other program may have left it, then made
// read-only.
std::function<std::shared_ptr<void>(MainStoreCheckTest&)> readOnlyStore(const char* sql)
{
    return [sql](MainStoreCheckTest& test) -> std::shared_ptr<void> {
        test.writeCurrentStore();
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
            return std::make_shared<HeldStoreLock>(test.storePath().toStdString(), 60000);
        },
        Kind::locked, true, "database is locked" },
    { "itsFolderCannotBeMade",
        [](MainStoreCheckTest& test) {
            QDir().mkpath(test.supportFolder());
            QFile blocker(test.storeFolder());
            EXPECT_TRUE(blocker.open(QIODevice::WriteOnly));
            return nullptr;
        },
        Kind::unavailable, false, "unable to open database file" },
};

} // namespace

TEST_F(MainStoreCheckTest, findsWhyTheStoreCannotBeUsedAndLeavesTheFileAsItWas)
{
    for (const CheckCase& c : checkCases) {
        SCOPED_TRACE(c.name);
        {
            const std::shared_ptr<void> condition = c.prepare(*this);
            const QByteArray before = bytes();
            const std::optional<StoreProblem> problem = SqlHelperVoyage::checkStore().result();
            ASSERT_EQ(problem.has_value(), c.kind.has_value()) << (problem ? problem->cause : "");
            if (problem) {
                EXPECT_EQ(problem->kind, *c.kind) << problem->cause;
                EXPECT_EQ(problem->readable, c.readable);
                EXPECT_EQ(problem->cause, c.cause);
                EXPECT_EQ(problem->path, storePath().toStdString());
            }
            // The trial write of a usable store is taken back as well.
            SqlHelperVoyage::closeDatabase().waitForFinished();
            if (!before.isEmpty()) {
                EXPECT_EQ(bytes(), before);
            }
        }
        QDir(storeFolder()).removeRecursively();
        QFile::remove(storeFolder());
    }
}

TEST_F(MainStoreCheckTest, goingOnWithoutSavingReadsTheStoreAndRefusesEveryWrite)
{
    writeCurrentStore();
    ReadOnlyFolder readOnly(storeFolder());
    const QByteArray before = bytes();
    ASSERT_TRUE(SqlHelperVoyage::checkStore().result().has_value());

    SqlHelperVoyage::continueWithoutSaving().waitForFinished();
    const std::vector<VoyageModel> voyages = SqlHelperVoyage::getVoyageDataFromVoyageNo("042E").result();
    ASSERT_EQ(voyages.size(), 1u);
    EXPECT_EQ(voyages.front().vesselName, "Aster");
    EXPECT_THROW(SqlHelperVoyage::deleteVoyage().waitForFinished(), SQLite::Exception);
    EXPECT_EQ(SqlHelperVoyage::getVoyageDataFromVoyageNo("042E").result().size(), 1u);
    EXPECT_EQ(bytes(), before);
}

TEST_F(MainStoreCheckTest, aWriteWaitsOutAnotherProgramsShortLock)
{
    writeCurrentStore();
    HeldStoreLock otherProgram(storePath().toStdString(), 300);
    EXPECT_EQ(SqlHelperVoyage::deleteVoyage().result(), 1);
    EXPECT_TRUE(SqlHelperVoyage::getVoyageDataFromVoyageNo("042E").result().empty());
}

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
