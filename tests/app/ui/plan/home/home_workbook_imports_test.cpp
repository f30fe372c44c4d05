/*
 * These tests run the home screen's three file imports (container list, reefer manifest and spares
 * inventory) from the picked file to what the user and the store end up with. A test usually shows
 * a home screen, readies a file for the fake picker, starts an import and awaits its future. It
 * then compares the outcome, the loader flag, the toast, the dialogs, the stored rows and the
 * recorded file names. The pick has to be ready before the import starts, and the toast is blanked
 * first where an old message could pass for a new one. Failing and refused files are checked as
 * closely as good ones: what was stored before must still be there.
 */
#include "home_screen_fixture.h"

#include "engine/method_channel.h"
#include "logic/alarms_spares/spares_inventory_import.h"
#include "logic/stowage/container_list_import.h"
#include "logic/stowage/reefer_manifest_import.h"
#include "platform/settings/keys/import_keys.h"
#include "platform/workbooks/workbook_reader.h"
#include "support/compound_file_fixture.h"
#include "support/handmade_workbook.h"
#include "support/openpyxl_workbook.h"
#include "support/queued_events.h"
#include "support/refused_workbooks.h"
#include "support/top_dialog.h"
#include "support/top_dialog_checks.h"
#include "support/xlsx_sheet_facts.h"
#include "ui/plan/home/container_match_dialog.h"
#include "ui/plan/home/reefer_container_information.h"
#include "ui/reports/report_list_routes.h"
#include "ui/stowage/download_file_dialog.h"

#include <QDir>
#include <QLineEdit>
#include <QTableView>
#include <algorithm>

using nlohmann::json;

namespace {

// Ten columns, A to J. The tests reach into a row by index: 7 is the temperature, 8 the position
// (column I, which the toasts name) and 9 the dangerous goods class.
const json listHeader
    = json::array({ "No", "Cargo", "POL", "POD", "Container", "Weight", "Type", "Temp", "Position", "Class" });

// Gives the ten values in the order of listHeader. Without a third argument the row carries a
// reefer temperature, and its class is null, which leaves that cell without a value.
json listRow(const std::string& number, const std::string& position, const std::string& temp = "-18.0")
{
    return json::array({ 1, "Bananas", "NLRTM", "SGSIN", number, "21.5", "45R1", temp, position, nullptr });
}

// Wraps the rows as a workbook of one sheet. The outer json::array keeps the result a list of
// sheets, while the inner braces, being pairs that start with a string, become an object.
json sheets(const json& rows)
{
    return json::array({ { { "name", "Sheet" }, { "rows", rows } } });
}

// Gives the numbers in the order the table returns them, so a comparison checks the order of the
// rows as well as their presence. A row without a number shows up as an empty string and is not
// skipped.
std::vector<std::string> storedNumbers()
{
    std::vector<std::string> numbers;
    // result() blocks until the query has finished, so no separate wait is needed before the loop.
    const auto stored = SqlHelperVoyage::getBaplieContainerTable().result();
    for (const DataInfo& row : *stored)
        numbers.push_back(row.containerNumber.value_or(""));
    return numbers;
}

// The lines the program logs while it stands, kept for a test to read.
class LoggedLines {
public:
    // Installing a handler returns the one that was active, which the destructor puts back. Until
    // then the messages are only kept here and are not passed on to the earlier handler.
    LoggedLines() { previous_ = qInstallMessageHandler(&LoggedLines::keep); }
    ~LoggedLines() { qInstallMessageHandler(previous_); }
    // A copy would put the previous handler back a second time, possibly while the original is
    // still in use.
    LoggedLines(const LoggedLines&) = delete;
    LoggedLines& operator=(const LoggedLines&) = delete;
    // Matches a whole kept message, not a part of one, so the caller must give the exact line.
    bool contains(const QString& line) const { return lines().contains(line); }

private:
    // The handler is a plain function pointer with no object behind it, so the lines live in a
    // static list. That list is shared by all instances and is not emptied when one of them goes.
    static QStringList& lines()
    {
        static QStringList kept;
        return kept;
    }
    static void keep(QtMsgType, const QMessageLogContext&, const QString& message) { lines() << message; }
    QtMessageHandler previous_ = nullptr;
};

QString labelText(QWidget* in, const char* name)
{
    auto* label = in->findChild<QLabel*>(name);
    return label ? label->text() : QString("<none>");
}

} // namespace

class HomeWorkbookImportsTest : public HomeScreenFixture {
protected:
    // Hands the file to the picker under `name`; gives what the picker will pass on.
    void willPick(const std::string& name, const std::string& bytes)
    {
        const QString path = folder.path() + "/" + QString::fromStdString(name);
        writeFileBytes(path, bytes);
        // The last member, the file's bytes, stays empty here. An import therefore has to read the
        // content from the path written above, unlike in the test that hands the bytes over with
        // the pick.
        picker->nextPick = FilePickerResult { { PlatformFile {
            path.toStdString(), name, static_cast<int64_t>(bytes.size()), {} } } };
    }
    // Needed after a successful container list import, before the plan is read: the loader flag
    // must fall first, and then the work still queued must end. The refusal tests expect the flag
    // to be down as soon as the future is finished and do not call this.
    void waitForOverlayGone(ContainerLayoutScreen* screen)
    {
        EXPECT_TRUE(waitFor([&] { return !screen->state().screenFlags().loaderVisible; }));
        EXPECT_TRUE(waitUntilIdle());
    }
    // Loads the three containers that the manifest tests match against. The first is 0.1 away from
    // a set point of -18, the second has a pair of temperatures and a number written with a space
    // and a dash, and the third gets no temperature of its own here.
    ContainerLayoutScreen* homeWithPlan()
    {
        ContainerLayoutScreen* screen = showHome();
        DataInfo reefer = stowageRow("ABCU1234565", "010282", "SGSIN");
        reefer.temp = "-18.1";
        DataInfo paired = stowageRow("MSKU 123456-7", "010482", "SGSIN");
        paired.temp = "-18.0/-18.0";
        DataInfo plain = stowageRow("DEFU7654321", "010682", "SGSIN");
        loadPlan(screen, { reefer, paired, plain });
        return screen;
    }
};

// Of the four rows in the file three are stored, behind the row that was there already. The row
// without a number gets one made from its position: 030682 gives "XXXX030682". The row with the
// position "0306" is the one left out.
TEST_F(HomeWorkbookImportsTest, aContainerListIsAddedToTheStoredRowsAndThePlanIsComputedFromAll)
{
    ContainerLayoutScreen* screen = showHome();
    loadPlan(screen, { stowageRow("KEEPU000001", "010282", "SGSIN") });
    // A position the spreadsheet made a number (010482 as 10482) keeps its bay; a row still without a
    // valid position is left out and counted.
    json numeric = listRow("NUMU0000001", "");
    // The cell becomes a JSON number, so the workbook holds a numeric cell with no leading zero.
    // The expected position "010482" shows that the import pads it back to six digits.
    numeric[8] = 10482;
    willPick("Voyage list.xlsx",
        openpyxlWorkbook(sheets(json::array({ listHeader, listRow("ABCU1234565", "030482"), listRow("", "030682", "+5"),
            listRow("SKIPU000001", "0306"), numeric }))));
    // Clears the message, so that the one compared below can only come from this import.
    Toast::show("");

    EXPECT_EQ(
        await(screen->state().containerListImport().pickContainerExcelFileFromGallery()), ImportOutcome::Imported);
    waitForOverlayGone(screen);
    EXPECT_EQ(picker->pickRequests.back().allowedExtensions, (std::vector<std::string> { "xlsx", "xlsm" }));
    // The new rows follow the stored one in file order, with SKIPU000001 missing between the
    // made-up number and NUMU0000001.
    EXPECT_EQ(
        storedNumbers(), (std::vector<std::string> { "KEEPU000001", "ABCU1234565", "XXXX030682", "NUMU0000001" }));
    EXPECT_EQ(screen->state().plan().containerList[3].baroti, "010482");
    EXPECT_EQ(Toast::currentMessage(), "1 row was left out: the stowage position in column I is not six digits");
    EXPECT_EQ(screen->state().plan().containerList.size(), 4u);
    // The groups are optional and must have been computed before the plan counts as ready; without
    // them the remaining checks would say little.
    ASSERT_TRUE(screen->state().plan().bayGroups.has_value());
    EXPECT_EQ(screen->state().plan().containerList[1].temp, "-18.0");
    EXPECT_EQ(screen->state().session().ediFileName, "Voyage list.xlsx");
    EXPECT_EQ(PreferencesStore::instance().getString(PreferenceKeys::ediFileName), "Voyage list.xlsx");
    // Only the length is compared, because the text itself is not fixed by the test.
    EXPECT_EQ(PreferencesStore::instance().getString(PreferenceKeys::ediFileImportedDate)->size(), 8u);
}

