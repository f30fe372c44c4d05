/*
 * Runs the all-data export and import through its screen against a real store, checking the
 * written file, the rows, the preferences, the toast and the value the screen closes with. A
 * typical test fills a master's store, exports it, opens a fresh screen, queues the exported file
 * as the next pick and imports it. Opening a screen replaces the future that tells whether it
 * closed, so those checks concern the screen opened last. Picks are queued before the import
 * starts, and the clear-data question is answered only where stowage rows already exist.
 */
#include "exchange_screens_fixture.h"

#include "logic/stowage/all_data_transfer.h"
#include "platform/settings/keys/import_keys.h"
#include "platform/settings/keys/temp_report_keys.h"
#include "platform/settings/keys/voyage_keys.h"
#include "platform/workbooks/import_file_read.h"
#include "support/all_data_reference.h"
#include "support/top_dialog.h"
#include "support/top_dialog_checks.h"
#include "ui/plan/home/home_dialogs.h"
#include "ui/stowage/export_import_all_data_screen.h"

#include "kit/dialogs/loading_overlay.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSemaphore>
#include <QSignalSpy>
#include <QToolButton>

namespace {

class ExportImportAllDataScreenTest : public ExchangeScreensFixture {
protected:
    // Asks for the instance at each use instead of keeping a reference, because
    // switchToAnotherInstallation() registers another store midway through a test.
    static PreferencesStore& prefs() { return PreferencesStore::instance(); }

    // A master's store: two stowage rows, a manifest row, the current voyage, an open report with two
    // readings, a repair report of each form, spares and a used part.
    void fillMasterStore()
    {
        // A second voyage beside the current one, so an export that carries "023W" has chosen it
        // rather than taken the only row. It also lets the clearing show: two voyages before the
        // import, one after.
        await(SqlHelperVoyage::createVoyage("OLD", "X", "Y", "z", "ELSEWHERE", "1"));
        const int64_t voyageId
            = await(SqlHelperVoyage::createVoyage("023W", "NLRTM", "SGSIN", "2026-12-01", "SILVER TERN", "9300001"));
        // The container number is built from the position, giving KSTU010284 and KSTU030184; the
        // manifest, readings and repair reports below name the same two containers.
        for (const char* position : { "010284", "030184" })
            await(SqlHelperVoyage::insertBaplieContainerTable(DataInfo { .isTemp = "0",
                .nameOfCargo = "BANANAS",
                .containerNumber = std::string("KSTU") + position,
                .temp = "13.3",
                .baroti = position }));
        // The temperature differs from the 13.3 of the stowage row, so a later check for "13.0"
        // can only be met by the manifest's own value.
        await(SqlHelperVoyage::insertExcelFileDataTable(DataInfo { .containerNumber = "KSTU010284", .temp = "13.0" }));
        for (const char* container : { "KSTU010284", "KSTU030184" }) {
            TempDataModel reading;
            reading.containerNo = container;
            // A row id that means something in this store only. The import has to replace it with
            // the id its own store gives the voyage.
            reading.voyageId = voyageId;
            reading.reportDate = "2026-12-02";
            reading.reportTime = "9:5";
            reading.setTemp = "13.3";
            reading.haveInputAlerts = 0;
            reading.haveDefrostMode = 1;
            reading.createdReportDate = "02-12-2026";
            await(SqlHelperVoyage::createTempReport(reading));
        }
        // The report id is set by hand and must survive the transfer as 7, unlike the readings'
        // ids, which the importing store assigns anew.
        await(
            SqlHelperVoyage::createRepairReport(RepairReportData { .repairReportId = 7, .containerNo = "KSTU010284" }));
        MaerskReeferMalfunctionReportModel maersk;
        maersk.maerskReeferReportId = 3;
        maersk.unitNumber = "KSTU030184";
        await(SqlHelperVoyage::createMaerskReeferRepairReport(maersk));
        await(SqlHelperVoyage::insertInventoryPartExcelFileDataTable(stockLine("P1", "4", "12.5")));
        await(SqlHelperVoyage::insertInventoryPartsUseDataTable(
            InventoryPartUsedData { .voyageNo = "023W", .partName = "Fan" }));
        prefs().setString(PreferenceKeys::voyageNo, "023W");
        // Five strings in a fixed order: date, time, two temperatures, of which the fourth is the
        // sea water one, and a time stamp. The import keeps the first four and writes its own
        // fifth.
        prefs().setStringList(
            PreferenceKeys::newReportData, { "2026-12-02", "9:5", "24.00", "21.50", "02-12-2026 09:05:00" });
    }

