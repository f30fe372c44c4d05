/*
 * Tests the file that carries a ship's whole data set from one installation to another. On the way
 * out, a summary of the stores decides whether an export is allowed and is then handed to
 * writeExport, which streams the tables as JSON. On the way in, readDocumentFile checks the
 * complete document and throws NotAnAllDataFile with a readable reason before anything is stored;
 * the preferences are updated in a separate call. The reference helpers build the same JSON from a
 * document in memory, which gives the tests something to compare with. Store calls return futures,
 * so the tests wait for each before going on.
 */
#include "logic/stowage/all_data_transfer.h"

#include "platform/settings/json_file_store.h"
#include "platform/settings/keys/bay_view_keys.h"
#include "platform/settings/keys/import_keys.h"
#include "platform/settings/keys/temp_report_keys.h"
#include "platform/settings/keys/voyage_keys.h"
#include "platform_base/service_locator.h"
#include "platform_base/standard_folders.h"
#include "platform_base/whole_file.h"
#include "support/all_data_reference.h"
#include "support/full_disk.h"
#include "support/future_await.h"
#include "support/store_fixture.h"
#include "support/temp_folder.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// The smallest document with something in each of the main sections: stowage, manifest, voyage and
// report header. The voyage has all six values the import insists on.
AllDataExportImportModel ready()
{
    AllDataExportImportModel data;
    data.baplieData = { DataInfo { .containerNumber = "KSTU1" } };
    data.reeferData = { DataInfo { .containerNumber = "KSTU1" } };
    data.voyageData = VoyageModel { .id = 4,
        .voyageNo = "V1",
        .myFrom = "A",
        .myTo = "B",
        .leftBerth = "x",
        .vesselName = "SILVER TERN",
        .IMONo = "9" };
    data.reportData = ReportData { "2026-12-01", "9:5", "20.00", "18.00" };
    return data;
}

