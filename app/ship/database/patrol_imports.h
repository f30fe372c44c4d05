#pragma once

#include "ship/models/export_import_all_ship_data_model.h"

#include <SQLiteCpp/Database.h>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

// The bulk imports of the patrol store. Each runs on the store worker inside the caller's transaction,
// so a failure halfway leaves the store as it was.
namespace ship::patrol_imports {

// A file an import cannot take; `what()` is the reason the officer is shown below "Please select valid
// file" (the file's error, a password, a text that is not a list of the module's records).
class RefusedFile : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A sheet's rows as cell texts; a cell without a value is nothing.
using SheetRows = std::vector<std::vector<std::optional<std::string>>>;

// The seed sheet: row 0 is a header; column A a tag, B a route name, C patrol names separated by ",".
// Tags are trimmed and upper-cased; the location keeps the cell's text. A sheet without data rows
// imports nothing. Throws RefusedFile when a row names a patrol that exists and a route that does not.
void importSeedRows(SQLite::Database& database, const SheetRows& rows, const std::string& userName);

// True when the sheet holds at least one data row below its header.
bool hasDataRows(const SheetRows& rows);

// Stores, as new checkpoints, the route's copies whose tags are not in `knownTags` yet (a missing tag
// counts as "null"), and adds their tags, so a tag met twice is stored once.
void saveNewCheckPoints(SQLite::Database& database, const RouteDataList& route, std::set<std::string>& knownTags);

// The module data file in place of the module's checkpoints, routes and patrols; its run rows are
// added to those stored.
void replaceModuleData(SQLite::Database& database, const ExportImportAllShipDataModel& data);

} // namespace ship::patrol_imports
