/*
 * Runs whole data changes through the home screen and compares what is left in the store, the
 * preferences and the screen state. The changes are port deletions, stowage or container-list
 * imports over an existing voyage, clearing the data and all-data imports. A typical test fills
 * the store first, loads a plan into the screen, sets the picker's next file where one is needed,
 * and then presses buttons and answers dialogs. Store work runs on a worker and reaches the screen
 * state later, so checks come after a wait for the state or for the worker to be idle. Small
 * helpers reduce store rows, written files and widgets to plain values that can be compared.
 */
#include "home_import_files.h"
#include "home_screen_fixture.h"

#include "kit/widgets/search_list_popup.h"
#include "logic/stowage/baplie/baplie_export.h"
#include "logic/stowage/manifest_matching.h"
#include "models/inventory_part_excel_data_model.h"
#include "platform/settings/keys/import_keys.h"
#include "platform/settings/keys/voyage_keys.h"
#include "support/top_dialog.h"
#include "ui/plan/container_layout_screen_invalid_data_dialog.h"
#include "ui/plan/home/action_panels.h"
#include "ui/plan/home/bay_plan_view.h"
#include "ui/plan/home/main_drawer.h"
#include "ui/plan/home/port_summary_panel.h"

#include "kit/dialogs/loading_overlay.h"
#include "platform/workbooks/workbook_writer.h"
#include "platform_base/store_worker.h"
#include "support/queued_events.h"
#include "support/store_dump.h"

#include <QFile>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScopeGuard>
#include <QSemaphore>

namespace {

// What the report list opened with these arguments counts: the stored manifest's rows among the plan's
// placed containers.
int placedInStoredManifest(const HomeRouteArguments& arguments)
{
    // Arguments without placed numbers count as zero, the same result as a plan that shares no
    // container with the manifest.
    if (!arguments.placedNumbers)
        return 0;
    return ManifestMatching::placedInManifest(
        *arguments.placedNumbers, *SqlHelperVoyage::getExcelFileNumbers().result());
}

// Only the number differs between readings made here. The alert field stays unset, so a test that
// needs a reading with input alerts sets it before storing the row.
TempDataModel datedReading(const std::string& number)
{
    TempDataModel row;
    row.containerNo = number;
    row.reportDate = "2026-12-01";
    row.reportTime = "8:0";
    return row;
}

// Keeps the order in which the store returns the readings, and the tests compare whole vectors, so
// both order and duplicates count. A reading without a number becomes an empty string and still
// shows up in the comparison instead of vanishing.
std::vector<std::string> readingNumbers()
{
    std::vector<std::string> numbers;
    for (const TempDataModel& row : SqlHelperVoyage::getAllTempData().result())
        numbers.push_back(row.containerNo.value_or(""));
    return numbers;
}

// Serves both the stored stowage table and the plan's list on the screen, so the two can be held
// against the same expected vector. A row without a number stays in as an empty string.
std::vector<std::string> numbersOf(const std::vector<DataInfo>& rows)
{
    std::vector<std::string> numbers;
    for (const DataInfo& row : rows)
        numbers.push_back(row.containerNumber.value_or(""));
    return numbers;
}

// How many containers a written stowage file holds, and whether it names `number`.
std::pair<int, bool> exportedContainers(const std::string& path, const std::string& number)
{
    // Counts the equipment segments, one for each container, in the raw text. A file that cannot
    // be opened reads as empty text and gives zero and false, which fails a test that expects
    // containers.
    QFile file(QString::fromStdString(path));
    file.open(QIODevice::ReadOnly);
    const QString text = QString::fromLatin1(file.readAll());
    return { static_cast<int>(text.count("EQD+CN+")), text.contains(QString::fromStdString(number)) };
}

// The rows the search dialog offers over the home screen's list; the dialog is closed again.
int searchRows(ContainerLayoutScreen* screen)
{
    // The popup must be finished before returning, or it would stay the top dialog and take the
    // next answer of the test. If no search popup opens the result is zero, the same as for an
    // empty list.
    screen->openSearch();
    auto* popup = qobject_cast<SearchListPopup*>(topDialog());
    const int rows = popup && popup->listView() ? popup->listView()->model()->rowCount() : 0;
    if (popup)
        popup->finish();
    return rows;
}

// Searches by the end of the text because the label starts with a changing count, as in "(2) A =
// Input Alerts". Returns null when the bay view has no such label, so callers check before use.
QLabel* alertLegend(ContainerLayoutScreen* screen)
{
    for (QLabel* label : screen->bayView()->findChildren<QLabel*>()) {
        if (label->text().endsWith("A = Input Alerts"))
            return label;
    }
    return nullptr;
}

} // namespace

using HomeDataFlowsTest = HomeScreenFixture;

