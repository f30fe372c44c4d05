/*
 * Checks the store operations that must work as one unit: clearing a set of tables, replacing the
 * spare stock and importing a whole document. The tests fill the tables with raw inserts, run the
 * operation, and compare row counts or rows with what was there before. Where a failure is
 * provoked, the earlier contents must still be in place. One further test checks how results and
 * errors come back to a caller that has an event loop.
 */
#include "common/store/main_store_schema.h"
#include "models/all_data_export_import_model.h"
#include "models/data_info.h"
#include "models/inventory_part_excel_data_model.h"
#include "models/inventory_part_used_data.h"
#include "models/maersk_reefer_malfunction_report_model.h"
#include "models/repair_report_data.h"
#include "models/temp_data_model.h"
#include "models/voyage_model.h"
#include "store_operations_fixture.h"

#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <map>

namespace {

using UnitOperationsTest = StoreOperationsTest;

// One row in each of the thirteen tables.
void fillEveryTable()
{
    // Each statement sets a single column, since the tests mostly look at counts. The one row per
    // table makes the expected numbers easy to derive, and a cleared table goes from 1 to 0.
    for (const char* sql : {
             "INSERT INTO voyage (voyageNo) VALUES ('V1')",
             "INSERT INTO report (containerNo) VALUES ('A')",
             "INSERT INTO file_path (filePath) VALUES ('UNB')",
             "INSERT INTO excel_report (containerNumber) VALUES ('A')",
             "INSERT INTO user_data (email) VALUES ('a@example.org')",
             "INSERT INTO repair_report_data (containerNo) VALUES ('A')",
             "INSERT INTO maersk_reefer_repair_report (unitNumber) VALUES ('A')",
             "INSERT INTO inventory_part_use_data (containerNo) VALUES ('A')",
             "INSERT INTO inventory_part_excel_file (partName) VALUES ('Fan')",
             "INSERT INTO baplie_container_data (containerNumber) VALUES ('A')",
             "INSERT INTO user_wise_inventory_part_use_data (containerNo) VALUES ('A')",
             "INSERT INTO hapag_Llyod_Report (unitNumber) VALUES ('A')",
             "INSERT INTO input_alert_table (title) VALUES ('rule')",
         })
        StoreOperationsTest::rawExec(sql);
}

// The table names come from the schema, so a table added there shows up here by itself. The import
// test compares the complete map and fails until the new table is listed there too.
std::map<std::string, int> countsOfEveryTable()
{
    std::map<std::string, int> counts;
    for (const StoreTable& table : mainStoreTables())
        counts[table.name] = StoreOperationsTest::rawCount(table.name);
    return counts;
}

// The document holds deliberate clashes: two manifest rows with one container number, and two
// repair reports with one key. The reading points to voyage 5, the document's own key for the
// voyage, so an import has to translate it to the key of the row it stores.
AllDataExportImportModel document()
{
    AllDataExportImportModel model;
    DataInfo stowage;
    stowage.containerNumber = "ABCU1";
    stowage.baroti = "010282";
    model.baplieData = { stowage };
    DataInfo manifest;
    manifest.containerNumber = "ABCU1";
    manifest.temp = "-18.0";
    model.reeferData = { manifest, manifest };
    model.voyageData = VoyageModel { 5, "V9", "Rotterdam", "Santos", "01-03-2024", "MV Tern", "9123456" };
    TempDataModel reading;
    reading.containerNo = "ABCU1";
    reading.voyageId = 5;
    reading.idReport = 12;
    model.tempReportData = { reading };
    RepairReportData repair;
    repair.repairReportId = 3;
    model.repairReportData = { repair, repair }; // the second one's key is taken by the first
    model.maerskRepairReportData = { MaerskReeferMalfunctionReportModel {} };
    InventoryPartExcelDataModel line;
    line.partName = "Fan";
    model.sparesInventoryData = { line };
    model.usedSparesInventoryData = { InventoryPartUsedData {} };
    return model;
}

} // namespace

TEST_F(UnitOperationsTest, clearingEmptiesTheListedTablesTogether)
{
    fillEveryTable();
    // Thirteen tables with one row each, less the five kept ones below, make 8.
    EXPECT_EQ(await(SqlHelperVoyage::clearTables(SqlHelperVoyage::clearDataTables())), 8);
    auto counts = countsOfEveryTable();
    for (const char* kept : { "voyage", "report", "user_data", "hapag_Llyod_Report", "input_alert_table" }) {
        EXPECT_EQ(counts[kept], 1) << kept;
        // Kept tables are taken out of the map, so whatever remains must have been emptied. A
        // table added to neither side would be noticed only if fillEveryTable gives it a row.
        counts.erase(kept);
    }
    for (const auto& [table, count] : counts)
        EXPECT_EQ(count, 0) << table;
}