    // Waits until the page has loaded, so a test never presses anything on a half-loaded screen.
    // The screen becomes the one that `result` and closed() speak of.
    ExportImportAllDataScreen* openScreen()
    {
        auto* screen = open(new ExportImportAllDataScreen);
        EXPECT_TRUE(waitFor([screen] { return !screen->isPageLoading(); }));
        return screen;
    }
    // Runs `action` and waits for the screen to tell that the attempt ended.
    static void runAndWait(ExportImportAllDataScreen* screen, const std::function<void()>& action)
    {
        // The spy is attached before the action runs; an attempt that ends at once, such as a
        // refused export, would otherwise signal before anyone listens and the wait would time
        // out.
        QSignalSpy done(screen, &ExportImportAllDataScreen::finished);
        action();
        EXPECT_TRUE(waitFor([&] { return done.count() > 0; }));
        // Lets events queued by the ending attempt run, so that callers can check the toast and
        // the navigator straight away.
        QApplication::processEvents();
    }
    // Presses the clear-data question's button ("Cancel" 0, "Ok" 1).
    static void answerQuestion(int button)
    {
        // A failed ASSERT here leaves this helper only, not the calling test, which then goes on
        // to its wait for the screen to finish.
        ASSERT_TRUE(waitFor([] { return topDialog() != nullptr; }));
        QWidget* dialog = topDialog();
        EXPECT_EQ(dialog->windowTitle(), "Clear Data");
        // The question guards a deletion, so it must be answered with a button and not dismissed.
        EXPECT_FALSE(isDismissibleDialog(dialog));
        const QList<QPushButton*> buttons = dialog->findChildren<QPushButton*>();
        // Keeps the index below in range, and relies on the buttons being found in the order
        // Cancel, Ok.
        ASSERT_EQ(buttons.size(), 2);
        buttons[button]->click();
    }
    // Exports the current store and returns the full path of the file, or an empty string if none
    // was written. It expects exactly one file in the download folder, so it serves once per
    // folder.
    std::string exportFromHere()
    {
        ExportImportAllDataScreen* screen = openScreen();
        runAndWait(screen, [screen] { screen->exportAllData(); });
        EXPECT_EQ(Toast::currentMessage(), "Exported file saved to Download");
        const auto files = filesIn(downloads());
        EXPECT_EQ(files.size(), 1u);
        return files.empty() ? "" : (downloads() + "/").toStdString() + files.front();
    }
    // Moves the test to a second installation: a fresh store and preferences in another folder.
    void switchToAnotherInstallation()
    {
        // The database is closed before the folders change, so that the next query opens one in
        // the new folder instead of going on with the master's.
        await(SqlHelperVoyage::closeDatabase());
        ServiceLocator::put(std::make_shared<FixedStandardFolders>(other.path().toStdString()));
        ServiceLocator::put<PreferencesStore>(std::make_shared<JsonFileStore>());
    }
    // Takes a snapshot of the row count of each table the import may write. Two snapshots compare
    // with ==, which shows at once that a refused import touched none of them.
    std::map<std::string, int> counts()
    {
        // All the counts are taken within one store job, so they belong to the same moment. Table
        // names cannot be bound as SQL parameters, hence the joined text.
        return await(SqlHelperVoyage::run([](SQLite::Database& db) {
            std::map<std::string, int> rows;
            for (const std::string& table : SqlHelperVoyage::allDataImportTables())
                rows[table] = db.execAndGet("SELECT COUNT(*) FROM " + table).getInt();
            return rows;
        }));
    }

    // Holds the second installation. It is a member so that the folder lasts as long as the test
    // that has a database open in it.
    TempFolder other;
};

// The stored columns of a stowage row, without its id.
OrderedJson withoutId(const DataInfo& row)
{
    // Comparing through toJson() covers every field it writes, without a list of columns to keep
    // up here.
    OrderedJson json = row.toJson();
    json.erase("id");
    return json;
}

} // namespace

