#include "common/store/sql_helper_voyage.h"
#include "common/store/store_rows.h"
#include "models/all_data_text_writer.h"
#include "platform_base/whole_file.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

// The rows of a whole table, in the order of its whole-table read, as elements of the key.
template <class Record>
void streamTable(AllDataTextWriter& writer, SQLite::Database& database, const char* key, const std::string& sql)
{
    writer.beginList(key);
    forEachRecord<Record>(database, sql, {}, [&writer](Record&& record) {
        writer.element(record);
        return true;
    });
    writer.endList();
}

// The whole-table read of each list the store holds, in the order of its rows.
const char* storedRowsQuery(std::string_view key)
{
    static constexpr std::pair<std::string_view, const char*> queries[] = {
        { "baplieData", "SELECT * FROM baplie_container_data ORDER BY id" },
        { "reeferData", "SELECT * FROM excel_report ORDER BY id" },
        { "tempReportData", "SELECT * FROM report ORDER BY idReport" },
        { "repairReportData", "SELECT * FROM repair_report_data ORDER BY repairReportId" },
        { "maerskRepairReportData", "SELECT * FROM maersk_reefer_repair_report ORDER BY maerskReeferReportId" },
        { "sparesInventoryData", "SELECT * FROM inventory_part_excel_file ORDER BY inventoryExcelId" },
        { "usedSparesInventoryData", "SELECT * FROM inventory_part_use_data ORDER BY inventoryId" },
    };
    for (const auto& [name, sql] : queries)
        if (name == key)
            return sql;
    throw std::logic_error("no stored rows for the key " + std::string(key));
}

struct FileWrite {
    AllDataTextWriter& writer;
    SQLite::Database& database;
    const SqlHelperVoyage::AllDataFileParts& parts;
};

// The user, the voyage, the report header and the patrol lists are the caller's.
template <class Record> void writeKey(FileWrite& file, const char* key, const std::optional<Record>& record)
{
    file.writer.object(key, record);
}

void writeKey(FileWrite& file, const char* key, const std::vector<OrderedJson>& elements)
{
    file.writer.list(key, elements);
}

// A list of records: the caller's rows where it gives them (the stowage rows, the repair reports),
// else the table's, row by row.
template <class Record> void writeKey(FileWrite& file, const char* key, const std::vector<Record>& held)
{
    const std::string_view name(key);
    if constexpr (std::is_same_v<Record, DataInfo>) {
        if (name == "baplieData" && file.parts.stowage) {
            file.writer.list(key, *file.parts.stowage);
            return;
        }
    }
    if (file.parts.repairReportsHeld && (name == "repairReportData" || name == "maerskRepairReportData")) {
        file.writer.list(key, held);
        return;
    }
    streamTable<Record>(file.writer, file.database, key, storedRowsQuery(key));
}

} // namespace

QFuture<void> SqlHelperVoyage::writeAllDataFile(std::string path, AllDataFileParts parts, whole_file::Access access)
{
    return run([path = std::move(path), parts = std::move(parts), access](SQLite::Database& database) {
        whole_file::Writer file(path, access);
        AllDataTextWriter writer([&file](std::string_view piece) { file.append(piece); });
        FileWrite write { writer, database, parts };
        forEachAllDataKey(*parts.held, [&write](const char* key, const auto& member) { writeKey(write, key, member); });
        writer.finish();
        file.commit();
    });
}