TEST_F(UnitOperationsTest, clearingWithAnUnknownTableDeletesNothing)
{
    fillEveryTable();
    const auto before = countsOfEveryTable();
    // The first name is a real table and the second is not. The row in report must survive as
    // well, so a bad name anywhere in the list has to stop the whole call.
    EXPECT_ANY_THROW(await(SqlHelperVoyage::clearTables({ "report", "voyage; DROP TABLE report" })));
    EXPECT_EQ(countsOfEveryTable(), before);
}

TEST_F(UnitOperationsTest, spareStockIsReplacedWholeOrNotAtAll)
{
    await(SqlHelperVoyage::insertInventoryPartExcelFileDataTable(InventoryPartExcelDataModel { .partName = "old" }));
    // The returned keys match the lines in number, and the "old" line must be gone, so the list
    // holds 2 rows and not 3.
    const std::vector<InventoryPartExcelDataModel> lines { { .partName = "Fan" }, { .partName = "Sensor" } };
    const auto ids = await(SqlHelperVoyage::replaceInventoryPartExcelFileDataTable(lines));
    EXPECT_EQ(ids.size(), 2u);
    auto stored = (*await(SqlHelperVoyage::getInventoryPartExcelFileDataTableList()));
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[1].partName, "Sensor");

    // A write that fails midway leaves the earlier stock in place.
    rawExec("CREATE TRIGGER refuse BEFORE INSERT ON inventory_part_excel_file WHEN NEW.partName = 'bad' "
            "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    // "new" passes the trigger and "bad" is refused, so the failure comes after the old lines were
    // to be replaced. Finding "Fan" and "Sensor" again shows that the deletion and the first
    // insert were both undone.
    EXPECT_THROW(await(SqlHelperVoyage::replaceInventoryPartExcelFileDataTable(
                     { { .partName = "new" }, { .partName = "bad" } })),
        SQLite::Exception);
    stored = (*await(SqlHelperVoyage::getInventoryPartExcelFileDataTableList()));
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].partName, "Fan");
}

TEST_F(UnitOperationsTest, allDataImportReplacesTheVoyageData)
{
    fillEveryTable();
    const auto voyageId = await(SqlHelperVoyage::importAllData(document(), true));
    ASSERT_TRUE(voyageId);

    const auto counts = countsOfEveryTable();
    // A 1 has two meanings here. In user_data, hapag_Llyod_Report and input_alert_table it is the
    // row from before, which the import leaves alone; elsewhere it is the imported row in place of
    // the old one. The two manifest rows and the two repair reports each end up as one, and
    // file_path is emptied without getting a new row.
    const std::map<std::string, int> expected { { "voyage", 1 }, { "report", 1 }, { "file_path", 0 },
        { "excel_report", 1 }, { "user_data", 1 }, { "repair_report_data", 1 }, { "maersk_reefer_repair_report", 1 },
        { "inventory_part_use_data", 1 }, { "inventory_part_excel_file", 1 }, { "baplie_container_data", 1 },
        { "user_wise_inventory_part_use_data", 0 }, { "hapag_Llyod_Report", 1 }, { "input_alert_table", 1 } };
    EXPECT_EQ(counts, expected);

    const auto readings = await(SqlHelperVoyage::getAllTempData());
    EXPECT_EQ(readings[0].voyageId, voyageId) << "readings move to the new voyage row";
    // The key 12 from the document is not kept: a reading gets a new one, while the repair report
    // below keeps its key 3.
    EXPECT_NE(readings[0].idReport, 12);
    EXPECT_EQ(readings[0].haveInputAlerts, 1);
    EXPECT_EQ(readings[0].haveDefrostMode, 1);
    // The import stamps the reading with the current day, so this check could fail if midnight
    // passes between the import and the comparison.
    EXPECT_EQ(readings[0].modifiedTempReportDate, today());
    EXPECT_EQ(await(SqlHelperVoyage::getVoyageDataFromVoyageNo("V9"))[0].id, voyageId);
    EXPECT_EQ(await(SqlHelperVoyage::getAllRepairReportData())[0].repairReportId, 3);
    EXPECT_EQ((*await(SqlHelperVoyage::getInventoryPartsUseDataTableList()))[0].partName, "");
}