// Why the import refuses the text, or "read" when it takes it.
std::string refusalOf(const std::string& text)
{
    // Only the import's own exception is turned into text. Another kind of exception escapes and
    // fails the test, so it cannot pass for a refusal.
    try {
        all_data_transfer::readDocumentFile(all_data_reference::fileOf(text));
        return "read";
    } catch (const all_data_transfer::NotAnAllDataFile& e) {
        return e.what();
    }
}
// Fixture for the tests that need filled stores. The static helpers fill the tables and build the
// document the export is expected to write.
class AllDataExportTest : public StoreFixture {
protected:
    static const std::vector<std::string>& header()
    {
        // Date, time, ambient and sea water temperature, then the moment of creation. The document
        // takes the first four; the fifth stays behind.
        static const std::vector<std::string> texts { "2026-12-01", "9:5", "20.00", "18.00", "01-12-2026 09:05:00" };
        return texts;
    }
    static all_data_transfer::StoreSummary summaryOf(
        const std::optional<std::string>& voyageNo, const std::vector<std::string>& headerTexts)
    {
        // Events are processed during the wait, so work that is handed back to this thread can
        // complete.
        return awaitProcessingEvents(all_data_transfer::readStoreSummary(voyageNo, headerTexts));
    }
    static std::string fileText(const std::string& path)
    {
        QFile file(QString::fromStdString(path));
        // A file that cannot be opened gives a text no export would produce, so the comparison
        // fails with a clear message.
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string("<missing>");
    }
    static void storeVoyages()
    {
        // A second voyage comes first, so V1 gets the id 2 and an export that simply took the
        // first voyage would be noticed.
        SqlHelperVoyage::createVoyage("OLD", "X", "Y", "z", "ELSEWHERE", "1").waitForFinished();
        SqlHelperVoyage::createVoyage("V1", "NLRTM", "SGSIN", "2026-12-01", "SILVER TERN", "9300001").waitForFinished();
    }
    // Something in every list the export writes, with texts that need escapes and text outside ASCII.
    static void storeSmallVoyage()
    {
        storeVoyages();
        // Two rows, so the separator between list entries is covered too. The cargo name holds
        // quotes, a tab and a degree sign, which a JSON writer must escape or pass on as UTF-8.
        for (const char* position : { "010284", "030184" })
            SqlHelperVoyage::insertBaplieContainerTable(DataInfo { .isTemp = "0",
                                                            .nameOfCargo = "Chilled \"beef\"\tcuts, 2 °C",
                                                            .containerNumber = std::string("KSTU") + position,
                                                            .temp = "-1.5",
                                                            .baroti = position })
                .waitForFinished();
        SqlHelperVoyage::insertExcelFileDataTable(DataInfo { .containerNumber = "KSTU010284", .temp = "-1.0" })
            .waitForFinished();
        for (int i = 0; i < 2; ++i) {
            TempDataModel reading;
            reading.containerNo = "KSTU010284";
            // The id V1 receives as the second voyage stored.
            reading.voyageId = 2;
            reading.reportDate = "2026-12-0" + std::to_string(i + 1);
            reading.reportTime = "9:5";
            // The first remark is empty and the second holds a line feed and backslashes, so both
            // an empty text and escapes pass through the export.
            reading.remark = i ? "Zeile\nzwei, Pfad C:\\logs" : "";
            reading.haveInputAlerts = i;
            reading.haveDefrostMode = 1;
            reading.userName = "Ana Müller";
            SqlHelperVoyage::createTempReport(reading).waitForFinished();
        }
        SqlHelperVoyage::createRepairReport(
            RepairReportData { .repairReportId = 7, .containerNo = "KSTU010284", .description = "Fan \"B\" replaced" })
            .waitForFinished();
        MaerskReeferMalfunctionReportModel maersk;
        maersk.maerskReeferReportId = 3;
        maersk.unitNumber = "KSTU030184";
        // A text that is itself JSON. Its quotes must be escaped, so that it stays a text and does
        // not become a nested list.
        maersk.partData = R"([{"part":"fan"}])";
        SqlHelperVoyage::createMaerskReeferRepairReport(maersk).waitForFinished();
        SqlHelperVoyage::insertInventoryPartExcelFileDataTable(
            InventoryPartExcelDataModel { .partName = "Fan motor", .manufacturer = "Carrier", .actualQty = "3" })
            .waitForFinished();
        SqlHelperVoyage::insertInventoryPartsUseDataTable(
            InventoryPartUsedData { .voyageNo = "V1", .containerNo = "KSTU010284", .partName = "Fan motor" })
            .waitForFinished();
    }
    // The document as the export wrote it when the screen gathered every list whole: the stores' whole
    // tables in one record, the voyage without its id, no user and no patrol lists.
    static AllDataExportImportModel gatheredWhole()
    {
        AllDataExportImportModel document;
        document.baplieData = *SqlHelperVoyage::getBaplieContainerTable().result();
        document.reeferData = SqlHelperVoyage::getAllExcelFileDataTableList().result();
        // Taking the front entry needs V1 to be stored already, so storeSmallVoyage has to run
        // before this.
        document.voyageData = SqlHelperVoyage::getVoyageDataFromVoyageNo("V1").result().front();
        // The id belongs to this store only and is written as null.
        document.voyageData->id.reset();
        document.reportData = ReportData { header()[0], header()[1], header()[2], header()[3] };
        document.tempReportData = SqlHelperVoyage::getAllTempData().result();
        document.repairReportData = SqlHelperVoyage::getAllRepairReportData().result();
        document.maerskRepairReportData = SqlHelperVoyage::getAllMaerskReeferRepairReportData().result();
        document.sparesInventoryData = *SqlHelperVoyage::getInventoryPartExcelFileDataTableList().result();
        document.usedSparesInventoryData = *SqlHelperVoyage::getInventoryPartsUseDataTableList().result();
        return document;
    }
};

} // namespace

