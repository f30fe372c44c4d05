/*
 * Runs a stowage file import from picked file to computed plan, with a real home screen state
 * behind the import's host. The import writes into the state through the host, and the state then
 * computes its plan in the background.
 */
#include "common/store/sql_helper_voyage.h"
#include "logic/stowage/baplie/baplie_import.h"
#include "models/data_info.h"
#include "platform/settings/json_file_store.h"
#include "platform/settings/preferences_store.h"
#include "platform_base/service_locator.h"
#include "platform_base/standard_folders.h"
#include "support/home_state_test_seam.h"
#include "support/temp_folder.h"
#include "support/test_paths.h"
#include "ui/plan/container_layout_baplie_host.h"
#include "ui/plan/container_layout_screen_state.h"

#include <QTest>
#include <gtest/gtest.h>

TEST(ContainerLayoutBaplieHostTest, importFillsHomeScreenStateAndComputesItsPlan)
{
    TempFolder folder;
    ServiceLocator::put(std::make_shared<FixedStandardFolders>(folder.path().toStdString()));
    ServiceLocator::put(std::make_shared<JsonFileStore>());
    {
        // The inner block destroys the state, host and import before the database is closed and
        // the services they use are removed.
        ContainerLayoutScreenState state(true, false);
        // Puts in an old match, so the empty list checked later shows that the import cleared it.
        HomeStateTestSeam::edit(HomeStateTestSeam::manifest(state),
            [](ManifestView& manifest) { manifest.manifestMatchList = { "ABCU1234565" }; });
        ContainerLayoutBaplieHost host(&state, nullptr);
        BaplieImport import(host);
        const std::string path = testSourcePath("tests/data/baplie/baplie15_mixed.edi").toStdString();
        QFuture<BaplieImport::Outcome> done
            = import.pickEDIFileFromGallery(FilePickerResult { { PlatformFile { path, "voyage.edi", 0, {} } } });
        // The import's future alone is not enough, as the overlay stays until the plan has been
        // computed.
        ASSERT_TRUE(QTest::qWaitFor([&] { return done.isFinished() && !state.screenFlags().loaderVisible; }, 20000));
        EXPECT_EQ(done.result(), BaplieImport::Outcome::Imported);
        // The name comes from the picked file's name field, not from its path.
        EXPECT_EQ(state.session().ediFileName, "voyage.edi");
        EXPECT_EQ(state.plan().containerList.size(), 3u);
        EXPECT_TRUE(state.manifest().manifestMatchList.empty());
        EXPECT_FALSE(state.screenFlags().loaderVisible);
        EXPECT_TRUE(state.plan().bayGroups.has_value());
    }
    SqlHelperVoyage::closeDatabase().waitForFinished();
    ServiceLocator::remove<StandardFolders>();
    ServiceLocator::remove<PreferencesStore>();
}