TEST_F(UnitOperationsTest, allDataImportWithAVoyageLackingAValueChangesNothing)
{
    fillEveryTable();
    const auto before = countsOfEveryTable();
    AllDataExportImportModel incomplete = document();
    // One missing value in the voyage is enough to refuse the document. The import is asked to
    // clear first, so unchanged counts prove that nothing was deleted before the error.
    incomplete.voyageData->leftBerth = std::nullopt;
    EXPECT_THROW(await(SqlHelperVoyage::importAllData(incomplete, true)), std::invalid_argument);
    EXPECT_EQ(countsOfEveryTable(), before);
    EXPECT_EQ(storedStowageText(), "UNB");
}

TEST_F(UnitOperationsTest, allDataImportWithoutClearingAddsToTheStore)
{
    // Same container number as the document's two manifest rows, so three writes must end in one
    // row, with the temperature from the document.
    await(SqlHelperVoyage::insertExcelFileDataTable(DataInfo { .nameOfCargo = "old", .containerNumber = "ABCU1" }));
    AllDataExportImportModel model = document();
    model.voyageData = std::nullopt;
    EXPECT_EQ(await(SqlHelperVoyage::importAllData(model, false)), std::nullopt);
    const auto manifest = await(SqlHelperVoyage::getAllExcelFileDataTableList());
    ASSERT_EQ(manifest.size(), 1u) << "manifest rows are upserted by number";
    EXPECT_EQ(manifest[0].temp, "-18.0");
    // The reading still names voyage 5, but the document brings no voyage to tie it to, so the
    // link is dropped instead of pointing to a row that may be another voyage.
    EXPECT_EQ(await(SqlHelperVoyage::getAllTempData())[0].voyageId, std::nullopt);
}

TEST_F(UnitOperationsTest, screensContinueOnTheirThreadWithTheRowsOrTheStoresOwnError)
{
    await(SqlHelperVoyage::insertBaplieContainerTable(DataInfo { .containerNumber = "ABCU1" }));
    QObject screen;
    QEventLoop loop;
    // A time limit of five seconds, so that a handler that is not called leads to failed checks
    // and not to a test that hangs.
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    std::optional<size_t> rows;
    std::string error;
    bool onCallerThread = false;
    // With a context object, Qt runs the continuation in that object's thread, here the one
    // running the test. It is delivered through the event loop, so rows stays unset until
    // loop.exec() runs.
    SqlHelperVoyage::getBaplieContainerTable().then(&screen, [&](const std::shared_ptr<std::vector<DataInfo>>& list) {
        rows = list->size();
        onCallerThread = QThread::currentThread() == screen.thread();
    });
    // This save is waited for so that key 1 is surely taken before the next one tries it.
    SqlHelperVoyage::createRepairReport(RepairReportData { .repairReportId = 1 }).waitForFinished();
    // The error skips the empty then step and reaches onFailed with its own type, so a screen can
    // catch SQLite::Exception and show its text. Only this handler ends the loop early, so the
    // list's continuation has to be delivered before it.
    SqlHelperVoyage::createRepairReport(RepairReportData { .repairReportId = 1 })
        .then(&screen, [](int64_t) {})
        .onFailed(&screen, [&](const SQLite::Exception& e) {
            error = e.what();
            loop.quit();
        });
    loop.exec();
    EXPECT_EQ(rows, 1u);
    EXPECT_TRUE(onCallerThread);
    EXPECT_NE(error.find("UNIQUE constraint failed"), std::string::npos) << error;
}

TEST_F(UnitOperationsTest, allDataImportSkipsReportsWhoseKeyIsTakenAndStoresTheOnesAfterThem)
{
    // In both lists a taken key comes second and a storable report third. An import that stopped
    // at the clash would store only "A"; one that overwrote the row would give "B" and "C".
    AllDataExportImportModel model;
    model.repairReportData = { { .repairReportId = 3, .containerNo = "A" }, { .repairReportId = 3, .containerNo = "B" },
        { .repairReportId = 4, .containerNo = "C" } };
    model.maerskRepairReportData = { { .maerskReeferReportId = 7, .unitNumber = "A" },
        { .maerskReeferReportId = 7, .unitNumber = "B" }, { .maerskReeferReportId = std::nullopt, .unitNumber = "C" } };
    await(SqlHelperVoyage::importAllData(model, false));

    std::vector<std::string> repairs;
    for (const RepairReportData& report : await(SqlHelperVoyage::getAllRepairReportData()))
        repairs.push_back(report.containerNo.value_or("?"));
    EXPECT_EQ(repairs, (std::vector<std::string> { "A", "C" }));
    std::vector<std::string> maersk;
    for (const MaerskReeferMalfunctionReportModel& report :
        await(SqlHelperVoyage::getAllMaerskReeferRepairReportData()))
        maersk.push_back(report.unitNumber.value_or("?"));
    EXPECT_EQ(maersk, (std::vector<std::string> { "A", "C" })) << "no key gives a new one";
}
