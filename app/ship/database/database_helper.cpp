/*
 * Opens the module's SQLite file on first use and offers each statement of patrol_statements as a
 * future. A call copies its arguments into a closure, and run carries it out on the store worker
 * with the open connection. The connection is a file-level static without a lock, so opening,
 * using and closing it all have to stay on that worker. Code that must combine several statements
 * calls patrol_statements directly inside one run or runInTransaction, as the controllers do,
 * instead of chaining these methods.
 */
#include "ship/database/database_helper.h"

#include "platform/core/store_file.h"
#include "platform_base/standard_folders.h"

#include <QDebug>
#include <QDir>
#include <SQLiteCpp/Transaction.h>
#include <utility>

namespace ship {

namespace ps = patrol_statements;

namespace {
// Both store worker only.
std::unique_ptr<SQLite::Database> heldDatabase;
// Stays true once set, so reopening after closeDatabase does not register a second shutdown
// callback.
bool closesAtShutDown = false;
}

DatabaseHelper& DatabaseHelper::instance()
{
    static DatabaseHelper helper;
    return helper;
}

std::string DatabaseHelper::databasePath()
{
    return QDir(QString::fromStdString(StandardFolders::instance().documents())).filePath(fileName).toStdString();
}

// Gives the held connection, or opens the file and prepares its tables and indexes first. It may
// throw at any step, and heldDatabase then stays empty, so the next call starts again from the
// beginning.
SQLite::Database& DatabaseHelper::openDatabase()
{
    if (heldDatabase)
        return *heldDatabase;
    // The user's alone although the Documents folder is not (see the main store).
    auto database = openStoreFile(databasePath(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    // SQLite reports 0 for a file whose version was never set, which is how a newly created file
    // is recognised.
    const int version = database->execAndGet("PRAGMA user_version").getInt();
    if (version == 0) {
        // The tables and the version number are committed together. If creating a table fails,
        // both roll back, the version is still 0 and the next open tries again.
        SQLite::Transaction transaction(*database);
        ps::createTables(*database);
        database->exec("PRAGMA user_version = " + std::to_string(schemaVersion));
        transaction.commit();
    } else if (version != schemaVersion) {
        // Older files keep their tables as they are.
        qDebug() << "##oldVersion:" << version;
        // The stored version is not raised, so these two lines are logged at each open of such a
        // file.
        qDebug() << "##newVersion:" << schemaVersion;
    }
    // Runs at each open and for any version, so files with an older version get the indexes too;
    // createIndexes therefore has to accept a file that already has them.
    ps::createIndexes(*database);
    // Handed over only now, so a connection whose setup failed is never held.
    heldDatabase = std::move(database);
    // The connection closes on the worker before the program ends, not when the statics go.
    if (!std::exchange(closesAtShutDown, true))
        StoreWorker::instance().closeAtShutDown([] { heldDatabase.reset(); });
    // The reference is valid until the connection is reset by closeDatabase or at shutdown, so it
    // must not be kept beyond the current task.
    return *heldDatabase;
}

// The close is a task on the store worker like any other, so it cannot pull the connection away
// from a running statement. Closing when nothing is open does nothing, and a later openDatabase
// opens the file again.
QFuture<void> DatabaseHelper::closeDatabase()
{
    return StoreWorker::instance().run([] { heldDatabase.reset(); });
}

QFuture<std::vector<CheckPointDataList>> DatabaseHelper::getCheckPointList()
{
    return run([](SQLite::Database& db) { return ps::getCheckPointList(db); });
}

QFuture<std::optional<CheckPointDataList>> DatabaseHelper::getCPByTagID(const std::string& tag)
{
    return run([tag](SQLite::Database& db) { return ps::getCPByTagID(db, tag); });
}

QFuture<int64_t> DatabaseHelper::saveCheckPoint(const CheckPointDataList& checkPoint)
{
    // The checkpoint is captured by value because the task may run after the caller's object is
    // gone.
    return run([checkPoint](SQLite::Database& db) { return ps::saveCheckPoint(db, checkPoint); });
}

QFuture<int> DatabaseHelper::updateCheckPoint(const CheckPointDataList& checkPoint)
{
    return run([checkPoint](SQLite::Database& db) { return ps::updateCheckPoint(db, checkPoint); });
}

QFuture<int> DatabaseHelper::deleteCheckpoint(int64_t checkPointId)
{
    return run([checkPointId](SQLite::Database& db) { return ps::deleteCheckpoint(db, checkPointId); });
}

QFuture<std::vector<RouteDatabaseModel>> DatabaseHelper::getAllRoutes()
{
    return run([](SQLite::Database& db) { return ps::getAllRoutes(db); });
}

QFuture<int64_t> DatabaseHelper::saveRoutes(const RouteDataList& route)
{
    return run([route](SQLite::Database& db) { return ps::saveRoutes(db, route); });
}

QFuture<int> DatabaseHelper::updateRoutes(const RouteDataList& route)
{
    return run([route](SQLite::Database& db) { return ps::updateRoutes(db, route); });
}

QFuture<int> DatabaseHelper::deleteRoute(int64_t routeId)
{
    return run([routeId](SQLite::Database& db) { return ps::deleteRoute(db, routeId); });
}

QFuture<std::vector<PatrolDatabaseModel>> DatabaseHelper::getPatrolNames()
{
    return run([](SQLite::Database& db) { return ps::getPatrolNames(db); });
}

QFuture<int64_t> DatabaseHelper::savePatrol(const PatrolDataList& patrol)
{
    return run([patrol](SQLite::Database& db) { return ps::savePatrol(db, patrol); });
}

QFuture<int> DatabaseHelper::updatePatrol(const PatrolDataList& patrol)
{
    return run([patrol](SQLite::Database& db) { return ps::updatePatrol(db, patrol); });
}

QFuture<int> DatabaseHelper::deletePatrols(int64_t patrolId)
{
    return run([patrolId](SQLite::Database& db) { return ps::deletePatrols(db, patrolId); });
}

QFuture<std::vector<ViewPatrolModal>> DatabaseHelper::getViewData()
{
    return run([](SQLite::Database& db) { return ps::getViewData(db); });
}

QFuture<std::vector<ViewPatrolModal>> DatabaseHelper::getViewDataByID(
    const std::string& patrol, const std::string& runTime)
{
    // The = capture copies the strings behind the reference parameters, so the task does not
    // depend on the caller's variables.
    return run([=](SQLite::Database& db) { return ps::getViewDataByID(db, patrol, runTime); });
}

QFuture<std::vector<ViewPatrolModal>> DatabaseHelper::getCompletedViewData()
{
    return run([](SQLite::Database& db) { return ps::getCompletedViewData(db); });
}

QFuture<std::vector<ViewPatrolModal>> DatabaseHelper::getCompletedRuns()
{
    return run([](SQLite::Database& db) { return ps::getCompletedRuns(db); });
}

QFuture<std::vector<ViewPatrolModal>> DatabaseHelper::getViewDataByNameAndTime(
    const std::string& patrol, const std::string& runTime)
{
    return run([=](SQLite::Database& db) { return ps::getViewDataByNameAndTime(db, patrol, runTime); });
}

QFuture<std::vector<ViewPatrolModal>> DatabaseHelper::isExistViewData(
    const std::string& patrol, const std::string& route, const std::string& tag)
{
    return run([=](SQLite::Database& db) { return ps::isExistViewData(db, patrol, route, tag); });
}

QFuture<std::vector<ViewPatrolModal>> DatabaseHelper::isExistViewData2(bool complete, const std::string& patrol,
    const std::string& route, const std::string& runTime, const std::string& tag)
{
    return run([=](SQLite::Database& db) { return ps::isExistViewData2(db, complete, patrol, route, runTime, tag); });
}

QFuture<int64_t> DatabaseHelper::saveViewData(const ViewPatrolModal& row)
{
    return run([row](SQLite::Database& db) { return ps::saveViewData(db, row); });
}

QFuture<int> DatabaseHelper::updateViewData(int64_t id, const ViewPatrolModal& row)
{
    return run([id, row](SQLite::Database& db) { return ps::updateViewData(db, id, row); });
}

QFuture<int> DatabaseHelper::deleteViewDataById(const ViewPatrolModal& row)
{
    return run([row](SQLite::Database& db) { return ps::deleteViewDataById(db, row); });
}

QFuture<int> DatabaseHelper::deleteViewDataByCheckpoint(
    const std::string& patrol, const std::string& route, const std::string& runTime, const std::string& tag)
{
    return run([=](SQLite::Database& db) { return ps::deleteViewDataByCheckpoint(db, patrol, route, runTime, tag); });
}

// Deletes the module's data in one transaction; clearRuns is handed to deleteAll. A failure is
// logged and also fails the future, so the caller has to handle it.
QFuture<void> DatabaseHelper::cleanDatabase(bool clearRuns)
{
    qDebug() << "=== cleanDatabase called ===";
    return run([clearRuns](SQLite::Database& db) {
        try {
            // Declared inside the try block so that its destructor has already rolled back an
            // uncommitted delete when the handler runs.
            SQLite::Transaction transaction(db);
            ps::deleteAll(db, clearRuns);
            transaction.commit();
        } catch (const std::exception& e) {
            qDebug() << "Error cleaning database:" << e.what();
            // Rethrown as a runtime_error with a prefix, so callers see the original text but not
            // the original exception type.
            throw std::runtime_error(std::string("DbBase.cleanDatabase: ") + e.what());
        }
        // Reached only after the commit, as the handler above always throws.
        qDebug() << "Database cleaned: Checkpoints, Routes, Patrols deleted";
    });
}

} // namespace ship
