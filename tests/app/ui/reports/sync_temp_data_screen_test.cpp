/*
 * Drives the temp data sync screen through export and import against a real store, with file picks
 * answered by the fixture, and checks files, stored rows, table, dialogs and toasts. Tests usually
 * store readings, open the screen, press its buttons by object name and wait for it to turn idle,
 * because reading, grouping and writing run on a worker. Where the moment matters, a held worker
 * keeps the work unfinished while the screen is inspected or deleted. Exported files are read back
 * with the same reader the import uses.
 */
#include "app/ui/alarms_spares/spares_screen_fixture.h"

#include "common/store/sql_helper_voyage_support.h"
#include "kit/dialogs/loading_overlay.h"
#include "kit/dialogs/navigator.h"
#include "kit/widgets/collapsible_section.h"
#include "logic/reports/readings_exchange_workbook.h"
#include "platform/settings/keys/temp_report_keys.h"
#include "platform/settings/keys/voyage_keys.h"
#include "platform/workbooks/workbook_writer.h"
#include "support/held_store_worker.h"
#include "support/refused_workbooks.h"
#include "support/top_dialog.h"
#include "support/top_dialog_checks.h"
#include "ui/alarms_spares/sync_spares_inventory_section.h"
#include "ui/plan/home/home_route_arguments.h"
#include "ui/plan/home/home_routes.h"
#include "ui/reports/sync_readings_table.h"
#include "ui/reports/sync_temp_data_screen.h"
#include "ui/stowage/download_file_dialog.h"

#include <QDate>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QThreadPool>
#include <QToolButton>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// What the allocator has handed out and not got back, in bytes; 0 where the system does not tell.
std::size_t bytesInUse()
{
#if defined(__GLIBC__)
    // Large blocks that the allocator maps directly are counted apart from the heap, so both
    // figures are added.
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#else
    // The memory test takes 0 as "unknown" and skips itself.
    return 0;
#endif
}

// Holds the signed-in user and the screen under test, and wraps the steps that most tests share. A
// failed ASSERT inside one of these helpers leaves just the helper: the failure is recorded, but
// the calling test runs on.
class SyncTempDataScreenTest : public SparesScreenFixture {
protected:
    void SetUp() override
    {
        SparesScreenFixture::SetUp();
        LoginUserDetail me;
        me.userId = "u-1";
        me.name = "First Officer";
        me.email = "first@ship.example";
        user = me;
    }

    // The screen becomes a child of the window, which deletes it at the end unless a test does so
    // first. Preferences and rows that a test wants the screen to start with are set before this
    // call.
    void open()
    {
        screen = new SyncTempDataScreen(user, &window);
        screen->resize(window.size());
        screen->show();
        QApplication::processEvents();
    }

    // Gives a reading that carries a creation stamp, so that it counts as made on board. The time
    // is kept in the unpadded form "9:5", and lookups in these tests use that same text.
    static TempDataModel reading(const char* container, const char* date, const char* time)
    {
        TempDataModel r;
        r.containerNo = container;
        r.reportDate = date;
        r.reportTime = time;
        r.loadingTemp = "-18.0";
        r.DAT = "-18.2";
        r.createdTempReportDate = "05-03-2024 09:05:00";
        r.haveInputAlerts = 1;
        r.haveDefrostMode = 1;
        r.userName = "First Officer";
        return r;
    }
    // Waits for each insert before the next, so the rows enter the store in the order given.
    static void store(const std::vector<TempDataModel>& rows)
    {
        for (const TempDataModel& row : rows)
            await(SqlHelperVoyage::createTempReport(row));
    }
    // Turns rows into one JSON line each. Two dumps compare equal just when number, order and
    // written fields of the rows agree, which lets a test show that a step left the store alone.
    static std::string dump(const std::vector<TempDataModel>& rows)
    {
        std::string text;
        for (const TempDataModel& row : rows)
            text += row.toJson().dump() + "\n";
        return text;
    }
    static std::string storedRows() { return dump(await(SqlHelperVoyage::getAllTempData())); }

