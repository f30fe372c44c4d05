#include "home_grabs_fixture.h"

#include "ui/plan/home/action_panels.h"
#include "ui/plan/home/bay_plan_view.h"
#include "ui/plan/home/main_drawer.h"
#include "ui/plan/home/port_summary_panel.h"

#include <QComboBox>
#include <QScrollArea>
#include <QScrollBar>

// The home screen with the sample plan, the single-bay view, the drawer and each dialog, in both looks
// at the narrowest and a wide width. With VANTREL_GRAB_DIR set the pictures are kept for a look.
class HomeGrabsTest : public HomeGrabsFixture { };

TEST_F(HomeGrabsTest, theSamplePlanDrawsInBothLooksAndWidths)
{
    PreferencesStore::instance().setBool("isNewUser", true);
    ContainerLayoutScreen* screen = showHome();
    screen->state().readStartFlags();
    await(screen->showExampleFileIfNeeded());
    // The sample manifest's "Match Container" dialog would cover the plan.
    while (ModalDialog* dialog = ModalDialog::topmost())
        dialog->finish();
    screen->state().getFileName();
    ASSERT_TRUE(screen->state().bayGroups.has_value());
    auto* page = screen->findChild<QScrollArea*>("homePage");
    for (bool dark : { false, true }) {
        AppTheme::apply(dark ? AppTheme::darkTheme() : AppTheme::lightTheme());
        emit screen->state().changed();
        for (int width : { 300, 1280 }) {
            const QString look = QStringLiteral("%1_%2").arg(dark ? "dark" : "light").arg(width);
            navigator.resize(width, 800);
            page->verticalScrollBar()->setValue(0);
            const QImage top = keep(&navigator, "home_top_" + look);
            // The first port's tile and the welcome card are on the first screen.
            EXPECT_GT(pixelsOf(top, 0xFFCCCC00), 50) << look.toStdString();
            page->verticalScrollBar()->setValue(screen->bayView()->y());
            const QImage plan = keep(&navigator, "home_plan_" + look);
            // The bay cells of the first ports' colours are drawn.
            EXPECT_GT(pixelsOf(plan, 0xFFCCCC00) + pixelsOf(plan, 0xFFF79646), 500) << look.toStdString();
            screen->drawer()->open();
            const QImage drawer = keep(&navigator, "home_drawer_" + look);
            EXPECT_LT(pixelsOf(drawer, 0xFFCCCC00), pixelsOf(plan, 0xFFCCCC00)) << "the drawer dims the page";
            screen->drawer()->close();
        }
    }

    // The single-bay view of the same plan.
    screen->state().singleBayView = true;
    screen->state().selectedBayGroup = &screen->state().bayGroups->front();
    for (bool dark : { false, true }) {
        AppTheme::apply(dark ? AppTheme::darkTheme() : AppTheme::lightTheme());
        emit screen->state().changed();
        for (int width : { 300, 1280 }) {
            navigator.resize(width, 800);
            page->verticalScrollBar()->setValue(screen->bayView()->y());
            const QImage single
                = keep(&navigator, QStringLiteral("home_single_%1_%2").arg(dark ? "dark" : "light").arg(width));
            EXPECT_TRUE(screen->bayView()->chooser()->isVisible());
            EXPECT_EQ(screen->bayView()->strips().size(), 1u);
            EXPECT_GT(pixelsOf(single, 0xFFCCCC00) + pixelsOf(single, 0xFFF79646), 100);
        }
    }
}

class HomeDialogGrabsTest : public HomeGrabsTest, public ::testing::WithParamInterface<bool> { };

TEST_P(HomeDialogGrabsTest, everyDialogOfTheHomeScreenShowsItsTitle)
{
    const bool dark = GetParam();
    AppTheme::apply(dark ? AppTheme::darkTheme() : AppTheme::lightTheme());
    ContainerLayoutScreen* screen = showHome();
    loadPlan(screen, { stowageRow("ABCU1234565", "010282", "SGSIN") });
    struct Opening {
        const char* name;
        std::function<void()> open;
        const char* title;
    };
    const Opening openings[] = {
        { "clear_data", [&] { screen->panels()->selectEdiFilePopup(true); }, "Clear Data" },
        { "keep_history", [&] { screen->panels()->keepTempHistoryPopup(true); },
            "Keep temperature history of previous voyage" },
        { "new_report", [&] { screen->panels()->createNewReportPopup(); }, "Close Previous Temp Report" },
        { "port_delete", [&] { screen->portSummary()->deletePortContainerPopup("SGSIN"); }, "SGSIN" },
        { "logout", [&] { screen->drawer()->logoutPopup(); }, "Logout" },
        { "delete_account", [&] { screen->drawer()->deleteAccountPopup(); }, "Delete Account" },
        { "windows_app", [&] { MainDrawer::getWindowsAppPopUp(screen); }, "Get windows app" },
        { "quit", [&] { screen->askToQuit(); }, "Do you really want to quit and save your work?" },
        { "help_placeholder", [&] { screen->findChild<QAbstractButton*>("importBaplieInfo")->click(); },
            "Import baplie information" },
    };
    HomeRoutes::set(HomeTarget::EdiFormatHelp, nullptr);
    {
        for (const Opening& opening : openings) {
            opening.open();
            ASSERT_TRUE(waitFor([&] { return dialogTitle() == opening.title; })) << opening.name;
            ModalDialog* dialog = ModalDialog::topmost();
            EXPECT_GE(dialog->width(), 300) << opening.name;
            EXPECT_LE(dialog->width(), 600) << opening.name;
            const QImage image
                = keep(dialog, QStringLiteral("dialog_%1_%2").arg(opening.name, dark ? "dark" : "light"));
            // Text is drawn: the picture is not one flat colour.
            EXPECT_GT(
                image.width() * image.height() - pixelsOf(image, image.pixel(2, image.height() - 3) | 0xFF000000), 200)
                << opening.name;
            dialog->finish();
            QTest::qWait(10);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Looks, HomeDialogGrabsTest, ::testing::Values(false, true),
    [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "dark" : "light"; });