// The four rows are the four combinations of having a temperature and having a class. Each of the
// two lists must pick out exactly one of them.
TEST_F(HomeWorkbookImportsTest, aContainerListCountsOnlyItsReefersAndDangerousGoodsInThePlan)
{
    ContainerLayoutScreen* screen = showHome();
    // Takes the temperature and the class as json so that a row can pass nullptr for an empty cell
    // as well as a text. They overwrite what listRow put at 7 and 9.
    auto row = [](const std::string& number, const std::string& position, const json& temp, const json& classun) {
        json line = listRow(number, position);
        line[7] = temp;
        line[9] = classun;
        return line;
    };
    willPick("list.xlsx",
        openpyxlWorkbook(sheets(json::array({ listHeader, row("REEU0000001", "010282", "-18.0", nullptr),
            row("DRYU0000001", "010482", nullptr, nullptr), row("DGSU0000001", "010682", nullptr, "3/1203"),
            row("BOTU0000001", "010882", "5", "2.1/1950") }))));

    EXPECT_EQ(
        await(screen->state().containerListImport().pickContainerExcelFileFromGallery()), ImportOutcome::Imported);
    waitForOverlayGone(screen);
    ASSERT_TRUE(screen->state().plan().bayGroups.has_value());
    // A reefer with dangerous goods is "IR" and counts in neither; a dry box counts in neither too.
    EXPECT_EQ(screen->state().plan().reeferNumberList, std::vector<std::string> { "REEU0000001" });
    EXPECT_EQ(screen->state().plan().imdgNumberList, std::vector<std::string> { "DGSU0000001" });
    EXPECT_EQ(screen->state().plan().reeferCount, 1);
    EXPECT_EQ(screen->state().plan().imdgCount, 1);
}

// The cases run one after another on the same screen and store. A case that left a row or a file
// name behind would therefore also make the later ones fail.
TEST_F(HomeWorkbookImportsTest, aRefusedContainerListChangesNeitherTheTableNorTheFileName)
{
    json narrowHeader = listHeader;
    // Drops the class column, which leaves nine of the ten columns.
    narrowHeader.erase(narrowHeader.end() - 1);
    struct Case {
        const char* name;
        std::string fileName;
        std::string bytes;
        std::optional<std::string> toast; // none: no message
        ImportOutcome outcome;
    };
    // The cases fail at different stages, and the outcome tells them apart. A CSV file is turned
    // down by its type, an empty file before it is taken for a damaged workbook, and two others
    // when the reader opens them. In the second case the position 013432 has six digits, but its
    // tier 32 lies between 30 and 69, so its only row is left out and nothing remains to import.
    const std::vector<Case> cases = {
        { "a CSV file", "list.csv", "No,Cargo\r\n", "Please select valid file", ImportOutcome::WrongType },
        { "no valid position", "list.xlsx",
            openpyxlWorkbook(sheets(json::array({ listHeader, listRow("ABCU1234565", "013432") }))),
            "Please select valid file\n1 row was left out: the tier in column I (the last two digits) is from 30 to "
            "69, "
            "neither in the hold nor on deck",
            ImportOutcome::NothingToImport },
        { "nine columns", "list.xlsx", openpyxlWorkbook(sheets(json::array({ narrowHeader, { 1, "Fish" } }))),
            ContainerListImport::shortRowText, ImportOutcome::NothingToImport },
        { "an empty file", "list.xlsx", "", emptyImportFileText("list.xlsx"), ImportOutcome::EmptyFile },
        { "not a workbook", "list.xlsm", "No,Cargo\r\n", WorkbookReader::unsupportedText, ImportOutcome::Unreadable },
        { "a password-protected workbook", "list.xlsx", compoundFile({ u"EncryptionInfo", u"EncryptedPackage" }),
            WorkbookReader::passwordProtectedText, ImportOutcome::Unreadable },
    };
    ContainerLayoutScreen* screen = showHome();
    loadPlan(screen, { stowageRow("KEEPU000001", "010282", "SGSIN") });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Toast::show("");
        willPick(c.fileName, c.bytes);
        EXPECT_EQ(await(screen->state().containerListImport().pickContainerExcelFileFromGallery()), c.outcome);
        // Checked without a wait: the loader must already be down when the future finishes, or a
        // refused file would leave the screen covered.
        EXPECT_FALSE(screen->state().screenFlags().loaderVisible);
        EXPECT_EQ(Toast::currentMessage().toStdString(), c.toast.value_or(""));
        EXPECT_EQ(storedNumbers(), std::vector<std::string> { "KEEPU000001" });
        // The key must be absent, not just empty, because a refused file may not record a name at
        // all.
        EXPECT_FALSE(PreferencesStore::instance().containsKey(PreferenceKeys::ediFileName));
    }
    // With no pick prepared the picker gives nothing back, which the import has to treat as a
    // cancelled choice.
    picker->nextPick.reset();
    EXPECT_EQ(
        await(screen->state().containerListImport().pickContainerExcelFileFromGallery()), ImportOutcome::Cancelled);
    EXPECT_FALSE(screen->state().screenFlags().loaderVisible);
}