    // The button is searched below the screen, so this does not reach the buttons of a dialog;
    // press() is for those.
    void click(const char* name)
    {
        QPushButton* button = screen->findChild<QPushButton*>(name);
        ASSERT_NE(button, nullptr) << name;
        button->click();
    }
    static bool dialogShown(const char* name)
    {
        return topDialog() && topDialog()->objectName() == name;
    }
    // Needs an open dialog, as topDialog() is used without a null check. Wait for the dialog
    // first.
    static void press(const char* name)
    {
        QPushButton* button = topDialog()->findChild<QPushButton*>(name);
        ASSERT_NE(button, nullptr) << name;
        button->click();
    }
    // "Export to excel", then the option dialog's button.
    void exportWith(const char* choice)
    {
        click("exportTempButton");
        // The dialog comes up after a worker has read the lists, so it cannot be expected right
        // after the click. If it does not appear, the ASSERT returns before press() would use a
        // null dialog.
        ASSERT_TRUE(waitFor([] { return dialogShown("syncDataOptionDialog"); }));
        press(choice);
    }
    // A toast with the same text from an earlier step would satisfy this at once, so tests that
    // repeat a message clear it first with an empty one.
    bool waitForToast(const QString& text)
    {
        return waitFor([&] { return Toast::currentMessage() == text; });
    }
    // The pick is prepared before the click because the click asks for it. The last round of
    // events lets what the finished import has queued, such as a dialog, take place before the
    // caller checks.
    void importFile(const std::string& path)
    {
        pickNext(path);
        click("importTempButton");
        ASSERT_TRUE(waitFor([&] { return !screen->isBusy(); }));
        QApplication::processEvents();
    }
    // Builds the incoming file with the export's own writer and without a sender. The file name is
    // the same for each call, so use one file before making the next.
    std::string exportedFile(const std::vector<TempDataModel>& rows)
    {
        int switches = 0;
        const std::vector<char> bytes = readings_exchange::writeWorkbook(rows, std::nullopt, {}, switches);
        return writeFile("exchange.xlsx", std::string(bytes.begin(), bytes.end()));
    }
    // Reads through the import's reader, so a check sees what a receiving ship would get from the
    // file.
    static readings_exchange::ImportedReadings readBackFile(const std::string& path)
    {
        QFile file(QString::fromStdString(path));
        file.open(QIODevice::ReadOnly);
        return readings_exchange::readWorkbook(file.readAll().toStdString());
    }

    std::optional<LoginUserDetail> user;
    // Not owned here. A test that deletes the screen itself sets this to null, so that nothing
    // uses it afterwards.
    SyncTempDataScreen* screen = nullptr;
};

TEST_F(SyncTempDataScreenTest, opensWithBothSectionsClosedAndTheVoyageOfThePreference)
{
    await(SqlHelperVoyage::createVoyage("V-101", "Rotterdam", "Singapore", "01-03-2024", "NORTHERN STAR", "9999999"));
    await(SqlHelperVoyage::createVoyage("V-102", "", "", "", "", ""));
    // Chosen before the screen opens. With two voyages stored, the first one listed must be V-101,
    // and the vessel name tells them apart because V-102 has none.
    PreferencesStore::instance().setString(PreferenceKeys::voyageNo, "V-101");
    open();
    ASSERT_TRUE(waitFor([&] { return !screen->voyages().empty(); }));
    EXPECT_EQ(screen->voyages().front().vesselName, "NORTHERN STAR");
    EXPECT_FALSE(screen->readingsSection()->isExpanded());
    ASSERT_NE(screen->sparesSection(), nullptr);
    EXPECT_FALSE(screen->sparesSection()->section()->isExpanded());
    EXPECT_TRUE(screen->readingsTable()->isHidden()) << "no table before an import";
}

TEST_F(SyncTempDataScreenTest, theDrawerRouteOpensTheScreenWithTheSignedInUser)
{
    SyncTempDataScreen::install();
    HomeRouteArguments arguments;
    arguments.user = user;
    std::unique_ptr<QWidget> page(HomeRoutes::build(HomeTarget::SyncTempDataScreen, arguments));
    // The route table is shared by the whole process, so the entry is emptied again once the page
    // is built; otherwise a later test would find this screen's builder there.
    HomeRoutes::set(HomeTarget::SyncTempDataScreen, {});
    auto* built = qobject_cast<SyncTempDataScreen*>(page.get());
    ASSERT_NE(built, nullptr) << "not the placeholder";
    store({ reading("MSCU1", "2024-03-05", "9:5") });
    // The lists are read through the returned future and the export is called directly, so this
    // test needs neither the option dialog nor a visible window.
    const QFuture<void> read = built->getData();
    ASSERT_TRUE(waitFor([&] { return read.isFinished(); }));
    ASSERT_EQ(built->allDays().size(), 1u);
    built->exportTempData(
        readings_exchange::allDaysPrefix, std::make_shared<const std::vector<std::int64_t>>(built->allDays()));
    ASSERT_TRUE(waitFor([&] { return !built->isBusy(); }));
    const QStringList files = QDir(documents()).entryList({ "SyncAllTempExportContainers_*.xlsx" }, QDir::Files);
    ASSERT_EQ(files.size(), 1);
    const auto back = readBackFile(documents().toStdString() + "/" + files[0].toStdString());
    ASSERT_TRUE(back.sender);
    // The address can reach the file solely through the route's arguments, since the test hands
    // the user over nowhere else.
    EXPECT_EQ(back.sender->email, "first@ship.example") << "the user handed over by the route";
}