TEST_F(AllDataExportTest, anExportNeedsStowageManifestVoyageAndReportInThatOrder)
{
    storeVoyages();
    struct Case {
        bool stowage;
        bool manifest;
        std::optional<std::string> voyageNo;
        std::size_t headerTexts;
        std::optional<std::string> refusal;
    };
    // Rows are ordered by the check that fails first: where several things are missing, the
    // earliest one is named. An unknown voyage number counts as no voyage, and four header texts
    // are enough, while three are not.
    const Case cases[] = {
        { false, false, "V1", 5, "First import baplie" },
        { false, true, "V1", 5, "First import baplie" },
        { true, false, std::nullopt, 0, "Please import reefer manifest" },
        { true, true, std::nullopt, 5, "Please create new voyage" },
        { true, true, "NONE", 5, "Please create new voyage" },
        { true, true, "V1", 3, "Please create new temp report" },
        { true, true, "V1", 4, std::nullopt },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refusal.value_or("<none>"));
        // Empties the two tables that the cases fill, so no case sees the rows of the one before.
        // The voyages stay stored.
        SqlHelperVoyage::clearTables({ "baplie_container_data", "excel_report" }).waitForFinished();
        if (c.stowage)
            SqlHelperVoyage::insertBaplieContainerTable(DataInfo { .containerNumber = "KSTU1" }).waitForFinished();
        if (c.manifest)
            SqlHelperVoyage::insertExcelFileDataTable(DataInfo { .containerNumber = "KSTU1" }).waitForFinished();
        // Takes the first texts of the header; the number in a case must not exceed the five that
        // exist.
        const std::vector<std::string> headerTexts(header().begin(), header().begin() + c.headerTexts);
        const all_data_transfer::StoreSummary summary = summaryOf(c.voyageNo, headerTexts);
        EXPECT_EQ(all_data_transfer::exportRefusal(summary), c.refusal);
        EXPECT_EQ(summary.hasStowage, c.stowage) << "the import asks first exactly when stowage rows are stored";
    }
    // The last case left stowage and manifest rows in the stores, and with the full header the
    // summary is complete. The assertion guards the access to the voyage that follows.
    const all_data_transfer::StoreSummary ready = summaryOf("V1", header());
    ASSERT_TRUE(ready.voyage);
    EXPECT_EQ(ready.voyage->voyageNo, "V1");
    EXPECT_EQ(ready.voyage->vesselName, "SILVER TERN");
    EXPECT_EQ(ready.voyage->id, std::nullopt);
    EXPECT_EQ(ready.report->seaWaterTemp, "18.00");
}

TEST_F(AllDataExportTest, theExportStreamsTheSameBytesAsTheWholeDocumentAndItsImportReadsThemBack)
{
    storeSmallVoyage();
    const std::string path = folder.path().toStdString() + "/All-Data_stream.txt";
    // The summary is read first and passed on; it brings the voyage and the report header, while
    // the tables are read during the export.
    awaitProcessingEvents(all_data_transfer::writeExport(path, summaryOf("V1", header())));
    const std::string written = fileText(path);

    const OrderedJson expected = all_data_reference::toJson(gatheredWhole());
    // Without these sizes the byte comparison could succeed on two empty lists and prove nothing.
    ASSERT_EQ(expected["baplieData"].size(), 2u);
    ASSERT_EQ(expected["tempReportData"].size(), 2u);
    // Parts that the export does not fill are still present in the document: the user as null, the
    // patrol lists as empty arrays.
    EXPECT_TRUE(expected["loginUserData"].is_null());
    EXPECT_TRUE(expected["voyageData"]["id"].is_null());
    EXPECT_EQ(expected["voyageData"]["voyageNo"], "V1");
    EXPECT_EQ(expected["checkPointsData"], OrderedJson::array());
    // Same keys in the same order, same escapes: the same bytes, as the JSON library writes them.
    EXPECT_EQ(written, expected.dump());

    const AllDataExportImportModel read = all_data_transfer::readDocumentFile(path);
    // Writing the imported document again gives the same bytes, so nothing was lost or changed on
    // the way in.
    EXPECT_EQ(all_data_reference::textOf(read), written);
    // Two spot checks on the texts themselves, in case reading and writing altered an escape in
    // the same way and cancelled each other out.
    EXPECT_EQ(read.baplieData[0].nameOfCargo, "Chilled \"beef\"\tcuts, 2 °C");
    EXPECT_EQ(read.tempReportData[1].remark, "Zeile\nzwei, Pfad C:\\logs");
}