TEST_F(HomeWorkbookImportsTest, everyWorkbookImportTellsWhyTheReaderRefusedAFile)
{
    ContainerLayoutScreen* screen = homeWithPlan();
    ContainerLayoutScreenState& state = screen->state();
    // One spare part is stored up front, so that the count at the end can show whether a refused
    // inventory wiped the stock. The wait makes sure that the row is there before the first import
    // starts.
    SqlHelperVoyage::insertInventoryPartExcelFileDataTable(InventoryPartExcelDataModel { .partName = "Kept" })
        .waitForFinished();
    // The stored numbers are remembered now and compared after all the refusals.
    const std::vector<std::string> plan = storedNumbers();
    const struct {
        const char* name;
        // The call is wrapped in a function so that an import starts only when the loop reaches
        // it, after its own pick has been set and the toast blanked.
        std::function<QFuture<ImportOutcome>()> run;
        // The imports whose word for an unreadable file is "Please select valid file" keep it, the reason below.
        bool saysPleaseSelectValidFile;
    } imports[] = {
        { "container list", [&] { return state.containerListImport().pickContainerExcelFileFromGallery(); }, false },
        { "reefer manifest", [&] { return state.manifestImport().pickExcelFileFromGallery(); }, true },
        { "spares inventory", [&] { return state.sparesImport().pickInventoryExcelFileFromGallery(); }, true },
    };
    // Created after the screen and its plan, and kept until the test ends, so the lines of every
    // import in the loops below are caught.
    const LoggedLines logged;
    for (const RefusedWorkbook& refused : refusedWorkbooks()) {
        const QString path = folder.path() + "/refused.xlsx";
        // Written once for each refused workbook and then read by all three imports.
        writeRefusedWorkbook(path, refused);
        for (const auto& import : imports) {
            SCOPED_TRACE(std::string(import.name) + ", " + refused.name);
            // The size handed over is 1 and not the file's real length. The outcome must still be
            // Unreadable, with the reason taken from the content at the path.
            picker->nextPick = FilePickerResult { { PlatformFile { path.toStdString(), "refused.xlsx", 1, {} } } };
            Toast::show("");
            EXPECT_EQ(await(import.run()), ImportOutcome::Unreadable);
            EXPECT_FALSE(state.screenFlags().loaderVisible);
            EXPECT_EQ(Toast::currentMessage().toStdString(),
                import.saysPleaseSelectValidFile ? "Please select valid file\n" + refused.reason : refused.reason);
            // The log keeps the refusal too, for whoever looks into it later.
            EXPECT_TRUE(logged.contains(QString("The %1 was refused: %2")
                                            .arg(import.name, QString::fromStdString(refused.reason))));
        }
    }
    EXPECT_EQ(storedNumbers(), plan);
    EXPECT_TRUE(SqlHelperVoyage::getAllExcelFileDataTableList().result().empty());
    // The count is still one: no refusal removed the stored part or added another.
    EXPECT_EQ((*SqlHelperVoyage::getInventoryPartExcelFileDataTableList().result()).size(), 1u);
}

