// Any bytes given as one of the patrol module's text files, or as the rows of its seed sheet, end
// in records or an error, never a crash; seed rows store in a fresh patrol store.
#include "fuzz_reads.h"
#include "ship/database/patrol_imports.h"
#include "ship/database/patrol_statements.h"
#include "ship/models/check_point_data_list.h"
#include "ship/models/export_import_all_ship_data_model.h"
#include "ship/models/patrol_data_list.h"
#include "ship/models/route_data_list.h"

#include <SQLiteCpp/Database.h>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <nlohmann/json.hpp>

namespace {

// Tabs split cells and new lines split rows; an empty cell is an absent one, as in a sheet.
ship::patrol_imports::SheetRows rowsOf(std::string_view text)
{
    ship::patrol_imports::SheetRows rows(1);
    std::string cell;
    auto endCell = [&] {
        rows.back().push_back(cell.empty() ? std::nullopt : std::optional<std::string>(cell));
        cell.clear();
    };
    for (char c : text) {
        if (c == '\t') {
            endCell();
        } else if (c == '\n') {
            endCell();
            rows.emplace_back();
        } else {
            cell += c;
        }
    }
    endCell();
    return rows;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace ship;
    const std::string text(reinterpret_cast<const char*>(data), size);
    tryRead([&] { (void)routeDataListFromJson(text); });
    tryRead([&] { (void)patrolDataListFromJson(text); });
    tryRead([&] {
        const OrderedJson document = OrderedJson::parse(text);
        (void)ExportImportAllShipDataModel::fromJson(document);
        if (document.is_array())
            for (const OrderedJson& element : document)
                (void)CheckPointDataList::fromJson(element);
    });

    const patrol_imports::SheetRows rows = rowsOf(text);
    if (!patrol_imports::hasDataRows(rows))
        return 0;
    SQLite::Database database(":memory:", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    patrol_statements::createTables(database);
    tryRead([&] { patrol_imports::importSeedRows(database, rows, "officer@ship.test"); });
    return 0;
}