// Two of the three ports differ only in letter case, so a deletion that ignored case would take
// DEFU7654321 as well and leave one port instead of two.
TEST_F(HomeDataFlowsTest, portDeletionTakesTheExactPortOnlyAfterTwoConfirmationsAndKeepsReadings)
{
    ContainerLayoutScreen* screen = showHome();
    SqlHelperVoyage::createTempReport(datedReading("ABCU1234565")).waitForFinished();
    loadPlan(screen,
        { stowageRow("ABCU1234565", "010282", "SGSIN"), stowageRow("DEFU7654321", "010482", "sgsin"),
            stowageRow("GHIU1111111", "050282", "NLRTM") });
    // Three entries for three rows show that "SGSIN" and "sgsin" are summarised as separate ports
    // before anything is deleted.
    ASSERT_EQ(screen->state().plan().portSummary->size(), 3u);

    // Cancel in either dialog deletes nothing.
    for (int cancelAt : { 0, 1 }) {
        // With cancelAt 0 the first dialog is cancelled. With cancelAt 1 the first gets Ok, the
        // test waits for the second to appear, and that one is cancelled. Both rounds have to
        // leave the three stored rows in place.
        screen->portSummary()->deletePortContainerPopup("SGSIN");
        ASSERT_EQ(dialogTitle(), "SGSIN");
        if (cancelAt == 1) {
            ASSERT_TRUE(answer("Ok"));
            ASSERT_TRUE(waitFor([&] { return topDialog() != nullptr; }));
        }
        ASSERT_TRUE(answer("Cancel"));
        ASSERT_TRUE(waitUntilIdle());
    }
    EXPECT_EQ((*SqlHelperVoyage::getBaplieContainerTable().result()).size(), 3u);

    screen->portSummary()->deletePortContainerPopup("SGSIN");
    ASSERT_TRUE(answer("Ok"));
    ASSERT_TRUE(waitFor([&] { return topDialog() != nullptr; }));
    ASSERT_TRUE(answer("Ok"));
    // The summary is optional and may be absent while there is no plan, so it is tested before its
    // size is read.
    ASSERT_TRUE(
        waitFor([&] { return screen->state().plan().portSummary && screen->state().plan().portSummary->size() == 2; }));
    std::vector<std::string> left;
    const auto stored = SqlHelperVoyage::getBaplieContainerTable().result();
    for (const DataInfo& row : *stored)
        left.push_back(*row.containerNumber);
    EXPECT_EQ(left, (std::vector<std::string> { "DEFU7654321", "GHIU1111111" }));
    // The reading of ABCU1234565 survives although its container has just been deleted with the
    // port.
    EXPECT_EQ(readingNumbers(), (std::vector<std::string> { "ABCU1234565" }));
    // The remaining ports are coloured again from the first palette entry.
    EXPECT_EQ(screen->state().plan().portSummary->front().destination, "sgsin");
    EXPECT_EQ(screen->state().plan().portSummary->front().color, 0xFFCCCC00u);
}

// Goes straight to the state and so skips the dialogs. The port has to be chosen first, because
// the deletion takes no argument and works on the chosen port.
TEST_F(HomeDataFlowsTest, deletingTheOnlyPortLeavesNoPlan)
{
    ContainerLayoutScreen* screen = showHome();
    loadPlan(screen, { stowageRow("ABCU1234565", "010282", "SGSIN") });
    screen->state().choosePortToDelete("SGSIN");
    EXPECT_TRUE(await(screen->state().deleteAllContainerOfPort()));
    // Absent bay groups are how the state says there is no plan. The stored table must then be
    // empty and the port panel hidden, not just shown without entries.
    ASSERT_TRUE(waitFor([&] { return !screen->state().plan().bayGroups; }));
    EXPECT_TRUE((*SqlHelperVoyage::getBaplieContainerTable().result()).empty());
    EXPECT_FALSE(screen->portSummary()->isVisible());
}