// The failing row is the second of three, so one row has already been accepted when the store
// refuses. Neither that row nor the one after it may be found in the table afterwards.
TEST_F(HomeWorkbookImportsTest, aStoreFailureMidwayThroughAContainerListStoresNoRowOfIt)
{
    ContainerLayoutScreen* screen = showHome();
    loadPlan(screen, { stowageRow("KEEPU000001", "010282", "SGSIN") });
    // A TEMP trigger exists only for the connection that made it, so it has to be created through
    // the same helper that the import writes with. RAISE(ABORT) undoes the failing insert alone,
    // so ABCU1234565 disappears only if the import rolls back the rest as well.
    SqlHelperVoyage::run([](SQLite::Database& database) {
        database.exec("CREATE TEMP TRIGGER refuse BEFORE INSERT ON baplie_container_data "
                      "WHEN NEW.containerNumber = 'FAILU000002' BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    }).waitForFinished();
    willPick("list.xlsx",
        openpyxlWorkbook(sheets(json::array({ listHeader, listRow("ABCU1234565", "030482"),
            listRow("FAILU000002", "030682"), listRow("DEFU7654321", "030882") }))));

    EXPECT_EQ(
        await(screen->state().containerListImport().pickContainerExcelFileFromGallery()), ImportOutcome::StoreFailed);
    EXPECT_FALSE(screen->state().screenFlags().loaderVisible);
    // Only the start is compared, since the text of the database error follows it.
    EXPECT_TRUE(Toast::currentMessage().startsWith("The container list could not be stored: "))
        << Toast::currentMessage().toStdString();
    EXPECT_EQ(storedNumbers(), std::vector<std::string> { "KEEPU000001" });
    // The plan in memory must agree with the table and still hold just the earlier container.
    EXPECT_EQ(screen->state().plan().containerList.size(), 1u);
    EXPECT_FALSE(PreferencesStore::instance().containsKey(PreferenceKeys::ediFileName));
}

// The four manifest rows each test one thing against the plan. ABCU1234565 at -18 differs from the
// plan's -18.1, MSKU1234567 agrees with its pair of -18.0, DEFU7654321 has "ABC" as its
// temperature, and ZZZU0000001 is not in the plan. That gives three matches, one invalid
// temperature and one difference.
TEST_F(HomeWorkbookImportsTest, aManifestIsStoredMatchedAndShownAndAnotherOneAddsToIt)
{
    ContainerLayoutScreen* screen = homeWithPlan();
    ContainerLayoutScreenState& state = screen->state();
    // Column A is titled "No" but carries the container number in the rows below.
    const json header = json::array({ "No", "Cargo", "POL", "POD", "Set", "Vent", "Rh", "CO2", "O2", "CA" });
    willPick("Manifest 1.xlsx",
        openpyxlWorkbook(sheets(json::array({ header,
            json::array({ "ABCU1234565", "Grapes", "CLSAI", "NLRTM", -18, "Closed", "85 %", nullptr, 21, "No" }),
            json::array({ "MSKU 123-456 7", "Fish", "CLSAI", "NLRTM", "-18" }),
            json::array({ "DEFU7654321", "Meat", "CLSAI", "NLRTM", "ABC" }),
            json::array({ "ZZZU0000001", "Kiwi", "NZAKL", "NLRTM", "2" }) }))));

    EXPECT_EQ(await(state.manifestImport().pickExcelFileFromGallery()), ImportOutcome::Imported);
    EXPECT_EQ(picker->pickRequests.back().allowedExtensions, (std::vector<std::string> { "xlsx", "xlsm", "csv" }));
    EXPECT_FALSE(state.screenFlags().loaderVisible);
    EXPECT_EQ(Toast::currentMessage(), "Imported reefer file successfully");
    // The container with the invalid temperature counts as a match too: the number decides that,
    // not the temperature.
    EXPECT_EQ(state.manifest().manifestMatchCount, 3);
    EXPECT_EQ(state.manifest().manifestInvalidTempCount, 1);
    ASSERT_EQ(state.manifest().manifestDifferences.size(), 1u);
    EXPECT_EQ(state.manifest().manifestDifferences.front().containerNumber, "ABCU1234565");
    // The set point -18 less the plan's -18.1 gives 0.1.
    EXPECT_EQ(state.manifest().manifestDifferences.front().setPointDiff, "0.1");
    EXPECT_EQ(state.manifest().manifestFileNames, std::vector<std::string> { "Manifest 1.xlsx" });
    EXPECT_EQ(
        PreferencesStore::instance().getStringList(PreferenceKeys::excelFileName), state.manifest().manifestFileNames);
    // This list holds the numbers of all the manifest's rows, also of ZZZU0000001, which the plan
    // lacks. Spaces and dashes are gone, which is how "MSKU 123-456 7" meets the plan's "MSKU
    // 123456-7".
    EXPECT_EQ(state.manifest().manifestMatchList,
        (std::vector<std::string> { "ABCU1234565", "MSKU1234567", "DEFU7654321", "ZZZU0000001" }));
    const auto stored = SqlHelperVoyage::getAllExcelFileDataTableList().result();
    ASSERT_EQ(stored.size(), 4u);
    // The cell held "85 %"; the sign and the space are dropped before the row is stored.
    EXPECT_EQ(stored[0].rh, "85");
    // An empty cell is stored as an empty text.
    EXPECT_EQ(stored[0].c02, "");

    // The cast gives null when another kind of dialog is on top, so the check below also proves
    // which dialog was opened.
    auto* dialog = qobject_cast<ContainerMatchDialog*>(topDialog());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(labelText(dialog, "count"), "Match container count: 3");
    EXPECT_EQ(labelText(dialog, "countNote"), "See blue container box outline if baplie matched with reefer manifest");
    EXPECT_EQ(labelText(dialog, "invalidCount"), "Invalid temp data count: 1");
    auto* table = dialog->findChild<QTableView*>("differencesTable");
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->model()->rowCount(), 1);
    // Column 2 shows the temperature from the plan and column 3 the difference, for the one
    // container that differs.
    EXPECT_EQ(table->model()->index(0, 2).data().toString(), "-18.1");
    EXPECT_EQ(table->model()->index(0, 3).data().toString(), "0.1");

    // A row opens the manifest row's page; its close control comes back to the dialog.
    emit table->clicked(table->model()->index(0, 0));
    auto* page = qobject_cast<ReeferContainerInformation*>(topDialog());
    ASSERT_NE(page, nullptr);
    std::vector<QString> values;
    // The page has nine fields for the ten columns of the manifest: the last one, "CA", is not
    // among them. The empty text in the eighth place is the missing CO2 value.
    for (auto* field : page->findChildren<QLineEdit*>())
        values.push_back(field->text());
    EXPECT_EQ(
        values, (std::vector<QString> { "ABCU1234565", "Grapes", "CLSAI", "NLRTM", "-18", "Closed", "85", "", "21" }));
    press(page, "closeButton");
    // Compares the pointers, so it must be the same dialog that was covered by the page and not a
    // new one.
    ASSERT_TRUE(waitFor([&] { return topDialog() == dialog; }));

    // The differences workbook lands in Downloads and the "Download File" dialog names it.
    press(dialog, "exportDifferences");
    ASSERT_TRUE(waitFor([&] { return qobject_cast<DownloadFileDialog*>(topDialog()) != nullptr; }));
    // The name is searched with a wildcard because only its beginning is known here. Exactly one
    // file must match.
    const QStringList written = QDir(QString::fromStdString(StandardFolders::instance().downloads()))
                                    .entryList({ "Temp_Difference_excel_*" });
    ASSERT_EQ(written.size(), 1);
    QFile file(QString::fromStdString(StandardFolders::instance().downloads()) + "/" + written.front());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const SheetFacts facts = SheetFacts::of(std::vector<char>(bytes.begin(), bytes.end()));
    // Row 2 carries the only difference, with the container number in column B and the difference
    // in column J.
    EXPECT_TRUE(facts.cellHas("B2", "'ABCU1234565'"));
    EXPECT_TRUE(facts.cellHas("J2", "'0.1'"));
    // The download dialog lies above the match dialog and has to be finished first; then the match
    // dialog is closed, and no dialog may be left before the next import.
    finishDialog(topDialog());
    press(dialog, "okButton");
    ASSERT_TRUE(waitFor([&] { return topDialog() == nullptr; }));

    // A second manifest, as CSV: the first one's rows, names and outlines stay; only its own rows count.
    willPick("second.csv", "No,Cargo,POL,POD,Set\r\nDEFU 765432-1,Meat,CLSAI,NLRTM,5.50\r\n");
    EXPECT_EQ(await(state.manifestImport().pickExcelFileFromGallery()), ImportOutcome::Imported);
    // The count goes from 3 to 1 because it covers the file just imported, although the outline
    // list keeps all four numbers.
    EXPECT_EQ(state.manifest().manifestMatchCount, 1);
    EXPECT_EQ(state.manifest().manifestInvalidTempCount, 0);
    EXPECT_EQ(SqlHelperVoyage::getAllExcelFileDataTableList().result().size(), 4u);
    // The temperature is kept as the text of the file, with its trailing zero.
    EXPECT_EQ(SqlHelperVoyage::getExcelFileDataTable2(std::string("DEFU7654321")).result()->temp, "5.50");
    EXPECT_EQ(state.manifest().manifestFileNames, (std::vector<std::string> { "Manifest 1.xlsx", "second.csv" }));
    EXPECT_EQ(state.manifest().manifestMatchList.size(), 4u);
    finishDialog(topDialog());

    // The report list receives the plan's placed containers; it matches them with the stored manifest.
    HomeStateTestSeam::report(state).takeHeader({ "2026-12-01", "8:0" });
    // Forgets the routes opened so far, so that the last entry can only come from the button
    // pressed next.
    opened.clear();
    press(screen, "viewTempReport");
    ASSERT_FALSE(opened.empty());
    ASSERT_TRUE(opened.back().arguments.placedNumbers);
    std::vector<std::string> placed = *opened.back().arguments.placedNumbers;
    // Sorted because the order of the placed numbers is not part of what is checked.
    std::sort(placed.begin(), placed.end());
    // The numbers are passed on as the plan writes them, with the space and the dash of the second
    // container still in place.
    EXPECT_EQ(placed, (std::vector<std::string> { "ABCU1234565", "DEFU7654321", "MSKU 123456-7" }));
}

// The counts line must come from the stored manifest rows and not from the last import's match
// count, which is 0 here. The new screen at the end has imported nothing itself and must still
// show the same line.
TEST_F(HomeWorkbookImportsTest, theReportListCountsTheStoredManifestRowsPlacedNowAndSaysSoAgainAfterARestart)
{
    // Needed because this test opens the real report list and reads its labels, where the test
    // above only looks at the route that was asked for.
    installReportListRoutes();
    ContainerLayoutScreen* screen = showHome();
    // Four reefers, one of them 40 feet long (two cells, placed once), and a dry box.
    loadPlan(screen,
        { stowageRow("REFU0000001", "010282", "SGSIN", "0"), stowageRow("REFU0000002", "010482", "SGSIN", "0"),
            stowageRow("REFU0000003", "020682", "SGSIN", "0"), stowageRow("REFU0000004", "030282", "SGSIN", "0"),
            stowageRow("DRYU0000001", "010882", "SGSIN") });
    willPick("first.csv",
        "No,Cargo,POL,POD,Set\r\nREFU0000001,Fish,CLSAI,NLRTM,-18\r\nREFU0000003,Fish,CLSAI,NLRTM,-18\r\n"
        "DRYU0000001,Fish,CLSAI,NLRTM,-18\r\n");
    EXPECT_EQ(await(screen->state().manifestImport().pickExcelFileFromGallery()), ImportOutcome::Imported);
    finishDialog(topDialog());
    // A second manifest of containers the plan does not hold: its own match finds none of them.
    willPick("second.csv",
        "No,Cargo,POL,POD,Set\r\nOTHU0000001,Fish,CLSAI,NLRTM,-18\r\nOTHU0000002,Fish,CLSAI,NLRTM,-18\r\n");
    EXPECT_EQ(await(screen->state().manifestImport().pickExcelFileFromGallery()), ImportOutcome::Imported);
    // Both containers of the second file are missing from the plan. This leaves the count at zero
    // just before the report list is opened, which would expose a line built from it.
    EXPECT_EQ(screen->state().manifest().manifestMatchCount, 0);
    finishDialog(topDialog());
    ASSERT_TRUE(waitUntilIdle());

    // The counts line of the report list opened from `home`, once it has read the stored manifest.
    const auto countsLine = [&](ContainerLayoutScreen* home) {
        HomeStateTestSeam::report(home->state()).takeHeader({ "2026-12-01", "8:0" });
        press(home, "viewTempReport");
        EXPECT_TRUE(waitFor([&] { return topName() == "ReportListScreen"; })) << topName().toStdString();
        // Only valid once the list is on top, which the wait above has established.
        QWidget* list = navigator.current();
        // The list first shows that no manifest was imported and replaces this when its read has
        // finished. Reading the label sooner would give the starting text.
        EXPECT_TRUE(waitFor([&] { return labelText(list, "countsTail") != "Ref manifest not imported"; }));
        const QString line = labelText(list, "countsLead") + labelText(list, "countsTail");
        // The text has been copied by now, so the list is no longer needed and the home screen
        // comes back to the top.
        navigator.pop();
        return line.toStdString();
    };
    // Four is the number of reefers in the plan, the 40-foot one counted once. Three is the number
    // of stored manifest rows whose containers are placed: REFU0000001, REFU0000003 and the dry
    // box DRYU0000001. The two OTHU rows are stored but not placed.
    const std::string expected = "4 (R) Baplie temp data / 3 Ref manifest temp data";
    EXPECT_EQ(countsLine(screen), expected);

    // A restart: a new home screen over the same store.
    auto* restarted = new ContainerLayoutScreen(true, false);
    navigator.replaceAll(restarted);
    // No rows are handed over, so the containers counted on the new screen must be those already
    // in the store.
    loadPlan(restarted, {});
    EXPECT_EQ(countsLine(restarted), expected);
}

// The files are refused for their type, their encoding, their format, or because no usable row is
// left. None of them may store a row, record a name or open the match dialog.
TEST_F(HomeWorkbookImportsTest, aRefusedManifestStoresNothingAndRecordsNoName)
{
    struct Case {
        const char* name;
        std::string fileName;
        std::string bytes;
        std::optional<std::string> toast;
    };
    const json header = json::array({ "No", "Cargo" });
    // Shared by three cases that get through the reader and still offer nothing to store. In one
    // of them the row ",Fish" has a cargo but nothing in column A, so it does not count as a row.
    const std::string noRows = "Please select valid file\nthe file holds no row with a container number in column A";
    const std::vector<Case> cases = {
        { "a header alone", "only header.xlsx", openpyxlWorkbook(sheets(json::array({ header }))), noRows },
        { "a CSV header alone", "only header.csv", "No,Cargo\r\n", noRows },
        { "rows without a number", "no numbers.csv", "No,Cargo\r\n,Fish\r\n", noRows },
        { "another type", "manifest.txt", "No,Cargo\r\n", "Please select valid file" },
        { "malformed UTF-8", "broken.csv", "No,Cargo\r\n\xff\xfe,x\r\n",
            "Please select valid file\nThe file is not UTF-8 text" },
        { "not a workbook", "manifest.xlsx", "No,Cargo\r\n",
            "Please select valid file\nExcel format unsupported. Only .xlsx files are supported" },
        { "an empty workbook file", "empty.xlsx", "", emptyImportFileText("empty.xlsx") },
        { "a CSV file without lines", "empty.csv", "", emptyImportFileText("empty.csv") },
    };
    ContainerLayoutScreen* screen = homeWithPlan();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Toast::show("");
        willPick(c.fileName, c.bytes);
        // The cases end with different outcomes, so only success is ruled out here; the toast
        // tells which refusal it was.
        EXPECT_NE(await(screen->state().manifestImport().pickExcelFileFromGallery()), ImportOutcome::Imported);
        EXPECT_FALSE(screen->state().screenFlags().loaderVisible);
        EXPECT_EQ(Toast::currentMessage().toStdString(), c.toast.value_or(""));
        EXPECT_EQ(topDialog(), nullptr);
    }
    EXPECT_TRUE(SqlHelperVoyage::getAllExcelFileDataTableList().result().empty());
    EXPECT_TRUE(screen->state().manifest().manifestFileNames.empty());
    // The list of names must never have been written, not even as an empty list.
    EXPECT_FALSE(PreferencesStore::instance().containsKey(PreferenceKeys::excelFileName));
}

TEST_F(HomeWorkbookImportsTest, aManifestHandedOverWithItsBytesIsReadFromThemOrRefusedAlike)
{
    // As the first run's sample comes: the bytes with the pick, read on the worker. A workbook's rows
    // are made as its last sheet is read; rows out of order are put in order first.
    const auto bytesOf = [](const std::string& text) { return std::vector<char>(text.begin(), text.end()); };
    // Puts a sheet "Old" before the manifest, with the number 5 in its A2. The counts expected
    // below leave no room for that row, so it must not reach the store.
    const auto handmadeManifest = [](const std::string& rows) {
        return handmade_workbook::workbookZip({ { "Old", "<row r=\"2\"><c r=\"A2\"><v>5</v></c></row>" },
            { "Manifest", "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>No</t></is></c></row>" + rows } });
    };
    // The line number goes into the row and into its cell references, so a case can write row 3
    // before row 2 and still give valid references. The container number is in A and the set
    // temperature in E.
    const auto manifestRow = [](int line, const char* number, const char* temp) {
        const std::string at = std::to_string(line);
        return "<row r=\"" + at + "\"><c r=\"A" + at + "\" t=\"inlineStr\"><is><t>" + number + "</t></is></c><c r=\"E"
            + at + "\" t=\"str\"><v>" + temp + "</v></c></row>";
    };
    struct Case {
        const char* name;
        std::string fileName;
        std::string bytes;
        ImportOutcome outcome;
        int matched;
        int invalidTemps; // a row read again after its sheet was put in order counts once
        std::string toast;
    };
    // The first two cases hold the same rows in a different order and must end alike: two matches,
    // one invalid temperature for "ABC". Cutting the file to 200 bytes loses the directory at the
    // end of the zip archive. In the last case the manifest sheet is good, but the text "abc" in a
    // cell without a type, which means a number, makes the whole workbook unreadable.
    const Case cases[] = {
        { "a workbook", "sample.xlsx",
            handmadeManifest(manifestRow(2, "ABCU1234565", "-18") + manifestRow(3, "MSKU 123-456 7", "ABC")),
            ImportOutcome::Imported, 2, 1, "Imported reefer file successfully" },
        { "a workbook with rows out of order", "sample.xlsx",
            handmadeManifest(manifestRow(3, "MSKU 123-456 7", "ABC") + manifestRow(2, "ABCU1234565", "-18")),
            ImportOutcome::Imported, 2, 1, "Imported reefer file successfully" },
        { "a CSV file", "sample.csv", "No,Cargo,POL,POD,Set\r\nDEFU7654321,Meat,A,B,5\r\n", ImportOutcome::Imported, 1,
            0, "Imported reefer file successfully" },
        { "a damaged workbook", "sample.xlsx",
            handmadeManifest("<row r=\"2\"><c r=\"A2\"><v>abc</v></c></row>").substr(0, 200), ImportOutcome::Unreadable,
            0, 0, "Please select valid file\nDamaged Excel file: " },
        { "a damaged sheet before the manifest", "sample.xlsx",
            handmade_workbook::workbookZip({ { "Old", "<row r=\"1\"><c r=\"A1\"><v>abc</v></c></row>" },
                { "Manifest", manifestRow(2, "ABCU1234565", "-18") } }),
            ImportOutcome::Unreadable, 0, 0, "Please select valid file\nDamaged Excel file: " },
    };
    ContainerLayoutScreen* screen = homeWithPlan();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the manifest table, so that the number of rows checked below belongs to this
        // case alone.
        SqlHelperVoyage::run([](SQLite::Database& database) {
            database.exec("DELETE FROM excel_report");
        }).waitForFinished();
        Toast::show("");
        // The path is empty, so the bytes are the only place the content can come from.
        const FilePickerResult prepared { { PlatformFile {
            "", c.fileName, static_cast<int64_t>(c.bytes.size()), bytesOf(c.bytes) } } };
        // The pick is given as an argument, and none is set on the fake picker in this test.
        EXPECT_EQ(await(screen->state().manifestImport().pickExcelFileFromGallery(prepared)), c.outcome);
        EXPECT_FALSE(screen->state().screenFlags().loaderVisible);
        // Compares the beginning only, because the text for a damaged file goes on with details.
        EXPECT_TRUE(Toast::currentMessage().toStdString().starts_with(c.toast))
            << Toast::currentMessage().toStdString();
        // A refused file must also bring the counts back to 0: the first damaged workbook comes
        // right after a CSV file that left one match.
        EXPECT_EQ(screen->state().manifest().manifestMatchCount, c.matched);
        EXPECT_EQ(screen->state().manifest().manifestInvalidTempCount, c.invalidTemps);
        EXPECT_EQ(SqlHelperVoyage::getExcelFileNumbers().result()->size(), static_cast<std::size_t>(c.matched));
        // An import that worked opens the match dialog and a refused one does not, so it is closed
        // only if it is there. The next case must start without one.
        if (QWidget* dialog = topDialog())
            finishDialog(dialog);
        ASSERT_TRUE(waitFor([&] { return topDialog() == nullptr; }));
    }
}

