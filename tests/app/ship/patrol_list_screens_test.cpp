/*
 * Walks through the patrol list screens as a user would: opening them, adding and editing,
 * importing, exporting, deleting, and reading the toast or dialog that answers. Data is saved to
 * the store and brought into the controllers by reload(), the screens show those lists, and the
 * result is read back from the lists or from the store. A fake picker supplies the file for an
 * import, so its next pick must be set before the button that asks for it is clicked. Much of the
 * work ends later than the call that starts it, hence the many waits for a condition. Painting of
 * the round check mark is tested on a bare image at the end.
 */
#include "kit/look/color_const.h"
#include "kit/widgets/common_widget.h"
#include "patrol_screens_fixture.h"
#include "platform_base/service_locator.h"

#include "kit/dialogs/loading_overlay.h"
#include "models/login_user_detail.h"
#include "platform/core/clock.h"
#include "platform_base/store_worker.h"
#include "ship/constant/patrol_styles.h"
#include "ship/controllers/home_controller.h"
#include "ship/controllers/patrol_controller.h"
#include "ship/controllers/route_controller.h"
#include "ship/screens/add_patrol_screen.h"
#include "ship/screens/add_routes.h"
#include "ship/screens/check_point_list_screen.h"
#include "ship/screens/export_import_all_data_screen.h"
#include "ship/screens/home_screen.h"
#include "ship/screens/patrol_list_screen.h"
#include "ship/screens/patrol_route_arguments.h"
#include "ship/screens/routes_list_screen.h"
#include "ship/screens/view_complete_patrol.h"
#include "ship/screens/view_patrol_screen.h"
#include "ship/utils/export_to_excel.h"
#include "ship/widgets/patrol_card_list.h"
#include "ship/widgets/patrol_controls.h"
#include "support/held_store_lock.h"
#include "support/refused_workbooks.h"
#include "support/test_paths.h"
#include "support/top_dialog.h"
#include "support/top_dialog_checks.h"

#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QThread>
#include <atomic>
#include <set>

using namespace ship;

