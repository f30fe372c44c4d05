#include "common/store/sql_helper_voyage.h"
#include "platform/core/store_file.h"
#include "platform/settings/key_value_box.h"
#include "platform/settings/keys/key_value_box_keys.h"
#include "platform/settings/keys/voyage_keys.h"
#include "platform/settings/preferences_store.h"
#include "platform_base/service_locator.h"
#include "platform_base/standard_folders.h"
#include "ship/database/database_helper.h"
#include "support/another_users_file.h"
#include "support/file_mode.h"
#include "support/temp_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The voyage, the address and the patrols of one user: what another user of the computer must not read.
class PrivateStoresTest : public ::testing::Test {
protected:
    void SetUp() override { openAll(); }
    void TearDown() override
    {
        closeAll();
        ServiceLocator::reset();
    }

    void openAll()
    {
        ServiceLocator::put<StandardFolders>(std::make_shared<FixedStandardFolders>(home.path().toStdString()));
        PreferencesStore::instance().setString(PreferenceKeys::voyageNo, "V-12");
        KeyValueBox::open().setString(KeyValueBoxKeys::themeMode, "dark");
        SqlHelperVoyage::db().waitForFinished();
        ship::DatabaseHelper::instance().getCheckPointList().waitForFinished();
    }
    void closeAll()
    {
        SqlHelperVoyage::closeDatabase().waitForFinished();
        ship::DatabaseHelper::closeDatabase().waitForFinished();
        ServiceLocator::reset();
    }

    // Each file the user's own data lives in, with the mode it must have.
    std::vector<std::pair<QString, mode_t>> privatePlaces() const
    {
        const QDir root(home.path());
        return {
            { root.filePath("Support"), 0700 },
            { root.filePath("Support/preferences.json"), 0600 },
            { root.filePath("Support/box.json"), 0600 },
            { root.filePath("Support/PelorixDB/container_data6.db"), 0600 },
            { root.filePath("Documents/shipboard.db"), 0600 },
        };
    }

    TempFolder home;
};

} // namespace

TEST_F(PrivateStoresTest, aFreshHomeKeepsTheSupportFolderAndEveryStoreToTheUser)
{
    for (const auto& [path, mode] : privatePlaces())
        EXPECT_EQ(fileMode(path), mode) << path.toStdString();
}

TEST_F(PrivateStoresTest, storesMadeBeforeWithTheOrdinaryModeAreNarrowedWhenOpenedAndKeepTheirContent)
{
    closeAll();
    for (const auto& [path, mode] : privatePlaces())
        ASSERT_EQ(::chmod(path.toLocal8Bit().constData(), mode == 0700 ? 0755 : 0644), 0) << path.toStdString();

    ServiceLocator::put<StandardFolders>(std::make_shared<FixedStandardFolders>(home.path().toStdString()));
    EXPECT_EQ(PreferencesStore::instance().getString(PreferenceKeys::voyageNo), "V-12");
    EXPECT_EQ(KeyValueBox::open().getString(KeyValueBoxKeys::themeMode), "dark");
    SqlHelperVoyage::db().waitForFinished();
    ship::DatabaseHelper::instance().getCheckPointList().waitForFinished();

    for (const auto& [path, mode] : privatePlaces())
        EXPECT_EQ(fileMode(path), mode) << path.toStdString();
}

namespace {

// Moves the file or folder to `outside` with `mode` and leaves a symbolic link to it in its place.
void replaceByLink(const QString& path, const QString& outside, mode_t mode)
{
    ASSERT_TRUE(QDir().rename(path, outside)) << path.toStdString();
    ASSERT_EQ(::chmod(outside.toLocal8Bit().constData(), mode), 0);
    ASSERT_TRUE(QFile::link(outside, path));
}

bool isLink(const QString& path)
{
    struct stat status { };
    return ::lstat(path.toLocal8Bit().constData(), &status) == 0 && S_ISLNK(status.st_mode);
}

} // namespace

