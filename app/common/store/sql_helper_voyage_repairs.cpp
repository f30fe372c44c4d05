/*
 * Stores and reads three kinds of repair report, each in a table of its own, through three
 * templates that hold the shared work. The public methods add only the table name, the key column
 * or the SELECT text. Reports are turned into column maps before the job is queued, and recordKeys
 * of the report type supplies the column list for both insert and update.
 */
#include "common/store/sql_helper_voyage.h"
#include "common/store/sql_helper_voyage_support.h"
#include "models/hapag_refer_report_model.h"
#include "models/maersk_reefer_malfunction_report_model.h"
#include "models/repair_report_data.h"

#include <nlohmann/json.hpp>

using namespace voyage_store;

namespace {

// The reports' maps hold exactly their table's columns, the key included: a record without a key is
// inserted under a new one, a record with a taken key fails with SQLite's uniqueness error.
template <class Report> QFuture<int64_t> insertReport(const Report& report, const char* table)
{
    // The map is built on the calling side. The table name is captured as a bare pointer, so it
    // must point to text that outlives the job, such as the literals passed here.
    return SqlHelperVoyage::run([row = report.toJson(), table](SQLite::Database& database) {
        return insertRow(database, table, row, recordKeys<Report>());
    });
}

template <class Report> QFuture<int> updateReport(const Report& report, const char* table, const char* keyColumn)
{
    // Both names are captured as pointers, with the same need for lasting text. The full column
    // list of the report is handed over, so callers should pass a complete report and not just the
    // changed fields.
    return SqlHelperVoyage::run([row = report.toJson(), table, keyColumn](SQLite::Database& database) {
        return updateRow(database, table, keyColumn, row, recordKeys<Report>());
    });
}

// Report appears only in the return type and cannot be deduced, so callers name it. The values are
// bound in the order of the question marks in the SQL text.
template <class Report> QFuture<std::vector<Report>> reportsWhere(std::string sql, std::vector<OrderedJson> values)
{
    return SqlHelperVoyage::run([sql = std::move(sql), values = std::move(values)](
                                    SQLite::Database& database) { return readRecords<Report>(database, sql, values); });
}

} // namespace

QFuture<int64_t> SqlHelperVoyage::createRepairReport(const RepairReportData& report)
{
    return insertReport(report, "repair_report_data");
}

QFuture<int> SqlHelperVoyage::updateRepairReportData(const RepairReportData& report)
{
    return updateReport(report, "repair_report_data", "repairReportId");
}

QFuture<std::vector<RepairReportData>> SqlHelperVoyage::getAllRepairReportData()
{
    // Sorting by key gives a fixed order, which SQLite does not promise without ORDER BY.
    return reportsWhere<RepairReportData>("SELECT * FROM repair_report_data ORDER BY repairReportId", {});
}

// Both texts must match exactly. A container can have several reports in one voyage, hence the
// list, lowest key first.
QFuture<std::vector<RepairReportData>> SqlHelperVoyage::getRepairReportDataContainerVise(
    const Text& containerNo, const Text& voyageNo)
{
    return reportsWhere<RepairReportData>(
        "SELECT * FROM repair_report_data WHERE containerNo = ? AND voyageNo = ? ORDER BY repairReportId",
        { textValue(containerNo), textValue(voyageNo) });
}

// Removes all repair reports, not a single one; the other two report tables keep their rows.
QFuture<int> SqlHelperVoyage::deleteRepairReport()
{
    return run([](SQLite::Database& database) { return executeStatement(database, "DELETE FROM repair_report_data"); });
}

QFuture<int64_t> SqlHelperVoyage::createMaerskReeferRepairReport(const MaerskReeferMalfunctionReportModel& report)
{
    return insertReport(report, "maersk_reefer_repair_report");
}

QFuture<int> SqlHelperVoyage::updateMaerskReeferRepairReport(const MaerskReeferMalfunctionReportModel& report)
{
    // The key column named here must be one of the report's own keys, as its value is looked for
    // in the same map as the other columns.
    return updateReport(report, "maersk_reefer_repair_report", "maerskReeferReportId");
}

QFuture<std::vector<MaerskReeferMalfunctionReportModel>> SqlHelperVoyage::getAllMaerskReeferRepairReportData()
{
    return reportsWhere<MaerskReeferMalfunctionReportModel>(
        "SELECT * FROM maersk_reefer_repair_report ORDER BY maerskReeferReportId", {});
}

// Searches by unitNumber alone, so reports from all voyages come back, unlike the search in
// repair_report_data, which also asks for the voyage.
QFuture<std::vector<MaerskReeferMalfunctionReportModel>> SqlHelperVoyage::getMaerskReeferRepairReportDataContainerVise(
    const Text& unitNumber)
{
    return reportsWhere<MaerskReeferMalfunctionReportModel>(
        "SELECT * FROM maersk_reefer_repair_report WHERE unitNumber = ? ORDER BY maerskReeferReportId",
        { textValue(unitNumber) });
}

QFuture<int> SqlHelperVoyage::deleteMaerskReeferRepairReport()
{
    // Empties this table only and takes no key or unit.
    return run([](SQLite::Database& database) {
        return executeStatement(database, "DELETE FROM maersk_reefer_repair_report");
    });
}

QFuture<int64_t> SqlHelperVoyage::createHapagLloydReport(const HapagReferReportModel& report)
{
    // The table name is spelled this way in the insert, the update and the SELECT below. All three
    // must stay alike, because SQLite would report a differently spelled table as missing.
    return insertReport(report, "hapag_Llyod_Report");
}

QFuture<int> SqlHelperVoyage::updateHapagLloydReport(const HapagReferReportModel& report)
{
    return updateReport(report, "hapag_Llyod_Report", "hapagLloydReportId");
}

QFuture<std::vector<HapagReferReportModel>> SqlHelperVoyage::getHapagLloydReeferReportDataContainerVise(
    const Text& unitNumber)
{
    // No match gives an empty list, not an error.
    return reportsWhere<HapagReferReportModel>(
        "SELECT * FROM hapag_Llyod_Report WHERE unitNumber = ? ORDER BY hapagLloydReportId", { textValue(unitNumber) });
}
