#include "logic/stowage/all_data_transfer.h"

#include "platform/settings/json_file_store.h"
#include "platform_base/service_locator.h"
#include "platform_base/standard_folders.h"
#include "platform_base/whole_file.h"
#include "support/temp_folder.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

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
    try {
        all_data_transfer::readDocument(text);
        return "read";
    } catch (const all_data_transfer::NotAnAllDataFile& e) {
        return e.what();
    }
}

} // namespace

TEST(AllDataTransferTest, anExportNeedsStowageManifestVoyageAndReportInThatOrder)
{
    struct Case {
        void (*strip)(AllDataExportImportModel&);
        std::optional<std::string> refusal;
    };
    const Case cases[] = {
        { [](AllDataExportImportModel&) {}, std::nullopt },
        { [](AllDataExportImportModel& d) {
             d.baplieData.clear();
             d.reeferData.clear();
         },
            "First import baplie" },
        { [](AllDataExportImportModel& d) {
             d.reeferData.clear();
             d.voyageData.reset();
         },
            "Please import reefer manifest" },
        { [](AllDataExportImportModel& d) {
             d.voyageData.reset();
             d.reportData.reset();
         },
            "Please create new voyage" },
        { [](AllDataExportImportModel& d) { d.reportData.reset(); }, "Please create new temp report" },
    };
    for (const Case& c : cases) {
        AllDataExportImportModel data = ready();
        c.strip(data);
        EXPECT_EQ(all_data_transfer::exportRefusal(data), c.refusal) << c.refusal.value_or("<none>");
    }
    AllDataExportImportModel withPatrols = ready();
    withPatrols.loginUserData = LoginUserDetail {};
    withPatrols.routesData = { OrderedJson::object() };
    const AllDataExportImportModel document = all_data_transfer::exportDocument(withPatrols);
    EXPECT_FALSE(document.loginUserData);
    EXPECT_TRUE(document.routesData.empty());
    EXPECT_EQ(document.voyageData->id, std::nullopt);
    EXPECT_EQ(document.voyageData->voyageNo, "V1");
}

TEST(AllDataTransferTest, onlyTextFilesArePicked)
{
    const std::pair<const char*, bool> names[] = { { "All-Data_2026.txt", true }, { "ALL.TXT", true },
        { "a.b.Txt", true }, { "data.txt.json", false }, { "txt", false }, { "notes.", false }, { ".txt", true } };
    for (const auto& [name, valid] : names)
        EXPECT_EQ(all_data_transfer::isAllDataFileName(name), valid) << name;
}

TEST(AllDataTransferTest, aFileIsReadWholeBeforeAnythingIsStored)
{
    AllDataExportImportModel data = ready();
    const std::string text = all_data_transfer::exportDocument(data).toText();
    EXPECT_EQ(all_data_transfer::readDocument(text).toText(), text);

    // A voyage lacking any of its six values refuses the file before a row is written; every refusal
    // says why in words the officer can act on.
    const std::pair<std::optional<std::string> VoyageModel::*, const char*> voyageValues[] { { &VoyageModel::voyageNo,
                                                                                                 "voyageNo" },
        { &VoyageModel::myFrom, "myFrom" }, { &VoyageModel::myTo, "myTo" }, { &VoyageModel::leftBerth, "leftBerth" },
        { &VoyageModel::vesselName, "vesselName" }, { &VoyageModel::IMONo, "IMONo" } };
    std::vector<std::pair<std::string, std::string>> refused;
    for (const auto& [member, key] : voyageValues) {
        AllDataExportImportModel broken = data;
        (*broken.voyageData).*member = std::nullopt;
        refused.emplace_back(broken.toText(), std::string("the voyage in the file has no \"") + key + "\"");
    }
    const std::string notJson = all_data_transfer::NotAnAllDataFile::notJsonText;
    refused.emplace_back(text.substr(0, text.size() - 1), notJson);
    refused.emplace_back("", notJson);
    refused.emplace_back("Hello, this is a note", notJson);
    refused.emplace_back(R"({"baplieData":{}})",
        "\"baplieData\" should hold a list in brackets ([ ]), it holds a record in braces ({ })");
    for (const auto& [document, reason] : refused)
        EXPECT_EQ(refusalOf(document), reason) << document.substr(0, 60);
}