TEST_F(AllDataExportTest, anExportThatCannotBeWrittenFailsWithItsReasonAndLeavesTheOlderFile)
{
    storeSmallVoyage();
    // A small disk of the test's own, which can be filled without touching the real one. The older
    // file has to be written before the fill, while there is still room.
    FullDisk disk;
    const std::string path = disk.file("All-Data_full.txt").toStdString();
    writeFileForTest(QString::fromStdString(path), "older");
    disk.fill();
    QFuture<void> written = all_data_transfer::writeExport(path, summaryOf("V1", header()));
    // Waits at most five seconds, so an export that hangs is reported here with the event loop
    // still running.
    EXPECT_TRUE(QTest::qWaitFor([&] { return written.isFinished(); }, 5000));
    try {
        // Waiting on a failed future throws the stored exception in this thread. Reaching the next
        // line means that no error was raised.
        written.waitForFinished();
        ADD_FAILURE() << "written on a full disk";
    } catch (const whole_file::WholeFileError& e) {
        // The error names the file without its folder, although the export was given the full
        // path.
        EXPECT_EQ(e.fileName(), "All-Data_full.txt");
        EXPECT_EQ(e.reason(), disk.noRoomReason());
    }
    // A failed export must not cost the officer the file from an earlier one, so the old content
    // has to be there unchanged.
    EXPECT_EQ(fileContent(QString::fromStdString(path)), "older");
}

TEST(AllDataTransferTest, onlyTextFilesArePicked)
{
    // The ending after the last dot decides, in capitals or not. A bare txt without a dot is
    // refused, and data.txt.json counts as json.
    const std::pair<const char*, bool> names[] = { { "All-Data_2026.txt", true }, { "ALL.TXT", true },
        { "a.b.Txt", true }, { "data.txt.json", false }, { "txt", false }, { "notes.", false }, { ".txt", true } };
    for (const auto& [name, valid] : names)
        EXPECT_EQ(all_data_transfer::isAllDataFileName(name), valid) << name;
}

TEST(AllDataTransferTest, aFileIsReadWholeBeforeAnythingIsStored)
{
    AllDataExportImportModel data = ready();
    // The reference text is written without an id, as an export does it.
    data.voyageData->id.reset();
    const std::string text = all_data_reference::textOf(data);
    // The round trip shows that the unchanged document is accepted, so the refusals below come
    // from the one value taken away.
    EXPECT_EQ(all_data_reference::textOf(all_data_transfer::readDocumentFile(all_data_reference::fileOf(text))), text);

    // A voyage lacking any of its six values refuses the file before a row is written; every refusal
    // says why in words the officer can act on.
    const std::pair<std::optional<std::string> VoyageModel::*, const char*> voyageValues[] { { &VoyageModel::voyageNo,
                                                                                                 "voyageNo" },
        { &VoyageModel::myFrom, "myFrom" }, { &VoyageModel::myTo, "myTo" }, { &VoyageModel::leftBerth, "leftBerth" },
        { &VoyageModel::vesselName, "vesselName" }, { &VoyageModel::IMONo, "IMONo" } };
    std::vector<std::pair<std::string, std::string>> refused;
    // Each round works on a fresh copy of the document and removes a single value through its
    // member pointer, so the reason can name just one key.
    for (const auto& [member, key] : voyageValues) {
        AllDataExportImportModel broken = data;
        (*broken.voyageData).*member = std::nullopt;
        refused.emplace_back(
            all_data_reference::textOf(broken), std::string("the voyage in the file has no \"") + key + "\"");
    }
    const std::string notJson = all_data_transfer::NotAnAllDataFile::notJsonText;
    // Without its last character the document lacks the closing brace, like a file that was cut
    // off while being copied.
    refused.emplace_back(text.substr(0, text.size() - 1), notJson);
    refused.emplace_back("", notJson);
    refused.emplace_back("Hello, this is a note", notJson);
    refused.emplace_back(R"({"baplieData":{}})",
        "\"baplieData\" should hold a list in brackets ([ ]), it holds a record in braces ({ })");
    // Only the start of the document goes into the failure message, as the full text would bury
    // the reason.
    for (const auto& [document, reason] : refused)
        EXPECT_EQ(refusalOf(document), reason) << document.substr(0, 60);
}

