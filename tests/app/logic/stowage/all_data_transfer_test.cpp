#include "logic/stowage/all_data_transfer.h"

#include "platform/settings/json_file_store.h"
#include "platform_base/service_locator.h"
#include "platform_base/standard_folders.h"
#include "support/temp_folder.h"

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
    EXPECT_NO_THROW(all_data_transfer::readDocument(R"({"checkPointsData":[],"routesData":[]})"));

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
        "the file is not an all-data file: type 'Map' is not a subtype of type 'List<dynamic>?' for key 'baplieData'");
    for (const auto& [document, reason] : refused) {
        try {
            all_data_transfer::readDocument(document);
            ADD_FAILURE() << "read: " << document.substr(0, 60);
        } catch (const all_data_transfer::NotAnAllDataFile& e) {
            EXPECT_EQ(e.what(), reason) << document.substr(0, 60);
        }
    }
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
