/*
 * Turns gathered data into an exportable document, and checks a document read from text before its
 * values go into the preferences. For an export, exportRefusal names the first missing part,
 * exportDocument strips what is not passed on and exportFileName names the file. For an import,
 * isAllDataFileName tests the extension, readDocument parses, and storeImportedPreferences writes
 * the voyage and report values.
 */
#include "logic/all_data_transfer.h"

#include "platform/date_patterns.h"
#include "platform/preferences_store.h"

#include <QString>

namespace all_data_transfer {

const std::vector<std::string>& clearedPreferences()
{
    static const std::vector<std::string> keys { "EDIFileName", "EDIFileImportedDate", "NewReportData",
        "ExcelFileName", "SaveReport", "VoyageNo", "CreateNewVoyage", "CreateNewTemp" };
    return keys;
}

// Works on its own copy, so a caller that passes an lvalue keeps its data. The voyage itself stays
// and loses just its id.
AllDataExportImportModel exportDocument(AllDataExportImportModel gathered)
{
    gathered.loginUserData.reset();
    if (gathered.voyageData)
        gathered.voyageData->id.reset();
    gathered.checkPointsData.clear();
    gathered.routesData.clear();
    gathered.patrolsData.clear();
    gathered.completedPatrolData.clear();
    return gathered;
}

std::optional<std::string> exportRefusal(const AllDataExportImportModel& gathered)
{
    // The order of the checks decides the message: with baplie and reefer data both empty, the
    // baplie text is returned.
    if (gathered.baplieData.empty())
        return "First import baplie";
    if (gathered.reeferData.empty())
        return "Please import reefer manifest";
    if (!gathered.voyageData)
        return "Please create new voyage";
    if (!gathered.reportData)
        return "Please create new temp report";
    return std::nullopt;
}

std::string exportFileName(TimePoint now)
{
    const long long millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    return "All-Data_" + DatePattern("yyyy_MM_dd_HH_mm").format(now) + "_" + std::to_string(millis) + ".txt";
}

bool isAllDataFileName(const std::string& name)
{
    // The text after the last dot counts, in either case: "a.TXT" passes, "a.txt.bak" and a bare
    // "txt" do not.
    const auto dot = name.rfind('.');
    return dot != std::string::npos && QString::fromStdString(name.substr(dot + 1)).toLower() == "txt";
}

std::optional<AllDataExportImportModel> readDocument(std::string_view text)
{
    std::optional<AllDataExportImportModel> document = AllDataExportImportModel::fromText(text);
    // A document without a voyage is accepted, but a voyage must have all six values. Absence
    // refuses it; a present empty string passes.
    if (document && document->voyageData) {
        const VoyageModel& voyage = *document->voyageData;
        for (const auto* value :
            { &voyage.voyageNo, &voyage.myFrom, &voyage.myTo, &voyage.leftBerth, &voyage.vesselName, &voyage.IMONo })
            if (!*value)
                return std::nullopt;
    }
    return document;
}

void storeImportedPreferences(PreferencesStore& preferences, const AllDataExportImportModel& document,
    bool cleared, TimePoint now)
{
    // Removal must come before the writes below: "VoyageNo" and "NewReportData" are among the
    // cleared keys, so the new values would otherwise be lost.
    if (cleared)
        for (const std::string& key : clearedPreferences())
            preferences.remove(key);
    if (const auto& voyage = document.voyageData) {
        preferences.setString("VesselName", voyage->vesselName.value_or(""));
        preferences.setString("VoyageNo", voyage->voyageNo.value_or(""));
        preferences.setString("IMONo.", voyage->IMONo.value_or(""));
    }
    if (const auto& report = document.reportData) {
        // The creation stamp is written with the 24-hour hour, like every stored stamp.
        preferences.setStringList("NewReportData",
            { report->reportDate.value_or(""), report->reportTime.value_or(""), report->ambientTemp.value_or(""),
                report->seaWaterTemp.value_or(""), DatePattern::stamp("dd-MM-yyyy hh:mm:ss").format(now) });
    }
}

} // namespace all_data_transfer