// Such a file would clear the data on "Ok" and put nothing in its place.
TEST(AllDataTransferTest, aDocumentThatHoldsNothingTheImportStoresIsRefusedWithItsReason)
{
    const std::string noData = "the file holds no data";
    // User and patrol data are not stored by the import, so a file with nothing else counts as
    // empty, as does an empty list at the top. A list with an entry is refused for its kind
    // instead.
    const std::pair<std::string, std::string> cases[] = {
        { "{}", noData },
        { " [ ] ", noData },
        { R"({"notes":"nothing here","version":3})", noData },
        { R"({"checkPointsData":[],"routesData":[]})", noData },
        { R"({"loginUserData":{"email":"mate@ship.test"},"completedPatrolData":[{"tagNo":"A1"}]})", noData },
        { all_data_reference::textOf(AllDataExportImportModel {}), noData },
        // Empty lists beside a voyage and a report header whose values are all null.
        { all_data_reference::textOf(
              AllDataExportImportModel { .voyageData = VoyageModel {}, .reportData = ReportData {} }),
            noData },
        { R"({"baplieData":[],"reeferData":[],"voyageData":{"voyageNo":null},"reportData":{}})", noData },
        { "[1]",
            "the file is not an all-data file: it should hold a record in braces ({ }), it holds a list in brackets "
            "([ ])" },
    };
    // The whole sentence is compared, so a change of wording in the import shows up here.
    for (const auto& [text, reason] : cases)
        EXPECT_EQ(refusalOf(text), reason) << text;
    // One row of any stored kind is something to import.
    for (const std::string& text : { std::string(R"({"usedSparesInventoryData":[{"partName":"Fan"}]})"),
             std::string(R"({"reportData":{"reportDate":"2026-12-02"}})") })
        EXPECT_NO_THROW(all_data_transfer::readDocumentFile(all_data_reference::fileOf(text))) << text;
}