// After a port is deleted the stored manifest counts against the plan that is left, as at the next start:
// in the home's match and in the report list's header, which matches the plan's placed containers itself.
TEST_F(HomeDataFlowsTest, deletingAPortCountsTheStoredManifestAgainstThePlanLeft)
{
    // One round deletes the listed ports in order and expects countAfter manifest rows to be still
    // placed. DEHAM is a port that no container has, so its deletion must leave the count as it
    // was.
    struct Case {
        std::vector<std::string> ports;
        int countAfter;
    };
    const Case cases[] = { { { "SGSIN" }, 1 }, { { "NLRTM" }, 2 }, { { "SGSIN", "NLRTM" }, 0 }, { { "DEHAM" }, 3 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ports.back() + " of " + std::to_string(c.ports.size()));
        // The navigator is shared by the rounds, so the screens of the round before are popped
        // first and cannot react to the new data.
        while (navigator.canPop())
            navigator.pop();
        SqlHelperVoyage::clearTables({ "baplie_container_data", "excel_report" }).waitForFinished();
        // Three of these four numbers are in the plan below and NOTU0000000 is not, so the match
        // starts at 3. Deleting SGSIN takes ABCU and DEFU and leaves 1. Deleting NLRTM takes GHIU
        // and the unlisted XYZU and leaves 2. Deleting both leaves 0.
        for (const char* number : { "ABCU1234565", "DEFU7654321", "GHIU1111111", "NOTU0000000" }) {
            DataInfo manifestRow;
            manifestRow.containerNumber = number;
            SqlHelperVoyage::insertExcelFileDataTable(manifestRow).waitForFinished();
        }
        ContainerLayoutScreen* screen = showHome();
        ContainerLayoutScreenState& state = screen->state();
        loadPlan(screen,
            { stowageRow("ABCU1234565", "010282", "SGSIN"), stowageRow("DEFU7654321", "010482", "SGSIN"),
                stowageRow("GHIU1111111", "050282", "NLRTM"), stowageRow("XYZU2222222", "070282", "NLRTM") });
        StoreWorker::instance().waitForIdle();
        // The starting count has to arrive before a port is deleted, so that the later value shows
        // the effect of the deletion and not a match that was still on its way.
        ASSERT_TRUE(waitFor([&] { return state.manifest().manifestMatchCount == 3; }));

        for (const std::string& port : c.ports) {
            state.choosePortToDelete(port);
            EXPECT_TRUE(await(state.deleteAllContainerOfPort()));
        }
        // The worker is drained at each poll because the new match may itself be queued store
        // work. The count that was reached is printed when the wait fails.
        EXPECT_TRUE(waitFor([&] {
            StoreWorker::instance().waitForIdle();
            return state.manifest().manifestMatchCount == c.countAfter;
        })) << "count "
            << state.manifest().manifestMatchCount;
        // The report gets a header by hand before its list is opened. Clearing the recorded routes
        // makes the last entry the one this press opened, not one from an earlier round.
        HomeStateTestSeam::report(state).takeHeader({ "2026-12-01", "8:0" });
        opened.clear();
        press(screen, "viewTempReport");
        ASSERT_FALSE(opened.empty());
        EXPECT_EQ(placedInStoredManifest(opened.back().arguments), c.countAfter);
    }
}

// Of the two containers with readings, only ABCU1234565 is in the new file. Keeping the history
// therefore leaves one reading, and dropping it leaves none.
TEST_F(HomeDataFlowsTest, clearDataKeepsOrDropsTheReadingsAndLeavesTheVoyageRow)
{
    struct Case {
        const char* keep;
        std::vector<std::string> readingsAfter;
    };
    // "Yes" keeps the readings of containers that come back and the clean-up drops the others.
    const Case cases[] = { { "Yes", { "ABCU1234565" } }, { "No", {} } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keep);
        while (navigator.canPop())
            navigator.pop();
        // The readings, plan and voyage left by the round before would change this round's counts,
        // above all the single voyage row expected at the end.
        SqlHelperVoyage::clearTables({ "report", "baplie_container_data", "voyage" }).waitForFinished();
        SqlHelperVoyage::createVoyage("023W", "NLRTM", "SGSIN", "x", "SILVER TERN", "9000001").waitForFinished();
        for (const char* number : { "ABCU1234565", "GONE0000001" })
            SqlHelperVoyage::createTempReport(datedReading(number)).waitForFinished();
        DataInfo manifestRow;
        manifestRow.containerNumber = "GONE0000001";
        SqlHelperVoyage::insertExcelFileDataTable(manifestRow).waitForFinished();
        SqlHelperVoyage::insertLoadFilePathTable(std::string("UNB+OLD'")).waitForFinished();
        PreferencesStore& preferences = PreferencesStore::instance();
        // These three are set again in each round because the import removes the voyage number and
        // the new-voyage flag. The vessel name is the one that has to survive.
        preferences.setString(PreferenceKeys::vesselName, "SILVER TERN");
        preferences.setString(PreferenceKeys::voyageNo, "023W");
        preferences.setBool(PreferenceKeys::createNewVoyage, true);
        // The first argument says whether the start checks are skipped. It is false here because
        // the clean-up that drops readings of departed containers belongs to those checks, and the
        // "Yes" round expects it to have run.
        ContainerLayoutScreen* screen = new ContainerLayoutScreen(false, false);
        navigator.push(screen);
        loadPlan(
            screen, { stowageRow("ABCU1234565", "010282", "SGSIN"), stowageRow("GONE0000001", "050282", "SGSIN") });
        // The pick is prepared before the button is pressed, since the picker opens by itself once
        // both questions have been answered.
        picker->nextPick = stowageFile(folder.path(), "ABCU1234565", "010282");

        press(screen, "importBaplie");
        ASSERT_EQ(dialogTitle(), "Clear Data");
        ASSERT_TRUE(answer("Ok"));
        ASSERT_TRUE(waitFor([&] { return dialogTitle() == "Keep temperature history of previous voyage"; }));
        ASSERT_TRUE(answer(c.keep));
        // The old plan has two containers, so a list of one shows that the new file has taken
        // over. The bay groups show that the plan was also rebuilt from it.
        ASSERT_TRUE(waitFor(
            [&] { return screen->state().plan().containerList.size() == 1 && screen->state().plan().bayGroups; }));
        ASSERT_TRUE(waitUntilIdle());
        EXPECT_EQ(readingNumbers(), c.readingsAfter);
        EXPECT_EQ(SqlHelperVoyage::getVoyageDataFromVoyageNo("023W").result().size(), 1u);
        EXPECT_EQ(preferences.getString(PreferenceKeys::vesselName), "SILVER TERN");
        EXPECT_FALSE(preferences.containsKey(PreferenceKeys::voyageNo));
        EXPECT_FALSE(preferences.containsKey(PreferenceKeys::createNewVoyage));
        EXPECT_EQ(preferences.getString(PreferenceKeys::ediFileName), "next.edi");
        EXPECT_EQ(screen->state().session().ediFileName, "next.edi");
        // The old voyage's manifest and stowage text went with it; the new file's text is the one kept.
        EXPECT_TRUE(SqlHelperVoyage::getAllExcelFileDataTableList().result().empty());
        const std::shared_ptr<std::string> text = SqlHelperVoyage::getLoadFilePathTable().result();
        ASSERT_TRUE(text);
        EXPECT_NE(text->find("EQD+CN+ABCU1234565"), std::string::npos);
    }
}