namespace {

class PatrolListScreensTest : public PatrolScreensFixture {
protected:
    // The whole text has to match, so a reworded button shows up as a failure naming the text that
    // was looked for.
    QPushButton* button(QWidget* screen, const QString& text)
    {
        for (QPushButton* candidate : screen->findChildren<QPushButton*>())
            if (candidate->text() == text)
                return candidate;
        ADD_FAILURE() << "no button " << text.toStdString();
        return nullptr;
    }
    // Lists the file names in the fixture's Documents folder that match a wildcard, which is how
    // the tests find an export or show that there is none.
    QStringList documents(const QString& filter)
    {
        return QDir(folder.path() + "/Documents").entryList({ filter }, QDir::Files);
    }
};

TEST_F(PatrolListScreensTest, TheHomeScreenShowsItsSpinnerUntilTheFirstLoadThenFiveTiles)
{
    // Fresh list holders; the fixture's folders and doubles stay registered.
    ServiceLocator::remove<HomeController>();
    ServiceLocator::remove<RouteController>();
    ServiceLocator::remove<PatrolController>();
    // The store is held busy, so the first load cannot have ended before the spinner is looked at.
    std::atomic<bool> release { false };
    // The job keeps a reference to a local variable, so it has to end before this test does. It
    // occupies the store's worker until the flag is set.
    StoreWorker::instance().run([&release] {
        while (!release)
            QThread::msleep(1);
    });
    auto* screen = new HomeScreen;
    navigator.push(screen);
    // This must stay an EXPECT: an ASSERT that failed here would leave the test before the flag is
    // set, with the worker still waiting on it.
    EXPECT_TRUE(HomeController::to().loader.get());
    release = true;
    ASSERT_TRUE(waitFor([] { return !HomeController::to().loader.get(); }));
    QStringList tiles;
    // A set keeps each position once, so five labels that line up leave a single entry.
    std::set<int> starts;
    for (QLabel* label : screen->findChildren<QLabel*>())
        if (label->parentWidget()->objectName() == "patrolTile" && !label->text().isEmpty()) {
            tiles << label->text();
            starts.insert(label->x());
        }
    EXPECT_EQ(tiles,
        QStringList({ "CheckPoints", "Routes", "Start / View Patrols", "Completed Patrols", "Export / Import Data" }));
    EXPECT_EQ(starts.size(), 1u) << "every tile's label starts at one x";
    EXPECT_EQ(PageRoutes::routeNames().size(), 11);
    // The list of names and the navigator's table are separate, so each name is looked up to show
    // that it can really be opened.
    for (const QString& name : PageRoutes::routeNames())
        EXPECT_TRUE(navigator.routeNames().contains(name)) << name.toStdString();
    grab(screen, "patrol_home");
}

TEST_F(PatrolListScreensTest, RoutesAndPatrolsStopAtTwentyFromTheListScreens)
{
    struct Case {
        const char* route;
        const char* addButton;
        const char* toast;
    } cases[] = { { "/SelectRoutes", "Add Routes", "Allowed upto 20 routes" },
        { "/SelectPatrols", "Add Patrol", "Allowed upto 20 patrols" } };
    // Counting from 0 to 18 saves 19 of each, one below the limit.
    for (int i = 0; i < 19; ++i) {
        const std::string number = std::to_string(i);
        await(store().saveRoutes(route("R" + number, { "A1" })));
        await(store().savePatrol(PatrolDataList { 0, "P" + number, {}, false }));
    }
    // The rows went straight to the store, so the lists in the controllers have to be loaded
    // before the screens are opened.
    reload();
    for (const Case& test : cases) {
        QWidget* screen = open<QWidget>(test.route);
        const int depth = navigator.depth();
        button(screen, test.addButton)->click();
        QCoreApplication::processEvents();
        EXPECT_EQ(navigator.depth(), depth + 1) << test.route; // the 20th may be added
        // One step back leaves the editor and the next leaves the list screen, so the 20th entry
        // is not actually added here.
        navigator.pop();
        navigator.pop();
    }
    // These bring both lists to 20, and from now on the same click must answer with a toast and
    // leave the depth unchanged.
    await(store().saveRoutes(route("R19", { "A1" })));
    await(store().savePatrol(PatrolDataList { 0, "P19", {}, false }));
    reload();
    for (const Case& test : cases) {
        QWidget* screen = open<QWidget>(test.route);
        const int depth = navigator.depth();
        button(screen, test.addButton)->click();
        EXPECT_EQ(Toast::currentMessage(), test.toast);
        EXPECT_EQ(navigator.depth(), depth);
        grab(screen, QString(test.route).mid(1));
        navigator.pop();
    }
}

TEST_F(PatrolListScreensTest, AddRoutesIsSixtyPercentOfThePageColumnAndCentredInIt)
{
    auto* screen = open<RoutesListScreen>("/SelectRoutes");
    for (int width : { 400, 600, 1280 }) {
        navigator.resize(width, 800);
        QCoreApplication::processEvents();
        const QPushButton* add = screen->addButton();
        const QRect column = add->parentWidget()->contentsRect();
        // The leading :: asks for the global class, whatever the using directive for ship brings
        // in under the same name.
        EXPECT_LE(column.width(), ::CommonWidget::containerSize().maxWidth) << width;
        // The margin of 1 covers rounding: a column 333 wide gives 1998 / 10 = 199, where 60
        // percent would be 199.8.
        EXPECT_NEAR(add->width(), column.width() * 6 / 10, 1) << width;
        EXPECT_NEAR(add->geometry().center().x(), column.center().x(), 1) << width;
    }
    navigator.resize(480, 800);
}

TEST_F(PatrolListScreensTest, ANewRouteOrPatrolEqualToAListedOneIsRefusedAndARefusedEditChangesNothing)
{
    addCheckPoint("A1", "Bridge");
    addCheckPoint("B2", "Galley");
    await(store().saveRoutes(route("R1", { "A1", "B2" })));
    reload();
    auto* editor = open<AddRoutes>("/AddRoutes", QVariant::fromValue(RouteDataList { 0, "", {} }));
    editor->nameField()->setText("R1");
    // The checkpoints are ticked in reverse order, while the stored route lists A1 before B2. The
    // route still has to count as the same one.
    editor->toggle(1);
    editor->toggle(0);
    grab(editor, "add_route");
    editor->saveData();
    EXPECT_EQ(Toast::currentMessage(), "This route already exist");
    reload();
    EXPECT_EQ(routes->routes.size(), 1u);

    editor = open<AddRoutes>("/AddRoutes", QVariant::fromValue(routes->routes[0]));
    EXPECT_EQ(editor->selection().size(), 2u);
    editor->nameField()->setText("Renamed");
    // Both checkpoints start out selected, so toggling each once leaves none and the save is
    // refused.
    editor->toggle(0);
    editor->toggle(1);
    editor->saveData();
    EXPECT_EQ(Toast::currentMessage(), "No Checkpoints Selected");
    // The editor was given the listed route, so this shows that the new name typed there has not
    // reached the list.
    EXPECT_EQ(routes->routes[0].routeName, "R1");
    navigator.pop();

    await(store().savePatrol(PatrolDataList { 0, "P1", routes->routes, true }));
    reload();
    auto* patrolEditor
        = open<AddPatrolScreen>("/AddPatrolScreen", QVariant::fromValue(PatrolDataList { 0, "", {}, false }));
    patrolEditor->nameField()->setText("P1");
    // Name and routes match the stored P1, which is started while the editor's patrol is not. It
    // is refused all the same.
    patrolEditor->toggle(0);
    grab(patrolEditor, "add_patrol");
    patrolEditor->saveData();
    EXPECT_EQ(Toast::currentMessage(), "This patrol already exists");
    reload();
    EXPECT_EQ(patrols->patrols.size(), 1u);
}

TEST_F(PatrolListScreensTest, RouteAndPatrolFilesStoreEachNewTagOnceAndListWhatIsAlreadyThere)
{
    addCheckPoint("A1", "Bridge");
    await(store().saveRoutes(route("R1", { "A1" })));
    reload();
    const QString path = folder.file("list.txt");
    // The file is cut to zero length each time, since a shorter list would otherwise leave the end
    // of the longer one behind it. The ASSERT leaves only this lambda, not the test.
    const auto writeList = [&path](const OrderedJson& list) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray::fromStdString(list.dump()));
    };
    // Reads the controller's list and not the store, so it also shows that the import refreshed
    // the checkpoints on screen.
    const auto tags = [this] {
        std::vector<std::string> listed;
        for (const CheckPointDataList& checkPoint : home->checkPoints)
            listed.push_back(checkPoint.tagNumber.value_or(""));
        return listed;
    };

    // R1 as listed is a conflict; R2's tag C3 twice is stored once, its A1 not again.
    auto* routeList = open<RoutesListScreen>("/SelectRoutes");
    writeList(OrderedJson::array({ route("R1", { "A1" }).toJson(), route("R2", { "A1", "C3", "C3" }).toJson() }));
    await(routeList->importTextRoutesFromFile(path.toStdString()));
    // R2 appears in the list with a later load, so the test waits for it instead of counting at
    // once.
    ASSERT_TRUE(waitFor([&] { return routes->routes.size() == 2; }));
    EXPECT_EQ(tags(), (std::vector<std::string> { "A1", "C3" }));
    // The conflict does not stop the import: R2 was stored, and only R1 is reported.
    ASSERT_EQ(routeList->conflicts().size(), 1u);
    EXPECT_EQ(dialogText("patrolDialogMessage"), "1 routes already exist");
    finishDialog(topDialog());
    // A file without routes stores nothing and lifts the overlay.
    writeList(OrderedJson::array());
    await(routeList->importTextRoutesFromFile(path.toStdString()));
    ASSERT_TRUE(waitFor([&] { return !routes->loader2.get(); }));
    EXPECT_EQ(topDialog(), nullptr);
    EXPECT_EQ(routes->routes.size(), 2u);
    navigator.pop();

    // The second P1 of the file equals the first: a conflict. R3's new tag D4 is stored with it.
    auto* patrolList = open<PatrolListScreen>("/SelectPatrols");
    const OrderedJson p1 = PatrolDataList { 0, "P1", { route("R1", { "A1" }) }, false }.toJson();
    writeList(
        OrderedJson::array({ p1, p1, PatrolDataList { 0, "P2", { route("R3", { "D4", "A1" }) }, false }.toJson() }));
    await(patrolList->importTextPatrolsFromFile(path.toStdString()));
    ASSERT_TRUE(waitFor([&] { return patrols->patrols.size() == 2; }));
    EXPECT_EQ(tags(), (std::vector<std::string> { "A1", "C3", "D4" }));
    // R3 came in with the patrol that uses it and joins R1 and R2, while the R1 inside P1 was
    // already known and is not added again.
    EXPECT_EQ(routes->routes.size(), 3u);
    ASSERT_EQ(patrolList->conflicts().size(), 1u);
    EXPECT_EQ(dialogText("patrolDialogMessage"), "1 patrols already exist");
}