// Such a file would clear the data on "Ok" and put nothing in its place.
TEST(AllDataTransferTest, aDocumentThatHoldsNothingTheImportStoresIsRefusedWithItsReason)
{
    const std::string noData = "the file holds no data";
    const std::pair<std::string, std::string> cases[] = {
        { "{}", noData },
        { " [ ] ", noData },
        { R"({"notes":"nothing here","version":3})", noData },
        { R"({"checkPointsData":[],"routesData":[]})", noData },
        { R"({"loginUserData":{"email":"mate@ship.test"},"completedPatrolData":[{"tagNo":"A1"}]})", noData },
        { AllDataExportImportModel {}.toText(), noData },
        // Empty lists beside a voyage and a report header whose values are all null.
        { AllDataExportImportModel { .voyageData = VoyageModel {}, .reportData = ReportData {} }.toText(), noData },
        { R"({"baplieData":[],"reeferData":[],"voyageData":{"voyageNo":null},"reportData":{}})", noData },
        { "[1]",
            "the file is not an all-data file: it should hold a record in braces ({ }), it holds a list in brackets "
            "([ ])" },
    };
    for (const auto& [text, reason] : cases)
        EXPECT_EQ(refusalOf(text), reason) << text;
    // One row of any stored kind is something to import.
    for (const std::string& text : { std::string(R"({"usedSparesInventoryData":[{"partName":"Fan"}]})"),
             std::string(R"({"reportData":{"reportDate":"2026-12-02"}})") })
        EXPECT_NO_THROW(all_data_transfer::readDocument(text)) << text;
}

// The officer learns where the value lies and what it should be, not the reader's type names.
TEST(AllDataTransferTest, aValueOfTheWrongKindIsNamedByItsKeyRowAndField)
{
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

// Far more readings than a long voyage of the largest ship gathers, so the file is well over the
// import limit of the other files; the export's file still reads back whole.
TEST(AllDataTransferTest, anAllDataFileOver64MbWrittenByTheExportImportsWhole)
{
    TempFolder folder;
    AllDataExportImportModel gathered = ready();
    constexpr int readings = 110000;
    gathered.tempReportData.reserve(readings);
    for (int i = 0; i < readings; ++i) {
        TempDataModel reading;
        reading.idReport = i + 1;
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
        reading.remark = i % 1000 == 0 ? "Alarm 17 \"Defrost\" cleared,\nchecked ° again" : "";
        reading.createdReportDate = reading.modifiedTempReportDate = "02-12-2026 09:30:00";
        reading.haveInputAlerts = 1;
        reading.userName = "Chief Officer";
        reading.userEmail = "chief.officer@silver-tern.example";
        reading.haveDefrostMode = 1;
        gathered.tempReportData.push_back(std::move(reading));
    }
    const std::string path = folder.path().toStdString() + "/All-Data_large.txt";
    whole_file::write(path, all_data_transfer::exportText(gathered));
    ASSERT_GT(QFileInfo(QString::fromStdString(path)).size(), 64 * 1024 * 1024);

    const AllDataExportImportModel read = all_data_transfer::readDocumentFile(path);
    ASSERT_EQ(read.tempReportData.size(), std::size_t(readings));
    for (int i : { 0, 1000, readings / 2, readings - 1 })
        EXPECT_EQ(read.tempReportData[i].toJson(), gathered.tempReportData[i].toJson()) << i;
    EXPECT_EQ(read.baplieData.size(), 1u);
    EXPECT_EQ(read.voyageData->voyageNo, "V1");
}

TEST(AllDataTransferTest, preferencesAfterAnImport)
{
    TempFolder folder;
    ServiceLocator::put(std::make_shared<FixedStandardFolders>(folder.path().toStdString()));
    JsonFileStore preferences;
    for (PreferenceKey key : all_data_transfer::clearedPreferences())
        preferences.setString(key, "old");
    preferences.setString(PreferenceKeys::filterContainerList, "kept");
    const auto now = std::chrono::system_clock::time_point(std::chrono::hours(24 * 365 * 56 + 13));

    AllDataExportImportModel document = ready();
    document.reportData->seaWaterTemp.reset();
    all_data_transfer::storeImportedPreferences(preferences, document, true, now);
    EXPECT_EQ(preferences.getString(PreferenceKeys::voyageNo), "V1");
    EXPECT_EQ(preferences.getString(PreferenceKeys::vesselName), "SILVER TERN");
    EXPECT_EQ(preferences.getString(PreferenceKeys::imoNo), "9");
    EXPECT_FALSE(preferences.containsKey(PreferenceKeys::ediFileName));
    EXPECT_FALSE(preferences.containsKey(PreferenceKeys::saveReport));
    EXPECT_EQ(preferences.getString(PreferenceKeys::filterContainerList), "kept");
    const auto header = preferences.getStringList(PreferenceKeys::newReportData).value();
    ASSERT_EQ(header.size(), 5u);
    EXPECT_EQ(header[1], "9:5");
    EXPECT_EQ(header[3], "");
    EXPECT_EQ(header[4].size(), std::string("dd-MM-yyyy HH:mm:ss").size());
    EXPECT_NE(header[4].find(' '), std::string::npos);

    // Without clearing and without a voyage, the other preferences stay as they were.
    preferences.setString(PreferenceKeys::ediFileName, "plan.edi");
    document.voyageData.reset();
    document.reportData.reset();
    all_data_transfer::storeImportedPreferences(preferences, document, false, now);
    EXPECT_EQ(preferences.getString(PreferenceKeys::ediFileName), "plan.edi");
    EXPECT_EQ(preferences.getStringList(PreferenceKeys::newReportData)->size(), 5u);
    ServiceLocator::remove<StandardFolders>();
}
