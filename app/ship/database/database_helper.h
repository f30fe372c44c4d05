#pragma once

#include "platform_base/store_worker.h"
#include "ship/database/patrol_statements.h"

#include <QFuture>
#include <QPromise>
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Transaction.h>
#include <memory>
#include <string>

namespace ship {

// The access object of the patrol module's own store ("shipboard.db" in Documents, schema version 10).
// One instance for the process; creating it opens nothing, the store opens at its first operation.
// Every operation is one job on the store worker, in the order issued, with bound values.
class DatabaseHelper {
public:
    static constexpr int schemaVersion = 10;
    static constexpr const char* fileName = "shipboard.db";

    static DatabaseHelper& instance();

    DatabaseHelper(const DatabaseHelper&) = delete;
    DatabaseHelper& operator=(const DatabaseHelper&) = delete;

    static std::string databasePath();

    QFuture<std::vector<CheckPointDataList>> getCheckPointList();
    QFuture<std::optional<CheckPointDataList>> getCPByTagID(const std::string& tag);
    QFuture<int64_t> saveCheckPoint(const CheckPointDataList& checkPoint);
    QFuture<int> updateCheckPoint(const CheckPointDataList& checkPoint);
    QFuture<int> deleteCheckpoint(int64_t checkPointId);

    QFuture<std::vector<RouteDatabaseModel>> getAllRoutes();
    QFuture<int64_t> saveRoutes(const RouteDataList& route);
    QFuture<int> updateRoutes(const RouteDataList& route);
    QFuture<int> deleteRoute(int64_t routeId);

    QFuture<std::vector<PatrolDatabaseModel>> getPatrolNames();
    QFuture<int64_t> savePatrol(const PatrolDataList& patrol);
    QFuture<int> updatePatrol(const PatrolDataList& patrol);
    QFuture<int> deletePatrols(int64_t patrolId);

    QFuture<std::vector<ViewPatrolModal>> getViewData();
    QFuture<std::vector<ViewPatrolModal>> getViewDataByID(const std::string& patrol, const std::string& runTime);
    QFuture<std::vector<ViewPatrolModal>> getViewDataByNameAndTime(
        const std::string& patrol, const std::string& runTime);
    QFuture<std::vector<ViewPatrolModal>> getCompletedViewData();
    QFuture<std::vector<ViewPatrolModal>> getCompletedRuns();
    QFuture<std::vector<ViewPatrolModal>> isExistViewData(
        const std::string& patrol, const std::string& route, const std::string& tag);
    QFuture<std::vector<ViewPatrolModal>> isExistViewData2(bool complete, const std::string& patrol,
        const std::string& route, const std::string& runTime, const std::string& tag);
    QFuture<int64_t> saveViewData(const ViewPatrolModal& row);
    QFuture<int> updateViewData(int64_t id, const ViewPatrolModal& row);
    QFuture<int> deleteViewDataById(const ViewPatrolModal& row);
    QFuture<int> deleteViewDataByCheckpoint(
        const std::string& patrol, const std::string& route, const std::string& runTime, const std::string& tag);

    // Empties checkpoints, routes and patrols (and run rows when `clearRuns`) in one transaction: all or
    // nothing. Fails with "DbBase.cleanDatabase: " and the cause.
    QFuture<void> cleanDatabase(bool clearRuns);

    // Runs `job(database)` on the store worker, opening the store first when needed.
    template <class Job> static auto run(Job job) -> QFuture<std::invoke_result_t<Job, SQLite::Database&>>
    {
        return StoreWorker::instance().runOnStore(&openDatabase, std::move(job));
    }

    // As run(), inside one transaction that is rolled back when the job throws.
    template <class Job> static auto runInTransaction(Job job)
    {
        return StoreWorker::instance().runInTransaction<SQLite::Transaction>(&openDatabase, std::move(job));
    }

    // Drops the held connection so the next operation opens the file again (tests switch folders so).
    static QFuture<void> closeDatabase();

private:
    DatabaseHelper() = default;
    static SQLite::Database& openDatabase();
};

} // namespace ship