TEST_F(PatrolListScreensTest, TextExportsAreNamedByKindMillisecondsAndMinuteAndToastWhereTheyWent)
{
    const auto local = std::chrono::sys_days(std::chrono::year(2025) / 3 / 3) + std::chrono::hours(9)
        + std::chrono::minutes(5) - std::chrono::seconds(QDateTime::currentDateTime().offsetFromUtc());
    // The file name holds the time twice, as milliseconds and as a date with hour and minute. A
    // fixed clock makes both predictable.
    ServiceLocator::put<Clock>(std::make_shared<FixedClock>(local));
    const std::string path = await(ExportToExcel::commonTextExcelData(OrderedJson::array(), "CheckPoints"));
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(local.time_since_epoch()).count();
    EXPECT_EQ(QFileInfo(QString::fromStdString(path)).fileName().toStdString(),
        "CheckPoints_" + std::to_string(ms) + "_2025_03_03_09_05.txt");
    QFile written(QString::fromStdString(path));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), "[]");
    EXPECT_EQ(Toast::currentMessage(), "Saved To Documents");

    // From here on the exports are refused. The empty path and the toast are the only answer a
    // caller gets, and no file may be left behind.
    permissions->refuse(Permission::mediaLibrary);
    EXPECT_EQ(await(ExportToExcel::commonTextExcelData(OrderedJson::array(), "Routes")), "");
    EXPECT_EQ(Toast::currentMessage(), "allowed permission to save the file");
    // One request came from the export that succeeded and one from the refused one.
    EXPECT_EQ(permissions->requests, 2);
    permissions->statuses[Permission::mediaLibrary] = PermissionStatus::permanentlyDenied;
    await(ExportToExcel::commonTextExcelData(OrderedJson::array(), "Routes"));
    EXPECT_EQ(Toast::currentMessage(), "Permission permanently denied");
    EXPECT_TRUE(documents("Routes_*").isEmpty());
    // The fixed clock must go, or later code in this process would keep reading the same moment.
    ServiceLocator::remove<Clock>();
}

