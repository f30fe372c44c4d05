/*
 * Builds and runs the SQL of the four patrol tables. Checkpoints and run rows have a column per
 * field and are written from the record's JSON map, whose keys become the column names; routes and
 * patrols are a key and one `resource` text holding the whole record. Reads turn rows into
 * records, and routesWithRowIds and patrolsWithRowIds also unpack that text. No function opens a
 * transaction, so a caller that needs several statements to succeed or fail together must provide
 * one.
 */
#include "ship/database/patrol_statements.h"

#include "common/store/store_rows.h"

#include <SQLiteCpp/Statement.h>
#include <nlohmann/json.hpp>

namespace ship::patrol_statements {

namespace {

// Walks the map in the same order as columnList, so the nth value binds to the nth column. Both
// must be given the same unchanged map.
std::vector<OrderedJson> valuesOf(const OrderedJson& map)
{
    std::vector<OrderedJson> values;
    for (const auto& item : map.items())
        values.push_back(item.value());
    return values;
}

// For keys userName and location, the separator ", " with suffix " = ?" gives "userName = ?,
// location = ?" for an UPDATE, and an empty suffix gives "userName, location" for an INSERT.
std::string columnList(const OrderedJson& map, const char* separator, const char* suffix)
{
    std::string list;
    for (const auto& item : map.items()) {
        if (!list.empty())
            list += separator;
        list += item.key() + suffix;
    }
    return list;
}

// INSERT of a record's map; the column names are the record's own fixed keys.
int64_t insertMap(SQLite::Database& database, const std::string& table, const OrderedJson& map)
{
    // One mark for each key: three keys give "?, ?, ?".
    std::string marks;
    for (size_t i = 0; i < map.size(); ++i)
        marks += i ? ", ?" : "?";
    executeStatement(database, "INSERT INTO " + table + " (" + columnList(map, ", ", "") + ") VALUES (" + marks + ")",
        valuesOf(map));
    // The connection remembers only its latest insert, so this must be read before another one
    // runs.
    return database.getLastInsertRowid();
}

// `where` and `order` become part of the SQL text, so callers pass fixed strings and put their
// arguments in `values`. `order` is appended directly and needs its leading space.
std::vector<ViewPatrolModal> runRows(SQLite::Database& database, const std::string& where,
    const std::vector<OrderedJson>& values, const char* order = "")
{
    return readRecords<ViewPatrolModal>(database, "SELECT * FROM viewPatrolList WHERE " + where + order, values);
}

} // namespace

// Without IF NOT EXISTS, a table that is already there makes this throw, so it suits only a store
// that has none of them. Each INTEGER PRIMARY KEY is the SQLite row id, which is assigned when an
// insert leaves it out.
void createTables(SQLite::Database& database)
{
    database.exec("CREATE TABLE checkpointList (checkPointId INTEGER PRIMARY KEY, userName TEXT, location TEXT, "
                  "tagNumber TEXT, checkPointName TEXT)");
    database.exec("CREATE TABLE routesList (routeId INTEGER PRIMARY KEY, resource TEXT)");
    database.exec("CREATE TABLE patrolList (patrolId INTEGER PRIMARY KEY, resource TEXT)");
    database.exec("CREATE TABLE viewPatrolList (id INTEGER PRIMARY KEY, patrol TEXT, route TEXT, userName TEXT, "
                  "CPId TEXT, patrolId TEXT, routeId TEXT, location TEXT, tagNo TEXT, tagTime TEXT, "
                  "selectedDateAndTime TEXT, isComplete INTEGER NOT NULL)");
}

void createIndexes(SQLite::Database& database)
{
    // The column order follows the lookups: open rows are sought by patrol and isComplete, and the
    // checks for one checkpoint add tagNo.
    database.exec("CREATE INDEX IF NOT EXISTS viewPatrolList_open ON viewPatrolList (patrol, isComplete, tagNo)");
    // Covers the completed-runs grouping, so listing the runs reads the index and not every row.
    database.exec("CREATE INDEX IF NOT EXISTS viewPatrolList_runs ON viewPatrolList (isComplete, patrol, "
                  "selectedDateAndTime, tagTime)");
}

std::vector<CheckPointDataList> getCheckPointList(SQLite::Database& database)
{
    return readRecords<CheckPointDataList>(database, "SELECT * FROM checkpointList");
}

// Gives nothing when no row has the tag. The table does not force tags to be unique, and without
// an ORDER BY it is not fixed which of several matches comes back. The comparison is
// case-sensitive, so the tag must be written as it was stored.
std::optional<CheckPointDataList> getCPByTagID(SQLite::Database& database, const std::string& tag)
{
    return readFirstRecord<CheckPointDataList>(database, "SELECT * FROM checkpointList WHERE tagNumber = ?", { tag });
}

int64_t saveCheckPoint(SQLite::Database& database, const CheckPointDataList& checkPoint)
{
    // toJson leaves out the id, so the row gets a new key even when the record carries an old one.
    return insertMap(database, "checkpointList", checkPoint.toJson());
}

int updateCheckPoint(SQLite::Database& database, const CheckPointDataList& checkPoint)
{
    // Without an id there is no row to address, so nothing is written and 0 is returned.
    if (!checkPoint.checkPointId)
        return 0;
    const OrderedJson map = checkPoint.toJsonUpdate();
    std::vector<OrderedJson> values = valuesOf(map);
    // The map already contains the id, which SET writes back unchanged; the WHERE mark comes last
    // and needs the id a second time.
    values.push_back(*checkPoint.checkPointId);
    return executeStatement(database,
        "UPDATE OR REPLACE checkpointList SET " + columnList(map, ", ", " = ?") + " WHERE checkPointId = ?", values);
}

// Removes the row only. Copies of this checkpoint inside the stored text of routes and patrols
// remain.
int deleteCheckpoint(SQLite::Database& database, int64_t checkPointId)
{
    return executeStatement(database, "DELETE FROM checkpointList WHERE checkPointId = ?", { checkPointId });
}

std::vector<RouteDatabaseModel> getAllRoutes(SQLite::Database& database)
{
    return readRecords<RouteDatabaseModel>(database, "SELECT * FROM routesList");
}

// Only the text is inserted and SQLite picks the key, so the id inside the text need not equal the
// returned one.
int64_t saveRoutes(SQLite::Database& database, const RouteDataList& route)
{
    executeStatement(database, "INSERT Into routesList (resource) VALUES (?)", { routeDataListToText(route) });
    return database.getLastInsertRowid();
}

int updateRoutes(SQLite::Database& database, const RouteDataList& route)
{
    if (!route.routeId)
        return 0;
    // The text is replaced as a whole, so `route` must carry all its checkpoints, not just the
    // changed ones.
    return executeStatement(database, "UPDATE routesList SET resource = ? WHERE routeId = ?",
        { routeDataListToText(route), *route.routeId });
}

// Patrols that hold a copy of this route keep it, as the copy is part of their own text.
int deleteRoute(SQLite::Database& database, int64_t routeId)
{
    return executeStatement(database, "DELETE FROM routesList WHERE routeId = ?", { routeId });
}

// Returns whole rows, key and stored text, and not just names; patrolsWithRowIds relies on both.
std::vector<PatrolDatabaseModel> getPatrolNames(SQLite::Database& database)
{
    return readRecords<PatrolDatabaseModel>(database, "SELECT * FROM patrolList");
}

int64_t savePatrol(SQLite::Database& database, const PatrolDataList& patrol)
{
    executeStatement(database, "INSERT Into patrolList (resource) VALUES (?)", { patrolDataListToText(patrol) });
    return database.getLastInsertRowid();
}

int updatePatrol(SQLite::Database& database, const PatrolDataList& patrol)
{
    if (!patrol.patrolId)
        return 0;
    // Replaces the whole text, including the route copies, so pass a patrol that was read
    // completely.
    return executeStatement(database, "UPDATE patrolList SET resource = ? WHERE patrolId = ?",
        { patrolDataListToText(patrol), *patrol.patrolId });
}

int deletePatrols(SQLite::Database& database, int64_t patrolId)
{
    return executeStatement(database, "DELETE FROM patrolList WHERE patrolId = ?", { patrolId });
}

std::vector<ViewPatrolModal> getViewData(SQLite::Database& database)
{
    return readRecords<ViewPatrolModal>(database, "SELECT * FROM viewPatrolList ORDER BY id DESC");
}

// The completed rows of one run, newest first; getViewDataByNameAndTime is its counterpart for the
// rows still open.
std::vector<ViewPatrolModal> getViewDataByID(
    SQLite::Database& database, const std::string& patrol, const std::string& runTime)
{
    return runRows(database, "patrol = ? AND selectedDateAndTime = ? AND isComplete = ?", { patrol, runTime, 1 },
        " ORDER BY id DESC");
}

std::vector<ViewPatrolModal> getCompletedViewData(SQLite::Database& database)
{
    // Nearly every row qualifies: walking the table newest first beats an index lookup per row and a sort.
    return readRecords<ViewPatrolModal>(
        database, "SELECT * FROM viewPatrolList NOT INDEXED WHERE isComplete = 1 AND tagTime <> '' ORDER BY id DESC");
}

// The inner query picks the highest id of each run and the outer one fetches those rows. With rows
// 4 and 7 in one run and 5 in another, the result is 7, then 5; a row 9 without a scan time would
// not count for its run.
std::vector<ViewPatrolModal> getCompletedRuns(SQLite::Database& database)
{
    // A NULL tagTime fails `<> ''` as an empty one does.
    return runRows(database,
        "id IN (SELECT MAX(id) FROM viewPatrolList WHERE isComplete = 1 AND tagTime <> '' "
        "GROUP BY patrol, selectedDateAndTime)",
        {}, " ORDER BY id DESC");
}

std::vector<ViewPatrolModal> getViewDataByNameAndTime(
    SQLite::Database& database, const std::string& patrol, const std::string& runTime)
{
    return runRows(database, "patrol = ? AND selectedDateAndTime = ? AND isComplete = ?", { patrol, runTime, 0 });
}

// Looks for open rows of a checkpoint whatever their start time; isExistViewData2 narrows this to
// one run and lets the caller choose open or completed.
std::vector<ViewPatrolModal> isExistViewData(
    SQLite::Database& database, const std::string& patrol, const std::string& route, const std::string& tag)
{
    return runRows(database, "patrol = ? AND route = ? AND tagNo = ? AND isComplete = ?", { patrol, route, tag, 0 });
}

std::vector<ViewPatrolModal> isExistViewData2(SQLite::Database& database, bool complete, const std::string& patrol,
    const std::string& route, const std::string& runTime, const std::string& tag)
{
    return runRows(database, "patrol = ? AND route = ? AND tagNo = ? AND isComplete = ? AND selectedDateAndTime = ?",
        { patrol, route, tag, complete ? 1 : 0, runTime });
}

int64_t saveViewData(SQLite::Database& database, const ViewPatrolModal& row)
{
    return insertMap(database, "viewPatrolList", row.toJsonForSave());
}

int updateViewData(SQLite::Database& database, int64_t id, const ViewPatrolModal& row)
{
    // The row keeps its key: a record built afresh carries id 0, and writing that would replace
    // another row once two records are rewritten.
    OrderedJson map = row.toJsonForUpdate();
    map["id"] = id;
    // Taken only after the id is set above; otherwise the record's own id would be bound in SET.
    std::vector<OrderedJson> values = valuesOf(map);
    values.push_back(id);
    return executeStatement(
        database, "UPDATE OR REPLACE viewPatrolList SET " + columnList(map, ", ", " = ?") + " WHERE id = ?", values);
}

// Selects by patrol and start time and does not look at the row's id, so all completed rows of
// that run go, while its open rows stay.
int deleteViewDataById(SQLite::Database& database, const ViewPatrolModal& row)
{
    return executeStatement(database,
        "DELETE FROM viewPatrolList WHERE patrol = ? AND selectedDateAndTime = ? AND isComplete = ?",
        { row.patrol, row.selectedDateAndTime, 1 });
}

// Removes the open rows of one checkpoint in one run; completed rows for the same tag are kept.
int deleteViewDataByCheckpoint(SQLite::Database& database, const std::string& patrol, const std::string& route,
    const std::string& runTime, const std::string& tag)
{
    return executeStatement(database,
        "DELETE FROM viewPatrolList WHERE patrol = ? AND route = ? AND tagNo = ? AND isComplete = ? AND "
        "selectedDateAndTime = ?",
        { patrol, route, tag, 0, runTime });
}

// Four separate statements at most: a failure between them leaves the earlier tables empty unless
// the caller's transaction rolls back.
void deleteAll(SQLite::Database& database, bool clearRuns)
{
    database.exec("DELETE FROM checkpointList");
    database.exec("DELETE FROM routesList");
    database.exec("DELETE FROM patrolList");
    if (clearRuns)
        database.exec("DELETE FROM viewPatrolList");
}

std::vector<RouteDataList> routesWithRowIds(SQLite::Database& database)
{
    std::vector<RouteDataList> routes;
    for (const RouteDatabaseModel& row : getAllRoutes(database)) {
        RouteDataList route = routeDataListFromJson(row.resource.value_or(""));
        // updateRoutes finds its row by this id. A text stored with id 0 in row 12 must come back
        // as 12, or the update would miss its row.
        route.routeId = row.routeId;
        routes.push_back(std::move(route));
    }
    return routes;
}

std::vector<PatrolDataList> patrolsWithRowIds(SQLite::Database& database)
{
    std::vector<PatrolDataList> patrols;
    for (const PatrolDatabaseModel& row : getPatrolNames(database)) {
        PatrolDataList patrol = patrolDataListFromJson(row.resource.value_or(""));
        // Overrides the id in the text for the same reason: updatePatrol addresses the row by it.
        patrol.patrolId = row.patrolId;
        patrols.push_back(std::move(patrol));
    }
    return patrols;
}

} // namespace ship::patrol_statements
