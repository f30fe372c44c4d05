/*
 * Holds the steps of the all-data export and import that need no window. For an export, a summary
 * is read from the store, `exportRefusal` judges it, and `writeExport` takes the voyage and report
 * header from that same summary. For an import, `readDocumentFile` turns a file into a checked
 * document or throws, before anything stored is touched, and `storeImportedPreferences` writes the
 * settings that go with it. Reasons for a refusal are worded here, so the screen can show them as
 * they come.
 */
#include "logic/stowage/all_data_transfer.h"

#include "common/store/sql_helper_voyage.h"
#include "common/store/store_rows.h"
#include "logic/stowage/all_data_kind_text.h"
#include "models/all_data_export_import_model.h"
#include "models/all_data_text_reader.h"
#include "models/record_fields.h"
#include "platform/core/date_patterns.h"
#include "platform/settings/keys/import_keys.h"
#include "platform/settings/keys/temp_report_keys.h"
#include "platform/settings/keys/voyage_keys.h"
#include "platform/settings/preferences_store.h"
#include "platform/workbooks/import_file_read.h"
#include "platform/workbooks/workbook_reader.h"
#include "platform_base/whole_file.h"

#include <QDebug>
#include <QString>
#include <stdexcept>

namespace all_data_transfer {

std::span<const PreferenceKey> clearedPreferences()
{
    // The array is static because the returned span only points at it and must stay valid after
    // the call.
    static constexpr PreferenceKey keys[] { PreferenceKeys::ediFileName, PreferenceKeys::ediFileImportedDate,
        PreferenceKeys::newReportData, PreferenceKeys::excelFileName, PreferenceKeys::saveReport,
        PreferenceKeys::voyageNo, PreferenceKeys::createNewVoyage, PreferenceKeys::createNewTemp };
    return keys;
}

QFuture<StoreSummary> readStoreSummary(
    const std::optional<std::string>& voyageNo, const std::vector<std::string>& header)
{
    std::optional<ReportData> report;
    // A header of fewer than four texts counts as no report, which `exportRefusal` later answers
    // with the request for a new temp report. Texts after the fourth are ignored, such as the
    // creation stamp that `storeImportedPreferences` puts in fifth place.
    if (header.size() >= 4)
        report = ReportData { header[0], header[1], header[2], header[3] };
    // The arguments are captured by value, as the work may run after the caller's own strings are
    // gone.
    return SqlHelperVoyage::run([voyageNo, report](SQLite::Database& database) {
        StoreSummary summary;
        // EXISTS gives 0 or 1 and can stop at the first row, so a large list is not counted just
        // to learn that it is there.
        summary.hasStowage = database.execAndGet("SELECT EXISTS (SELECT 1 FROM baplie_container_data)").getInt() != 0;
        summary.hasManifest = database.execAndGet("SELECT EXISTS (SELECT 1 FROM excel_report)").getInt() != 0;
        if (voyageNo) {
            // Should several voyages carry the same number, the one with the lowest id is taken.
            summary.voyage = readFirstRecord<VoyageModel>(
                database, "SELECT * FROM voyage WHERE voyageNo = ? ORDER BY id", { OrderedJson(*voyageNo) });
            if (summary.voyage)
                summary.voyage->id.reset();
        }
        summary.report = report;
        return summary;
    });
}

std::optional<std::string> exportRefusal(const StoreSummary& summary)
{
    // The order of the tests decides which message is shown: with nothing stored at all the user
    // is asked for the baplie first, and for the other three one at a time on later tries.
    if (!summary.hasStowage)
        return "First import baplie";
    if (!summary.hasManifest)
        return "Please import reefer manifest";
    if (!summary.voyage)
        return "Please create new voyage";
    if (!summary.report)
        return "Please create new temp report";
    return std::nullopt;
}

QFuture<void> writeExport(std::string path, const StoreSummary& summary)
{
    // Only the two small records are put in the document; its lists stay empty here.
    auto held = std::make_shared<AllDataExportImportModel>();
    held->voyageData = summary.voyage;
    held->reportData = summary.report;
    // An export is an ordinary file, made to be handed on.
    return SqlHelperVoyage::writeAllDataFile(std::move(path), { std::move(held) }, whole_file::Access::ordinary);
}

std::string exportFileName(TimePoint now)
{
    // Two exports within one minute share the date part of the name, and the milliseconds tell
    // them apart. An instant 1700000000.123 seconds after the epoch gives 1700000000123.
    const long long millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    return "All-Data_" + DatePattern("yyyy_MM_dd_HH_mm").format(now) + "_" + std::to_string(millis) + ".txt";
}

bool isAllDataFileName(const std::string& name)
{
    // Only the text after the last full stop counts: "ship.v2.TXT" gives "txt" and passes, while a
    // name of just "txt" has no full stop and is refused.
    const auto dot = name.rfind('.');
    return dot != std::string::npos && QString::fromStdString(name.substr(dot + 1)).toLower() == "txt";
}

std::string wrongFileNameText(const std::string& name)
{
    const auto dot = name.rfind('.');
    const bool oldWorkbook
        = dot != std::string::npos && QString::fromStdString(name.substr(dot + 1)).toLower() == "xls";
    if (!oldWorkbook)
        return pleaseSelectValidFileText;
    return pleaseSelectValidFile(
        std::string("an all-data file is a .txt file; this one is ") + WorkbookReader::oldWorkbookKind);
}

namespace {

// Nothing the import would store: no row, no voyage, no report header. Such a file (an empty object,
// one of other keys, only the patrol lists) would clear the data and put nothing in its place.
bool holdsNoData(const AllDataExportImportModel& document)
{
    // A voyage or report header whose every value is null (as an export of empty lists may write them)
    // holds nothing either.
    const bool noVoyage = !document.voyageData || document.voyageData->toJson() == VoyageModel {}.toJson();
    // Comparing the JSON with that of a default record covers all its fields at once, so a field
    // added to the record needs no change here.
    const bool noReport = !document.reportData || document.reportData->toJson() == ReportData {}.toJson();
    return document.baplieData.empty() && document.reeferData.empty() && noVoyage && noReport
        && document.tempReportData.empty() && document.repairReportData.empty()
        && document.maerskRepairReportData.empty() && document.sparesInventoryData.empty()
        && document.usedSparesInventoryData.empty();
}

} // namespace

// Translates the reader's exceptions into the one type whose text can be shown, then checks what a
// well-formed document may still lack. The order of the handlers matters: the last one takes any
// remaining `std::runtime_error` and calls the text not JSON, so the more exact types must stand
// before it.
AllDataExportImportModel readDocumentFile(const std::string& path)
{
    AllDataExportImportModel document;
    try {
        document = readAllDataFile(path);
    } catch (const EmptyAllDataList&) {
        throw NotAnAllDataFile(NotAnAllDataFile::holdsNoDataText);
    } catch (const RecordTypeError& e) {
        qDebug() << "all-data file has a value of the wrong kind:" << e.what();
        throw NotAnAllDataFile(allDataKindText(e));
    } catch (const AllDataValueError& e) {
        qDebug() << "all-data file has a value no record takes:" << e.what();
        throw NotAnAllDataFile(allDataValueText(e));
    } catch (const AllDataFileReadError&) {
        // Passed on unchanged, so the caller can tell a file that could not be read from one with
        // the wrong content.
        throw;
    } catch (const std::runtime_error& e) {
        // The parser's own words name a byte offset and a token, which tell the officer nothing.
        qDebug() << "all-data file is not JSON:" << e.what();
        throw NotAnAllDataFile(NotAnAllDataFile::notJsonText);
    }
    if (holdsNoData(document))
        throw NotAnAllDataFile(NotAnAllDataFile::holdsNoDataText);
    // A document without a voyage is accepted; one with a voyage must have all six values. The
    // first one missing in the order below is named, so a voyage lacking both "myTo" and "IMONo"
    // is refused for "myTo".
    if (document.voyageData) {
        const VoyageModel& voyage = *document.voyageData;
        const std::pair<const char*, const std::optional<std::string>*> values[] { { "voyageNo", &voyage.voyageNo },
            { "myFrom", &voyage.myFrom }, { "myTo", &voyage.myTo }, { "leftBerth", &voyage.leftBerth },
            { "vesselName", &voyage.vesselName }, { "IMONo", &voyage.IMONo } };
        // `value` points at an optional, so the test below asks whether a value is present; an
        // empty text passes.
        for (const auto& [key, value] : values)
            if (!*value)
                throw NotAnAllDataFile(std::string("the voyage in the file has no \"") + key + "\"");
    }
    return document;
}

void storeImportedPreferences(
    PreferencesStore& preferences, const AllDataExportImportModel& document, bool cleared, TimePoint now)
{
    // Removal has to come before the writing: the voyage number and the report data are among the
    // cleared keys, and clearing afterwards would delete the values just imported.
    if (cleared)
        for (PreferenceKey key : clearedPreferences())
            preferences.remove(key);
    if (const auto& voyage = document.voyageData) {
        preferences.setString(PreferenceKeys::vesselName, voyage->vesselName.value_or(""));
        preferences.setString(PreferenceKeys::voyageNo, voyage->voyageNo.value_or(""));
        preferences.setString(PreferenceKeys::imoNo, voyage->IMONo.value_or(""));
    }
    // The place in the list tells what each text is, so a missing value is written as an empty
    // text instead of being left out. The first four are the ones `readStoreSummary` reads back as
    // the report header.
    if (const auto& report = document.reportData) {
        // The creation stamp is written with the 24-hour hour, like every stored stamp.
        preferences.setStringList(PreferenceKeys::newReportData,
            { report->reportDate.value_or(""), report->reportTime.value_or(""), report->ambientTemp.value_or(""),
                report->seaWaterTemp.value_or(""), DatePattern::stamp("dd-MM-yyyy hh:mm:ss").format(now) });
    }
}

} // namespace all_data_transfer