TEST_F(PatrolListScreensTest, CompletedRunsListOnceEachAndTheirWorkbookReadsBack)
{
    // Of these five rows three count as completed. B2 has no tag time and the row of P2 carries
    // false, which leaves A1 and C3 of the 09:05 run and A1 of the run without a start time. Three
    // rows, but only two runs to show.
    await(store().saveViewData(runRow("P1", "2025-03-03 09:05", "A1", true, "2025-03-03 09:10:00")));
    await(store().saveViewData(runRow("P1", "2025-03-03 09:05", "B2", true, "")));
    await(store().saveViewData(runRow("P1", "2025-03-03 09:05", "C3", true, "2025-03-03 09:20:00")));
    await(store().saveViewData(runRow("P1", "", "A1", true, "2025-03-04 09:10:00")));
    await(store().saveViewData(runRow("P2", "2025-03-03 09:05", "A1", false, "2025-03-03 09:10:00")));
    auto* list = open<ViewCompletePatrol>("/ViewCompletePatrol");
    ASSERT_TRUE(waitFor([&] { return list->shownRuns().size() == 2; }));
    EXPECT_EQ(await(store().getCompletedViewData()).size(), 3u);
    // The newest run comes first. It is the one saved without a start time, and its card shows
    // dots in that place.
    EXPECT_EQ(list->list()->cards()->card(0).lines.at(0), "Start Time:  ...");
    grab(list, "completed_patrols");

    // The signal is sent directly in place of a mouse click; card 1 is the 09:05 run.
    emit list->list()->cardClicked(1);
    auto* view = qobject_cast<ViewPatrolScreen*>(navigator.current());
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(waitFor([&] { return !view->isLoading(); }));
    // A1 and C3 are shown, while B2 of the same run is left out because it has no tag time.
    EXPECT_EQ(view->rows().size(), 2u);
    grab(view, "view_patrol");
    navigator.pop();

    const std::string path = await(list->exportCompletedRows());
    ASSERT_FALSE(path.empty());
    const QString python = "/usr/bin/python3";
    // The workbook is read back only where this interpreter exists; on other machines the test
    // goes on without looking inside the file.
    if (QFile::exists(python)) {
        QProcess read;
        read.start(python,
            { "-c",
                "import sys; from openpyxl import load_workbook; ws = load_workbook(sys.argv[1])['Sheet1'];"
                "print('|'.join(str(c.value) for c in ws[1])); print(ws.max_row); print(ws['F2'].value)",
                QString::fromStdString(path) });
        ASSERT_TRUE(read.waitForFinished(20000));
        // The 4 stands for the header and three completed rows. F2 is the Tag Time of the first
        // data row, which belongs to the newest run, as on the screen.
        EXPECT_EQ(read.readAllStandardOutput().trimmed().split('\n'),
            QByteArrayList({ "User Name|Patrol|Route|Checkpoints|Location|Tag Time|Tag Number|Start Time", "4",
                "2025-03-04 09:10:00" }));
    }

    // The first card stands for a run with a single row, so confirming its deletion takes the
    // store from five rows to four and the list from two runs to one.
    list->deletePatrol(0);
    ASSERT_TRUE(waitFor([] { return topDialog() != nullptr; }));
    EXPECT_EQ(dialogText("patrolDialogMessage"), "Are you sure you want to delete this patrol?");
    grab(topDialog(), "confirm_delete");
    finishDialog(topDialog(), 1);
    ASSERT_TRUE(waitFor([&] { return list->shownRuns().size() == 1; }));
    EXPECT_EQ(await(store().getViewData()).size(), 4u);
}

TEST_F(PatrolListScreensTest, ALongCompletedListKeepsItsCardsWholeAndReachesItsOldestRun)
{
    const std::string longName = "A patrol name long enough to wrap onto a second line of its card";
    // The rows are written in one transaction instead of 300 separate saves. The start texts run
    // from 1000 to 1299, so no two rows fall into the same run, and only the last one saved has
    // the long name.
    await(DatabaseHelper::runInTransaction([&](SQLite::Database& db) {
        for (int i = 0; i < 300; ++i)
            patrol_statements::saveViewData(
                db, runRow(i == 299 ? longName : "P1", "2025-03-03 " + std::to_string(1000 + i), "A1", true, "t"));
    }));
    auto* screen = open<ViewCompletePatrol>("/ViewCompletePatrol");
    ASSERT_TRUE(waitFor([&] { return screen->shownRuns().size() == 300; }));
    PatrolCardList* list = screen->list();
    // The newest run is at index 0, which puts the first one saved at 299.
    const QModelIndex oldest = list->cards()->index(299);
    // Scrolling is repeated on each try, because the end of the list can move while the cards are
    // still being laid out.
    ASSERT_TRUE(waitFor([&] {
        list->scrollToBottom();
        return list->visualRect(oldest).isValid() && list->viewport()->rect().contains(list->visualRect(oldest));
    }));
    EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
    EXPECT_LE(list->visualRect(oldest).right(), list->viewport()->width());
    // Every card is measured: the wrapped name makes the newest card taller than the others.
    EXPECT_GT(list->sizeHintForIndex(list->cards()->index(0)).height(), list->visualRect(oldest).height());
}