TEST_F(SyncTempDataScreenTest, syncAllDaysWritesEveryReadingGroupedByContainerToDocuments)
{
    // An empty container text would still be a value; reset() makes it absent. That row is left
    // out of the export, so four stored rows come back as three.
    TempDataModel noContainer = reading("", "2024-03-05", "9:5");
    noContainer.containerNo.reset();
    store({ reading("MSCU1", "2024-03-04", "9:5"), reading("TGHU2", "2024-03-05", "9:5"),
        reading("MSCU1", "2024-03-05", "9:5"), noContainer });
    open();
    exportWith("syncAllDaysButton");
    // The download dialog marks the end of the writing, so the file can be looked for from here
    // on.
    ASSERT_TRUE(waitFor([] { return qobject_cast<DownloadFileDialog*>(topDialog()) != nullptr; }));
    EXPECT_FALSE(screen->isBusy());

    const QStringList files = QDir(documents()).entryList({ "SyncAllTempExportContainers_*.xlsx" }, QDir::Files);
    ASSERT_EQ(files.size(), 1);
    const readings_exchange::ImportedReadings back
        = readBackFile(documents().toStdString() + "/" + files[0].toStdString());
    // The rows go in as MSCU1 of 4 March, TGHU2, MSCU1 of 5 March. They come back as MSCU1 of 5
    // March, MSCU1 of 4 March, TGHU2, which shows both the grouping and the date order within a
    // group.
    ASSERT_EQ(back.rows.size(), 3u);
    EXPECT_EQ(back.rows[0].containerNo, "MSCU1");
    EXPECT_EQ(back.rows[0].reportDate, "2024-03-05") << "newest report first within a container";
    EXPECT_EQ(back.rows[1].reportDate, "2024-03-04");
    EXPECT_EQ(back.rows[2].containerNo, "TGHU2");
    ASSERT_TRUE(back.sender);
    EXPECT_EQ(back.sender->name, "First Officer");
    EXPECT_EQ(screen->fillSwitches(), 1);
    EXPECT_TRUE(screen->allDays().empty()) << "the lists are emptied after an export";
}

TEST_F(SyncTempDataScreenTest, exportsWithNothingToWriteSayWhyAndWriteNoFile)
{
    open();
    // With an empty store the export ends in the toast and the option dialog does not open, so
    // exportWith() cannot be used for this half.
    click("exportTempButton");
    EXPECT_TRUE(waitForToast("Temp data not found"));
    EXPECT_FALSE(dialogShown("syncDataOptionDialog"));

    // Readings, but no open report: "ongoing only" has none while "all days" still exports.
    store({ reading("MSCU1", "2024-03-05", "9:5") });
    // The reading lets the option dialog open, but no open report is set in the preferences, so
    // this choice finds nothing to write.
    exportWith("syncOngoingOnlyButton");
    EXPECT_TRUE(waitForToast("Ongoing temp report not found"));
    EXPECT_TRUE(filesIn(documents()).empty());
    EXPECT_FALSE(screen->isBusy());
}

TEST_F(SyncTempDataScreenTest, syncOngoingOnlyWritesTheOpenReportsReadingsChangedToday)
{
    // Uses the day-first form in which the store keeps the modification date, as in "01-01-2020"
    // below.
    const std::string today = QDate::currentDate().toString("dd-MM-yyyy").toStdString();
    TempDataModel old = reading("TGHU2", "2024-03-05", "9:5");
    old.modifiedTempReportDate = "01-01-2020";
    // Each row tests one condition against the open report of 2024-03-05 9:5. MSCU1 matches and
    // was changed today, TGHU2 matches but was last changed in 2020, and CAIU3 belongs to a report
    // of the day before. One row is left.
    store({ reading("MSCU1", "2024-03-05", "9:5"), old, reading("CAIU3", "2024-03-04", "9:5") });
    // The first two entries are the date and time that pick out the open report's readings, so
    // they must equal the stored texts exactly, "9:5" included.
    PreferencesStore::instance().setStringList(
        PreferenceKeys::newReportData, { "2024-03-05", "9:5", "28.00", "26.00", "x" });
    open();
    exportWith("syncOngoingOnlyButton");
    ASSERT_TRUE(waitFor([] { return qobject_cast<DownloadFileDialog*>(topDialog()) != nullptr; }));
    const QStringList files = QDir(documents()).entryList({ "SyncOngoingTempExportContainers_*.xlsx" }, QDir::Files);
    ASSERT_EQ(files.size(), 1);
    const auto back = readBackFile(documents().toStdString() + "/" + files[0].toStdString());
    ASSERT_EQ(back.rows.size(), 1u);
    EXPECT_EQ(back.rows[0].containerNo, "MSCU1");
    // MSCU1 was stored without a modification date, so today's date here was filled in on the way.
    EXPECT_EQ(back.rows[0].modifiedTempReportDate, today);
}