// The officer learns where the value lies and what it should be, not the reader's type names.
TEST(AllDataTransferTest, aValueOfTheWrongKindIsNamedByItsKeyRowAndField)
{
    // Rows are counted from 1, so the third entry of a list is row 3. The long number is the
    // largest unsigned 64-bit value, about twice what a signed 64-bit id can hold, and is named as
    // too large instead of wrapping to a negative id.
    const std::pair<std::string, std::string> cases[] = {
        { "null",
            "the file is not an all-data file: it should hold a record in braces ({ }), it holds nothing (null)" },
        { "\"All data\"",
            "the file is not an all-data file: it should hold a record in braces ({ }), it holds a text" },
        { R"({"baplieData":"none"})", "\"baplieData\" should hold a list in brackets ([ ]), it holds a text" },
        { R"({"voyageData":[1]})",
            "\"voyageData\" should hold a record in braces ({ }), it holds a list in brackets ([ ])" },
        { R"({"tempReportData":[{},{},null]})",
            "the row 3 of \"tempReportData\" should hold a record in braces ({ }), it holds nothing (null)" },
        { R"({"reeferData":[[]]})",
            "the row 1 of \"reeferData\" should hold a record in braces ({ }), it holds a list in brackets ([ ])" },
        { R"({"baplieData":[{"containerNumber":"A"},{"containerNumber":"B"},{"cargoWeightMt":12}]})",
            "the row 3 of \"baplieData\": \"cargoWeightMt\" should hold a text, it holds a whole number" },
        { R"({"baplieData":[{"temp":-18.5}]})",
            "the row 1 of \"baplieData\": \"temp\" should hold a text, it holds a number with a decimal point" },
        { R"({"reeferData":[{"temp":["-18"]}]})",
            "the row 1 of \"reeferData\": \"temp\" should hold a text, it holds a list in brackets ([ ])" },
        { R"({"tempReportData":[{"idReport":"5"}]})",
            "the row 1 of \"tempReportData\": \"idReport\" should hold a whole number, it holds a text" },
        { R"({"tempReportData":[{"idReport":18446744073709551615}]})",
            "the row 1 of \"tempReportData\": \"idReport\" should hold a whole number, it holds a whole number "
            "too large to store" },
        { R"({"voyageData":{"voyageNo":23}})",
            "\"voyageData\": \"voyageNo\" should hold a text, it holds a whole number" },
        // A key given twice counts with its last value, and so do its rows.
        { R"({"baplieData":[{"imo":1}],"baplieData":[{},{"imo":true}]})",
            "the row 2 of \"baplieData\": \"imo\" should hold a text, it holds true or false" },
    };
    for (const auto& [text, reason] : cases)
        EXPECT_EQ(refusalOf(text), reason) << text;
}

// A text the store would cut at its NUL, and a number beyond any's range, are named where they lie.
TEST(AllDataTransferTest, aTextWithANulAndANumberTooLargeAreNamedByTheirKeyRowAndField)
{
    // In these raw strings the NUL is still a JSON escape and becomes a character only when the
    // import parses it. 1e400 is past the range of a double, which ends near 1.8e308. Such a
    // number is refused even under keys that are not stored, such as note or routesData.
    const std::pair<std::string, std::string> cases[] = {
        { R"({"baplieData":[{"containerNumber":"A"},{"nameOfCargo":"ELEC\u0000TRONICS"}]})",
            "the row 2 of \"baplieData\": \"nameOfCargo\" holds a NUL character" },
        { R"({"voyageData":{"vesselName":"SILVER\u0000TERN"}})",
            "\"voyageData\": \"vesselName\" holds a NUL character" },
        // A key with a NUL is no record's, and its value is not dropped unseen.
        { R"({"baplieData":[{"containerNumber":"A"},{"nameOf\u0000Cargo":"ELECTRONICS"}]})",
            "the row 2 of \"baplieData\": the key \"nameOf\\u0000Cargo\" holds a NUL character" },
        { R"({"voyageData":{"vessel\u0000Name":"SILVER TERN"}})",
            "\"voyageData\": the key \"vessel\\u0000Name\" holds a NUL character" },
        { R"({"baplie\u0000Data":[{"containerNumber":"A"}]})",
            "the file is not an all-data file: the key \"baplie\\u0000Data\" holds a NUL character" },
        { R"({"baplieData":[{"cargoWeightMt":"1"}],"tempReportData":[{"idReport":1},{"idReport":1e400}]})",
            "the row 2 of \"tempReportData\": \"idReport\" holds a number too large to store" },
        { R"({"baplieData":[{"cargoWeightMt":-1e400}]})",
            "the row 1 of \"baplieData\": \"cargoWeightMt\" holds a number too large to store" },
        // An integer beyond every integer is read as a real number, and is too large for one as well.
        { R"({"reportData":{"ambientTemp":1)" + std::string(400, '0') + "}}",
            "\"reportData\": \"ambientTemp\" holds a number too large to store" },
        { R"({"baplieData":[{"note":1e400}]})",
            "the row 1 of \"baplieData\": \"note\" holds a number too large to store" },
        { R"({"baplieData":[{"temp":[1e400]}]})",
            "the row 1 of \"baplieData\": \"temp\" holds a number too large to store" },
        { R"({"reeferData":[{},1e400]})", "the row 2 of \"reeferData\" holds a number too large to store" },
        { R"({"routesData":[{"points":[1e400]}],"baplieData":[{}]})",
            "\"routesData\" holds a number too large to store" },
        { "1e400", "the file is not an all-data file: it holds a number too large to store" },
    };
    // Cut short because one of the documents holds a number of 401 digits.
    for (const auto& [text, reason] : cases)
        EXPECT_EQ(refusalOf(text), reason) << text.substr(0, 80);

    // A key no record has is not stored, so its text may hold anything; a record's own texts are read whole.
    const AllDataExportImportModel read = all_data_transfer::readDocumentFile(all_data_reference::fileOf(
        R"({"baplieData":[{"note":"a\u0000b","nameOfCargo":"ELECTRONICS","cargoWeightMt":"1e400"}]})"));
    // The list must have its row before it is indexed below.
    ASSERT_EQ(read.baplieData.size(), 1u);
    EXPECT_EQ(read.baplieData[0].nameOfCargo, "ELECTRONICS");
    // In quotes this is a text like any other, so the size of the number does not matter.
    EXPECT_EQ(read.baplieData[0].cargoWeightMt, "1e400");
}