// The report list's header, the match dialog and the drawer read the manifest's counts: once its rows
// have gone with the voyage, no count of them may stay behind.
TEST_F(HomeDataFlowsTest, theManifestsCountsAndDifferencesGoWithTheVoyage)
{
    // Each case is a different way to lose the voyage. The checks after it are shared, so a new
    // way only needs a name and a function that returns when the voyage is gone.
    struct Case {
        const char* name;
        std::function<void(ContainerLayoutScreen*)> dropVoyage;
    };
    const Case cases[] = {
        { "a stowage file replacing the voyage",
            [this](ContainerLayoutScreen* screen) {
                picker->nextPick = stowageFile(folder.path(), "NEWU0000001", "030482");
                press(screen, "importBaplie");
                ASSERT_TRUE(answer("Ok"));
                ASSERT_TRUE(waitFor([&] { return dialogTitle() == "Keep temperature history of previous voyage"; }));
                ASSERT_TRUE(answer("No"));
                // Waiting for the new container's number is what tells the new plan from the old
                // one, as both hold a single container. The loader must be gone too, so that the
                // import has finished.
                ASSERT_TRUE(waitFor([&] {
                    const ContainerLayoutScreenState& state = screen->state();
                    return numbersOf(state.plan().containerList.rows()) == std::vector<std::string> { "NEWU0000001" }
                    && state.plan().bayGroups && !state.screenFlags().loaderVisible;
                }));
            } },
        { "clearing the data", [this](ContainerLayoutScreen* screen) { await(screen->state().clearAllData()); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        while (navigator.canPop())
            navigator.pop();
        DataInfo manifestRow;
        manifestRow.containerNumber = "ABCU1234565";
        SqlHelperVoyage::insertExcelFileDataTable(manifestRow).waitForFinished();
        ContainerLayoutScreen* screen = showHome();
        loadPlan(screen, { stowageRow("ABCU1234565", "010282", "SGSIN") });
        ContainerLayoutScreenState& state = screen->state();
        // The start's own match of the stored manifest lands first.
        ASSERT_TRUE(waitFor([&] { return state.manifest().manifestMatchList.size() == 1; }));
        StoreWorker::instance().waitForIdle();
        ASSERT_TRUE(waitFor([&] { return state.manifest().manifestMatchCount == 1; }));
        DataInfo differing = stowageRow("ABCU1234565", "010282", "SGSIN");
        differing.setPointDiff = "0.5";
        // Nonzero numbers and one differing row are put into the manifest state by hand. The zeros
        // and the empty list expected below can then come only from dropping the voyage, not from
        // values that were never filled.
        HomeStateTestSeam::manifest(state).takeMatch(51, 2, { differing });

        c.dropVoyage(screen);
        // A failed ASSERT inside the case's function returns from that function alone, so the test
        // has to stop here itself instead of checking a half-finished change.
        if (HasFatalFailure())
            return;
        StoreWorker::instance().waitForIdle();
        EXPECT_TRUE(SqlHelperVoyage::getAllExcelFileDataTableList().result().empty());
        EXPECT_EQ(state.manifest().manifestMatchCount, 0);
        EXPECT_EQ(state.manifest().manifestInvalidTempCount, 0);
        EXPECT_TRUE(state.manifest().manifestDifferences.empty());
        HomeStateTestSeam::report(state).takeHeader({ "2026-12-02", "9:0" });
        opened.clear();
        press(screen, "viewTempReport");
        ASSERT_FALSE(opened.empty());
        EXPECT_EQ(placedInStoredManifest(opened.back().arguments), 0);
    }
}

// The store is dumped once before the cases and compared after each one. The rounds share one
// screen and one voyage, so whatever a case changed would also show in the cases after it.
TEST_F(HomeDataFlowsTest, aReplacementThatIsRefusedCancelledOrNotStoredLeavesTheWholeVoyage)
{
    // A voyage with something in every table the replacement would empty.
    SqlHelperVoyage::createVoyage("023W", "NLRTM", "SGSIN", "x", "SILVER TERN", "9000001").waitForFinished();
    TempDataModel alert = datedReading("ABCU1234565");
    // Zero is the value that puts a reading among the input alerts. The wait below relies on it to
    // reach an alert list of one.
    alert.haveInputAlerts = 0;
    SqlHelperVoyage::createTempReport(alert).waitForFinished();
    SqlHelperVoyage::insertLoadFilePathTable(std::string("UNB+UNOA:2+A+B+261201:0830+1'")).waitForFinished();
    DataInfo manifestRow;
    manifestRow.containerNumber = "ABCU1234565";
    SqlHelperVoyage::insertExcelFileDataTable(manifestRow).waitForFinished();
    SqlHelperVoyage::insertInventoryPartExcelFileDataTable(InventoryPartExcelDataModel { .partName = "Fan" })
        .waitForFinished();
    SqlHelperVoyage::createRepairReport(RepairReportData { .containerNo = "DEFU7654321" }).waitForFinished();
    PreferencesStore& preferences = PreferencesStore::instance();
    preferences.setString(PreferenceKeys::ediFileName, "voyage.edi");
    preferences.setString(PreferenceKeys::voyageNo, "023W");
    ContainerLayoutScreen* screen = new ContainerLayoutScreen(false, false);
    navigator.push(screen);
    navigator.show();
    loadPlan(screen, { stowageRow("ABCU1234565", "010282", "SGSIN"), stowageRow("DEFU7654321", "050282", "SGSIN") });
    // The plan was loaded without an import, so the file name is fetched explicitly. The session
    // has to show "voyage.edi" for the later checks to see whether a failed import replaced it.
    screen->state().getFileName();
    ASSERT_TRUE(waitFor([&] {
        return screen->state().marks().inputAlertList.size() == 1
            && screen->state().manifest().manifestMatchList.size() == 1;
    }));
    StoreWorker::instance().waitForIdle();
    // Taken only after the alerts and the manifest match have landed and the worker is idle, as a
    // write still on its way would make the dumps differ for no fault of the import.
    const std::string before = mainStoreDump();

    // The file is kept in pieces so that cases can leave some out. Put together, the message has
    // UNH, three LOC, EQD and UNT, which is the 6 stated in UNT. Without the last piece the file
    // has no trailers and counts as cut short.
    const std::string edi = "UNB+UNOA:2+A+B+261201:0830+1'UNH+1+BAPLIE:D:95B:UN:SMDG22'";
    const std::string container = "LOC+147+0010282::5'LOC+9+NLRTM'LOC+11+SGSIN'EQD+CN+NEWU0000001+22G1+++5'";
    const std::string end = "UNT+6+1'UNZ+1+1'";
    const std::string list = containerList({ { "NEWU0000001", "030482" } });
    struct Case {
        const char* name;
        const char* button;
        const char* keep; // the answer to the second question
        std::string fileName; // empty: the pick is cancelled
        std::string bytes;
        // The write the store refuses, as a trigger names it.
        const char* refusedWrite = nullptr;
    };
    // The cases run from cancelled picks through wrong types and contents to valid files whose
    // writes the store refuses. The UTF-16 bytes need their length of 10, two for the byte order
    // mark and eight for four characters, because they contain zeros that would otherwise end the
    // string early.
    const std::vector<Case> cases = {
        { "a cancelled stowage pick", "importBaplie", "No", "", "" },
        { "a cancelled container-list pick", "importContainerList", "Yes", "", "" },
        { "a stowage file of another type", "importBaplie", "No", "next.docx", edi + container + end },
        { "an empty stowage file", "importBaplie", "No", "next.edi", "" },
        { "a UTF-16 stowage file", "importBaplie", "No", "next.edi", std::string("\xFF\xFEU\0N\0B\0+\0", 10) },
        { "a stowage file without containers", "importBaplie", "No", "next.edi", edi + end },
        { "a stowage file cut short", "importBaplie", "Yes", "next.edi", edi + container },
        { "a weight in a unit no one knows", "importBaplie", "No", "next.edi",
            edi + "LOC+147+0010282::5'MEA+WT++XYZ:12'EQD+CN+NEWU0000001+22G1+++5'" + end },
        { "a stowage file the store refuses", "importBaplie", "No", "next.edi", edi + container + end,
            "INSERT ON baplie_container_data" },
        { "a stowage file whose readings clean-up is refused", "importBaplie", "Yes", "next.edi", edi + container + end,
            "DELETE ON report" },
        { "a container list of another type", "importContainerList", "No", "list.csv", "No,Cargo\r\n" },
        { "an empty container list", "importContainerList", "No", "list.xlsx", "" },
        { "a container list that is no workbook", "importContainerList", "No", "list.xlsx", "No,Cargo\r\n" },
        { "a container list without a valid row", "importContainerList", "No", "list.xlsx",
            containerList({ { "NEWU0000001", "030432" } }) },
        { "a container list the store refuses", "importContainerList", "No", "list.xlsx", list,
            "INSERT ON baplie_container_data" },
        { "a container list whose readings clean-up is refused", "importContainerList", "Yes", "list.xlsx", list,
            "DELETE ON report" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptying the message first means that a message seen after the pick belongs to this case
        // and not to the one before.
        Toast::show("");
        if (c.fileName.empty())
            picker->nextPick.reset();
        else
            picker->nextPick = pickedFile(folder.path(), c.fileName, c.bytes);
        if (c.refusedWrite)
            SqlHelperVoyage::run([write = std::string(c.refusedWrite)](SQLite::Database& database) {
                // With "DELETE ON report" the trigger reads BEFORE DELETE ON report, and ABORT
                // makes that statement fail with the given message. Being temporary, it stays out
                // of the main database's schema.
                database.exec(
                    "CREATE TEMP TRIGGER refuse BEFORE " + write + " BEGIN SELECT RAISE(ABORT, 'disk full'); END");
            }).waitForFinished();
        // Requests pile up over the cases, so the number is noted and one more is expected. This
        // waits until the picker has really been reached before the outcome is judged.
        const size_t picks = picker->pickRequests.size();
        press(screen, c.button);
        ASSERT_TRUE(answer("Ok"));
        ASSERT_TRUE(waitFor([&] { return dialogTitle() == "Keep temperature history of previous voyage"; }));
        ASSERT_TRUE(answer(c.keep));
        ASSERT_TRUE(waitFor([&] { return picker->pickRequests.size() == picks + 1; }));
        // A cancelled pick is not expected to leave a message, so for it the hidden loader alone
        // ends the wait. The other cases must also have told the user something.
        ASSERT_TRUE(waitFor([&] {
            return !screen->state().screenFlags().loaderVisible
                && (c.fileName.empty() || !Toast::currentMessage().isEmpty());
        }));
        StoreWorker::instance().waitForIdle();
        // The trigger has to go before the next case, which may create one with the same name and
        // must not meet this refusal.
        if (c.refusedWrite)
            SqlHelperVoyage::run([](SQLite::Database& database) {
                database.exec("DROP TRIGGER refuse");
            }).waitForFinished();

        // Equal dumps cover refusals that come late as well. When the clean-up of the readings is
        // refused, the new containers and the emptied tables must not have stayed behind either.
        EXPECT_EQ(mainStoreDump(), before);
        EXPECT_EQ(preferences.getString(PreferenceKeys::ediFileName), "voyage.edi");
        EXPECT_EQ(preferences.getString(PreferenceKeys::voyageNo), "023W");
        const ContainerLayoutScreenState& state = screen->state();
        EXPECT_TRUE(state.plan().bayGroups);
        EXPECT_EQ(numbersOf(state.plan().containerList), (std::vector<std::string> { "ABCU1234565", "DEFU7654321" }));
        EXPECT_EQ(state.session().ediFileName, "voyage.edi");
        EXPECT_EQ(state.marks().inputAlertList.size(), 1u);
        EXPECT_EQ(state.manifest().manifestMatchList.size(), 1u);
    }
}

// Exports the plan and imports that very file again, so the marks have to be rebuilt from the kept
// readings. The round with skipped start checks keeps two of them, the other keeps one.
TEST_F(HomeDataFlowsTest, aReimportThatKeepsTheHistoryBringsTheReadingsMarksBack)
{
    for (const bool skipStartChecks : { true, false }) {
        SCOPED_TRACE(skipStartChecks ? "start checks skipped" : "start checks run");
        while (navigator.canPop())
            navigator.pop();
        SqlHelperVoyage::clearTables({ "report", "baplie_container_data" }).waitForFinished();
        // One reading raised input alerts, one belongs to a container the new file no longer holds.
        for (const char* number : { "ABCU1234565", "GONE0000001" }) {
            TempDataModel alert = datedReading(number);
            alert.haveInputAlerts = 0;
            SqlHelperVoyage::createTempReport(alert).waitForFinished();
        }
        auto* screen = new ContainerLayoutScreen(skipStartChecks, false);
        navigator.push(screen);
        navigator.show();
        loadPlan(screen, { stowageRow("ABCU1234565", "010282", "SGSIN") });
        // Both alerts are listed although only ABCU1234565 is in the plan, so the list follows the
        // readings and not the containers.
        ASSERT_TRUE(waitFor([&] { return screen->state().marks().inputAlertList.size() == 2; }));
        const std::optional<std::string> exported = await(screen->state().stowageExport().exportAddedContainerEdi());
        ASSERT_TRUE(exported);
        // Open dialogs are finished so that the next answer reaches the import's question and not
        // something still on top of it.
        finishAllDialogs();
        picker->nextPick = FilePickerResult { { PlatformFile { *exported, "exported.edi", 1, {} } } };

        const size_t picks = picker->pickRequests.size();
        press(screen, "importBaplie");
        ASSERT_TRUE(answer("Ok"));
        ASSERT_TRUE(waitFor([&] { return dialogTitle() == "Keep temperature history of previous voyage"; }));
        ASSERT_TRUE(answer("Yes"));
        ASSERT_TRUE(waitFor([&] { return picker->pickRequests.size() == picks + 1; }));
        const ContainerLayoutScreenState& state = screen->state();
        // A plan is already on the screen before this import, so bay groups alone would prove
        // nothing. The new file name is what shows that the replacement has been taken over.
        ASSERT_TRUE(waitFor([&] {
            return state.session().ediFileName == "exported.edi" && state.plan().bayGroups
                && !state.screenFlags().loaderVisible;
        }));
        // Without the start checks no clean-up runs, so the reading of the container that left stays too.
        const std::vector<std::string> kept = skipStartChecks
            ? std::vector<std::string> { "ABCU1234565", "GONE0000001" }
            : std::vector<std::string> { "ABCU1234565" };
        EXPECT_TRUE(waitFor([&] { return state.marks().inputAlertList.size() == kept.size(); }));
        ASSERT_TRUE(waitUntilIdle());
        EXPECT_EQ(readingNumbers(), kept);
        // Checked again once everything is idle, so that marks which arrive and are then dropped
        // by later work are noticed.
        EXPECT_EQ(state.marks().inputAlertList.size(), kept.size());
        EXPECT_TRUE(state.marks().inputAlertList.contains("ABCU1234565"));
        QLabel* legend = alertLegend(screen);
        ASSERT_NE(legend, nullptr);
        EXPECT_EQ(legend->text(), QStringLiteral("(%1) A = Input Alerts").arg(kept.size()));
        // isHidden looks only at the label's own flag, whereas isVisible would also depend on
        // whether its parents are shown.
        EXPECT_FALSE(legend->isHidden());
    }
}

// There is nothing to replace here, so neither the clearing nor the history question may appear.
// The initial load must be over first, since it settles whether a plan exists.
TEST_F(HomeDataFlowsTest, withoutAPlanTheImportOpensThePickerAtOnce)
{
    ContainerLayoutScreen* screen = showHome();
    screen->state().getInitData();
    ASSERT_TRUE(waitFor([&] { return !screen->state().screenFlags().loaderVisible; }));
    press(screen, "importBaplie");
    ASSERT_TRUE(waitFor([&] { return picker->pickRequests.size() == 1; }));
    EXPECT_EQ(topDialog(), nullptr);
}

TEST_F(HomeDataFlowsTest, rowsDeletedFromTheInvalidDataDialogLeaveTheExportAndTheSearch)
{
    ContainerLayoutScreen* screen = showHome(false);
    screen->state().getInitData();
    ASSERT_TRUE(waitFor([&] { return !screen->state().screenFlags().loaderVisible; }));
    // Tier 42 is no stowage position.
    picker->nextPick = stowageFile(
        folder.path(), { { "ABCU1234565", "010282" }, { "BADU0000001", "010242" }, { "DEFU7654321", "050282" } });
    press(screen, "importBaplie");
    ASSERT_TRUE(waitFor([&] { return qobject_cast<InvalidDataDialog*>(topDialog()) != nullptr; }));
    // While the dialog is open the invalid row is still part of the plan. It goes only when OK is
    // answered, which is why the lists are compared after the dialog has closed.
    EXPECT_EQ(screen->state().plan().containerList.size(), 3u);
    ASSERT_TRUE(answer("OK"));
    ASSERT_TRUE(waitFor([&] { return topDialog() == nullptr; }));

    const std::vector<std::string> stored { "ABCU1234565", "DEFU7654321" };
    EXPECT_EQ(numbersOf((*SqlHelperVoyage::getBaplieContainerTable().result())), stored);
    EXPECT_EQ(numbersOf(screen->state().plan().containerList), stored);
    EXPECT_EQ(searchRows(screen), 2);
    const std::optional<std::string> path = await(screen->state().stowageExport().exportAddedContainerEdi());
    ASSERT_TRUE(path);
    // Two containers and no BADU0000001 show that the export, like the table, the plan's list and
    // the search, no longer knows the deleted row.
    EXPECT_EQ(exportedContainers(*path, "BADU0000001"), std::make_pair(2, false));
}

TEST_F(HomeDataFlowsTest, theInvalidDataDialogIsBusyWhileItsRowsGoAndARefusalKeepsThemAll)
{
    ContainerLayoutScreen* screen = showHome(false);
    screen->state().getInitData();
    ASSERT_TRUE(waitFor([&] { return !screen->state().screenFlags().loaderVisible; }));
    picker->nextPick = stowageFile(folder.path(),
        { { "ABCU1234565", "010282" }, { "BADU0000001", "010242" }, { "BADU0000002", "010252" },
            { "BADU0000003", "010262" } });
    press(screen, "importBaplie");
    ASSERT_TRUE(waitFor([&] { return qobject_cast<InvalidDataDialog*>(topDialog()) != nullptr; }));
    auto* dialog = qobject_cast<InvalidDataDialog*>(topDialog());
    // The second of the three rows cannot be deleted.
    SqlHelperVoyage::run([](SQLite::Database& database) {
        database.exec("CREATE TRIGGER refuse BEFORE DELETE ON baplie_container_data WHEN old.containerNumber = "
                      "'BADU0000002' BEGIN SELECT RAISE(ABORT, 'row is locked'); END");
    }).waitForFinished();

    // The store is held, so the dialog is seen while its deletion waits.
    QSemaphore held;
    // The semaphore starts at zero, so this job blocks the worker until it is released, and the
    // deletion queued by the click has to wait behind it.
    StoreWorker::instance().run([&held] { held.acquire(); });
    bool released = false;
    // A failed ASSERT leaves the test early, and the worker would then stay blocked for good. The
    // guard releases it on that path, and the flag prevents a second release on the normal one.
    const auto letGo = qScopeGuard([&] {
        if (!released)
            held.release();
    });
    dialog->okButton()->click();
    const LoadingOverlay* overlay = LoadingOverlay::find(dialog);
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->isBusy());
    held.release();
    released = true;
    ASSERT_TRUE(waitFor([&] { return topDialog() == nullptr; }));

    EXPECT_EQ(
        Toast::currentMessage(), "The containers with an invalid baroti value could not be deleted: row is locked");
    // All four rows remain, including BADU0000001 and BADU0000003, whose own deletion the trigger
    // does not refuse. The deletion is therefore all or nothing, and the screen's list of three
    // invalid rows agrees with it.
    EXPECT_EQ((*SqlHelperVoyage::getBaplieContainerTable().result()).size(), 4u);
    EXPECT_EQ(screen->state().plan().invalidPositionList.size(), 3u);
}

// Imports a stowage file first so that there is a name and a text to lose. After the all-data
// import the export can no longer build on that text and has to write a header of its own.
TEST_F(HomeDataFlowsTest, afterAnAllDataImportTheStowageExportWritesItsOwnHeader)
{
    ContainerLayoutScreen* screen = showHome();
    screen->state().getInitData();
    ASSERT_TRUE(waitFor([&] { return !screen->state().screenFlags().loaderVisible; }));
    picker->nextPick = stowageFile(folder.path(), "ABCU1234565", "010282");
    press(screen, "importBaplie");
    ASSERT_TRUE(
        waitFor([&] { return screen->state().plan().bayGroups && !screen->state().screenFlags().loaderVisible; }));
    ASSERT_EQ(screen->state().session().ediFileName, "next.edi");

    // The all-data import clears the stowage text with the file's name, stores a colleague's containers and
    // closes with true.
    screen->drawer()->open();
    screen->drawer()->tile("Export Import Data")->click();
    ASSERT_TRUE(waitFor([&] { return topName() == "ExportImportAllDataScreen"; }));
    // The test does the import screen's store work itself and then pops with true, so no all-data
    // file is needed and only the home screen's reaction is examined.
    SqlHelperVoyage::clearTables({ "file_path", "baplie_container_data" }).waitForFinished();
    PreferencesStore::instance().remove(PreferenceKeys::ediFileName);
    SqlHelperVoyage::insertBaplieContainerTable(stowageRow("DEFU7654321", "050282", "SGSIN")).waitForFinished();
    navigator.pop(true);
    ASSERT_TRUE(waitFor([&] {
        return screen->state().plan().containerList.size() == 1 && screen->state().plan().bayGroups
            && !screen->state().screenFlags().loaderVisible;
    }));
    screen->drawer()->close();
    EXPECT_EQ(screen->state().session().ediFileName, "");

    // Cleared so that the message printed when the export returns no path comes from the export
    // itself.
    Toast::show("");
    const std::optional<std::string> path = await(screen->state().stowageExport().exportAddedContainerEdi());
    ASSERT_TRUE(path) << Toast::currentMessage().toStdString();
    QFile file(QString::fromStdString(*path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("UNB+UNOA:1++CBP+"));
    EXPECT_EQ(exportedContainers(*path, "DEFU7654321"), std::make_pair(1, true));
}

TEST_F(HomeDataFlowsTest, anAllDataImportWithoutStowageEmptiesTheScreensList)
{
    ContainerLayoutScreen* screen = showHome();
    loadPlan(screen, { stowageRow("ABCU1234565", "010282", "SGSIN"), stowageRow("DEFU7654321", "050282", "NLRTM") });
    ASSERT_EQ(searchRows(screen), 2);

    // The all-data screen clears the stowage table, stores the file's none and closes with true.
    screen->drawer()->open();
    screen->drawer()->tile("Export Import Data")->click();
    ASSERT_TRUE(waitFor([&] { return topName() == "ExportImportAllDataScreen"; }));
    SqlHelperVoyage::clearTables({ "baplie_container_data" }).waitForFinished();
    navigator.pop(true);
    // Missing bay groups together with a hidden loader mark the end of the reload. The bay groups
    // were present before, so the wait cannot end on the old plan.
    ASSERT_TRUE(
        waitFor([&] { return !screen->state().plan().bayGroups && !screen->state().screenFlags().loaderVisible; }));
    EXPECT_TRUE(screen->state().plan().containerList.empty());
    EXPECT_FALSE(screen->state().plan().portSummary);
    // The three counts are compared as one sum, which for counts is zero only when each of them
    // is.
    EXPECT_EQ(
        screen->state().plan().reeferCount + screen->state().plan().total20Count + screen->state().plan().total40Count,
        0);
    EXPECT_EQ(searchRows(screen), 0);
    screen->drawer()->close();
    Toast::show("");
    press(screen, "exportBaplie");
    // Read right after the press without waiting, so the refusal to export an empty plan has to be
    // shown at once.
    EXPECT_EQ(Toast::currentMessage(), "First add container or import baplie");
}