TEST_F(ExportImportAllDataScreenTest, anExportReadIntoAnotherInstallationGivesTheSameRowsOnItsOwnVoyage)
{
    fillMasterStore();
    // The master's rows are read now because every query after the switch reaches the other store.
    const auto masterStowage = (*await(SqlHelperVoyage::getBaplieContainerTable()));
    const auto masterReadings = await(SqlHelperVoyage::getAllTempData());
    const std::string file = exportFromHere();
    EXPECT_TRUE(closed()) << "a written export closes the screen";
    // An export closes with an invalid value and an import with true, which is how the opener can
    // tell that data was replaced.
    EXPECT_FALSE(result.result().isValid()) << "without a result";
    const auto written = all_data_reference::fromFile(file);
    ASSERT_TRUE(written);
    // The master's row id is left out of the file, as it would mean nothing in another store.
    EXPECT_EQ(written->voyageData->id, std::nullopt);
    EXPECT_EQ(written->voyageData->voyageNo, "023W");
    EXPECT_EQ(written->reportData->seaWaterTemp, "21.50");
    EXPECT_FALSE(written->loginUserData);

    // The sub-user's store holds readings and a voyage already, but no stowage: no question, nothing cleared.
    switchToAnotherInstallation();
    await(SqlHelperVoyage::createVoyage("S1", "a", "b", "c", "d", "e"));
    // These three stay at indices 0 to 2, so the imported readings are found at 3 and 4 and the
    // total is 3 + 2 = 5.
    for (int i = 0; i < 3; ++i)
        await(SqlHelperVoyage::createTempReport(TempDataModel { .containerNo = "OWN" }));
    // Same container number as the master's manifest row but without a temperature: one remaining
    // row with "13.0" proves it was overwritten, not kept or doubled.
    await(
        SqlHelperVoyage::insertExcelFileDataTable(DataInfo { .nameOfCargo = "old", .containerNumber = "KSTU010284" }));
    navigator->pop();
    QApplication::processEvents();
    // The import closes the screen, and the events the waits run may delete it.
    QPointer<ExportImportAllDataScreen> screen = openScreen();
    // No answer to a question follows, because without stowage rows the import goes straight to
    // the picker.
    pickNext(file);
    runAndWait(screen, [screen] { screen->importAllData(); });
    // This has to be an ASSERT: result() on a future that has not finished would block the test.
    ASSERT_TRUE(closed());
    EXPECT_EQ(result.result(), QVariant(true));
    EXPECT_TRUE(!screen || !screen->isBusy());

    const auto stowage = (*await(SqlHelperVoyage::getBaplieContainerTable()));
    ASSERT_EQ(stowage.size(), masterStowage.size());
    for (std::size_t i = 0; i < stowage.size(); ++i)
        EXPECT_EQ(withoutId(stowage[i]), withoutId(masterStowage[i]));
    const auto manifest = await(SqlHelperVoyage::getAllExcelFileDataTableList());
    ASSERT_EQ(manifest.size(), 1u) << "a manifest row of the same number is overwritten";
    EXPECT_EQ(manifest[0].temp, "13.0");
    const auto voyage = await(SqlHelperVoyage::getVoyageDataFromVoyageNo("023W"));
    ASSERT_EQ(voyage.size(), 1u);
    const auto readings = await(SqlHelperVoyage::getAllTempData());
    ASSERT_EQ(readings.size(), 5u);
    for (std::size_t i = 0; i < 2; ++i) {
        const TempDataModel& reading = readings[3 + i];
        EXPECT_EQ(reading.voyageId, voyage[0].id) << "readings move to the new voyage row";
        EXPECT_NE(reading.idReport, masterReadings[i].idReport) << "readings get new ids";
        EXPECT_EQ(reading.containerNo, masterReadings[i].containerNo);
        EXPECT_EQ(reading.haveInputAlerts, masterReadings[i].haveInputAlerts);
        EXPECT_EQ(reading.createdReportDate, "02-12-2026");
    }
    EXPECT_EQ(await(SqlHelperVoyage::getAllRepairReportData())[0].repairReportId, 7);
    EXPECT_EQ(await(SqlHelperVoyage::getAllMaerskReeferRepairReportData()).size(), 1u);
    EXPECT_EQ((*await(SqlHelperVoyage::getInventoryPartExcelFileDataTableList()))[0].lastPartNumber, "P1");
    EXPECT_EQ((*await(SqlHelperVoyage::getInventoryPartsUseDataTableList()))[0].partName, "Fan");
    // The new installation's preferences started without these keys, and the master never set the
    // last two as preferences, so ship name and IMO number come from the imported voyage.
    EXPECT_EQ(prefs().getString(PreferenceKeys::voyageNo), "023W");
    EXPECT_EQ(prefs().getString(PreferenceKeys::vesselName), "SILVER TERN");
    EXPECT_EQ(prefs().getString(PreferenceKeys::imoNo), "9300001");
    const auto header = prefs().getStringList(PreferenceKeys::newReportData).value();
    ASSERT_EQ(header.size(), 5u);
    EXPECT_EQ((std::vector<std::string>(header.begin(), header.begin() + 4)),
        (std::vector<std::string> { "2026-12-02", "9:5", "24.00", "21.50" }));
    EXPECT_NE(header[4], "02-12-2026 09:05:00") << "the import's own time stamp";
}

