/*
 * Draws the home screen into images and counts pixels of known colours in them, so a missing plan,
 * icon or text fails a test. A grab depends on the order before it: the look is applied, the state
 * announced where the test does so, the window sized, the page scrolled, and then keep() runs the
 * waiting events and takes the picture. The theme-change tests grab before and after a switch on
 * the same widgets. The dialog tests run the same fixture once per look.
 */
#include "home_grabs_fixture.h"

#include "kit/dialogs/modal_dialog.h"
#include "kit/look/color_const.h"
#include "kit/widgets/common_widget.h"
#include "support/queued_events.h"
#include "ui/plan/home/action_panels.h"
#include "ui/plan/home/bay_plan_view.h"
#include "ui/plan/home/bay_strip.h"
#include "ui/plan/home/main_drawer.h"
#include "ui/plan/home/port_summary_panel.h"

#include <QComboBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

// The home screen with the sample plan, the single-bay view, the drawer and each dialog, in both looks
// at the narrowest and a wide width. With VANTREL_GRAB_DIR set the pictures are kept for a look.
class HomeGrabsTest : public HomeGrabsFixture { };

// The plan is loaded once and redrawn for four combinations of look and width, then for the same
// four as a single bay. Only the state, the look and the window size change between the passes.
TEST_F(HomeGrabsTest, theSamplePlanDrawsInBothLooksAndWidths)
{
    ContainerLayoutScreen* screen = showSamplePlan();
    ASSERT_TRUE(screen->state().plan().bayGroups.has_value());
    auto* page = screen->findChild<QScrollArea*>("homePage");
    for (bool dark : { false, true }) {
        AppTheme::apply(dark ? AppTheme::darkTheme() : AppTheme::lightTheme());
        // The look goes first, so whatever listens to the state hears the announcement with the
        // new colours already in force.
        HomeStateTestSeam::announceAll(screen->state());
        for (int width : { 300, 1280 }) {
            // Gives names such as "light_300" and "dark_1280", so the grabs of one pass don't
            // overwrite those of another and a failure tells its pass.
            const QString look = QStringLiteral("%1_%2").arg(dark ? "dark" : "light").arg(width);
            navigator.resize(width, 800);
            // The previous pass leaves the page scrolled down to the bay plan, so the top has to
            // be restored before the first grab.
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
            // Compares with the plan grab taken just before at the same scroll position: pixels
            // dimmed by the open drawer no longer have the exact port colour and drop out of the
            // count.
            EXPECT_LT(pixelsOf(drawer, 0xFFCCCC00), pixelsOf(plan, 0xFFCCCC00)) << "the drawer dims the page";
            // Left open, the drawer would also dim the top and plan grabs of the next width.
            screen->drawer()->close();
        }
    }

    // The single-bay view of the same plan.
    HomeStateTestSeam::edit(HomeStateTestSeam::plan(screen->state()), [](PlanView& plan) {
        plan.singleBayView = true;
        // Points into the vector held by the plan, so it is valid only while bayGroups is neither
        // replaced nor reallocated. The assertion at the start of the test covers the optional.
        plan.selectedBayGroup = &plan.bayGroups->front();
    });
    for (bool dark : { false, true }) {
        AppTheme::apply(dark ? AppTheme::darkTheme() : AppTheme::lightTheme());
        HomeStateTestSeam::announceAll(screen->state());
        for (int width : { 300, 1280 }) {
            navigator.resize(width, 800);
            page->verticalScrollBar()->setValue(screen->bayView()->y());
            const QImage single
                = keep(&navigator, QStringLiteral("home_single_%1_%2").arg(dark ? "dark" : "light").arg(width));
            EXPECT_TRUE(screen->bayView()->chooser()->isVisible());
            EXPECT_EQ(screen->bayView()->strips().size(), 1u);
            // One bay holds far fewer cells than the whole plan, hence a bound of 100 where the
            // full view asks for 500.
            EXPECT_GT(pixelsOf(single, 0xFFCCCC00) + pixelsOf(single, 0xFFF79646), 100);
        }
    }
}

TEST_F(HomeGrabsTest, aThemeChangeRepaintsEmptyCellsAndTwinsAtOnce)
{
    AppTheme::apply(AppTheme::lightTheme());
    ContainerLayoutScreen* screen = showHome();
    // A 40-foot container (even bay) leaves a grey twin in the neighbouring bay's strip.
    loadPlan(screen, { stowageRow("ABCU1234565", "020282", "NLRTM"), stowageRow("DEFU7654321", "050482", "SGSIN") });
    ASSERT_TRUE(screen->state().plan().bayGroups.has_value());
    // A point to sample, in the coordinates of the grid it belongs to, so the same cell can be
    // read before and after the look changes.
    struct Probe {
        BayGridWidget* grid;
        QPoint at;
    };
    std::optional<Probe> empty, twin;
    for (BayStrip* strip : screen->bayView()->strips()) {
        const auto& cells = strip->grid()->group().cells;
        for (size_t r = 0; r < cells.size(); ++r)
            for (size_t c = 0; c < cells[r].size(); ++c) {
                // The probes read eight pixels below the centre: a cell centred at (30, 20) is
                // sampled at (30, 28).
                const QPoint centre = strip->grid()->cellRect(int(r), int(c)).center();
                if (!cells[r][c].container && cells[r][c].color == BayColors::white && !empty)
                    empty = Probe { strip->grid(), centre + QPoint(0, 8) };
                if (cells[r][c].color == BayColors::grey && !twin)
                    twin = Probe { strip->grid(), centre + QPoint(0, 8) };
            }
    }
    // Both probes are dereferenced below, so a plan without an empty cell or a twin has to stop
    // the test here.
    ASSERT_TRUE(empty && twin);
    EXPECT_EQ(empty->grid->grab().toImage().pixel(empty->at), 0xFFFFFFFF);

    // No zoom and no reload after the change.
    AppTheme::apply(AppTheme::darkTheme());
    runQueuedEvents();
    // grab() has the grid paint itself, so this reads the colours it draws with now. rgb() returns
    // an opaque value, which makes it comparable with the pixel of the image.
    EXPECT_EQ(empty->grid->grab().toImage().pixel(empty->at), ColorConst::bayDarkPaleFill().rgb());
    EXPECT_EQ(twin->grid->grab().toImage().pixel(twin->at), ColorConst::bayDarkTwinFill().rgb());
}

