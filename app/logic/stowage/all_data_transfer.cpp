#include "logic/stowage/all_data_transfer.h"

#include "common/store/sql_helper_voyage.h"
#include "logic/stowage/all_data_kind_text.h"
#include "models/all_data_text_reader.h"
#include "models/record_fields.h"
#include "platform/core/date_patterns.h"
#include "platform/settings/preferences_store.h"
#include "platform/workbooks/import_file_read.h"
#include "platform/workbooks/workbook_reader.h"

#include <QDebug>
#include <QString>
#include <stdexcept>

namespace all_data_transfer {

std::span<const PreferenceKey> clearedPreferences()
{
    static constexpr PreferenceKey keys[] { PreferenceKeys::ediFileName, PreferenceKeys::ediFileImportedDate,
        PreferenceKeys::newReportData, PreferenceKeys::excelFileName, PreferenceKeys::saveReport,
        PreferenceKeys::voyageNo, PreferenceKeys::createNewVoyage, PreferenceKeys::createNewTemp };
    return keys;
}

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

std::string exportText(const AllDataExportImportModel& gathered)
{
    const bool exportForm = !gathered.loginUserData && !(gathered.voyageData && gathered.voyageData->id)
        && gathered.checkPointsData.empty() && gathered.routesData.empty() && gathered.patrolsData.empty()
        && gathered.completedPatrolData.empty();
    return exportForm ? gathered.toText() : exportDocument(gathered).toText();
}

QFuture<std::shared_ptr<const AllDataExportImportModel>> gatherFromStore(
    const std::optional<std::string>& voyageNo, const std::vector<std::string>& header)
{
    // Every read is issued at once; the store runs them in that order, so the last one's end means all
    // have ended.
    auto stowage = SqlHelperVoyage::getBaplieContainerTable();
    auto manifest = SqlHelperVoyage::getAllExcelFileDataTableList();
    auto voyages = voyageNo ? SqlHelperVoyage::getVoyageDataFromVoyageNo(voyageNo)
                            : QtFuture::makeReadyFuture(std::vector<VoyageModel> {});
    auto readings = SqlHelperVoyage::getAllTempData();
    auto repairs = SqlHelperVoyage::getAllRepairReportData();
    auto maersk = SqlHelperVoyage::getAllMaerskReeferRepairReportData();
    auto spares = SqlHelperVoyage::getInventoryPartExcelFileDataTableList();
    auto used = SqlHelperVoyage::getInventoryPartsUseDataTableList();
    return used.then([=](const std::shared_ptr<std::vector<InventoryPartUsedData>>& usedRows) mutable {
        // A failed read rethrows here and fails the gathering. The lists of the earlier reads are
        // taken, not copied (a voyage's readings are tens of thousands of rows): those futures are
        // finished and nothing else continues from them, so emptying them (or the rows they point
        // to) is safe.
        auto data = std::make_shared<AllDataExportImportModel>();
        data->baplieData = std::move(*stowage.result());
        data->reeferData = manifest.takeResult();
        const std::vector<VoyageModel> found = voyages.takeResult();
        if (!found.empty()) {
            data->voyageData = found.front();
            data->voyageData->id.reset();
        }
        if (header.size() >= 4)
            data->reportData = ReportData { header[0], header[1], header[2], header[3] };
        data->tempReportData = readings.takeResult();
        data->repairReportData = repairs.takeResult();
        data->maerskRepairReportData = maersk.takeResult();
        data->sparesInventoryData = std::move(*spares.result());
        data->usedSparesInventoryData = std::move(*usedRows);
        return std::shared_ptr<const AllDataExportImportModel>(std::move(data));
    });
}

std::optional<std::string> exportRefusal(const AllDataExportImportModel& gathered)
{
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
    const bool noVoyage = !document.voyageData || recordToJson(*document.voyageData) == recordToJson(VoyageModel {});
    const bool noReport = !document.reportData || recordToJson(*document.reportData) == recordToJson(ReportData {});
    return document.baplieData.empty() && document.reeferData.empty() && noVoyage && noReport
        && document.tempReportData.empty() && document.repairReportData.empty()
        && document.maerskRepairReportData.empty() && document.sparesInventoryData.empty()
        && document.usedSparesInventoryData.empty();
}

template <class Read> AllDataExportImportModel checkedDocument(Read read)
{
    AllDataExportImportModel document;
    try {
        document = read();
    } catch (const EmptyAllDataList&) {
        throw NotAnAllDataFile(NotAnAllDataFile::holdsNoDataText);
    } catch (const RecordTypeError& e) {
        qDebug() << "all-data file has a value of the wrong kind:" << e.what();
        throw NotAnAllDataFile(allDataKindText(e));
    } catch (const AllDataFileReadError&) {
        throw;
    } catch (const std::runtime_error& e) {
        // The parser's own words name a byte offset and a token, which tell the officer nothing.
        qDebug() << "all-data file is not JSON:" << e.what();
        throw NotAnAllDataFile(NotAnAllDataFile::notJsonText);
    }
    if (holdsNoData(document))
        throw NotAnAllDataFile(NotAnAllDataFile::holdsNoDataText);
    if (document.voyageData) {
        const VoyageModel& voyage = *document.voyageData;
        const std::pair<const char*, const std::optional<std::string>*> values[] { { "voyageNo", &voyage.voyageNo },
            { "myFrom", &voyage.myFrom }, { "myTo", &voyage.myTo }, { "leftBerth", &voyage.leftBerth },
            { "vesselName", &voyage.vesselName }, { "IMONo", &voyage.IMONo } };
        for (const auto& [key, value] : values)
            if (!*value)
                throw NotAnAllDataFile(std::string("the voyage in the file has no \"") + key + "\"");
    }
    return document;
}

} // namespace

AllDataExportImportModel readDocument(std::string_view text)
{
    return checkedDocument([text] { return readAllDataText(text); });
}

AllDataExportImportModel readDocumentFile(const std::string& path)
{
    return checkedDocument([&path] { return readAllDataFile(path); });
}

void storeImportedPreferences(
    PreferencesStore& preferences, const AllDataExportImportModel& document, bool cleared, TimePoint now)
{
    if (cleared)
        for (PreferenceKey key : clearedPreferences())
            preferences.remove(key);
    if (const auto& voyage = document.voyageData) {
        preferences.setString(PreferenceKeys::vesselName, voyage->vesselName.value_or(""));
        preferences.setString(PreferenceKeys::voyageNo, voyage->voyageNo.value_or(""));
        preferences.setString(PreferenceKeys::imoNo, voyage->IMONo.value_or(""));
    }
    if (const auto& report = document.reportData) {
        // The creation stamp is written with the 24-hour hour, like every stored stamp.
        preferences.setStringList(PreferenceKeys::newReportData,
            { report->reportDate.value_or(""), report->reportTime.value_or(""), report->ambientTemp.value_or(""),
                report->seaWaterTemp.value_or(""), DatePattern::stamp("dd-MM-yyyy hh:mm:ss").format(now) });
    }
}

} // namespace all_data_transfer
