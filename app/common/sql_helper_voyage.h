#pragma once

#include "platform/store_worker.h"

#include <QFuture>
#include <SQLiteCpp/Database.h>
#include <memory>
#include <string>

// The access object of the main store. Every instance is the same: it holds no fields, and the one
// open connection lives at class level, opened by the first operation and kept for the process.
// Each operation is one job on the store worker.
class SqlHelperVoyage {
public:
    SqlHelperVoyage() = default;

    // Opens (creating or upgrading) the database if it is not open yet.
    static QFuture<void> db();
    // The full path of "container_data6.db", creating its folder when missing.
    static std::string getDatabasePath();

    // Runs `job(database)` on the store worker, opening the database first when needed.
    template <class Job>
    static auto run(Job job) -> QFuture<std::invoke_result_t<Job, SQLite::Database&>>
    {
        return StoreWorker::instance().run([job = std::move(job)]() mutable { return job(openDatabase()); });
    }

    // Runs `job(database)` inside one transaction: either all of its writes land or none do.
    template <class Job>
    static auto runInTransaction(Job job) -> QFuture<std::invoke_result_t<Job, SQLite::Database&>>
    {
        return run([job = std::move(job)](SQLite::Database& database) mutable {
            Transaction transaction(database);
            if constexpr (std::is_void_v<std::invoke_result_t<Job, SQLite::Database&>>) {
                job(database);
                transaction.commit();
            } else {
                auto result = job(database);
                transaction.commit();
                return result;
            }
        });
    }

    static void onCreate(SQLite::Database& database);
    static void runOnUpgrade(SQLite::Database& database, int storedVersion);

    static void tableQueryVoyage(SQLite::Database& database);
    static void tableQueryReport(SQLite::Database& database);
    static void tableQueryFilePath(SQLite::Database& database);
    static void tableQueryExcelReport(SQLite::Database& database);
    static void tableQueryUserData(SQLite::Database& database);
    static void tableQueryRepairReportData(SQLite::Database& database);
    static void tableQueryMaerskReeferRepairReportData(SQLite::Database& database);
    static void tableQueryPartUseData(SQLite::Database& database);
    static void tableQueryInventoryExcelFileData(SQLite::Database& database);
    static void tableQueryBaplieContainerTable(SQLite::Database& database);
    static void tableQueryUserWiseInventoryPartUseData(SQLite::Database& database);
    static void tableQueryHapagLloydReportData(SQLite::Database& database);
    static void tableInputAlert(SQLite::Database& database);

    // The held connection, opened on first use. Store worker only.
    static SQLite::Database& openDatabase();
    // Drops the held connection so the next operation opens the file again (tests switch files this way).
    static QFuture<void> closeDatabase();

    // BEGIN EXCLUSIVE ... COMMIT, rolled back when destroyed before commit().
    class Transaction {
    public:
        explicit Transaction(SQLite::Database& database, bool exclusive = false);
        ~Transaction();
        void commit();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

    private:
        SQLite::Database& database_;
        bool open_ = true;
    };
};
