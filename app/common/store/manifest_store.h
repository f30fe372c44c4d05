#pragma once

#include "models/reefer_manifest_row.h"

#include <SQLiteCpp/Database.h>
#include <vector>

struct DataInfo;

// The reefer manifest's one unit of writes, run inside a transaction on the store worker: each row
// overwrites the stored row of its container number (the first, when the table holds it twice) or
// is added; a row without a number is always added. The stored numbers are read once, not looked up
// row by row.
class ManifestStore {
public:
    static void upsertRows(SQLite::Database& database, const std::vector<DataInfo>& rows);
    // The same for the rows of an imported file.
    static void upsertRows(SQLite::Database& database, const std::vector<ReeferManifestRow>& rows);
};