TEST_F(HomeWorkbookImportsTest, aHomeScreenLeftWhileALargeWorkbookIsReadEndsTheImportAndStoresNothing)
{
    constexpr int rowCount = 60000;
    std::string rows;
    // Sheet rows count from 1 and the first is left for a header, so the numbers run from 2 to
    // 60001 and give 60000 rows.
    for (int line = 2; line <= rowCount + 1; ++line) {
        const std::string at = std::to_string(line);
        rows += "<row r=\"" + at + "\"><c r=\"A" + at + "\" t=\"inlineStr\"><is><t>BIGU" + at + "</t></is></c><c r=\"E"
            + at + "\"><v>-18</v></c></row>";
    }
    const std::string workbook = handmade_workbook::workbookZip({ { "Manifest", rows } });
    ContainerLayoutScreen* screen = homeWithPlan();
    // The future is kept and not awaited, so that the import is still running when the screen is
    // deleted.
    QFuture<ImportOutcome> imported
        = screen->state().manifestImport().pickExcelFileFromGallery(FilePickerResult { { PlatformFile { "", "big.xlsx",
            static_cast<int64_t>(workbook.size()), std::vector<char>(workbook.begin(), workbook.end()) } } });
    // The screen goes while the worker reads the sheet.
    delete screen;
    // Allows two minutes, far more than the usual waits need, so that a slow machine does not fail
    // the test.
    ASSERT_TRUE(waitFor([&] { return imported.isFinished(); }, 120000));
    // The cancelled state is asked first because a cancelled future may have no result to read.
    // Both ends are accepted, since it depends on timing which one is reached.
    EXPECT_TRUE(imported.isCanceled() || imported.result() == ImportOutcome::Stopped);
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_EQ(topDialog(), nullptr);
    // The screen went during the reading, before the rows were handed to the store, so the table
    // must be empty.
    EXPECT_TRUE(SqlHelperVoyage::getExcelFileNumbers().result()->empty());
    EXPECT_FALSE(PreferencesStore::instance().containsKey(PreferenceKeys::excelFileName));
}