TEST_F(SyncTempDataScreenTest, aFailedWriteShowsItsTextAndKeepsTheLists)
{
    store({ reading("MSCU1", "2024-03-05", "9:5") });
    // A file where the Documents folder should be: the folder cannot be made.
    writeFile("Documents", "in the way");
    open();
    exportWith("syncAllDaysButton");
    // Waits for the end of the work and for a message together, as either alone could be seen too
    // early.
    ASSERT_TRUE(waitFor([&] { return !screen->isBusy() && !Toast::currentMessage().isEmpty(); }));
    EXPECT_NE(Toast::currentMessage(), "Sync all data successfully");
    EXPECT_EQ(qobject_cast<DownloadFileDialog*>(topDialog()), nullptr);
    // A successful export empties this list. After a failed one it still holds its reading, so the
    // officer's data is not dropped along with the file.
    EXPECT_EQ(screen->allDays().size(), 1u) << "lists as they were";
    EXPECT_EQ(screen->fillSwitches(), 0);
}

TEST_F(SyncTempDataScreenTest, theExportReadsItsListsOnAWorkerUnderTheOverlayAndTellsAFailedRead)
{
    store({ reading("MSCU1", "2024-03-05", "9:5") });
    open();
    {
        // The worker is held until the end of this block, so the busy state cannot pass before it
        // is checked.
        HeldStoreWorker held;
        click("exportTempButton");
        EXPECT_TRUE(screen->isBusy()) << "the overlay shows while the worker reads and groups";
    }
    ASSERT_TRUE(waitFor([] { return dialogShown("syncDataOptionDialog"); }));
    EXPECT_FALSE(screen->isBusy());
    EXPECT_EQ(screen->allDays().size(), 1u);
    // Closed and waited for, so that the later check for no dialog speaks of the second export
    // alone.
    finishDialog(topDialog());
    ASSERT_TRUE(waitFor([] { return topDialog() == nullptr; }));

    // The readings table is gone: the worker's read fails, and its text reaches the officer.
    await(SqlHelperVoyage::run(
        [](SQLite::Database& database) { database.exec("ALTER TABLE report RENAME TO report_away"); }));
    // Clears the message, so that the text checked below must come from the failed read.
    Toast::show("");
    click("exportTempButton");
    ASSERT_TRUE(waitFor([&] { return !screen->isBusy(); }));
    QApplication::processEvents();
    EXPECT_TRUE(Toast::currentMessage().contains("no such table")) << Toast::currentMessage().toStdString();
    EXPECT_EQ(topDialog(), nullptr);
    // The list held one day after the first export click. The failed read leaves it empty instead
    // of offering the earlier result again.
    EXPECT_TRUE(screen->allDays().empty());
    EXPECT_TRUE(filesIn(documents()).empty());
}

TEST_F(SyncTempDataScreenTest, aScreenClosedWhileItsExportRunsTakesNoResult)
{
    std::vector<TempDataModel> rows;
    for (int i = 0; i < 2000; ++i)
        rows.push_back(reading(("TGHU" + std::to_string(i)).c_str(), "2024-03-05", "9:5"));
    // Inserts the 2000 rows in one transaction instead of waiting for 2000 single calls. The
    // lambda holds its own copy of the rows, as it runs on the store's worker.
    await(SqlHelperVoyage::runInTransaction([rows](SQLite::Database& database) {
        for (const TempDataModel& row : rows)
            voyage_store::insertReading(database, row);
    }));
    Toast::show("");
    // One entry for each step of the export during which the screen can disappear. The lambdas
    // reach the screen through the fixture, so they act on the one opened in the current round.
    const struct {
        const char* name;
        // Everything before the step whose work is under way when the screen goes.
        std::function<void()> prepare;
        std::function<void()> start;
    } stages[] = {
        { "reading and grouping", [] {}, [&] { click("exportTempButton"); } },
        { "writing the workbook",
            [&] {
                click("exportTempButton");
                ASSERT_TRUE(waitFor([] { return dialogShown("syncDataOptionDialog"); }));
            },
            [] { press("syncAllDaysButton"); } },
    };
    for (const auto& stage : stages) {
        SCOPED_TRACE(stage.name);
        open();
        // Runs before the worker is held, because the second stage waits here for a dialog that
        // needs the worker to finish reading.
        stage.prepare();
        {
            // The work cannot end (and the screen go idle) before the screen goes.
            HeldStoreWorker held;
            stage.start();
            ASSERT_TRUE(screen->isBusy());
            // Deleted while the worker is still held; the worker goes on when the block ends, so
            // its answer meets a screen that no longer exists.
            delete screen;
            screen = nullptr;
        }
        // Whatever the worker still hands back is dropped with the screen.
        waitFor([] { return false; }, 300);
        EXPECT_EQ(topDialog(), nullptr);
        EXPECT_EQ(Toast::currentMessage(), "");
        EXPECT_TRUE(filesIn(documents()).empty()) << "the file is written only for a screen that takes it";
    }
}