TEST_F(ExportImportAllDataScreenTest, nothingIsClearedUntilAPickedFileHasBeenReadAndChecked)
{
    fillMasterStore();
    const std::string file = exportFromHere();
    // A copy of a sound export with one required field taken out, so the refusal can only be due
    // to that field.
    AllDataExportImportModel lacking = *all_data_reference::fromFile(file);
    lacking.voyageData->leftBerth.reset();
    const std::string noLeftBerth = writeFile("no_left_berth.txt", all_data_reference::textOf(lacking));
    // Its text lacks the berth too, yet the expected toast gives no such reason: the name is
    // refused before the contents count.
    const std::string notText = writeFile("All-Data.json", all_data_reference::textOf(lacking));
    const std::string broken = writeFile("broken.txt", "{\"baplieData\": [");
    const std::string empty = writeFile("empty.txt", "");
    // The text inside is JSON, so the workbook named in the toast is told from the extension.
    const std::string oldWorkbook = writeFile("All-Data.xls", all_data_reference::textOf(lacking));
    const std::string emptyObject = writeFile("empty_object.txt", "{}");
    const std::string emptyList = writeFile("empty_list.txt", "[]");
    // Valid JSON without a single known key counts as holding no data, just like an empty object
    // or list.
    const std::string otherKeys = writeFile("other_keys.txt", R"({"notes":["a","b"]})");
    // Over the size limit of the other imports, and no JSON (a sparse file, so the test writes nothing).
    const std::string huge = writeFile("huge.txt", "");
    QFile::resize(QString::fromStdString(huge), qint64(maximumImportFileSize) + 1);

    navigator->pop();
    QApplication::processEvents();
    // A marker for the clearing step, which removes this preference: it must outlast each refused
    // attempt and be gone after the successful one.
    prefs().setString(PreferenceKeys::ediFileName, "plan.edi");
    const auto before = counts();
    // One screen serves every attempt below, which also shows that a refusal leaves it open and
    // ready for another try.
    ExportImportAllDataScreen* screen = openScreen();

    // "Cancel" asks for no file; "Ok" with a cancelled pick, a wrong name or a bad file changes nothing.
    runAndWait(screen, [&] {
        screen->importAllData();
        answerQuestion(0);
    });
    EXPECT_TRUE(picker->pickRequests.empty());
    // No file stands for a picker that was cancelled, and an empty toast for no message at all.
    struct Attempt {
        std::optional<std::string> file;
        QString toast;
    };
    const Attempt attempts[] = { { std::nullopt, "" },
        { noLeftBerth, "Please select valid file\nthe voyage in the file has no \"leftBerth\"" },
        { notText, "Please select valid file" },
        { broken, "Please select valid file\nthe file is not an all-data file, as its text is not JSON" },
        { empty, "The file \"empty.txt\" is empty: there is nothing in it to import" },
        { oldWorkbook,
            "Please select valid file\nan all-data file is a .txt file; this one is an Excel 97-2003 workbook (.xls)" },
        { emptyObject, "Please select valid file\nthe file holds no data" },
        { emptyList, "Please select valid file\nthe file holds no data" },
        { otherKeys, "Please select valid file\nthe file holds no data" },
        { huge, "Please select valid file\nthe file is not an all-data file, as its text is not JSON" } };
    for (const Attempt& attempt : attempts) {
        // Blanks the last message so it cannot pass for a new one. Three attempts in a row expect
        // "the file holds no data", and the cancelled pick expects nothing.
        Toast::show("");
        picker->nextPick.reset();
        if (attempt.file)
            pickNext(*attempt.file);
        runAndWait(screen, [&] {
            screen->importAllData();
            answerQuestion(1);
        });
        EXPECT_EQ(Toast::currentMessage(), attempt.toast) << attempt.file.value_or("cancelled");
        EXPECT_EQ(counts(), before) << attempt.file.value_or("cancelled");
        EXPECT_EQ(prefs().getString(PreferenceKeys::ediFileName), "plan.edi");
        EXPECT_FALSE(screen->isBusy());
        EXPECT_FALSE(closed());
    }
    // The picker is asked for .txt files only, but a pick can still carry another extension, as
    // the .json and .xls attempts do, so the screen checks the name itself.
    EXPECT_EQ(picker->pickRequests.back().allowedExtensions, std::vector<std::string> { "txt" });

    // A sound file after "Ok" replaces the data as one unit and removes the clearing step's preferences.
    pickNext(file);
    runAndWait(screen, [&] {
        screen->importAllData();
        answerQuestion(1);
    });
    ASSERT_TRUE(closed());
    EXPECT_EQ(result.result(), QVariant(true));
    const auto after = counts();
    EXPECT_EQ(after.at("voyage"), 1) << "the old voyages went with the clearing";
    // Two, not four: the old readings were cleared before the file's two went in.
    EXPECT_EQ(after.at("report"), 2);
    EXPECT_EQ(after.at("baplie_container_data"), 2);
    EXPECT_FALSE(prefs().containsKey(PreferenceKeys::ediFileName));
    EXPECT_EQ(prefs().getString(PreferenceKeys::voyageNo), "023W");
}

