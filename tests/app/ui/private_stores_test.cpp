#include "common/store/sql_helper_voyage.h"
#include "platform/settings/key_value_box.h"
#include "platform/settings/preference_keys.h"
#include "platform/settings/preferences_store.h"
#include "platform_base/service_locator.h"
#include "platform_base/standard_folders.h"
#include "ship/database/database_helper.h"
#include "support/file_mode.h"
#include "support/temp_folder.h"

#include <QDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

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