// Far more readings than a long voyage of the largest ship gathers, so the file is well over the
// import limit of the other files; the export's file still reads back whole.
TEST(AllDataTransferTest, anAllDataFileOver64MbWrittenByTheExportImportsWhole)
{
    TempFolder folder;
    AllDataExportImportModel gathered = ready();
    // 64 MB is 67108864 bytes, so with this many readings each must take more than 610 bytes of
    // JSON. Dropping fields from the sample reading could bring the file under the limit, which
    // the size check below would report.
    constexpr int readings = 110000;
    gathered.tempReportData.reserve(readings);
    for (int i = 0; i < readings; ++i) {
        TempDataModel reading;
        reading.idReport = i + 1;
        // The remainders make values repeat in cycles of different length: 6000 container numbers,
        // the days 10 to 27 and 900 positions. Neighbouring rows differ, so a shifted row would
        // not match.
        reading.containerNo = "KSTU" + std::to_string(1000000 + i % 6000);
        reading.voyageId = 4;
        reading.reportDate = "2026-12-" + std::to_string(10 + i % 18);
        reading.reportTime = "9:30";
        reading.stowagePosition = "0" + std::to_string(10282 + i % 900);
        reading.POL = "NLRTM";
        reading.POD = "SGSIN";
        reading.commodity = "FROZEN FISH FILLETS, GLAZED";
        for (auto member : { &TempDataModel::setTemp, &TempDataModel::loadingTemp, &TempDataModel::DAT,
                 &TempDataModel::RAT, &TempDataModel::AmbientTemp, &TempDataModel::SeaWaterTemp })
            reading.*member = "-18.0" + std::to_string(i % 10);
        // Every thousandth reading has a remark with quotes, a line feed and a degree sign, which
        // spreads escapes over the whole length of the file.
        reading.remark = i % 1000 == 0 ? "Alarm 17 \"Defrost\" cleared,\nchecked ° again" : "";
        reading.createdReportDate = reading.modifiedTempReportDate = "02-12-2026 09:30:00";
        reading.haveInputAlerts = 1;
        reading.userName = "Chief Officer";
        reading.userEmail = "chief.officer@silver-tern.example";
        reading.haveDefrostMode = 1;
        gathered.tempReportData.push_back(std::move(reading));
    }
    const std::string path = folder.path().toStdString() + "/All-Data_large.txt";
    whole_file::write(path, all_data_reference::textOf(gathered));
    // Without this the test could pass on a smaller file and say nothing about the limit.
    ASSERT_GT(QFileInfo(QString::fromStdString(path)).size(), 64 * 1024 * 1024);

    const AllDataExportImportModel read = all_data_transfer::readDocumentFile(path);
    ASSERT_EQ(read.tempReportData.size(), std::size_t(readings));
    // First, last, middle and row 1000. Three of them have the remark with escapes and the last
    // has an empty one; comparing all 110000 as JSON would add time but little proof.
    for (int i : { 0, 1000, readings / 2, readings - 1 })
        EXPECT_EQ(read.tempReportData[i].toJson(), gathered.tempReportData[i].toJson()) << i;
    // The short sections around the long list have to survive as well.
    EXPECT_EQ(read.baplieData.size(), 1u);
    EXPECT_EQ(read.voyageData->voyageNo, "V1");
}