TEST_F(ExportImportAllDataScreenTest, aStoreThatFailsDuringTheImportIsToldBelowTheRefusalAndChangesNothing)
{
    fillMasterStore();
    const std::string file = exportFromHere();
    navigator->pop();
    QApplication::processEvents();
    // The readings go in after the stowage and manifest rows: the store gives out midway.
    await(SqlHelperVoyage::run([](SQLite::Database& database) {
        // RAISE(ABORT) undoes only the failing insert, not what the transaction did earlier, so
        // unchanged counts prove that the import itself rolled back. A TEMP trigger belongs to the
        // connection it was made on, so the database must stay open until the import.
        database.exec("CREATE TEMP TRIGGER full_disk BEFORE INSERT ON report "
                      "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END");
    }));
    // Equal counts afterwards cover the clearing too: the master's rows, removed after "Ok", have
    // to be back.
    const auto before = counts();
    ExportImportAllDataScreen* screen = openScreen();
    pickNext(file);
    runAndWait(screen, [&] {
        screen->importAllData();
        answerQuestion(1);
    });
    EXPECT_EQ(Toast::currentMessage(), "Please select valid file\ndatabase or disk is full");
    EXPECT_EQ(counts(), before);
    EXPECT_FALSE(screen->isBusy());
    EXPECT_FALSE(closed());
}

// The write streams the whole voyage, seconds at the largest: the overlay shows from the press on, and
// back pressed meanwhile leaves the officer on the screen until the file is there and told.
TEST_F(ExportImportAllDataScreenTest, anExportIsBusyFromThePressAndHoldsTheScreenUntilTheFileIsWritten)
{
    fillMasterStore();
    ExportImportAllDataScreen* screen = openScreen();
    QPointer<ExportImportAllDataScreen> page(screen);
    // The semaphore starts at zero, so the job below blocks in acquire() and holds up the store
    // work queued behind it until the test releases it. Sharing the pointer keeps it alive for the
    // job.
    auto gate = std::make_shared<QSemaphore>();
    QFuture<void> worker = SqlHelperVoyage::run([gate](SQLite::Database&) { gate->acquire(); });
    // The spy is set up by hand because runAndWait() would wait for the end, while the checks here
    // belong between the press and the release.
    QSignalSpy done(screen, &ExportImportAllDataScreen::finished);

    screen->findChild<QPushButton*>("exportButton")->click();
    EXPECT_TRUE(screen->isBusy()) << "busy at the press, before anything is asked or read";
    QApplication::processEvents();
    LoadingOverlay* overlay = LoadingOverlay::find(screen);
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->isVisible());
    screen->findChild<QToolButton*>()->click();
    QApplication::processEvents();
    // The QPointer turns null if going back deleted the screen, and the test then stops before
    // using it.
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(navigator->current(), screen) << "held while the file is written";
    EXPECT_FALSE(closed());
    EXPECT_TRUE(filesIn(downloads()).empty());

    gate->release();
    ASSERT_TRUE(waitFor([&] { return done.count() > 0; }));
    EXPECT_TRUE(closed()) << "the written export closes the screen";
    EXPECT_EQ(Toast::currentMessage(), "Exported file saved to Download");
    EXPECT_EQ(filesIn(downloads()).size(), 1u);
    EXPECT_TRUE(worker.isFinished());
}