// Back pressed while the workbook is written or a file is imported: the screen stays, its app bar
// under the overlay too, and the work ends on it and is told there.
TEST_F(SyncTempDataScreenTest, theScreenCannotBeLeftWhileItsWorkRunsAndTellsHowItEnded)
{
    store({ reading("MSCU1", "2024-03-05", "9:5"), reading("TGHU2", "2024-03-05", "9:5") });
    // One reading of a container not stored yet, so the import case ends with 2 + 1 = 3 rows and
    // without the dialog about equal reports. The export case before it adds no rows.
    const std::string incoming = exportedFile({ reading("CAIU3", "2024-03-05", "9:5") });
    const struct {
        const char* name;
        // Everything up to the step that starts the work.
        std::function<void()> prepare;
        std::function<void()> start;
        std::function<bool()> toldAtTheEnd;
    } cases[] = {
        { "Sync all days",
            [&] {
                click("exportTempButton");
                ASSERT_TRUE(waitFor([] { return dialogShown("syncDataOptionDialog"); }));
            },
            [] { press("syncAllDaysButton"); },
            [&] {
                return qobject_cast<DownloadFileDialog*>(topDialog())
                    && QDir(documents()).entryList({ "SyncAllTempExportContainers_*.xlsx" }, QDir::Files).size() == 1;
            } },
        { "Import Temp Report", [&] { pickNext(incoming); }, [&] { click("importTempButton"); },
            [&] {
                return Toast::currentMessage() == "Sync all data successfully"
                    && await(SqlHelperVoyage::getAllTempData()).size() == 3u;
            } },
    };
    auto* navigator = new Navigator(&window);
    navigator->resize(window.size());
    navigator->show();
    // An empty first page gives the navigator something to return to when the sync screen is left.
    navigator->push(new QWidget);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Toast::show("");
        // The QPointer turns null if the page is deleted, which lets the test notice a screen that
        // went away during its work.
        QPointer<SyncTempDataScreen> page = new SyncTempDataScreen(user);
        screen = page;
        // This future finishes when the page is left, and is used at the end to show that the way
        // back works again.
        QFuture<QVariant> left = navigator->push(page);
        QApplication::processEvents();
        c.prepare();
        auto* arrow = page->findChild<QToolButton*>();
        ASSERT_NE(arrow, nullptr);
        {
            // The work cannot end before the checks are done.
            HeldStoreWorker held;
            c.start();
            ASSERT_TRUE(page->isBusy());
            const QPoint onArrow = arrow->mapTo(&window, arrow->rect().center());
            // childAt() gives the widget that a mouse press at this point would reach, so the
            // overlay must be the one found over the arrow.
            EXPECT_EQ(window.childAt(onArrow), LoadingOverlay::find(page)) << "the arrow lies under the overlay";
            // Calling click() goes straight to the arrow, past the overlay. The screen must
            // therefore hold its place by itself, and not merely because the arrow is covered.
            arrow->click();
            ASSERT_FALSE(page.isNull());
            EXPECT_EQ(navigator->current(), page.data()) << "the screen stays while its work runs";
        }

        EXPECT_TRUE(waitFor(c.toldAtTheEnd));
        EXPECT_FALSE(page->isBusy());
        // The export ends with its download dialog open; it is closed before the arrow is pressed.
        // The import case has none.
        if (QWidget* open = topDialog())
            finishDialog(open);
        arrow->click();
        EXPECT_TRUE(waitFor([&] { return left.isFinished(); })) << "free to leave once the work ended";
        // The page has been left, so the fixture's pointer is cleared before the next round sets a
        // new one.
        screen = nullptr;
    }
}

