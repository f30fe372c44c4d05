#pragma once

#include <functional>
#include <string>
#include <vector>

namespace SQLite {
class Database;
}
struct TempDataModel;

// The rows of a full voyage for the store benchmarks: `count` stowage reefers numbered from
// `owner` + 1000000, and readings of one report spread over those containers.
void insertStowageRows(SQLite::Database& database, int count, const std::string& owner, const std::string& cargo,
    const std::string& from, const std::string& to);

// `reportDate` is "yyyy-MM-dd"; the readings carry stamps of that day.
void insertReadings(
    SQLite::Database& database, int count, int containers, const std::string& owner, const std::string& reportDate);

// Readings 0 to `count` - 1, `reading(i)` each, stored as the program stores a reading (one without a
// date of change dated today), through one prepared statement.
void storeReadings(SQLite::Database& database, int count, const std::function<TempDataModel(int)>& reading);

// `count` manifest rows of frozen fish from NLRTM to SGSIN at -18.0 with the vents shut, numbered from
// `owner` + 1000000 in steps of `step`. Only `columns` are written, a field without a value as "".
void insertManifestRows(SQLite::Database& database, int count, const std::string& owner, int step,
    const std::vector<std::string>& columns);

// The voyage "023W" of SILVER TERN, from NLRTM to SGSIN.
void insertVoyage(SQLite::Database& database);
