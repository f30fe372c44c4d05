/*
 * Checks the work-data file that the quit writes: that its content equals a document built
 * independently from the same data, and that its permissions keep other users out. Both tests load
 * a plan on the home screen, fill the stores and the screen's state with a small voyage, and run
 * the export. The order matters, as a load that is still under way would replace the lists put
 * into the state by hand. The expected document is read back from the same stores and state, so
 * nothing may change them between the export and the comparison.
 */
#include "home_screen_fixture.h"

#include "support/all_data_reference.h"
#include "support/queued_events.h"
#include "ui/plan/home/home_work_data.h"

#include "support/file_mode.h"

#include <QFile>
#include <sys/stat.h>

namespace {

using HomeWorkDataTest = HomeScreenFixture;

// A file that can't be opened gives an empty text, the same as an empty file.
std::string fileText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

// A small voyage with something in every key of the document, texts that need escapes and text
// outside ASCII among them.
void storeSmallVoyage(ContainerLayoutScreenState& state)
{
    // Each insert is waited for before the next, so the rows are in the tables, in a known order,
    // when the export reads them.
    DataInfo manifest;
    manifest.containerNumber = "ABCU1234565";
    manifest.nameOfCargo = "Chilled \"beef\"\tcuts";
    manifest.temp = "-1.5";
    manifest.CA = "";
    SqlHelperVoyage::insertExcelFileDataTable(manifest).waitForFinished();
    // The two readings differ where encoding can go wrong: the first, of 2026-12-10, has an empty
    // remark and an alert value of 0; the second, of 2026-12-11, has a line break, a backslash and
    // a degree sign in its remark and an alert value of 1.
    for (int i = 0; i < 2; ++i) {
        TempDataModel reading;
        reading.containerNo = "ABCU1234565";
        reading.voyageId = 1;
        reading.reportDate = "2026-12-1" + std::to_string(i);
        reading.reportTime = "9:30";
        reading.setTemp = "-1.5";
        reading.remark = i ? "Zeile\nzwei, Temperatur 2 °C, Pfad C:\\logs" : "";
        reading.haveInputAlerts = i;
        reading.haveDefrostMode = 1;
        reading.userName = "Ana Müller";
        SqlHelperVoyage::createTempReport(reading).waitForFinished();
    }
    SqlHelperVoyage::insertInventoryPartExcelFileDataTable(
        InventoryPartExcelDataModel { .partName = "Fan motor", .manufacturer = "Carrier", .actualQty = "3" })
        .waitForFinished();
    SqlHelperVoyage::insertInventoryPartsUseDataTable(InventoryPartUsedData {
                                                          .voyageNo = "023W",
                                                          .containerNo = "ABCU1234565",
                                                          .manufacturer = "Carrier",
                                                          .partName = "Fan motor",
                                                      })
        .waitForFinished();

    // The user and the voyages are put straight into the screen's state, not into a store, since
    // the expected document takes them from there.
    HomeStateTestSeam::edit(HomeStateTestSeam::session(state), [](SessionView& session) {
        session.userRecord = LoginUserDetail { .id = 7,
            .userId = "u-7",
            .email = "mate@ship.test",
            .name = "Ana Müller",
            .registrationTime = "1765000000000" };
        session.voyages = { VoyageModel { .id = 3,
            .voyageNo = "023W",
            .myFrom = "NLRTM",
            .myTo = "SGSIN",
            .leftBerth = "2026-12-01",
            .vesselName = "SILVER TERN",
            .IMONo = "9300001" } };
    });
    HomeStateTestSeam::edit(HomeStateTestSeam::report(state), [](ReportView& report) {
        // Five entries, of which the expected document uses the first four.
        report.reportHeader = { "2026-12-11", "9:30", "24.00", "21.50", "11-12-2026 09:30:00" };
    });
    RepairReportData repair;
    repair.repairReportId = 4;
    repair.containerNo = "ABCU1234565";
    repair.description = "Replaced the fan motor";
    SqlHelperVoyage::createRepairReport(repair).waitForFinished();
    MaerskReeferMalfunctionReportModel maersk;
    maersk.maerskReeferReportId = 5;
    maersk.unitNumber = "ABCU1234565";
    maersk.partData = R"([{"part":"fan"}])";
    SqlHelperVoyage::createMaerskReeferRepairReport(maersk).waitForFinished();

    // The patrol data goes through a database helper of its own. The records nest by value: the
    // checkpoint is copied into the route and the route into the patrol, so each must be complete
    // before the next one takes it.
    ship::DatabaseHelper& patrols = ship::DatabaseHelper::instance();
    ship::CheckPointDataList checkPoint;
    checkPoint.checkPointName = "Checkpoint 1";
    checkPoint.location = "Bridge";
    checkPoint.tagNumber = "A1";
    patrols.saveCheckPoint(checkPoint).waitForFinished();
    ship::RouteDataList route;
    route.routeId = 0;
    route.routeName = "Deck";
    route.checkPointDataList = { checkPoint };
    patrols.saveRoutes(route).waitForFinished();
    ship::PatrolDataList patrol;
    patrol.patrolId = 0;
    patrol.patrolName = "Night";
    patrol.isStarted = false;
    patrol.routeDataList = { route };
    patrols.savePatrol(patrol).waitForFinished();
    // A completed run refers to its patrol, route and tag by their texts, which match the records
    // above.
    ship::ViewPatrolModal run;
    run.patrol = "Night";
    run.route = "Deck";
    run.tagNo = "A1";
    run.isComplete = true;
    patrols.saveViewData(run).waitForFinished();
}

// The document as the quit gathered it before it was streamed: the screen's user, voyage and report
// header, the stores' whole tables and the patrol lists in one record, encoded by the JSON library itself.
AllDataExportImportModel gatheredWhole(ContainerLayoutScreenState& state)
{
    // Needs at least one voyage and four header entries in the state, as it takes the front and
    // the indexes unchecked; storeSmallVoyage provides both. Every result() blocks until its query
    // has finished.
    AllDataExportImportModel document;
    document.loginUserData = state.session().userRecord;
    document.baplieData = *SqlHelperVoyage::getBaplieContainerTable().result();
    document.reeferData = SqlHelperVoyage::getAllExcelFileDataTableList().result();
    document.voyageData = state.session().voyages.front();
    // The expected voyage carries no id: the one in the state has 3, and the reset is on the
    // document's copy, so the state keeps its own.
    document.voyageData->id.reset();
    const std::vector<std::string>& header = state.report().reportHeader;
    document.reportData = ReportData { header[0], header[1], header[2], header[3] };
    document.tempReportData = SqlHelperVoyage::getAllTempData().result();
    document.repairReportData = SqlHelperVoyage::getAllRepairReportData().result();
    document.maerskRepairReportData = SqlHelperVoyage::getAllMaerskReeferRepairReportData().result();
    document.sparesInventoryData = *SqlHelperVoyage::getInventoryPartExcelFileDataTableList().result();
    document.usedSparesInventoryData = *SqlHelperVoyage::getInventoryPartsUseDataTableList().result();
    ship::PatrolModule::WorkData patrol = ship::PatrolModule::workDataLists().result();
    document.checkPointsData = patrol.checkPointsData;
    document.routesData = patrol.routesData;
    document.patrolsData = patrol.patrolsData;
    document.completedPatrolData = patrol.completedPatrolData;
    return document;
}

TEST_F(HomeWorkDataTest, theQuitStreamsTheSameDocumentAsTheWholeRecordFieldForField)
{
    ContainerLayoutScreen* screen = showHome();
    DataInfo reefer = stowageRow("ABCU1234565", "010282", "SGSIN", "R");
    reefer.nameOfCargo = "Chilled beef";
    reefer.temp = "-1.5";
    loadPlan(screen, { reefer, stowageRow("MSKU7654321", "010284", "NLRTM") });
    // The loads that follow the plan's end before the state is filled in, or they would replace its lists.
    ASSERT_TRUE(waitUntilIdle());
    // From here on the state must not be loaded again before the export.
    storeSmallVoyage(screen->state());

    // The wait runs the event loop, so steps of the export that need this thread can proceed.
    const HomeWorkData::Outcome outcome = await(HomeWorkData::exportSaveDatafile(screen->state()));
    ASSERT_EQ(outcome.kind, HomeWorkData::Outcome::Kind::written) << outcome.message;
    const std::string written = fileText(QString::fromStdString(outcome.path));
    const OrderedJson expectedDocument = all_data_reference::toJson(gatheredWhole(screen->state()));
    // Two empty documents would be equal as well. These counts prove that the expected one holds
    // the stored rows: two readings, one completed run, one repair report and two containers.
    ASSERT_EQ(expectedDocument["tempReportData"].size(), 2u);
    ASSERT_EQ(expectedDocument["completedPatrolData"].size(), 1u);
    ASSERT_EQ(expectedDocument["repairReportData"].size(), 1u);
    ASSERT_EQ(expectedDocument["baplieData"].size(), 2u);

    // Equal sizes together with every expected key being found mean that neither document has a
    // key the other lacks. Comparing key by key first names the one that differs, which the
    // comparison of the whole text could not do.
    const auto writtenDocument = OrderedJson::parse(written);
    ASSERT_EQ(writtenDocument.size(), expectedDocument.size());
    for (const auto& [key, value] : expectedDocument.items()) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(writtenDocument.contains(key));
        EXPECT_EQ(writtenDocument[key].dump(2), value.dump(2));
    }
    // Same keys in the same order, same escapes: the same bytes.
    EXPECT_EQ(written, expectedDocument.dump());
}

