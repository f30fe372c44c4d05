/*
 * Clicks four information buttons of one home screen in turn, checks the type, title and parents
 * of the dialog each brings up, and cancels it before the next click. At the end it checks that
 * the loaded container is still there.
 */
#include "home_screen_fixture.h"

#include "support/top_dialog.h"
#include "ui/stowage/exchange_screens_routes.h"
#include "ui/stowage/import_help_dialog.h"

#include <QAbstractButton>
#include <QLabel>

// The panels' information buttons open the built help dialogs over the home screen, the card on top of
// its barrier, and closing one leaves the plan and the store as they were.
TEST_F(HomeScreenFixture, eachInformationButtonShowsItsHelpCardAboveTheBarrier)
{
    // Comes before the first click, since the test expects a real ImportHelpDialog on top.
    ExchangeScreensRoutes::install();
    ContainerLayoutScreen* screen = showHome();
    loadPlan(screen, { stowageRow("ABCU1234565", "010282", "NLRTM") });
    const std::pair<const char*, const char*> buttons[] = { { "importBaplieInfo", "Import baplie information" },
        { "importContainerListInfo", "Import container list information" },
        { "importManifestInfo", "Import reefer manifest" }, { "importSparesInfo", "Import spares inventory" } };
    for (const auto& [name, title] : buttons) {
        screen->findChild<QAbstractButton*>(name)->click();
        ASSERT_TRUE(waitFor([] { return topDialog() != nullptr; })) << name;
        auto* dialog = qobject_cast<ImportHelpDialog*>(topDialog());
        ASSERT_NE(dialog, nullptr) << name;
        EXPECT_EQ(dialog->findChild<QLabel*>("title")->text(), title);
        EXPECT_EQ(dialog->parentWidget(), dialog->barrier()) << "the card lies on its own barrier";
        EXPECT_EQ(dialog->barrier()->parentWidget(), screen->window()) << "the barrier covers the home window";
        EXPECT_TRUE(dialog->isVisible());
        dialog->findChild<QAbstractButton*>("cancelButton")->click();
        // Lets the closing finish. A dialog still on top would satisfy the next button's wait at
        // once and be checked against the wrong title.
        QApplication::processEvents();
        EXPECT_EQ(topDialog(), nullptr);
    }
    EXPECT_TRUE(opened.empty()) << "no import and no screen was started";
    EXPECT_EQ(screen->state().plan().containerList.size(), 1u);
}