TEST_F(SyncTempDataScreenTest, ourOwnFileImportsAsAllPresentAndAddStoresTheTwins)
{
    store({ reading("MSCU1", "2024-03-05", "9:5"), reading("TGHU2", "2024-03-05", "9:5") });
    const std::string before = storedRows();
    open();
    // The stored rows are read and written to the file before the import starts, so each reading
    // in it has its equal in the store.
    importFile(exportedFile(await(SqlHelperVoyage::getAllTempData())));

    EXPECT_EQ(storedRows(), before) << "nothing new";
    ASSERT_TRUE(dialogShown("sameTempReportDialog"));
    EXPECT_EQ(Toast::currentMessage(), "Sync all data successfully");
    EXPECT_EQ(screen->sameReport().size(), 2u);
    auto* list = topDialog()->findChild<QTableView*>("sameReportList");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->model()->rowCount(), 2);
    EXPECT_EQ(list->model()->index(1, 0).data().toString(), "TGHU2");
    EXPECT_EQ(list->model()->index(1, 1).data().toString(), "First Officer");
    // The count is looked for by its text among the dialog's labels, as it is not fetched by an
    // object name here.
    bool countShown = false;
    for (QLabel* label : topDialog()->findChildren<QLabel*>())
        countShown |= label->text() == "2 Containers have same temp report";
    EXPECT_TRUE(countShown);
    EXPECT_EQ(screen->readingsTable()->rowCountShown(), 2);

    // Adding stores the equal readings a second time beside the first ones instead of replacing
    // them: two rows for MSCU1 at the same date and time, and 2 + 2 = 4 in total.
    press("addButton");
    ASSERT_TRUE(waitFor([] { return topDialog() == nullptr; }));
    const auto twins = await(SqlHelperVoyage::getTempReportDataDateTimeAndContainerVise("MSCU1", "2024-03-05", "9:5"));
    EXPECT_EQ(twins.size(), 2u);
    EXPECT_EQ(await(SqlHelperVoyage::getAllTempData()).size(), 4u);
}

TEST_F(SyncTempDataScreenTest, newRowsAreStoredAndShownShadedWithoutADialog)
{
    store({ reading("MSCU1", "2024-03-05", "9:5") });
    open();
    // Neither container is in the store, so both rows are new and there is nothing to ask about.
    importFile(exportedFile({ reading("TGHU2", "2024-03-05", "9:5"), reading("CAIU3", "2024-03-05", "9:5") }));
    EXPECT_EQ(topDialog(), nullptr);
    EXPECT_EQ(Toast::currentMessage(), "Sync all data successfully");
    SyncReadingsTable* table = screen->readingsTable();
    EXPECT_FALSE(table->isHidden());
    // The stored reading comes first, then the two imported ones in file order. The shading checks
    // below depend on this order.
    ASSERT_EQ(table->rowCountShown(), 3);
    EXPECT_EQ(table->cellText(0, 1), "MSCU1");
    EXPECT_EQ(table->cellText(0, 0), "2024-03-05 9:5");
    EXPECT_EQ(table->cellText(1, 21), "First Officer");
    // The file's rows were built with a creation stamp too, yet they show as shaded: the import
    // does not take that stamp over, and this tells the two kinds apart.
    EXPECT_FALSE(table->isShaded(0));
    EXPECT_TRUE(table->isShaded(1)) << "an imported row has no creation stamp";
    EXPECT_TRUE(table->isShaded(2));

    // An export afterwards removes the table.
    exportWith("syncAllDaysButton");
    ASSERT_TRUE(waitFor([] { return qobject_cast<DownloadFileDialog*>(topDialog()) != nullptr; }));
    EXPECT_TRUE(table->isHidden());
}

// Every column of the table shows its key of the reading, an absent one as empty.
TEST_F(SyncTempDataScreenTest, theTableShowsEveryColumnOfTheImportedReading)
{
    TempDataModel full = reading("MSCU1", "2024-03-05", "9:5");
    full.stowagePosition = "010482";
    full.POL = "NLRTM";
    full.POD = "SGSIN";
    full.commodity = "Bananas";
    full.setTemp = "13.3";
    full.DAT = "13.1";
    full.RAT = "14.0";
    full.freshAir = "25";
    full.CO2set = "6";
    full.CO2actual = "5.5";
    full.O2set = "3";
    full.O2actual = "2.9";
    full.CA = "CA on";
    full.AmbientTemp = "28.00";
    full.SeaWaterTemp = "26.00";
    full.remark = "Checked twice";
    full.errorCode = "AL27";
    // Clears what reading() sets for a shown column apart from date, time and container, so the
    // other 20 cells of this row must be empty.
    TempDataModel sparse = reading("TGHU2", "2024-03-06", "10:0");
    sparse.loadingTemp.reset();
    sparse.DAT.reset();
    sparse.userName.reset();
    open();
    importFile(exportedFile({ full, sparse }));
    SyncReadingsTable* table = screen->readingsTable();
    ASSERT_EQ(table->rowCountShown(), 2);
    // One text for each column, in the table's order. Index 16 is empty even for the full reading.
    // A column added to the table needs an entry here, or the size check below stops the test
    // before the cells are compared.
    const std::vector<QString> fullTexts { "2024-03-05 9:5", "MSCU1", "010482", "NLRTM", "SGSIN", "Bananas", "13.3",
        "-18.0", "13.1", "14.0", "25", "6", "5.5", "3", "2.9", "CA on", "", "28.00", "26.00", "Checked twice", "AL27",
        "First Officer" };
    ASSERT_EQ(fullTexts.size(), std::size_t(SyncReadingsTable::headers().size()));
    for (int column = 0; column < int(fullTexts.size()); ++column) {
        EXPECT_EQ(table->cellText(0, column), fullTexts[std::size_t(column)])
            << SyncReadingsTable::headers()[column].toStdString();
        const QString sparseText = column == 0 ? "2024-03-06 10:0" : column == 1 ? "TGHU2" : "";
        EXPECT_EQ(table->cellText(1, column), sparseText) << SyncReadingsTable::headers()[column].toStdString();
    }
}