// Unlike the manifest, whose files add up, each inventory that is accepted takes the place of the
// whole earlier stock: two parts from the workbook, then only the one part from the CSV file.
TEST_F(HomeWorkbookImportsTest, theSparesImportReplacesTheStockAndARefusedFileKeepsIt)
{
    ContainerLayoutScreen* screen = homeWithPlan();
    SparesInventoryImport& import = screen->state().sparesImport();
    const json header = json::array({ "Maker", "Part", "Last", "Previous", "Target", "Actual", "Price", "Total" });
    // The first part has a target of 4, an actual quantity of 2 and a price of 12.5. The second
    // row stops after two cells, so its other values are missing.
    willPick("stock.xlsx",
        openpyxlWorkbook(sheets(json::array({ header, json::array({ "Carrier", "Fan", "F-1", "F-0", 4, 2, 12.5, "x" }),
            json::array({ "Daikin", "Valve" }) }))));
    EXPECT_EQ(await(import.pickInventoryExcelFileFromGallery()), ImportOutcome::Imported);
    EXPECT_FALSE(screen->state().screenFlags().loaderVisible);
    EXPECT_EQ(Toast::currentMessage(), "Imported reefer spare Inventory successfully");
    auto stock = (*SqlHelperVoyage::getInventoryPartExcelFileDataTableList().result());
    ASSERT_EQ(stock.size(), 2u);
    // Target quantity times price: 4 x 12.5 = 50.00. The "x" in the file's own total column is not
    // used.
    EXPECT_EQ(stock[0].totalPrice, "50.00");
    EXPECT_EQ(stock[1].targetQty, "");

    willPick("stock.csv", "Maker,Part,Last,Previous,Target,Actual,Price,Total\r\nStarcool,Sensor,S-1,,1,,7.25,\r\n");
    EXPECT_EQ(await(import.pickInventoryExcelFileFromGallery()), ImportOutcome::Imported);
    stock = (*SqlHelperVoyage::getInventoryPartExcelFileDataTableList().result());
    ASSERT_EQ(stock.size(), 1u);
    EXPECT_EQ(stock[0].manufacturer, "Starcool");
    EXPECT_EQ(stock[0].pricePerPiece, "7.25");
    // An empty field between two commas is stored as an empty text and not as 0.
    EXPECT_EQ(stock[0].actualQty, "");

    struct Refusal {
        const char* name;
        std::string fileName;
        std::string bytes;
        QString toast;
    };
    // The quantity "four" stands in column E, the target. The headers here are a single "h", as
    // the first line is passed over whatever it holds.
    const std::vector<Refusal> refusals = {
        { "letters in a quantity", "letters.csv", "h\r\nCarrier,Fan,,,four,2,12.5,\r\n",
            "Please select valid file\nA quantity is not a number: four" },
        { "all makers empty", "no makers.xlsx",
            openpyxlWorkbook(sheets(json::array({ header, json::array({ nullptr, "Fan" }) }))),
            "Please select valid file" },
        { "another type", "stock.txt", "h\r\nCarrier,Fan\r\n", "Please select valid file" },
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.name);
        Toast::show("");
        willPick(r.fileName, r.bytes);
        EXPECT_NE(await(import.pickInventoryExcelFileFromGallery()), ImportOutcome::Imported);
        EXPECT_FALSE(screen->state().screenFlags().loaderVisible);
        EXPECT_EQ(Toast::currentMessage(), r.toast);
        // The one part left by the CSV file must survive each refusal, so the old stock may not be
        // removed before the new file has been accepted.
        EXPECT_EQ((*SqlHelperVoyage::getInventoryPartExcelFileDataTableList().result()).size(), 1u);
    }
    picker->nextPick.reset();
    Toast::show("");
    EXPECT_EQ(await(import.pickInventoryExcelFileFromGallery()), ImportOutcome::Cancelled);
    // A cancelled choice of an inventory is answered with the same text as a wrong file.
    EXPECT_EQ(Toast::currentMessage(), "Please select valid file");
}

// The first file matches two containers of the plan and the second one, so the last import's count
// is 1. The re-match on a new screen goes over all stored rows and must reach 3.
TEST_F(HomeWorkbookImportsTest, theStartUpReMatchCountsTheStoredManifestWithoutADialog)
{
    ContainerLayoutScreen* screen = homeWithPlan();
    willPick("first.csv", "No,Cargo,POL,POD,Set\r\nABCU1234565,Fish,A,B,-18\r\nMSKU1234567,Fish,A,B,-18\r\n");
    await(screen->state().manifestImport().pickExcelFileFromGallery());
    finishDialog(topDialog());
    willPick("second.csv", "No,Cargo,POL,POD,Set\r\nDEFU7654321,Meat,A,B,5\r\n");
    await(screen->state().manifestImport().pickExcelFileFromGallery());
    finishDialog(topDialog());
    ASSERT_TRUE(waitFor([&] { return topDialog() == nullptr; }));
    EXPECT_EQ(screen->state().manifest().manifestMatchCount, 1);

    auto* restarted = new ContainerLayoutScreen(true, false);
    navigator.push(restarted);
    // Called by hand, since this is the step that loads the stored data and runs the re-match on
    // the new screen.
    restarted->state().getInitData();
    ASSERT_TRUE(waitFor([&] { return restarted->state().manifest().manifestMatchCount == 3; }));
    // The match dialog belongs to an import that the user started; at start-up only the counts may
    // change.
    EXPECT_EQ(topDialog(), nullptr);
}

