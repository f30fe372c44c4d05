#pragma once

#include "ship/models/check_point_data_list.h"
#include "ship/models/patrol_data_list.h"
#include "ship/models/patrol_database_model.h"
#include "ship/models/route_data_list.h"
#include "ship/models/route_database_model.h"
#include "ship/models/view_patrol_modal.h"

#include <SQLiteCpp/Database.h>
#include <optional>
#include <string>
#include <vector>

// The patrol store's statements, each one with bound values, run on the store worker against the open
// database. DatabaseHelper wraps each in a job; the imports run several of them in one transaction.
namespace ship::patrol_statements {

void createTables(SQLite::Database& database);
// The indexes behind the run screen's open-row lookups and the completed-runs list; made at every open,
// so older files get them too.
void createIndexes(SQLite::Database& database);

std::vector<CheckPointDataList> getCheckPointList(SQLite::Database& database);
std::optional<CheckPointDataList> getCPByTagID(SQLite::Database& database, const std::string& tag);
int64_t saveCheckPoint(SQLite::Database& database, const CheckPointDataList& checkPoint);
int updateCheckPoint(SQLite::Database& database, const CheckPointDataList& checkPoint);
int deleteCheckpoint(SQLite::Database& database, int64_t checkPointId);

std::vector<RouteDatabaseModel> getAllRoutes(SQLite::Database& database);
int64_t saveRoutes(SQLite::Database& database, const RouteDataList& route);
int updateRoutes(SQLite::Database& database, const RouteDataList& route);
int deleteRoute(SQLite::Database& database, int64_t routeId);

std::vector<PatrolDatabaseModel> getPatrolNames(SQLite::Database& database);
int64_t savePatrol(SQLite::Database& database, const PatrolDataList& patrol);
int updatePatrol(SQLite::Database& database, const PatrolDataList& patrol);
int deletePatrols(SQLite::Database& database, int64_t patrolId);

std::vector<ViewPatrolModal> getViewData(SQLite::Database& database);
std::vector<ViewPatrolModal> getViewDataByID(
    SQLite::Database& database, const std::string& patrol, const std::string& runTime);
// Every completed row that carries a scan time, newest first.
std::vector<ViewPatrolModal> getCompletedViewData(SQLite::Database& database);
// One row per completed run (rows of one patrol and start time): the run's newest completed row that
// carries a scan time; the runs ordered by that row, newest first.
std::vector<ViewPatrolModal> getCompletedRuns(SQLite::Database& database);
std::vector<ViewPatrolModal> getViewDataByNameAndTime(
    SQLite::Database& database, const std::string& patrol, const std::string& runTime);
std::vector<ViewPatrolModal> isExistViewData(
    SQLite::Database& database, const std::string& patrol, const std::string& route, const std::string& tag);
std::vector<ViewPatrolModal> isExistViewData2(SQLite::Database& database, bool complete, const std::string& patrol,
    const std::string& route, const std::string& runTime, const std::string& tag);
int64_t saveViewData(SQLite::Database& database, const ViewPatrolModal& row);
int updateViewData(SQLite::Database& database, int64_t id, const ViewPatrolModal& row);
int deleteViewDataById(SQLite::Database& database, const ViewPatrolModal& row);
int deleteViewDataByCheckpoint(SQLite::Database& database, const std::string& patrol, const std::string& route,
    const std::string& runTime, const std::string& tag);

// Deletes every checkpoint, route and patrol, and the run rows too when `clearRuns`.
void deleteAll(SQLite::Database& database, bool clearRuns);

// The routes and patrols as records, each id taken from its row key (the id inside the text may be stale).
std::vector<RouteDataList> routesWithRowIds(SQLite::Database& database);
std::vector<PatrolDataList> patrolsWithRowIds(SQLite::Database& database);

} // namespace ship::patrol_statements