// The file holds the whole voyage and the signed-in user's name and address, in a Documents folder
// that others may read: only the user may read it, as the stores.
TEST_F(HomeWorkDataTest, theQuitsFileIsReadableByTheUserAlone)
{
    ContainerLayoutScreen* screen = showHome();
    loadPlan(screen, { stowageRow("MSKU7654321", "010284", "NLRTM") });
    // A finished store job can post work to the event loop, and that work can queue another store
    // job, so a single wait on either side would not be enough. Five alternating rounds let such
    // chains run out before the state is filled in.
    for (int round = 0; round < 5; ++round) {
        StoreWorker::instance().waitForIdle();
        QCoreApplication::processEvents();
    }
    storeSmallVoyage(screen->state());
    const QString documents = QString::fromStdString(StandardFolders::instance().documents());
    // The folder is opened to other users on purpose, so that only the file's own mode can keep
    // them out.
    ASSERT_EQ(::chmod(documents.toLocal8Bit().constData(), 0755), 0);
    // With this mask a file created with the usual 0666 would come out as 0644, so the 0600
    // expected below has to come from the export itself. The mask belongs to the whole process and
    // is put back before the first assertion that could leave the test early.
    const mode_t oldMask = ::umask(022);

    const HomeWorkData::Outcome outcome = await(HomeWorkData::exportSaveDatafile(screen->state()));
    ::umask(oldMask);
    ASSERT_EQ(outcome.kind, HomeWorkData::Outcome::Kind::written) << outcome.message;
    const QString path = QString::fromStdString(outcome.path);
    EXPECT_TRUE(path.startsWith(documents + "/Save_Work_Data_")) << outcome.path;
    // Shows that the file does hold the user's address, so the check of its mode is made on a file
    // with private content.
    EXPECT_NE(fileText(path).find("mate@ship.test"), std::string::npos);
    EXPECT_EQ(fileMode(path), 0600);
}

} // namespace