TEST_F(HomeGrabsTest, theDrawersIconsTakeTheNewLooksColourAtOnce)
{
    AppTheme::apply(AppTheme::lightTheme());
    ContainerLayoutScreen* screen = showHome();
    screen->drawer()->open();
    // The icon's drawn pixels: their mean lightness.
    auto iconLightness = [](const QPushButton* tile) {
        const QImage icon = tile->icon().pixmap(QSize(22, 22)).toImage();
        // Pixels with an alpha of 200 or less, such as the background and soft edges, are left out
        // so that they don't blur the mean. Two counted pixels of lightness 30 and 50 give 80 / 2
        // = 40.
        long sum = 0, count = 0;
        for (int y = 0; y < icon.height(); ++y)
            for (int x = 0; x < icon.width(); ++x)
                if (qAlpha(icon.pixel(x, y)) > 200) {
                    sum += QColor(icon.pixel(x, y)).lightness();
                    ++count;
                }
        // An icon without a counted pixel gives -1, outside the lightness range of 0 to 255,
        // instead of a division by zero.
        return count ? int(sum / count) : -1;
    };
    for (const QString& title : MainDrawer::tileTitles())
        EXPECT_LT(iconLightness(screen->drawer()->tile(title)), 60) << title.toStdString();
    // The drawer stays open through the switch, so the icons have to change without it being
    // opened again.
    AppTheme::apply(AppTheme::darkTheme());
    runQueuedEvents();
    for (const QString& title : MainDrawer::tileTitles())
        EXPECT_GT(iconLightness(screen->drawer()->tile(title)), 200) << title.toStdString();
    keep(&navigator, "home_drawer_after_theme_change_dark");
    screen->drawer()->close();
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
    // The entries capture the screen by reference and run one after another in the loop below. The
    // port entry works on "SGSIN" because that is the discharge port of the one loaded container.
    const Opening openings[] = {
        { "clear_data", [&] { screen->panels()->selectEdiFilePopup(true); }, "Clear Data" },
        { "keep_history", [&] { screen->panels()->keepTempHistoryPopup(true); },
            "Keep temperature history of previous voyage" },
        { "new_report", [&] { screen->panels()->createNewReportPopup(); }, "Close Previous Temp Report" },
        { "port_delete", [&] { screen->portSummary()->deletePortContainerPopup("SGSIN"); }, "SGSIN" },
        { "logout", [&] { screen->drawer()->logoutPopup(); }, "Logout" },
        { "delete_account", [&] { screen->drawer()->deleteAccountPopup(); }, "Delete Account" },
        { "windows_app",
            [&] {
                // The link has to be in place before the popup is asked for. It is set through a
                // static call and outlives the screen, so the test empties it at its end.
                HomeRoutes::setLink(HomeRoutes::Link::DesktopDownloadPage, "https://vantrel.test/desktop");
                MainDrawer::getWindowsAppPopUp(screen);
            },
            "Get windows app" },
        { "quit", [&] { screen->askToQuit(); }, "Do you really want to quit and save your work?" },
        { "help_placeholder", [&] { screen->findChild<QAbstractButton*>("importBaplieInfo")->click(); },
            "Import baplie information" },
    };
    HomeRoutes::set(HomeTarget::EdiFormatHelp, nullptr);
    {
        for (const Opening& opening : openings) {
            opening.open();
            // Waiting for the title, not just for some dialog, makes sure that the dialog measured
            // below belongs to this entry.
            ASSERT_TRUE(waitFor([&] { return dialogTitle() == opening.title; })) << opening.name;
            ModalDialog* dialog = ModalDialog::topmost();
            EXPECT_GE(dialog->width(), 300) << opening.name;
            EXPECT_LE(dialog->width(), 600) << opening.name;
            if (std::string_view(opening.name) == "windows_app") {
                // The invitation takes the shared dialog width: the bound's maximum, inside the window's inset.
                const QMargins inset = ModalDialog::insetIn(navigator.size());
                EXPECT_EQ(dialog->width(),
                    std::min(CommonWidget::containerSize().maxWidth, navigator.width() - inset.left() - inset.right()));
            }
            // The background colour is read near the lower left corner and made opaque. In a
            // picture of 400 by 200, 79000 background pixels out of 80000 would leave 1000 others,
            // above the bound of 200.
            const QImage image
                = keep(dialog, QStringLiteral("dialog_%1_%2").arg(opening.name, dark ? "dark" : "light"));
            // Text is drawn: the picture is not one flat colour.
            EXPECT_GT(
                image.width() * image.height() - pixelsOf(image, image.pixel(2, image.height() - 3) | 0xFF000000), 200)
                << opening.name;
            // Closed before the next entry opens, so dialogs don't pile up over each other.
            dialog->finish();
            runQueuedEvents();
        }
    }
    HomeRoutes::setLink(HomeRoutes::Link::DesktopDownloadPage, {});
}

INSTANTIATE_TEST_SUITE_P(Looks, HomeDialogGrabsTest, ::testing::Values(false, true),
    [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "dark" : "light"; });
