/*
 * Opens the patrol screens and dialogs in both colour schemes, grabs them as images and checks the
 * bar, the page background and the layout of the run screen. The fixture fills the store, reload()
 * brings the data into the controllers, and the screens are then opened by route name on the
 * shared navigator. The last test follows refused imports through the question dialog to the
 * toast, with a fake picker supplying the file. A screen or dialog has to be closed before the
 * next one is opened, because the grabs and checks go by the current page and the topmost dialog.
 */
#include "patrol_screens_fixture.h"

#include "kit/look/color_const.h"
#include "ship/screens/export_import_all_data_screen.h"
#include "ship/screens/patrol_route_arguments.h"
#include "ship/screens/start_select_patrol.h"
#include "ship/widgets/patrol_controls.h"
#include "ship/widgets/patrol_dialogs.h"
#include "support/top_dialog.h"
#include "support/top_dialog_checks.h"

#include <QFile>
#include <QPushButton>

// Set VANTREL_GRAB_DIR to a folder to get every patrol screen as PNG, light and dark.

using namespace ship;

namespace {

class PatrolGrabs : public PatrolScreensFixture, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        // The scheme is set before the base fixture, so whatever that builds already starts in the
        // tested theme.
        SystemColorScheme::setOverride(GetParam());
        PatrolScreensFixture::SetUp();
    }
    void TearDown() override
    {
        PatrolScreensFixture::TearDown();
        // The override is shared by the whole process; clearing it after the base teardown keeps
        // it from reaching later tests.
        SystemColorScheme::setOverride(std::nullopt);
    }
};

TEST_P(PatrolGrabs, EveryScreenHasTheBlueBarOnThePageBackgroundOfItsTheme)
{
    addCheckPoint("SAMPLE-01", "Bridge wing port");
    addCheckPoint("SAMPLE-02", "Engine room entrance");
    await(store().saveRoutes(route("Deck round", { "SAMPLE-01", "SAMPLE-02" })));
    // routes->routes is copied into the patrols below, so the saved route must be in the
    // controller's list first.
    reload();
    await(store().savePatrol(PatrolDataList { 0, "Night round", routes->routes, true }));
    await(store().savePatrol(PatrolDataList { 0, "Day round", routes->routes, false }));
    await(store().saveViewData(runRow("Night round", "2025-03-03 09:05", "SAMPLE-01", true, "2025-03-03 09:10:00")));
    reload();
    // A copy with the flag cleared opens the start screen for a patrol that is not running; the
    // stored patrol stays started.
    PatrolDataList inactive = patrols->patrols[0];
    inactive.isStarted = false;
    struct Screen {
        const char* route;
        QVariant arguments;
    } screens[] = {
        { "/HomeScreen", {} },
        { "/UpdateCheckPoint", QVariant::fromValue(UserArgument {}) },
        { "/AddCheckPointScreen", QVariant::fromValue(CheckPointArgument { home->checkPoints[0], std::nullopt }) },
        { "/SelectRoutes", {} },
        { "/AddRoutes", QVariant::fromValue(routes->routes[0]) },
        { "/SelectPatrols", {} },
        { "/AddPatrolScreen", QVariant::fromValue(patrols->patrols[0]) },
        { "/StartSelectPatrol", QVariant::fromValue(inactive) },
        { "/ViewCompletePatrol", {} },
        { "/ViewPatrolScreen", QVariant::fromValue(runRow("Night round", "2025-03-03 09:05", "", true)) },
        { "/ExportImportAllData", QVariant::fromValue(UserArgument {}) },
    };
    for (const Screen& screen : screens) {
        QWidget* page = open<QWidget>(screen.route, screen.arguments);
        ASSERT_TRUE(settle()) << screen.route;
        // Dropping the leading slash turns "/HomeScreen" into the image name "HomeScreen".
        const QImage image = grab(page, QString(screen.route).mid(1));
        // The point (4, 4) lies in the top left corner, inside the bar, and the point 4 above the
        // lower edge lies on the page itself.
        EXPECT_EQ(image.pixelColor(4, 4).rgb(), QColor(0xFF0077B6).rgb()) << screen.route;
        // The same page colour as every other screen of the program.
        EXPECT_EQ(image.pixelColor(4, image.height() - 4).rgb(), ColorConst::of(ColorRole::pageBackground, page).rgb())
            << screen.route;
        // Going back after each screen also leaves the starting page as the current one, which
        // then hosts the dialogs below.
        navigator.pop();
    }
    auto* host = navigator.current();
    PatrolDialogs::conflicts(
        host, "1 routes already exist", "Checkpoint Name List", { { "Bridge wing port, Engine room entrance", "" } });
    grab(topDialog(), "route_conflicts");
    finishDialog(topDialog());
    // The scanning dialog is closed through closeScanning(), unlike the other two, which are
    // finished from outside.
    PatrolDialogs::showScanning(host);
    grab(topDialog(), "scanning_dialog");
    PatrolDialogs::closeScanning();
    PatrolDialogs::noReader(host);
    grab(topDialog(), "no_nfc_dialog");
    finishDialog(topDialog());
}

