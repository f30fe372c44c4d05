#include "common/store/sql_helper_voyage.h"
#include "common/store/main_store_schema.h"
#include "platform/core/store_file.h"
#include "platform_base/owner_only.h"
#include "platform_base/standard_folders.h"

#include <QDebug>
#include <QDir>
#include <set>
#include <sqlite3.h>
#include <utility>

namespace {

// All three store worker only. Read-only once the user went on without saving, until the store is closed.
std::unique_ptr<SQLite::Database> heldDatabase;
bool readOnlyStore = false;
bool closesAtShutDown = false;

// The connection closes on the worker before the program ends, not when the statics go.
void hold(std::unique_ptr<SQLite::Database> database)
{
    heldDatabase = std::move(database);
    if (!std::exchange(closesAtShutDown, true))
        StoreWorker::instance().closeAtShutDown([] { heldDatabase.reset(); });
}

void createTable(SQLite::Database& database, const char* name)
{
    database.exec(mainStoreTable(name).createStatement());
}

bool tableExists(SQLite::Database& database, const std::string& name)
{
    SQLite::Statement query(database, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?");
    query.bind(1, name);
    return query.executeStep();
}

std::set<std::string> columnsOf(SQLite::Database& database, const std::string& table)
{
    std::set<std::string> columns;
    SQLite::Statement query(database, "SELECT name FROM pragma_table_info(?)");
    query.bind(1, table);
    while (query.executeStep())
        columns.insert(query.getColumn(0).getString());
    return columns;
}

int userVersion(SQLite::Database& database)
{
    return database.execAndGet("PRAGMA user_version").getInt();
}

// Adds every table and column of the schema that the file lacks; what is there stays as it is.
void completeSchema(SQLite::Database& database)
{
    for (const StoreTable& table : mainStoreTables()) {
        if (!tableExists(database, table.name)) {
            database.exec(table.createStatement());
            continue;
        }
        const auto present = columnsOf(database, table.name);
        for (const StoreColumn& column : table.columns)
            if (!present.count(column.name))
                database.exec("ALTER TABLE " + table.name + " ADD COLUMN " + column.name + ' ' + column.type);
    }
    for (const StoreIndex& index : mainStoreIndexes())
        database.exec(index.createStatement());
}

bool indexExists(SQLite::Database& database, const std::string& name)
{
    SQLite::Statement query(database, "SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ?");
    query.bind(1, name);
    return query.executeStep();
}

// Every table with every column the operations name; the indexes only make it faster. Read only.
bool hasEveryColumn(SQLite::Database& database)
{
    for (const StoreTable& table : mainStoreTables()) {
        const auto present = columnsOf(database, table.name);
        if (present.empty())
            return false;
        for (const StoreColumn& column : table.columns)
            if (!present.count(column.name))
                return false;
    }
    return true;
}

// Read only: a complete file is not written to.
bool schemaIsComplete(SQLite::Database& database)
{
    if (!hasEveryColumn(database))
        return false;
    for (const StoreIndex& index : mainStoreIndexes())
        if (!indexExists(database, index.name))
            return false;
    return true;
}

// Damage that the opening did not touch (a table's pages) would otherwise only show in later reads.
void checkPages(SQLite::Database& database)
{
    const std::string verdict = database.execAndGet("PRAGMA quick_check(1)").getString();
    if (verdict != "ok") {
        qWarning() << "the main store failed its check:" << verdict.c_str();
        throw SQLite::Exception(sqlite3_errstr(SQLITE_CORRUPT), SQLITE_CORRUPT);
    }
}

// A write that is taken back: it fails as the first real write would (a read-only file or folder, a lock
// held by another program, a full disk) and leaves the file as it was.
void tryWrite(SQLite::Database& database)
{
    SqlHelperVoyage::Transaction transaction(database);
    database.exec("PRAGMA user_version = " + std::to_string(userVersion(database)));
}

bool readableAsItIs(const std::string& path)
{
    try {
        const auto database = openStoreFile(path, SQLite::OPEN_READONLY | SQLite::OPEN_NOMUTEX);
        return hasEveryColumn(*database);
    } catch (const std::exception& error) {
        qWarning() << "the main store cannot be read either:" << error.what();
        return false;
    }
}

StoreProblem problemOf(const std::exception& error, const std::string& path)
{
    StoreProblem problem;
    problem.path = path;
    problem.cause = error.what();
    // Not the user's own to read either: going on without saving is not offered.
    if (const auto* refused = dynamic_cast<const StoreFileRefused*>(&error)) {
        problem.kind
            = refused->refusal().concernsAMissingFile() ? StoreProblem::Kind::noPlace : StoreProblem::Kind::notOwn;
        problem.cause = refused->refusal().reason;
        return problem;
    }
    if (const auto* sqlite = dynamic_cast<const SQLite::Exception*>(&error))
        problem.kind = StoreProblem::kindOf(
            sqlite->getExtendedErrorCode() >= 0 ? sqlite->getExtendedErrorCode() : sqlite->getErrorCode());
    if (problem.kind != StoreProblem::Kind::damaged)
        problem.readable = readableAsItIs(path);
    // A file that opens for reading but fails every write (a journal that cannot be made, a full disk).
    if (problem.kind == StoreProblem::Kind::unavailable && problem.readable)
        problem.kind = StoreProblem::Kind::readOnly;
    return problem;
}

} // namespace

SqlHelperVoyage::Transaction::Transaction(SQLite::Database& database, bool exclusive)
    : database_(database)
{
    database_.exec(exclusive ? "BEGIN EXCLUSIVE" : "BEGIN IMMEDIATE");
}

SqlHelperVoyage::Transaction::~Transaction()
{
    if (open_) {
        try {
            database_.exec("ROLLBACK");
        } catch (const std::exception& e) {
            qWarning() << "rollback failed:" << e.what();
        }
    }
}

void SqlHelperVoyage::Transaction::commit()
{
    database_.exec("COMMIT");
    open_ = false;
}

std::string SqlHelperVoyage::getDatabasePath()
{
    const QString folder
        = QDir(QString::fromStdString(StandardFolders::instance().applicationSupport())).filePath("PelorixDB");
    QDir().mkpath(folder); // a failure shows up as SQLite's own error when the file is opened
    return QDir(folder).filePath("container_data6.db").toStdString();
}

SQLite::Database& SqlHelperVoyage::openDatabase()
{
    if (heldDatabase)
        return *heldDatabase;
    // Only the store worker touches the connection, one job at a time: SQLite's own lock around every
    // call would only cost (a light read of 50,000 rows makes over half a million calls).
    const std::string path = getDatabasePath();
    if (readOnlyStore) {
        owner_only::narrowIfPresent(path);
        hold(openStoreFile(path, SQLite::OPEN_READONLY | SQLite::OPEN_NOMUTEX));
        return *heldDatabase;
    }
    // Made the user's alone before SQLite opens it, or refused when it is not the user's own to use.
    auto database = openStoreFile(path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE | SQLite::OPEN_NOMUTEX);
    const int version = userVersion(*database);
    // A file written by a newer program is opened as it is. A current file may still lack columns when
    // an earlier upgrade stopped halfway and marked it current all the same; it gets them now.
    const bool upgrade = version < mainStoreVersion;
    if (upgrade || (version == mainStoreVersion && !schemaIsComplete(*database))) {
        Transaction transaction(*database, true);
        if (version == 0)
            onCreate(*database);
        else
            runOnUpgrade(*database, version);
        if (upgrade)
            database->exec("PRAGMA user_version = " + std::to_string(mainStoreVersion));
        transaction.commit();
    }
    hold(std::move(database));
    return *heldDatabase;
}

QFuture<void> SqlHelperVoyage::db()
{
    // Through run() so an opening failure reaches the caller as SQLite's own exception, like every operation's.
    return run([](SQLite::Database&) {});
}

QFuture<void> SqlHelperVoyage::closeDatabase()
{
    return StoreWorker::instance().run([] {
        heldDatabase.reset();
        readOnlyStore = false;
    });
}

QFuture<std::optional<StoreProblem>> SqlHelperVoyage::checkStore()
{
    return StoreWorker::instance().run([]() -> std::optional<StoreProblem> {
        const std::string path = getDatabasePath();
        try {
            SQLite::Database& database = openDatabase();
            checkPages(database);
            if (!readOnlyStore)
                tryWrite(database);
            return std::nullopt;
        } catch (const std::exception& error) {
            qWarning() << "the main store cannot be used:" << error.what();
            // Nothing half-open is kept: going on opens the file afresh, read-only.
            heldDatabase.reset();
            return problemOf(error, path);
        }
    });
}

QFuture<void> SqlHelperVoyage::continueWithoutSaving()
{
    return StoreWorker::instance().run([] {
        heldDatabase.reset();
        readOnlyStore = true;
    });
}

void SqlHelperVoyage::onCreate(SQLite::Database& database)
{
    tableQueryVoyage(database);
    tableQueryReport(database);
    tableQueryFilePath(database);
    tableQueryExcelReport(database);
    tableQueryUserData(database);
    tableQueryRepairReportData(database);
    tableQueryMaerskReeferRepairReportData(database);
    tableQueryPartUseData(database);
    tableQueryInventoryExcelFileData(database);
    tableQueryBaplieContainerTable(database);
    tableQueryUserWiseInventoryPartUseData(database);
    tableQueryHapagLloydReportData(database);
    tableInputAlert(database);
    for (const StoreIndex& index : mainStoreIndexes())
        database.exec(index.createStatement());
}

// Every step only adds what is missing, so a file from any older version, or one whose earlier
// upgrade stopped halfway, ends with the full schema and keeps its rows.
void SqlHelperVoyage::runOnUpgrade(SQLite::Database& database, int storedVersion)
{
    // Before version 16 the loading temperature was the report's column temp; its values move along.
    if (storedVersion <= 15 && tableExists(database, "report")) {
        const auto columns = columnsOf(database, "report");
        if (columns.count("temp") && !columns.count("loadingTemp"))
            database.exec("ALTER TABLE report RENAME COLUMN temp TO loadingTemp");
    }
    completeSchema(database);
}

void SqlHelperVoyage::tableQueryVoyage(SQLite::Database& database)
{
    createTable(database, "voyage");
}
void SqlHelperVoyage::tableQueryReport(SQLite::Database& database)
{
    createTable(database, "report");
}
void SqlHelperVoyage::tableQueryFilePath(SQLite::Database& database)
{
    createTable(database, "file_path");
}
void SqlHelperVoyage::tableQueryExcelReport(SQLite::Database& database)
{
    createTable(database, "excel_report");
}
void SqlHelperVoyage::tableQueryUserData(SQLite::Database& database)
{
    createTable(database, "user_data");
}
void SqlHelperVoyage::tableQueryRepairReportData(SQLite::Database& database)
{
    createTable(database, "repair_report_data");
}
void SqlHelperVoyage::tableQueryMaerskReeferRepairReportData(SQLite::Database& database)
{
    createTable(database, "maersk_reefer_repair_report");
}
void SqlHelperVoyage::tableQueryPartUseData(SQLite::Database& database)
{
    createTable(database, "inventory_part_use_data");
}
void SqlHelperVoyage::tableQueryInventoryExcelFileData(SQLite::Database& database)
{
    createTable(database, "inventory_part_excel_file");
}
void SqlHelperVoyage::tableQueryBaplieContainerTable(SQLite::Database& database)
{
    createTable(database, "baplie_container_data");
}
void SqlHelperVoyage::tableQueryUserWiseInventoryPartUseData(SQLite::Database& database)
{
    createTable(database, "user_wise_inventory_part_use_data");
}
void SqlHelperVoyage::tableQueryHapagLloydReportData(SQLite::Database& database)
{
    createTable(database, "hapag_Llyod_Report");
}
void SqlHelperVoyage::tableInputAlert(SQLite::Database& database)
{
    createTable(database, "input_alert_table");
}