TEST(AllDataTransferTest, preferencesAfterAnImport)
{
    TempFolder folder;
    // The preferences are to live in the temporary folder, so the folders are registered before
    // the store is created.
    ServiceLocator::put(std::make_shared<FixedStandardFolders>(folder.path().toStdString()));
    JsonFileStore preferences;
    // Each key that an import clears gets a known old value, so afterwards it must be either gone
    // or replaced.
    for (PreferenceKey key : all_data_transfer::clearedPreferences())
        preferences.setString(key, "old");
    // A key outside the cleared ones, to show that the import does not wipe all preferences.
    preferences.setString(PreferenceKeys::filterContainerList, "kept");
    // A fixed moment, 20440 days and 13 hours after the epoch, so the result does not depend on
    // when the test runs.
    const auto now = std::chrono::system_clock::time_point(std::chrono::hours(24 * 365 * 56 + 13));

    AllDataExportImportModel document = ready();
    // A missing temperature must still take its place in the stored list, or the entries after it
    // would move up by one.
    document.reportData->seaWaterTemp.reset();
    all_data_transfer::storeImportedPreferences(preferences, document, true, now);
    EXPECT_EQ(preferences.getString(PreferenceKeys::voyageNo), "V1");
    EXPECT_EQ(preferences.getString(PreferenceKeys::vesselName), "SILVER TERN");
    EXPECT_EQ(preferences.getString(PreferenceKeys::imoNo), "9");
    // These two held "old" and get no new value from the document, so they are removed, whereas
    // the voyage keys above were written again.
    EXPECT_FALSE(preferences.containsKey(PreferenceKeys::ediFileName));
    EXPECT_FALSE(preferences.containsKey(PreferenceKeys::saveReport));
    EXPECT_EQ(preferences.getString(PreferenceKeys::filterContainerList), "kept");
    // Date, time, ambient and sea water temperature from the document, followed by a stamp. This
    // is the same order the export reads its header texts in.
    const auto header = preferences.getStringList(PreferenceKeys::newReportData).value();
    ASSERT_EQ(header.size(), 5u);
    EXPECT_EQ(header[1], "9:5");
    EXPECT_EQ(header[3], "");
    // Only the shape of the stamp is checked, 19 characters with a space between date and time,
    // not the moment it names.
    EXPECT_EQ(header[4].size(), std::string("dd-MM-yyyy HH:mm:ss").size());
    EXPECT_NE(header[4].find(' '), std::string::npos);

    // Without clearing and without a voyage, the other preferences stay as they were.
    preferences.setString(PreferenceKeys::ediFileName, "plan.edi");
    // With both parts gone and clearing switched off, the call has nothing to write and nothing to
    // remove.
    document.voyageData.reset();
    document.reportData.reset();
    all_data_transfer::storeImportedPreferences(preferences, document, false, now);
    EXPECT_EQ(preferences.getString(PreferenceKeys::ediFileName), "plan.edi");
    // The five texts are those of the first call; a document without a report header leaves them
    // alone.
    EXPECT_EQ(preferences.getStringList(PreferenceKeys::newReportData)->size(), 5u);
    // The locator is shared by the tests in this process, so the entry is taken out before the
    // temporary folder it points to goes out of scope.
    ServiceLocator::remove<StandardFolders>();
}