// A large import's readings stay on screen as long as the table shows them: it holds what it shows of
// each, not the whole record (a voyage's 200,000 readings as records took over 270 MB).
TEST_F(SyncTempDataScreenTest, theTableHoldsTheImportedReadingsAsItShowsThemNotAsWholeRecords)
{
    if (bytesInUse() == 0)
        GTEST_SKIP() << "the system does not tell the memory in use";
    constexpr int count = 20000;
    std::string large;
    {
        // The rows and the bytes live in this inner block, so they are freed before the first
        // measurement and do not blur the difference.
        std::vector<TempDataModel> rows;
        rows.reserve(count);
        for (int i = 0; i < count; ++i) {
            TempDataModel row = reading(("MSCU" + std::to_string(1000000 + i)).c_str(), "2024-03-07", "9:5");
            // The positions run from 010410 to 010489 and then repeat, while the container numbers
            // are distinct, so no reading in the file equals another.
            row.stowagePosition = "0104" + std::to_string(10 + i % 80);
            row.POL = "NLRTM";
            row.POD = "SGSIN";
            row.commodity = "Bananas";
            row.userEmail = "first@ship.example";
            rows.push_back(std::move(row));
        }
        int switches = 0;
        const std::vector<char> bytes = readings_exchange::writeWorkbook(rows, std::nullopt, {}, switches);
        large = writeFile("large.xlsx", std::string(bytes.begin(), bytes.end()));
    }
    open();
    // A first small import, so that what any import sets up once is not counted.
    importFile(exportedFile({ reading("TGHU2", "2024-03-05", "9:5") }));
    // Waits for the pool's tasks to end here and again after the large import, since memory that a
    // running task still holds would count as the table's.
    QThreadPool::globalInstance()->waitForDone();
    const std::size_t before = bytesInUse();

    importFile(large);
    // The extra row is the one stored by the small import before.
    ASSERT_EQ(screen->readingsTable()->rowCountShown(), count + 1);
    QThreadPool::globalInstance()->waitForDone();
    // Both figures become doubles before subtracting: as unsigned numbers, a smaller second figure
    // would wrap round to a huge one. The limit of 700 bytes allows about 14 MB for the 20000
    // readings.
    const double perReading = (double(bytesInUse()) - double(before)) / count;
    EXPECT_LT(perReading, 700) << "bytes held for each reading shown";
}

TEST_F(SyncTempDataScreenTest, badFilesAndFailuresAreToldAndStoreNothing)
{
    store({ reading("MSCU1", "2024-03-05", "9:5") });
    open();
    const std::string before = storedRows();
    // A workbook the reader can open but with one heading and no readings, to tell "nothing in it"
    // from "not a workbook".
    WorkbookWriter headerOnly;
    headerOnly.sheet("Temp Report").setText("A1", "Report date");
    const std::vector<char> headerBytes = headerOnly.saveToBytes();
    // Each case sets up what the file dialog will answer and names the exact toast. The upper-case
    // ending in "empty.XLSM" must get as far as the reader, and a cancelled pick must stay silent.
    const struct {
        const char* name;
        std::function<void()> arrange;
        QString toast;
    } cases[] = {
        { "a CSV file", [&] { pickNext(writeFile("readings.csv", "a,b\n")); }, "Please select valid file" },
        { "not a workbook", [&] { pickNext(writeFile("text.xlsx", "plain text")); },
            "Please select valid file\nExcel format unsupported. Only .xlsx files are supported" },
        { "a header only",
            [&] { pickNext(writeFile("empty.XLSM", std::string(headerBytes.begin(), headerBytes.end()))); },
            "No Data Found" },
        { "an empty file", [&] { pickNext(writeFile("zero.xlsx", "")); },
            "The file \"zero.xlsx\" is empty: there is nothing in it to import" },
        { "cancelled", [&] { picker->nextPick.reset(); }, "" },
        { "the dialog fails", [&] { failPicking(); }, "Unsupported operationthe file dialog is busy" },
    };
    for (const auto& c : cases) {
        // Emptied before each case, so that the cancelled pick, which expects no message, is not
        // judged by the previous one.
        Toast::show("");
        c.arrange();
        screen->pickExcelFileFromGallery();
        ASSERT_TRUE(waitFor([&] { return !screen->isBusy(); })) << c.name;
        QApplication::processEvents();
        EXPECT_EQ(Toast::currentMessage(), c.toast) << c.name;
        EXPECT_EQ(topDialog(), nullptr) << c.name;
        EXPECT_EQ(storedRows(), before) << c.name;
        // Takes the failure back, so that the picks after this loop are answered normally.
        picker->pickFailure = nullptr;
    }

    // A failing insert: nothing of the file is stored, and the store's text is shown.
    await(SqlHelperVoyage::run([](SQLite::Database& database) {
        // The trigger refuses just the container FAIL, which comes second in the file. TGHU2 is
        // accepted before it, so an unchanged store shows that the whole import was rolled back.
        database.exec("CREATE TRIGGER refuse BEFORE INSERT ON report WHEN NEW.containerNo = 'FAIL' "
                      "BEGIN SELECT RAISE(ABORT, 'disk refused the row'); END");
    }));
    Toast::show("");
    importFile(exportedFile({ reading("TGHU2", "2024-03-05", "9:5"), reading("FAIL", "2024-03-05", "9:5") }));
    EXPECT_TRUE(Toast::currentMessage().contains("disk refused the row")) << Toast::currentMessage().toStdString();
    EXPECT_EQ(storedRows(), before);
    EXPECT_TRUE(screen->readingsTable()->isHidden());
}