TEST_P(PatrolGrabs, TheRunScreensBarIsTheProgramsBarWithItsScanButtonInside)
{
    addCheckPoint("SAMPLE-01", "Bridge wing port");
    await(store().saveRoutes(route("Deck round", { "SAMPLE-01" })));
    reload();
    await(store().savePatrol(PatrolDataList { 0, "Night round", routes->routes, true }));
    reload();
    for (int width : { 1280, 480, 360 }) {
        navigator.resize(width, 800);
        auto* run = open<StartSelectPatrol>("/StartSelectPatrol", QVariant::fromValue(patrols->patrols[0]));
        ASSERT_TRUE(settle()) << width;
        const auto* bar = run->findChild<CustomAppBar*>();
        const auto* title = bar ? bar->findChild<QLabel*>("appBarTitle") : nullptr;
        ASSERT_TRUE(bar && title);
        const QRect scan = run->scanButton()->geometry();
        // With the bar 56 high the button may reach from 4 to 51. Since bottom() names the last
        // row inside the button, at least four rows stay free above and below it.
        EXPECT_GE(scan.top(), 4) << width;
        EXPECT_LE(scan.bottom(), bar->height() - 5) << width << ": the button's lower edge shows";
        EXPECT_LT(title->geometry().right(), scan.left()) << width << ": the title stops before the button";
        // A label narrower than its size hint would cut the text, so this width shows that nothing
        // is lost even at 360.
        EXPECT_GE(title->width(), title->sizeHint().width()) << width << ": the whole title shows";
        // As every page of the program: 56 high, the bold title at the start, after the back arrow.
        EXPECT_EQ(bar->height(), 56) << width;
        EXPECT_LT(title->x(), 80) << width;
        EXPECT_GE(title->fontInfo().weight(), 600) << width;
        grab(run, QStringLiteral("run_active_%1").arg(width));
        navigator.pop();
    }
    navigator.resize(480, 800);
}

// A refused import leaves no question over its reason.
TEST_P(PatrolGrabs, ARefusedImportShowsItsReasonOnTheDataScreen)
{
    addCheckPoint("SAMPLE-01", "Bridge wing port");
    reload();
    const QString path = folder.file("empty_module.txt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // This is valid JSON, so the refusal comes from the missing data and not from the parser.
    file.write("[]");
    file.close();
    auto* screen = open<ExportImportAllDataScreen>("/ExportImportAllData", QVariant::fromValue(UserArgument {}));
    ASSERT_TRUE(waitFor([&] { return !screen->isPageLoading(); }));
    screen->importAllData();
    // The question appears because the module already holds a checkpoint.
    ASSERT_TRUE(waitFor([] { return topDialog() != nullptr; }));
    // The pick is set before the click, since the click on the last button is what asks the picker
    // for a file.
    picker->nextPick = FilePickerResult { { PlatformFile { path.toStdString(), "empty_module.txt", 1, {} } } };
    topDialog()->findChildren<QPushButton*>().last()->click();
    ASSERT_TRUE(waitFor([] { return Toast::currentMessage().contains("holds no"); }));
    grab(&navigator, "patrol_module_import_refused");
    // The refused module file leaves its question open, so the test closes it. The refused sheet
    // further down must close its question itself.
    finishDialog(topDialog());

    file.setFileName(folder.file("sheet.csv"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Tag,Route\n");
    file.close();
    screen->importData();
    ASSERT_TRUE(waitFor([] { return topDialog() != nullptr; }));
    picker->nextPick = FilePickerResult { { PlatformFile { file.fileName().toStdString(), "sheet.csv", 1, {} } } };
    topDialog()->findChildren<QPushButton*>().last()->click();
    ASSERT_TRUE(waitFor([] { return topDialog() == nullptr; }));
    EXPECT_EQ(Toast::currentMessage(), "Please select valid file");
    grab(&navigator, "patrol_sheet_import_refused");
}

// Each test runs twice, once for each value of the scheme override.
INSTANTIATE_TEST_SUITE_P(LightAndDark, PatrolGrabs, ::testing::Values(false, true));

} // namespace