// A page opened over the screen while its file is written (a route of another flow) stays: the written
// export closes its own screen, under it.
TEST_F(ExportImportAllDataScreenTest, anExportThatEndsUnderAnotherPageClosesItsOwnScreenOnly)
{
    fillMasterStore();
    ExportImportAllDataScreen* screen = openScreen();
    auto gate = std::make_shared<QSemaphore>();
    SqlHelperVoyage::run([gate](SQLite::Database&) { gate->acquire(); });
    QSignalSpy done(screen, &ExportImportAllDataScreen::finished);
    screen->findChild<QPushButton*>("exportButton")->click();
    auto* over = new QLabel("over");
    // Pushed directly and not through open(), which would replace `result` and make closed() speak
    // of the label instead of the export screen.
    navigator->push(over);

    gate->release();
    ASSERT_TRUE(waitFor([&] { return done.count() > 0; }));
    EXPECT_TRUE(closed());
    EXPECT_EQ(navigator->current(), over) << "the page on top is not the export's to close";
    // The empty page from the fixture's set-up and the label: the export screen was taken out from
    // between them.
    EXPECT_EQ(navigator->depth(), 2);
    EXPECT_FALSE(navigator->pages().contains(screen));
}

TEST_F(ExportImportAllDataScreenTest, anExportIsRefusedUntilEverythingIsThereAndTheFolderMayBeWritten)
{
    ExportImportAllDataScreen* empty = openScreen();
    // The button is offered even with an empty store; the refusal comes only once it is used.
    EXPECT_TRUE(empty->findChild<QPushButton*>("exportButton")->isVisibleTo(empty));
    runAndWait(empty, [empty] { empty->exportAllData(); });
    EXPECT_EQ(Toast::currentMessage(), "First import baplie");
    // A refused export leaves its screen open, so the test removes it before opening the next one.
    navigator->pop();

    fillMasterStore();
    // `requests` is how often the user is asked: twice when the first request is turned down,
    // never when the denial is permanent, once when it is granted.
    struct Case {
        PermissionStatus status;
        bool grantOnRequest;
        QString toast;
        int requests;
        bool written;
    };
    // The granted case must come last, since its file stays in the download folder and the refused
    // cases expect that folder to be empty.
    const Case cases[] = {
        { PermissionStatus::denied, false, "Allowed permission to save the file", 2, false },
        { PermissionStatus::permanentlyDenied, false, "Permission permanently denied", 0, false },
        { PermissionStatus::denied, true, "Exported file saved to Download", 1, true },
    };
    for (const Case& c : cases) {
        permissions->statuses[Permission::mediaLibrary] = c.status;
        permissions->grantOnRequest = c.grantOnRequest;
        // The double counts across calls, so each case starts again from zero.
        permissions->requests = 0;
        ExportImportAllDataScreen* screen = openScreen();
        runAndWait(screen, [screen] { screen->exportAllData(); });
        EXPECT_EQ(Toast::currentMessage(), c.toast);
        EXPECT_EQ(permissions->requests, c.requests);
        EXPECT_EQ(filesIn(downloads()).size(), c.written ? 1u : 0u);
        EXPECT_EQ(closed(), c.written);
        // A written export has already closed its own screen; only a refused one is still there to
        // pop.
        if (!c.written)
            navigator->pop();
    }
    const std::string name = filesIn(downloads()).front();
    // Only the start and end of the name are checked, which leaves the part between them free.
    EXPECT_TRUE(name.starts_with("All-Data_")) << name;
    EXPECT_TRUE(name.ends_with("_1797242400000.txt")) << name;
}
