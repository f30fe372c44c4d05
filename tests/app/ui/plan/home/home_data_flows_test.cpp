#include "home_screen_fixture.h"

#include "kit/widgets/search_list_popup.h"
#include "logic/stowage/baplie/baplie_export.h"
#include "ui/plan/container_layout_screen_invalid_data_dialog.h"
#include "ui/plan/home/action_panels.h"
#include "ui/plan/home/main_drawer.h"
#include "ui/plan/home/port_summary_panel.h"

#include "kit/dialogs/loading_overlay.h"
#include "platform_base/store_worker.h"

#include <QFile>
#include <QListView>
#include <QPushButton>
#include <QScopeGuard>
#include <QSemaphore>

namespace {

TempDataModel datedReading(const std::string& number)
{
    TempDataModel row;
    row.containerNo = number;
    row.reportDate = "2026-12-01";
    row.reportTime = "8:0";
    return row;
}

std::vector<std::string> readingNumbers()
{
    std::vector<std::string> numbers;
    for (const TempDataModel& row : SqlHelperVoyage::getAllTempData().result())
        numbers.push_back(row.containerNo.value_or(""));
    return numbers;
}

// A stowage file of the containers (number, position), written for the picker to hand over.
FilePickerResult stowageFile(const QString& folder, const std::vector<std::pair<std::string, std::string>>& containers)
{
    std::string text = "UNB+UNOA:2+A+B+261201:0830+1'UNH+1+BAPLIE:D:95B:UN:SMDG22'";
    for (const auto& [number, position] : containers)
        text += "LOC+147+0" + position + "::5'MEA+WT++KGM:12000'LOC+9+NLRTM'LOC+11+SGSIN'EQD+CN+" + number
            + "+22G1+++5'";
    text += "UNT+6+1'UNZ+1+1'";
    const QString path = folder + "/next.edi";
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(text.data(), static_cast<qint64>(text.size()));
    file.close();
    return FilePickerResult { { PlatformFile {
        path.toStdString(), "next.edi", static_cast<int64_t>(text.size()), {} } } };
}

FilePickerResult stowageFile(const QString& folder, const std::string& number, const std::string& position)
{
    return stowageFile(folder, { { number, position } });
}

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
    QFile file(QString::fromStdString(path));
    file.open(QIODevice::ReadOnly);
    const QString text = QString::fromLatin1(file.readAll());
    return { static_cast<int>(text.count("EQD+CN+")), text.contains(QString::fromStdString(number)) };
}

// The rows the search dialog offers over the home screen's list; the dialog is closed again.
int searchRows(ContainerLayoutScreen* screen)
{
    screen->openSearch();
    auto* popup = qobject_cast<SearchListPopup*>(ModalDialog::topmost());
    const int rows = popup && popup->listView() ? popup->listView()->model()->rowCount() : 0;
    if (popup)
        popup->finish();
    return rows;
}

// The main store, except that emptying tables fails.
class RefusingClear final : public ContainerLayoutDataSource {
public:
    std::shared_ptr<ContainerLayoutDataSource> main = ContainerLayoutDataSource::mainStore();
    QFuture<std::vector<TempDataModel>> getAllTempData() override { return main->getAllTempData(); }
    QFuture<std::vector<TempDataModel>> getTempReportDataDateTimeVise(
        const std::string& d, const std::string& t) override
    {
        return main->getTempReportDataDateTimeVise(d, t);
    }
    QFuture<int> deleteReportContainers(std::vector<std::string> n) override
    {
        return main->deleteReportContainers(std::move(n));
    }
    QFuture<int> deleteBaplieContainersIdVise(std::vector<int64_t> ids) override
    {
        return main->deleteBaplieContainersIdVise(std::move(ids));
    }
    QFuture<std::vector<VoyageModel>> getVoyageDataFromVoyageNo(const std::string& v) override
    {
        return main->getVoyageDataFromVoyageNo(v);
    }
    QFuture<std::vector<RepairReportData>> getAllRepairReportData() override { return main->getAllRepairReportData(); }
    QFuture<std::vector<MaerskReeferMalfunctionReportModel>> getAllMaerskReeferRepairReportData() override
    {
        return main->getAllMaerskReeferRepairReportData();
    }
    QFuture<int> clearTables(const std::vector<std::string>&) override
    {
        return QtFuture::makeExceptionalFuture<int>(std::make_exception_ptr(std::runtime_error("database is locked")));
    }
};

} // namespace

using HomeDataFlowsTest = HomeScreenFixture;

