#include "common/store/sql_helper_voyage.h"
#include "common/store/store_rows.h"
#include "models/all_data_export_import_model.h"
#include "models/all_data_text_writer.h"
#include "platform_base/whole_file.h"

#include <optional>
#include <string>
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

// The whole-table read of each list the store holds, in the order of its rows; a list key added to the
// table without one does not compile.
using M = AllDataExportImportModel;
template <auto Member> const char* storedRowsQuery(AllDataKey<Member>) = delete;
const char* storedRowsQuery(AllDataKey<&M::baplieData>)
{
    return "SELECT * FROM baplie_container_data ORDER BY id";
}
const char* storedRowsQuery(AllDataKey<&M::reeferData>)
{
    return "SELECT * FROM excel_report ORDER BY id";
}
const char* storedRowsQuery(AllDataKey<&M::tempReportData>)
{
    return "SELECT * FROM report ORDER BY idReport";
}
const char* storedRowsQuery(AllDataKey<&M::repairReportData>)
{
    return "SELECT * FROM repair_report_data ORDER BY repairReportId";
}
const char* storedRowsQuery(AllDataKey<&M::maerskRepairReportData>)
{
    return "SELECT * FROM maersk_reefer_repair_report ORDER BY maerskReeferReportId";
}
const char* storedRowsQuery(AllDataKey<&M::sparesInventoryData>)
{
    return "SELECT * FROM inventory_part_excel_file ORDER BY inventoryExcelId";
}
const char* storedRowsQuery(AllDataKey<&M::usedSparesInventoryData>)
{
    return "SELECT * FROM inventory_part_use_data ORDER BY inventoryId";
}

struct FileWrite {
    AllDataTextWriter& writer;
    SQLite::Database& database;
};

// The user, the voyage, the report header and the patrol lists are the caller's; every other list is
// the table's, row by row.
template <class Key, class Record> void writeKey(FileWrite& file, Key key, const std::optional<Record>& record)
{
    file.writer.object(key, record);
}

template <class Key> void writeKey(FileWrite& file, Key key, const std::vector<OrderedJson>& elements)
{
    file.writer.list(key, elements);
}

template <class Key, class Record> void writeKey(FileWrite& file, Key key, const std::vector<Record>&)
{
    streamTable<Record>(file.writer, file.database, key, storedRowsQuery(key));
}

} // namespace

QFuture<void> SqlHelperVoyage::writeAllDataFile(std::string path, AllDataFileParts parts, whole_file::Access access)
{
    return run([path = std::move(path), parts = std::move(parts), access](SQLite::Database& database) {
        whole_file::Writer file(path, access);
        AllDataTextWriter writer([&file](std::string_view piece) { file.append(piece); });
        FileWrite write { writer, database };
        forEachAllDataKey(*parts.held, [&write](auto key, const auto& member) { writeKey(write, key, member); });
        writer.finish();
        file.commit();
    });
}
