#pragma once

#include "models/data_info.h"

#include <SQLiteCpp/Database.h>
#include <vector>

// The reefer manifest's one unit of writes, run inside a transaction on the store worker: each row
// overwrites the stored row of its container number (the first, when the table holds it twice) or
// is added; a row without a number is always added. The stored numbers are read once, not looked up
// row by row.
class ManifestStore {
public:
    static void upsertRows(SQLite::Database& database, const std::vector<DataInfo>& rows);
};