TEST_F(HomeDataFlowsTest, portDeletionTakesTheExactPortOnlyAfterTwoConfirmationsAndKeepsReadings)
{
    ContainerLayoutScreen* screen = showHome();
    SqlHelperVoyage::createTempReport(datedReading("ABCU1234565")).waitForFinished();
    loadPlan(screen,
        { stowageRow("ABCU1234565", "010282", "SGSIN"), stowageRow("DEFU7654321", "010482", "sgsin"),
            stowageRow("GHIU1111111", "050282", "NLRTM") });
    ASSERT_EQ(screen->state().plan().portSummary->size(), 3u);

    // Cancel in either dialog deletes nothing.
    for (int cancelAt : { 0, 1 }) {
        screen->portSummary()->deletePortContainerPopup("SGSIN");
        ASSERT_EQ(dialogTitle(), "SGSIN");
        if (cancelAt == 1) {
            ASSERT_TRUE(answer("Ok"));
            ASSERT_TRUE(waitFor([&] { return ModalDialog::topmost() != nullptr; }));
        }
        ASSERT_TRUE(answer("Cancel"));
        QTest::qWait(20);
    }
    EXPECT_EQ((*SqlHelperVoyage::getBaplieContainerTable().result()).size(), 3u);

    screen->portSummary()->deletePortContainerPopup("SGSIN");
    ASSERT_TRUE(answer("Ok"));
    ASSERT_TRUE(waitFor([&] { return ModalDialog::topmost() != nullptr; }));
    ASSERT_TRUE(answer("Ok"));
    ASSERT_TRUE(
        waitFor([&] { return screen->state().plan().portSummary && screen->state().plan().portSummary->size() == 2; }));
    std::vector<std::string> left;
    const auto stored = SqlHelperVoyage::getBaplieContainerTable().result();
    for (const DataInfo& row : *stored)
        left.push_back(*row.containerNumber);
    EXPECT_EQ(left, (std::vector<std::string> { "DEFU7654321", "GHIU1111111" }));
    EXPECT_EQ(readingNumbers(), (std::vector<std::string> { "ABCU1234565" }));
    // The remaining ports are coloured again from the first palette entry.
    EXPECT_EQ(screen->state().plan().portSummary->front().destination, "sgsin");
    EXPECT_EQ(screen->state().plan().portSummary->front().color, 0xFFCCCC00u);
}

TEST_F(HomeDataFlowsTest, deletingTheOnlyPortLeavesNoPlan)
{
    ContainerLayoutScreen* screen = showHome();
    loadPlan(screen, { stowageRow("ABCU1234565", "010282", "SGSIN") });
    screen->state().choosePortToDelete("SGSIN");
    EXPECT_TRUE(await(screen->state().deleteAllContainerOfPort()));
    ASSERT_TRUE(waitFor([&] { return !screen->state().plan().bayGroups; }));
    EXPECT_TRUE((*SqlHelperVoyage::getBaplieContainerTable().result()).empty());
    EXPECT_FALSE(screen->portSummary()->isVisible());
}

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
        SqlHelperVoyage::clearTables({ "report", "baplie_container_data", "voyage" }).waitForFinished();
        SqlHelperVoyage::createVoyage("023W", "NLRTM", "SGSIN", "x", "SILVER TERN", "9000001").waitForFinished();
        for (const char* number : { "ABCU1234565", "GONE0000001" })
            SqlHelperVoyage::createTempReport(datedReading(number)).waitForFinished();
        PreferencesStore& preferences = PreferencesStore::instance();
        preferences.setString(PreferenceKeys::vesselName, "SILVER TERN");
        preferences.setString(PreferenceKeys::voyageNo, "023W");
        preferences.setBool(PreferenceKeys::createNewVoyage, true);
        ContainerLayoutScreen* screen = new ContainerLayoutScreen(false, false);
        navigator.push(screen);
        loadPlan(
            screen, { stowageRow("ABCU1234565", "010282", "SGSIN"), stowageRow("GONE0000001", "050282", "SGSIN") });
        picker->nextPick = stowageFile(folder.path(), "ABCU1234565", "010282");

        press(screen, "importBaplie");
        ASSERT_EQ(dialogTitle(), "Clear Data");
        ASSERT_TRUE(answer("Ok"));
        ASSERT_TRUE(waitFor([&] { return dialogTitle() == "Keep temperature history of previous voyage"; }));
        ASSERT_TRUE(answer(c.keep));
        ASSERT_TRUE(waitFor(
            [&] { return screen->state().plan().containerList.size() == 1 && screen->state().plan().bayGroups; }));
        StoreWorker::instance().waitForIdle();
        QTest::qWait(50);
        StoreWorker::instance().waitForIdle();
        EXPECT_EQ(readingNumbers(), c.readingsAfter);
        EXPECT_EQ(SqlHelperVoyage::getVoyageDataFromVoyageNo("023W").result().size(), 1u);
        EXPECT_EQ(preferences.getString(PreferenceKeys::vesselName), "SILVER TERN");
        EXPECT_FALSE(preferences.containsKey(PreferenceKeys::voyageNo));
        EXPECT_FALSE(preferences.containsKey(PreferenceKeys::createNewVoyage));
    }
}