// A store or setting the user linked to a file elsewhere is used through the link, which stays, and the
// file there keeps the mode the user gave it: the program changes no mode outside its folders.
TEST_F(PrivateStoresTest, aLinkedStoreOrSettingIsWrittenThroughAndItsTargetKeepsItsMode)
{
    closeAll();
    TempFolder elsewhere;
    const QDir root(home.path());
    const QString linked[] = { "Support/preferences.json", "Support/box.json", "Support/PelorixDB/container_data6.db",
        "Documents/shipboard.db" };
    for (const QString& name : linked)
        replaceByLink(root.filePath(name), elsewhere.file(QFileInfo(name).fileName()), 0644);

    ServiceLocator::put<StandardFolders>(std::make_shared<FixedStandardFolders>(home.path().toStdString()));
    EXPECT_EQ(PreferencesStore::instance().getString(PreferenceKeys::voyageNo), "V-12");
    PreferencesStore::instance().setString(PreferenceKeys::voyageNo, "V-13");
    KeyValueBox::open().setString(KeyValueBoxKeys::themeMode, "light");
    SqlHelperVoyage::db().waitForFinished();
    ship::DatabaseHelper::instance().getCheckPointList().waitForFinished();

    for (const QString& name : linked) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(isLink(root.filePath(name)));
        EXPECT_EQ(fileMode(elsewhere.file(QFileInfo(name).fileName())), 0644u);
    }
    QFile preferences(elsewhere.file("preferences.json"));
    ASSERT_TRUE(preferences.open(QIODevice::ReadOnly));
    EXPECT_TRUE(preferences.readAll().contains("V-13")) << "written through the link";
}

// The same for the folders: a linked data or Documents folder stays a link and the folder it names keeps
// its mode, while the program's own files in it are the user's alone as ever.
TEST_F(PrivateStoresTest, aLinkedFolderIsUsedThroughTheLinkAndTheFolderItNamesKeepsItsMode)
{
    closeAll();
    TempFolder elsewhere;
    const QDir root(home.path());
    for (const char* name : { "Support", "Documents" })
        replaceByLink(root.filePath(name), elsewhere.file(name), 0755);

    ServiceLocator::put<StandardFolders>(std::make_shared<FixedStandardFolders>(home.path().toStdString()));
    EXPECT_EQ(PreferencesStore::instance().getString(PreferenceKeys::voyageNo), "V-12");
    SqlHelperVoyage::db().waitForFinished();
    ship::DatabaseHelper::instance().getCheckPointList().waitForFinished();

    for (const char* name : { "Support", "Documents" }) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(isLink(root.filePath(name)));
        EXPECT_EQ(fileMode(elsewhere.file(name)), 0755u);
    }
    for (const auto& [path, mode] : privatePlaces()) {
        if (!path.endsWith("Support")) {
            EXPECT_EQ(fileMode(path), mode) << path.toStdString();
        }
    }
}