TEST_F(HomeWorkbookImportsTest, aManifestOfTwoHundredThousandRowsIsMatchedAndReMatchedAtStartWithinSeconds)
{
    // Each row used to be looked for in the outline list one by one: minutes for such a manifest, and
    // at every later start, past each wait's deadline. (A tighter limit would be a timing a busy machine
    // cannot keep.)
    constexpr int rowCount = 200000;
    ContainerLayoutScreen* screen = homeWithPlan();
    std::vector<ReeferManifestRow> rows;
    for (int i = 0; i < rowCount; ++i) {
        // Four letters, seven digits and the closing zero byte take 12 of the 16 places. The
        // numbers run from BIGU0000000 to BIGU0199999 without a repeat.
        char number[16];
        std::snprintf(number, sizeof number, "BIGU%07d", i);
        rows.push_back(ReeferManifestRow::of(DataInfo { .containerNumber = number, .temp = "-18" }));
    }
    // The only row whose container is in the plan, placed last so that it is found only when the
    // whole manifest has been gone through.
    rows.push_back(ReeferManifestRow::of(DataInfo { .containerNumber = "ABCU1234565", .temp = "-18" }));

    // Starts behind the picker and the reader with finished rows, so the time goes into storing
    // and matching alone. The rows are moved, which spares a copy of the large list.
    QFuture<ImportOutcome> imported
        = screen->state().manifestImport().exportExcelFileAndStoreIntoDatabase(std::move(rows), "big.xlsx");
    ASSERT_TRUE(waitFor([&] { return imported.isFinished(); }, 120000));
    EXPECT_EQ(imported.result(), ImportOutcome::Imported);
    EXPECT_EQ(screen->state().manifest().manifestMatchList.size(), rowCount + 1u);
    EXPECT_EQ(screen->state().manifest().manifestMatchCount, 1);
    finishDialog(topDialog());

    auto* restarted = new ContainerLayoutScreen(true, false);
    navigator.push(restarted);
    restarted->state().getInitData();
    // Waits for the full list and for the loader to fall, because the count read afterwards is
    // only final when both hold.
    ASSERT_TRUE(waitFor(
        [&] {
            return restarted->state().manifest().manifestMatchList.size() == rowCount + 1u
                && !restarted->state().screenFlags().loaderVisible;
        },
        120000));
    EXPECT_EQ(restarted->state().manifest().manifestMatchCount, 1);
}

// Here the screen goes after the rows have been handed over, so the result differs from the test
// that leaves during the reading: all rows are stored, but the screen's own later steps, the file
// name and the dialog, must not happen.
TEST_F(HomeWorkbookImportsTest, aHomeScreenLeftWhileALargeManifestIsMatchedEndsTheImportWithoutTouchingIt)
{
    constexpr std::size_t rowCount = 100000;
    ContainerLayoutScreen* screen = homeWithPlan();
    std::vector<ReeferManifestRow> rows;
    for (std::size_t i = 0; i < rowCount; ++i) {
        char number[16];
        std::snprintf(number, sizeof number, "BIGU%07zu", i);
        rows.push_back(ReeferManifestRow::of(DataInfo { .containerNumber = number, .temp = "-18" }));
    }
    QFuture<ImportOutcome> imported
        = screen->state().manifestImport().exportExcelFileAndStoreIntoDatabase(std::move(rows), "big.csv");
    // The screen goes while the rows are stored and matched off the window's thread.
    delete screen;
    ASSERT_TRUE(waitFor([&] { return imported.isFinished(); }, 120000));
    // The import may end as stopped although its rows were stored, because it is the screen's part
    // that was given up.
    EXPECT_TRUE(imported.isCanceled() || imported.result() == ImportOutcome::Stopped);
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_EQ(topDialog(), nullptr);
    // The store's one transaction is whole; the gone screen recorded no name.
    EXPECT_EQ(SqlHelperVoyage::getExcelFileNumbers().result()->size(), rowCount);
    EXPECT_FALSE(PreferencesStore::instance().containsKey(PreferenceKeys::excelFileName));
}