TEST_F(HomeDataFlowsTest, aCancelledPickerLeavesTheDataClearedAndAFailingClearImportsNothing)
{
    ContainerLayoutScreen* screen = showHome();
    loadPlan(screen, { stowageRow("ABCU1234565", "010282", "SGSIN") });
    picker->nextPick.reset();
    press(screen, "importBaplie");
    ASSERT_TRUE(answer("Ok"));
    ASSERT_TRUE(waitFor([&] { return ModalDialog::topmost() != nullptr; }));
    ASSERT_TRUE(answer("Yes"));
    ASSERT_TRUE(waitFor([&] { return picker->pickRequests.size() == 1; }));
    QTest::qWait(20);
    EXPECT_FALSE(screen->state().plan().bayGroups);
    EXPECT_TRUE((*SqlHelperVoyage::getBaplieContainerTable().result()).empty());

    // The same flow over a store that refuses to empty the tables.
    auto* refusing = new ContainerLayoutScreen(true, false, std::make_shared<RefusingClear>());
    navigator.push(refusing);
    loadPlan(refusing, { stowageRow("ABCU1234565", "010282", "SGSIN") });
    press(refusing, "importBaplie");
    ASSERT_TRUE(answer("Ok"));
    ASSERT_TRUE(waitFor([&] { return ModalDialog::topmost() != nullptr; }));
    ASSERT_TRUE(answer("No"));
    ASSERT_TRUE(waitFor([&] { return Toast::currentMessage().startsWith("The data could not be cleared"); }));
    EXPECT_EQ(picker->pickRequests.size(), 1u);
    EXPECT_TRUE(refusing->state().plan().bayGroups);
    EXPECT_EQ((*SqlHelperVoyage::getBaplieContainerTable().result()).size(), 1u);
}

TEST_F(HomeDataFlowsTest, withoutAPlanTheImportOpensThePickerAtOnce)
{
    ContainerLayoutScreen* screen = showHome();
    screen->state().getInitData();
    ASSERT_TRUE(waitFor([&] { return !screen->state().screenFlags().loaderVisible; }));
    press(screen, "importBaplie");
    ASSERT_TRUE(waitFor([&] { return picker->pickRequests.size() == 1; }));
    EXPECT_EQ(ModalDialog::topmost(), nullptr);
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
    ASSERT_TRUE(waitFor([&] { return qobject_cast<InvalidDataDialog*>(ModalDialog::topmost()) != nullptr; }));
    EXPECT_EQ(screen->state().plan().containerList.size(), 3u);
    ASSERT_TRUE(answer("OK"));
    ASSERT_TRUE(waitFor([&] { return ModalDialog::topmost() == nullptr; }));

    const std::vector<std::string> stored { "ABCU1234565", "DEFU7654321" };
    EXPECT_EQ(numbersOf((*SqlHelperVoyage::getBaplieContainerTable().result())), stored);
    EXPECT_EQ(numbersOf(screen->state().plan().containerList), stored);
    EXPECT_EQ(searchRows(screen), 2);
    const std::optional<std::string> path = await(screen->state().stowageExport().exportAddedContainerEdi());
    ASSERT_TRUE(path);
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
    ASSERT_TRUE(waitFor([&] { return qobject_cast<InvalidDataDialog*>(ModalDialog::topmost()) != nullptr; }));
    auto* dialog = qobject_cast<InvalidDataDialog*>(ModalDialog::topmost());
    // The second of the three rows cannot be deleted.
    SqlHelperVoyage::run([](SQLite::Database& database) {
        database.exec("CREATE TRIGGER refuse BEFORE DELETE ON baplie_container_data WHEN old.containerNumber = "
                      "'BADU0000002' BEGIN SELECT RAISE(ABORT, 'row is locked'); END");
    }).waitForFinished();

    // The store is held, so the dialog is seen while its deletion waits.
    QSemaphore held;
    StoreWorker::instance().run([&held] { held.acquire(); });
    bool released = false;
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
    ASSERT_TRUE(waitFor([&] { return ModalDialog::topmost() == nullptr; }));

    EXPECT_EQ(
        Toast::currentMessage(), "The containers with an invalid baroti value could not be deleted: row is locked");
    EXPECT_EQ((*SqlHelperVoyage::getBaplieContainerTable().result()).size(), 4u);
    EXPECT_EQ(screen->state().plan().invalidPositionList.size(), 3u);
}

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
    ASSERT_TRUE(
        waitFor([&] { return !screen->state().plan().bayGroups && !screen->state().screenFlags().loaderVisible; }));
    EXPECT_TRUE(screen->state().plan().containerList.empty());
    EXPECT_FALSE(screen->state().plan().portSummary);
    EXPECT_EQ(
        screen->state().plan().reeferCount + screen->state().plan().total20Count + screen->state().plan().total40Count,
        0);
    EXPECT_EQ(searchRows(screen), 0);
    screen->drawer()->close();
    Toast::show("");
    press(screen, "exportBaplie");
    EXPECT_EQ(Toast::currentMessage(), "First add container or import baplie");
}