TEST_F(PatrolListScreensTest, TheDataScreenExportsTheModuleAndASheetWithoutDataRowsChangesNothing)
{
    addCheckPoint("A1", "Bridge");
    LoginUserDetail user;
    user.email = "mate@ship.test";
    auto* screen = open<ExportImportAllDataScreen>("/ExportImportAllData", QVariant::fromValue(UserArgument { user }));
    ASSERT_TRUE(waitFor([&] { return !screen->isPageLoading(); }));
    grab(screen, "export_import_all_data");
    screen->exportAllShipData();
    ASSERT_TRUE(
        waitFor([] { return Toast::currentMessage() == "All data exported successfully to Documents folder"; }));
    // Exactly one file shows that the single call wrote its export once.
    ASSERT_EQ(documents("NFC-All-Data_*.txt").size(), 1);

    // The sample sheet of the program: twelve checkpoints; a header-only sheet is refused.
    screen->importData();
    ASSERT_TRUE(waitFor([] { return topDialog() != nullptr; }));
    grab(topDialog(), "clear_data_dialog");
    // An empty pick stands for a cancelled file choice.
    picker->nextPick.reset();
    topDialog()->findChildren<QPushButton*>().last()->click();
    // The effects of the click have to run first; without this the checks below could pass simply
    // because nothing had happened yet.
    ASSERT_TRUE(runQueuedEvents());
    ASSERT_NE(topDialog(), nullptr); // a cancelled choice leaves the dialog open
    EXPECT_EQ(await(store().getCheckPointList()).size(), 1u);

    const QString sample = testSourcePath("assets/examples/NFC_Checkpoints_and_routes_default.xlsx");
    picker->nextPick = FilePickerResult { { PlatformFile { sample.toStdString(), "sample.xlsx", 1, {} } } };
    topDialog()->findChildren<QPushButton*>().last()->click();
    ASSERT_TRUE(waitFor([] { return Toast::currentMessage() == "Data imported successfully"; }, 5000));
    const auto checkPoints = await(store().getCheckPointList());
    // Twelve and not thirteen: the sheet has replaced the checkpoint A1 that was there before.
    ASSERT_EQ(checkPoints.size(), 12u);
    EXPECT_EQ(checkPoints[0].tagNumber, "SAMPLE-01");
    // The user name comes from the user handed to the screen when it was opened, not from the
    // sheet.
    EXPECT_EQ(checkPoints[0].userName, "mate@ship.test");
    EXPECT_EQ(await(store().getAllRoutes()).size(), 4u);
    EXPECT_EQ(await(store().getPatrolNames()).size(), 3u);
}