// Four manifests and one inventory hold values that cannot be kept as they are. Each must be
// refused as a whole, with no shortened or altered value stored in its place.
TEST_F(HomeWorkbookImportsTest, aFileWithTextNoCellCouldHoldOrANumberBeyondReachIsRefusedAndStoresNothing)
{
    using namespace std::string_literals;
    ContainerLayoutScreen* screen = homeWithPlan();
    ContainerLayoutScreenState& state = screen->state();
    SqlHelperVoyage::insertInventoryPartExcelFileDataTable(InventoryPartExcelDataModel { .partName = "Kept" })
        .waitForFinished();
    // Longer than the 32,767 characters that an Excel cell can hold.
    const std::string tooLong(40000, 'x');
    const auto handmadeManifest = [](const std::string& cargo) {
        return handmade_workbook::workbookZip({ { "Manifest",
            "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>ABCU1234565</t></is></c><c r=\"B2\" "
            "t=\"inlineStr\"><is><t>"
                + cargo + "</t></is></c></row>" } });
    };
    // The byte FC in the second case never occurs in valid UTF-8. In the last case 1e400 is
    // written as a proper number, but a double ends near 1.8e308.
    const struct {
        const char* name;
        const char* fileName;
        std::string bytes;
        bool spares;
    } cases[] = {
        // Spreadsheet programs cut such texts and write no broken bytes: these two were written by hand.
        { "a cargo text beyond a cell's limit", "manifest.xlsx", handmadeManifest(tooLong), false },
        { "a cargo text that is not UTF-8", "manifest.xlsx", handmadeManifest("K\xFChlgut"), false },
        { "a CSV field beyond a cell's limit", "manifest.csv", "No,Cargo\r\nABCU1234565," + tooLong + "\r\n", false },
        // The NUL used to cut the number to "KS" and store it.
        { "a NUL in a CSV field", "manifest.csv", "No,Cargo\r\nKS\0TU 468546-3,Fish\r\n"s, false },
        { "a quantity beyond a double", "stock.csv", "h\r\nCarrier,Fan,,,1e400,2,12.5,\r\n", true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Toast::show("");
        willPick(c.fileName, c.bytes);
        QFuture<ImportOutcome> run = c.spares ? state.sparesImport().pickInventoryExcelFileFromGallery()
                                              : state.manifestImport().pickExcelFileFromGallery();
        EXPECT_EQ(await(run), ImportOutcome::Unreadable);
        EXPECT_FALSE(state.screenFlags().loaderVisible);
        EXPECT_TRUE(Toast::currentMessage().startsWith("Please select valid file"))
            << Toast::currentMessage().toStdString();
        EXPECT_EQ(topDialog(), nullptr);
    }
    EXPECT_TRUE(SqlHelperVoyage::getAllExcelFileDataTableList().result().empty());
    EXPECT_TRUE(state.manifest().manifestMatchList.empty());
    const auto stock = (*SqlHelperVoyage::getInventoryPartExcelFileDataTableList().result());
    ASSERT_EQ(stock.size(), 1u);
    // The name is compared along with the count, so a stock replaced by another single part would
    // be noticed.
    EXPECT_EQ(stock.front().partName, "Kept");
}

// With a plan loaded, the button asks two questions before it imports. The old container must be
// gone afterwards, unlike in an import called directly, which adds to the stored rows.
TEST_F(HomeWorkbookImportsTest, overAPlanTheContainerListButtonClearsTheVoyageBeforeItImports)
{
    ContainerLayoutScreen* screen = showHome();
    loadPlan(screen, { stowageRow("OLDU0000001", "010282", "SGSIN") });
    // Prepared before the button is pressed, because the import follows the second answer without
    // another step from the test.
    willPick("list.xlsx", openpyxlWorkbook(sheets(json::array({ listHeader, listRow("ABCU1234565", "030482") }))));
    press(screen, "importContainerList");
    ASSERT_EQ(dialogTitle(), "Clear Data");
    ASSERT_TRUE(answer("Ok"));
    ASSERT_TRUE(waitFor([&] { return dialogTitle() == "Keep temperature history of previous voyage"; }));
    ASSERT_TRUE(answer("No"));
    // There is no future to await when the import is started by the button. The condition
    // therefore names all that must be true at the end: only the new container, its bay groups
    // computed and the loader down. The number matters, since the old plan also had one container.
    ASSERT_TRUE(waitFor([&] {
        const ContainerLayoutScreenState& state = screen->state();
        return state.plan().containerList.size() == 1 && state.plan().containerList[0].containerNumber == "ABCU1234565"
            && state.plan().bayGroups && !state.screenFlags().loaderVisible;
    }));
    EXPECT_EQ(storedNumbers(), std::vector<std::string> { "ABCU1234565" });
    EXPECT_EQ(PreferencesStore::instance().getString(PreferenceKeys::ediFileName), "list.xlsx");
}

// Goes through both file types where an import accepts them, since the check for an empty file
// must come before the workbook and the CSV reader.
TEST_F(HomeWorkbookImportsTest, anEmptyFileIsToldByEveryImportAndKeepsWhatIsStored)
{
    ContainerLayoutScreen* screen = homeWithPlan();
    ContainerLayoutScreenState& state = screen->state();
    SqlHelperVoyage::insertInventoryPartExcelFileDataTable(InventoryPartExcelDataModel { .partName = "Kept" })
        .waitForFinished();
    const struct {
        const char* fileName;
        std::function<QFuture<ImportOutcome>()> run;
    } cases[] = {
        { "list.xlsx", [&] { return state.containerListImport().pickContainerExcelFileFromGallery(); } },
        { "manifest.xlsx", [&] { return state.manifestImport().pickExcelFileFromGallery(); } },
        { "manifest.csv", [&] { return state.manifestImport().pickExcelFileFromGallery(); } },
        { "stock.xlsm", [&] { return state.sparesImport().pickInventoryExcelFileFromGallery(); } },
        { "stock.csv", [&] { return state.sparesImport().pickInventoryExcelFileFromGallery(); } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fileName);
        Toast::show("");
        // Writes a file of no bytes and gives 0 as its size.
        willPick(c.fileName, "");
        EXPECT_EQ(await(c.run()), ImportOutcome::EmptyFile);
        EXPECT_FALSE(state.screenFlags().loaderVisible);
        EXPECT_EQ(Toast::currentMessage().toStdString(),
            std::string("The file \"") + c.fileName + "\" is empty: there is nothing in it to import");
    }
    EXPECT_EQ((*SqlHelperVoyage::getInventoryPartExcelFileDataTableList().result()).size(), 1u);
    EXPECT_FALSE(PreferencesStore::instance().containsKey(PreferenceKeys::excelFileName));
}

// Has two parts. First the file dialog itself throws, which must end each import with a message
// instead of an exception leaving the future. Then the dialog works again, but the database
// refuses a row.
TEST_F(HomeWorkbookImportsTest, aFailingFileDialogOrAStoreThatRefusesEndsEachImportAndSaysWhy)
{
    ContainerLayoutScreen* screen = homeWithPlan();
    ContainerLayoutScreenState& state = screen->state();
    // The picker will raise this exception when asked for a file. Its message must reappear in the
    // toast, behind the words for an unsupported operation.
    picker->pickFailure
        = std::make_exception_ptr(engine::PlatformException("unavailable", "no file dialog on this desktop"));
    const std::vector<std::pair<const char*, std::function<QFuture<ImportOutcome>()>>> imports = {
        { "container list", [&] { return state.containerListImport().pickContainerExcelFileFromGallery(); } },
        { "manifest", [&] { return state.manifestImport().pickExcelFileFromGallery(); } },
        { "spares", [&] { return state.sparesImport().pickInventoryExcelFileFromGallery(); } },
    };
    for (const auto& [name, run] : imports) {
        SCOPED_TRACE(name);
        Toast::show("");
        EXPECT_EQ(await(run()), ImportOutcome::PickFailed);
        EXPECT_FALSE(state.screenFlags().loaderVisible);
        EXPECT_EQ(Toast::currentMessage(), "Unsupported operation: no file dialog on this desktop");
    }
    // Must be taken back, or the imports below would fail at the picker and never reach the store.
    picker->pickFailure = nullptr;

    SqlHelperVoyage::insertInventoryPartExcelFileDataTable(InventoryPartExcelDataModel { .partName = "Kept" })
        .waitForFinished();
    // Each store refuses the file's second line, after the first has been written.
    SqlHelperVoyage::run([](SQLite::Database& database) {
        database.exec("CREATE TEMP TRIGGER refuse_manifest BEFORE INSERT ON excel_report WHEN NEW.containerNumber "
                      "= 'LASTU000002' BEGIN SELECT RAISE(ABORT, 'disk full'); END");
        database.exec("CREATE TEMP TRIGGER refuse_stock BEFORE INSERT ON inventory_part_excel_file WHEN "
                      "NEW.partName = 'Last' BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    }).waitForFinished();
    // FIRSU000001 is inserted before the trigger stops the second row, so an empty table
    // afterwards shows that the first insert was undone too.
    willPick("manifest.csv", "h\r\nFIRSU000001,Fish\r\nLASTU000002,Meat\r\n");
    EXPECT_EQ(await(state.manifestImport().pickExcelFileFromGallery()), ImportOutcome::StoreFailed);
    EXPECT_EQ(Toast::currentMessage(), "The reefer manifest could not be stored: disk full");
    EXPECT_TRUE(SqlHelperVoyage::getAllExcelFileDataTableList().result().empty());
    // The outlines on the plan follow the store: no number of a manifest that failed to be stored
    // may be listed.
    EXPECT_TRUE(state.manifest().manifestMatchList.empty());
    EXPECT_FALSE(PreferencesStore::instance().containsKey(PreferenceKeys::excelFileName));
    EXPECT_EQ(topDialog(), nullptr);

    // This import replaces the stock, so the failure has to undo the removal of the old parts as
    // well as the insert of "First". Only then is "Kept" still the single row.
    willPick("stock.csv", "h\r\nCarrier,First\r\nCarrier,Last\r\n");
    EXPECT_EQ(await(state.sparesImport().pickInventoryExcelFileFromGallery()), ImportOutcome::StoreFailed);
    EXPECT_EQ(Toast::currentMessage(), "The spares inventory could not be stored: disk full");
    const auto stock = (*SqlHelperVoyage::getInventoryPartExcelFileDataTableList().result());
    ASSERT_EQ(stock.size(), 1u);
    EXPECT_EQ(stock.front().partName, "Kept");
    EXPECT_FALSE(state.screenFlags().loaderVisible);
}