// A link the user made before the store existed, to a file not there yet (in another folder of the home
// or in the system's temporary folder): the file the store is made in is the user's alone, as a store in
// its own place is, and the link stays.
TEST_F(PrivateStoresTest, aStoreOrSettingMadeThroughALinkToAMissingFileIsTheUsersAlone)
{
    closeAll();
    const QDir root(home.path());
    const QString linked[]
        = { "Support/preferences.json", "Support/PelorixDB/container_data6.db", "Documents/shipboard.db" };
    // The usual mask, with which a file made with SQLite's own mode is readable by all.
    struct UsualUmask {
        mode_t saved = ::umask(022);
        ~UsualUmask() { ::umask(saved); }
    } const usualUmask;
    for (const bool inTemporaryFolder : { false, true }) {
        SCOPED_TRACE(inTemporaryFolder ? "target in the temporary folder" : "target in the home");
        std::optional<TempFolder> systemTemporary;
        if (inTemporaryFolder)
            systemTemporary.emplace();
        const QString targets = inTemporaryFolder ? systemTemporary->path() : root.filePath("elsewhere");
        ASSERT_TRUE(QDir().mkpath(targets));
        for (const QString& name : linked) {
            QFile::remove(root.filePath(name));
            ASSERT_TRUE(QFile::link(targets + "/" + QFileInfo(name).fileName(), root.filePath(name)));
        }
        ServiceLocator::put<StandardFolders>(std::make_shared<FixedStandardFolders>(home.path().toStdString()));
        PreferencesStore::instance().setString(PreferenceKeys::voyageNo, "V-14");
        SqlHelperVoyage::db().waitForFinished();
        ship::DatabaseHelper::instance().getCheckPointList().waitForFinished();
        for (const QString& name : linked) {
            SCOPED_TRACE(name.toStdString());
            EXPECT_TRUE(isLink(root.filePath(name)));
            const QString target = targets + "/" + QFileInfo(name).fileName();
            EXPECT_TRUE(QFileInfo(target).isFile());
            EXPECT_EQ(fileMode(target), 0600u);
        }
        closeAll();
    }
}

// Each store and setting the user linked to another user's file in a shared folder, writable by all: the
// program reads nothing of it, writes nothing into it and leaves it that user's, with its mode; the link
// stays. What the other user keeps there is still a store or settings file that would open.
TEST_F(PrivateStoresTest, aStoreOrSettingLinkedToAnotherUsersFileIsRefusedAndTheFileIsLeftAsItWas)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can make a file of another user";
    closeAll();
    TempFolder shared;
    const QDir root(home.path());
    const QString linked[] = { "Support/preferences.json", "Support/box.json", "Support/PelorixDB/container_data6.db",
        "Documents/shipboard.db" };
    std::map<QString, QByteArray> before;
    for (const QString& name : linked) {
        const QString theirs = shared.file(QFileInfo(name).fileName());
        QFile own(root.filePath(name));
        ASSERT_TRUE(own.open(QIODevice::ReadOnly));
        before[theirs] = own.readAll();
        own.close();
        ASSERT_TRUE(own.remove());
        ASSERT_TRUE(makeAnotherUsersFile(theirs, before[theirs]));
        ASSERT_TRUE(QFile::link(theirs, root.filePath(name)));
    }

    ServiceLocator::put<StandardFolders>(std::make_shared<FixedStandardFolders>(home.path().toStdString()));
    EXPECT_EQ(PreferencesStore::instance().getString(PreferenceKeys::voyageNo), std::nullopt);
    PreferencesStore::instance().setString(PreferenceKeys::voyageNo, "V-13");
    EXPECT_FALSE(PreferencesStore::instance().changesSaved());
    EXPECT_EQ(KeyValueBox::open().getString(KeyValueBoxKeys::themeMode), std::nullopt);
    KeyValueBox::open().setString(KeyValueBoxKeys::themeMode, "light");
    try {
        SqlHelperVoyage::db().waitForFinished();
        ADD_FAILURE() << "the main store opened";
    } catch (const StoreFileRefused& refused) {
        EXPECT_TRUE(std::string(refused.what())
                        .ends_with("its target " + shared.file("container_data6.db").toStdString()
                            + " belongs to another user"))
            << refused.what();
    }
    EXPECT_THROW(ship::DatabaseHelper::instance().getCheckPointList().waitForFinished(), StoreFileRefused);

    for (const QString& name : linked) {
        SCOPED_TRACE(name.toStdString());
        const QString theirs = shared.file(QFileInfo(name).fileName());
        EXPECT_TRUE(isLink(root.filePath(name)));
        EXPECT_EQ(fileMode(theirs), 0666u);
        QFile file(theirs);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), before[theirs]);
        struct stat status { };
        ASSERT_EQ(::stat(theirs.toLocal8Bit().constData(), &status), 0);
        EXPECT_EQ(status.st_uid, anotherUser);
    }
}