TEST_F(PatrolListScreensTest, AnEmptyFileIsToldByEveryImportAndChangesNothing)
{
    addCheckPoint("A1", "Bridge");
    reload();
    const QString path = folder.file("empty.txt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Opening for writing and closing again is enough to create a file of length zero.
    file.close();
    const QString sheet = folder.file("empty.xlsx");
    // The sheet import needs a name ending in .xlsx, so the empty file is copied under such a
    // name.
    ASSERT_TRUE(QFile::copy(path, sheet));
    const std::string told = "The file \"%1\" is empty: there is nothing in it to import";
    const struct {
        const char* name;
        QString path;
        std::function<void()> run;
    } cases[] = {
        { "checkpoints", path,
            [&] { button(open<CheckPointListScreen>("/UpdateCheckPoint"), "Import CheckPoint")->click(); } },
        { "routes", path, [&] { button(open<RoutesListScreen>("/SelectRoutes"), "Import Routes")->click(); } },
        { "patrols", path, [&] { button(open<PatrolListScreen>("/SelectPatrols"), "Import Patrols")->click(); } },
        { "module data", path,
            [&] {
                // The module already holds A1, so the import asks first, and its last button leads
                // on to the file picker.
                auto* screen = open<ExportImportAllDataScreen>("/ExportImportAllData");
                ASSERT_TRUE(waitFor([&] { return !screen->isPageLoading(); }));
                screen->importAllData();
                ASSERT_TRUE(waitFor([] { return topDialog() != nullptr; }));
                topDialog()->findChildren<QPushButton*>().last()->click();
            } },
        { "sheet", sheet,
            [&] {
                auto* screen = open<ExportImportAllDataScreen>("/ExportImportAllData");
                ASSERT_TRUE(waitFor([&] { return !screen->isPageLoading(); }));
                screen->importData();
                ASSERT_TRUE(waitFor([] { return topDialog() != nullptr; }));
                topDialog()->findChildren<QPushButton*>().last()->click();
            } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Toast::show("");
        const std::string name = QFileInfo(c.path).fileName().toStdString();
        picker->nextPick = FilePickerResult { { PlatformFile { c.path.toStdString(), name, 0, {} } } };
        c.run();
        // The placeholder takes the picked name, so the first case expects: The file "empty.txt"
        // is empty: there is nothing in it to import.
        const QString expected = QString::fromStdString(told).arg(QString::fromStdString(name));
        EXPECT_TRUE(waitFor([&] { return Toast::currentMessage() == expected; }))
            << Toast::currentMessage().toStdString();
        EXPECT_EQ(await(store().getCheckPointList()).size(), 1u);
        // Some of the imports leave a question open, so whatever is left is closed before the next
        // case looks for its own dialog.
        while (topDialog())
            finishDialog(topDialog());
        // Goes back to the bottom page, and stops as soon as pop() refuses, so the loop cannot run
        // on forever.
        while (navigator.depth() > 0 && navigator.pop())
            ;
        QApplication::processEvents();
    }
}

TEST_F(PatrolListScreensTest, AListFileTheImportsCannotTakeIsToldWithItsReasonAndChangesNothing)
{
    addCheckPoint("A1", "Bridge");
    await(store().saveRoutes(route("R1", { "A1" })));
    await(store().savePatrol(PatrolDataList { 0, "P1", { route("R1", { "A1" }) }, false }));
    reload();
    const QString path = folder.file("list.txt");
    const std::string notJson = "the file is not a patrol data file, as its text is not JSON";
    const std::vector<RefusedWorkbook> workbooks = refusedWorkbooks();
    // Picks the bytes of a prepared file by its name. A name that is not found is reported as a
    // failure, as the case would otherwise run on an empty file.
    const auto bytesOf = [&workbooks](const std::string& name) {
        for (const RefusedWorkbook& workbook : workbooks)
            if (workbook.name == name)
                return workbook.bytes;
        ADD_FAILURE() << "no refused workbook " << name;
        return std::string();
    };
    // One file is tried with three imports, and each may give its own reason. The entry over the
    // size limit leaves its bytes empty and sets the flag, which is passed to
    // writeRefusedWorkbook() below.
    const struct File {
        const char* what;
        std::string bytes;
        // The reason for each import, or one for all three.
        std::string checkPoints, routes, patrols;
        bool overSizeLimit = false;
    } files[] = {
        { "plain text", "Bridge A1\nGalley B2\n", notJson, notJson, notJson },
        { "a Word document renamed", bytesOf("a Word document"), notJson, notJson, notJson },
        { "a password-protected workbook", bytesOf("a password-protected workbook"), notJson, notJson, notJson },
        { "JSON that is no list", "{\"checkPointsData\": []}", "the file is not a list of checkpoints",
            "the file is not a list of routes", "the file is not a list of patrols" },
        { "a list of numbers", "[1, 2]", "the file is not a list of checkpoints", "the file is not a list of routes",
            "the file is not a list of patrols" },
        { "an empty list", "[]", "the file holds no checkpoints", "the file holds no routes",
            "the file holds no patrols" },
        { "a file over the size limit", "", ImportFileTooLarge::text, ImportFileTooLarge::text,
            ImportFileTooLarge::text, true },
    };
    for (const File& file : files) {
        SCOPED_TRACE(file.what);
        writeRefusedWorkbook(path, RefusedWorkbook { file.what, file.bytes, "", file.overSizeLimit });
        // The table is built anew for each file because the expected reasons change with it. Its
        // lambdas refer to local variables and are run within the same pass.
        const struct Import {
            const char* name;
            std::function<QFuture<void>()> run;
            std::string reason;
        } imports[] = {
            { "checkpoints",
                [&] {
                    return open<CheckPointListScreen>("/UpdateCheckPoint")
                        ->importTextCheckPointsFromFile(path.toStdString());
                },
                file.checkPoints },
            { "routes",
                [&] { return open<RoutesListScreen>("/SelectRoutes")->importTextRoutesFromFile(path.toStdString()); },
                file.routes },
            { "patrols",
                [&] { return open<PatrolListScreen>("/SelectPatrols")->importTextPatrolsFromFile(path.toStdString()); },
                file.patrols },
        };
        for (const Import& import : imports) {
            SCOPED_TRACE(import.name);
            Toast::show("");
            // Each import opens its own list screen, which is closed again at the end of the pass.
            await(import.run());
            EXPECT_EQ(Toast::currentMessage().toStdString(), "Please select valid file\n" + import.reason);
            // A refusal has to lift the busy overlay as well, or the screen would stay covered
            // behind the toast.
            EXPECT_FALSE(home->loader2.get());
            EXPECT_FALSE(routes->loader2.get());
            EXPECT_EQ(topDialog(), nullptr);
            navigator.pop();
        }
        // The counts are taken after all three imports, so they show that none of them stored a
        // part of the file.
        EXPECT_EQ(await(store().getCheckPointList()).size(), 1u);
        EXPECT_EQ(await(store().getAllRoutes()).size(), 1u);
        EXPECT_EQ(await(store().getPatrolNames()).size(), 1u);
    }

    // A store that fails is told as such, not as a file to mend.
    QFile list(path);
    ASSERT_TRUE(list.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // This list is valid and D4 is new, so the held lock is the only thing that can make the
    // import fail.
    list.write(QByteArray::fromStdString(OrderedJson::array({ checkPoint("D4", "Hold").toJson() }).dump()));
    list.close();
    auto* checkPoints = open<CheckPointListScreen>("/UpdateCheckPoint");
    {
        // The lock is kept to this block, because the store is read again after it.
        HeldStoreLock otherProgram(DatabaseHelper::databasePath(), 60000);
        await(checkPoints->importTextCheckPointsFromFile(path.toStdString()));
    }
    EXPECT_EQ(Toast::currentMessage(), "The data could not be imported: database is locked");
    EXPECT_FALSE(home->loader2.get());
    EXPECT_EQ(await(store().getCheckPointList()).size(), 1u);
}

TEST_F(PatrolListScreensTest, AFailedModuleImportIsToldAndTheDialogStaysForCancel)
{
    // With a checkpoint in the store the import asks before it replaces anything, and that
    // question is what this test is about.
    addCheckPoint("A1", "Bridge");
    const QString path = folder.file("module.txt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a module file");
    file.close();
    auto* screen = open<ExportImportAllDataScreen>("/ExportImportAllData");
    ASSERT_TRUE(waitFor([&] { return !screen->isPageLoading(); }));
    screen->importAllData();
    ASSERT_TRUE(waitFor([] { return topDialog() != nullptr; }));
    QWidget* dialog = topDialog();
    picker->nextPick = FilePickerResult { { PlatformFile { path.toStdString(), "module.txt", 1, {} } } };
    dialog->findChildren<QPushButton*>().last()->click();

    // A sentence, not the parser's own words.
    ASSERT_TRUE(waitFor([] {
        return Toast::currentMessage()
            == "The data could not be imported: the file is not a patrol data file, as its text is not JSON";
    })) << Toast::currentMessage().toStdString();
    // The pointer is compared, so the question must be the very one that was opened and not a new
    // one in its place.
    EXPECT_EQ(topDialog(), dialog);
    const LoadingOverlay* overlay = LoadingOverlay::find(dialog);
    // Either no overlay was made or it is idle again; in both cases the dialog can be used.
    EXPECT_TRUE(!overlay || !overlay->isBusy());
    EXPECT_EQ(await(store().getCheckPointList()).size(), 1u);
    // The first button cancels and the last one goes on to the file.
    dialog->findChildren<QPushButton*>().first()->click();
    EXPECT_TRUE(waitFor([] { return topDialog() == nullptr; }));
}

TEST_F(PatrolListScreensTest, AModuleFileWithoutCheckpointsRoutesOrPatrolsIsRefusedWithItsReasonAndChangesNothing)
{
    addCheckPoint("A1", "Bridge");
    await(store().saveRoutes(route("R1", { "A1" })));
    await(store().savePatrol(PatrolDataList { 0, "P1", { route("R1", { "A1" }) }, false }));
    await(store().saveViewData(runRow("P1", "2025-03-03 09:05", "A1", true)));
    reload();
    const QString path = folder.file("module.txt");
    // Run rows alone do not make a module file: replacing the checkpoints, routes and patrols from
    // it would leave them empty.
    ExportImportAllShipDataModel runsOnly;
    runsOnly.completedPatrolData = { runRow("P1", "2025-03-04 09:05", "A1", true) };
    const std::string nothing = std::string("Please select valid file\n") + HomeController::noModuleDataText;
    const struct {
        const char* what;
        std::string bytes;
        std::string told;
        bool overSizeLimit = false;
    } files[] = {
        { "an empty object", "{}", nothing },
        { "an empty list", "[]", nothing },
        { "a list of numbers", "[1, 2]", nothing },
        { "four empty lists", ExportImportAllShipDataModel().toJson().dump(), nothing },
        { "run rows alone", runsOnly.toJson().dump(), nothing },
        { "a file over the size limit", "", std::string("Please select valid file\n") + ImportFileTooLarge::text,
            true },
    };
    // The guarded pointer turns null if the screen is deleted, so the check in the loop can tell
    // that a refusal closed it instead of reading a dead object.
    QPointer<ExportImportAllDataScreen> screen = open<ExportImportAllDataScreen>("/ExportImportAllData");
    ASSERT_TRUE(waitFor([&] { return !screen->isPageLoading(); }));
    for (const auto& file : files) {
        SCOPED_TRACE(file.what);
        ASSERT_TRUE(screen) << "a refusal leaves the screen open";
        writeRefusedWorkbook(path, RefusedWorkbook { file.what, file.bytes, "", file.overSizeLimit });
        Toast::show("");
        screen->importAllData();
        // The module has data in each pass, so the question has to come up again for each file.
        ASSERT_TRUE(waitFor([] { return topDialog() != nullptr; }));
        QPointer<QWidget> dialog = topDialog();
        picker->nextPick = FilePickerResult { { PlatformFile { path.toStdString(), "module.txt", 1, {} } } };
        dialog->findChildren<QPushButton*>().last()->click();
        EXPECT_TRUE(waitFor([&] { return Toast::currentMessage().toStdString() == file.told; }))
            << Toast::currentMessage().toStdString();
        // The question stays for another file or Cancel.
        EXPECT_EQ(topDialog(), dialog.data());
        EXPECT_EQ(await(store().getCheckPointList()).size(), 1u);
        EXPECT_EQ(await(store().getAllRoutes()).size(), 1u);
        EXPECT_EQ(await(store().getPatrolNames()).size(), 1u);
        EXPECT_EQ(await(store().getViewData()).size(), 1u);
        // The list in memory is checked besides the store, since it could have been cleared
        // without a write.
        EXPECT_EQ(home->checkPoints.size(), 1u);
        // The question is meant to be still open and is closed here, so that the next pass opens
        // its own.
        if (dialog)
            finishDialog(dialog);
        QApplication::processEvents();
    }
}

TEST_F(PatrolListScreensTest, ASheetTheReaderRefusesIsToldWithItsReasonAndChangesNothing)
{
    addCheckPoint("A1", "Bridge");
    auto* screen = open<ExportImportAllDataScreen>("/ExportImportAllData");
    ASSERT_TRUE(waitFor([&] { return !screen->isPageLoading(); }));
    const QString path = folder.file("refused.xlsx");
    // Each file is paired with the whole text expected in the toast, since the last entry has no
    // reason below its first line.
    std::vector<std::pair<RefusedWorkbook, std::string>> refusals;
    for (const RefusedWorkbook& refused : refusedWorkbooks())
        refusals.emplace_back(refused, "Please select valid file\n" + refused.reason);
    // This workbook can be read but holds nothing below its header, so the refusal comes after
    // reading and gives no further reason.
    WorkbookWriter headerOnly;
    headerOnly.sheet("Sheet1").setText("A1", "Tag");
    const std::vector<char> headerBytes = headerOnly.saveToBytes();
    refusals.emplace_back(
        RefusedWorkbook { "a header without rows", std::string(headerBytes.begin(), headerBytes.end()), "" },
        "Please select valid file");
    for (const auto& [refused, told] : refusals) {
        SCOPED_TRACE(refused.name);
        writeRefusedWorkbook(path, refused);
        Toast::show("");
        screen->importData();
        ASSERT_TRUE(waitFor([] { return topDialog() != nullptr; }));
        QWidget* dialog = topDialog();
        picker->nextPick = FilePickerResult { { PlatformFile { path.toStdString(), "refused.xlsx", 1, {} } } };
        dialog->findChildren<QPushButton*>().last()->click();
        const QString expected = QString::fromStdString(told);
        EXPECT_TRUE(waitFor([&] { return Toast::currentMessage() == expected; }))
            << Toast::currentMessage().toStdString();
        // The question is answered: the refusal is read on the screen, not behind it.
        EXPECT_TRUE(waitFor([] { return topDialog() == nullptr; }));
        EXPECT_EQ(await(store().getCheckPointList()).size(), 1u);
        // If the question did not close by itself, it is closed here, so that one failing file
        // does not disturb the next.
        while (QWidget* left = topDialog())
            finishDialog(left);
        QApplication::processEvents();
    }
}

// Counts its paints: a widget of another part of the program, which only a whole-application redraw reaches.
class PaintProbe : public QWidget {
public:
    int paints = 0;

protected:
    // Counting is all it does, so a rise in the number means exactly one thing: the widget was
    // asked to paint again.
    void paintEvent(QPaintEvent*) override { ++paints; }
};

TEST_F(PatrolListScreensTest, AnImportIntoTheEmptyModuleRedrawsTheWholeApplicationWhateverItsOutcome)
{
    // Nothing is saved to the store first, as an empty module is the case under test.
    ExportImportAllShipDataModel data;
    data.checkPointsData = { checkPoint("A1") };
    const QString path = folder.file("module.txt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromStdString(data.toJson().dump()));
    file.close();
    struct Case {
        const char* name;
        std::optional<FilePickerResult> pick;
    };
    const Case cases[] = {
        { "cancelled", std::nullopt },
        { "imported", FilePickerResult { { PlatformFile { path.toStdString(), "module.txt", 1, {} } } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PaintProbe probe;
        probe.resize(50, 50);
        probe.show();
        // The first paint comes from show() and has to be over before the starting count is taken.
        ASSERT_TRUE(waitFor([&] { return probe.paints > 0; }));
        auto* screen = open<ExportImportAllDataScreen>("/ExportImportAllData");
        ASSERT_TRUE(waitFor([&] { return !screen->isPageLoading(); }));
        // Paints already waiting, such as those caused by opening the screen, are let through so
        // that they are not counted as the redraw.
        ASSERT_TRUE(runQueuedEvents());
        const int paintsBefore = probe.paints;
        picker->nextPick = c.pick;
        screen->importAllData();
        EXPECT_EQ(topDialog(), nullptr); // an empty module asks nothing
        EXPECT_TRUE(waitFor([&] { return probe.paints > paintsBefore; }));
        // The screen may have left by itself, and going back without this check would then take
        // away the page below it.
        if (navigator.current() == screen)
            navigator.pop();
        // Puts the module back to empty; with data left in it, the next import would open its
        // question.
        await(store().cleanDatabase(false));
        reload();
    }
}

} // namespace

TEST(PatrolRoundCheck, anUntickedBoxIsAnEmptyCircleWithAFaintTickAndATickedOneIsGreenWithAWhiteTick)
{
    // Points of the 22-point circle drawn at (1, 1): inside it above the tick, on the tick's stem, on the ring.
    const QPoint inside(12, 5), onTick(10, 15), onRing(12, 1);
    const auto drawn = [](bool on) {
        QImage image(24, 24, QImage::Format_ARGB32);
        // Starting from full transparency, any alpha found later was painted by the check mark
        // itself.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        ship::paintRoundCheck(painter, QRectF(1, 1, 22, 22), on);
        return image;
    };
    const QImage unticked = drawn(false);
    EXPECT_EQ(qAlpha(unticked.pixel(inside)), 0) << "no filled dot";
    const int faint = qAlpha(unticked.pixel(onTick));
    // The bounds keep the tick visible but clearly weaker than the ring, whose alpha must be above
    // 200.
    EXPECT_GT(faint, 60);
    EXPECT_LT(faint, 200);
    EXPECT_GT(qAlpha(unticked.pixel(onRing)), 200);

    const QImage ticked = drawn(true);
    // The same point was fully transparent when unticked, so the green fill belongs to the ticked
    // state alone.
    EXPECT_EQ(ticked.pixel(inside), ColorConst::of(ColorRole::patrolChecked, nullptr).rgb());
    // Lightness runs to 255, so a value above 240 takes the tick as white and still allows for
    // smoothed edges.
    EXPECT_GT(QColor(ticked.pixel(onTick)).lightness(), 240);
}