TEST_F(SyncTempDataScreenTest, aScreenClosedWhileItsImportRunsTakesNoResultButTheRowsAreStored)
{
    open();
    std::vector<TempDataModel> rows;
    for (int i = 0; i < 2000; ++i)
        rows.push_back(reading(("TGHU" + std::to_string(i)).c_str(), "2024-03-05", "9:5"));
    Toast::show("");
    // The file is written and the pick set before the worker is held, so the hold covers the
    // import alone.
    pickNext(exportedFile(rows));
    {
        // The pick's answer starts the worker; the screen goes before the worker's answer is taken.
        HeldStoreWorker held;
        click("importTempButton");
        ASSERT_TRUE(screen->isBusy()) << "the overlay shows while the worker runs";
        // Delivers the pick's answer and with it starts the import. Without this the screen would
        // be deleted before there was any work to outlive it.
        QApplication::processEvents();
        delete screen;
        screen = nullptr;
    }
    // Unlike an export, whose file is not written for a closed screen, an import goes through to
    // the end. The wait ends when the 2000 rows are in the store.
    ASSERT_TRUE(waitFor([] { return await(SqlHelperVoyage::getAllTempData()).size() == 2000u; }));
    // Whatever the worker still hands back is dropped with the screen.
    waitFor([] { return false; }, 200);
    EXPECT_EQ(Toast::currentMessage(), "");
    EXPECT_EQ(topDialog(), nullptr);
}

TEST_F(SyncTempDataScreenTest, bothExchangesTellWhyTheReaderRefusedAFile)
{
    store({ reading("MSCU1", "2024-03-05", "9:5") });
    open();
    const std::string before = storedRows();
    // The same refused files go through both imports on one screen, so the texts can differ solely
    // by the heading line that the readings exchange puts above the reason.
    const struct {
        const char* name;
        std::function<void()> import;
        // The readings exchange keeps its "Please select valid file", the reason below; the spares
        // exchange shows the reason alone.
        bool saysPleaseSelectValidFile;
    } imports[] = {
        { "readings", [&] { click("importTempButton"); }, true },
        { "spares", [&] { screen->sparesSection()->pickInventoryExcelFileFromGallery(); }, false },
    };
    for (const RefusedWorkbook& refused : refusedWorkbooks()) {
        const QString path = folder.file("refused.xlsx");
        // Writes each refused file under the same path, so both imports of a round pick the same
        // file.
        writeRefusedWorkbook(path, refused);
        for (const auto& import : imports) {
            SCOPED_TRACE(std::string(import.name) + ", " + refused.name);
            // The spares import would otherwise start with the readings import's message still
            // shown, and the next round with that of the spares.
            Toast::show("");
            pickNext(path.toStdString());
            import.import();
            const QString expected = QString::fromStdString(
                import.saysPleaseSelectValidFile ? "Please select valid file\n" + refused.reason : refused.reason);
            EXPECT_TRUE(waitForToast(expected)) << Toast::currentMessage().toStdString();
            EXPECT_TRUE(waitFor([&] { return !screen->isBusy(); }));
            EXPECT_EQ(topDialog(), nullptr);
        }
    }
    EXPECT_EQ(storedRows(), before);
    // Checks the spares side as well: a refused file must leave neither readings nor spares
    // behind.
    EXPECT_TRUE((*await(SqlHelperVoyage::getInventoryPartUseByUserDataTableList())).empty());
}

} // namespace
