#pragma once

#include "common/store/reading_mark.h"
#include "common/store/store_problem.h"
#include "platform_base/store_worker.h"
#include "platform_base/whole_file.h"

#include <QFuture>
#include <QPromise>
#include <SQLiteCpp/Database.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The records are declared only: a source that names one includes its header (the store's operations take
// and give them, and no caller needs all twelve). Including them here made the largest test batch, whose
// tests include the store, take 1,156 MB to compile instead of 1,104.
struct AllDataExportImportModel;
struct DataInfo;
struct HapagReferReportModel;
struct InputAlertModel;
struct InventoryPartExcelDataModel;
struct InventoryPartUseByUserModel;
struct InventoryPartUsedData;
struct LoginUserDetail;
struct MaerskReeferMalfunctionReportModel;
struct RepairReportData;
struct TempDataModel;
struct VoyageModel;

// The access object of the main store. Every instance is the same: it holds no fields, and the one
// open connection lives at class level, opened by the first operation and kept for the process.
// Each operation is one job on the store worker.
struct ReportKey;
template <class Row> struct BasicReadingGroups;
using ReportKeyGroups = BasicReadingGroups<ReportKey>;

class SqlHelperVoyage {
public:
    SqlHelperVoyage() = default;

    // Opens (creating or upgrading) the database if it is not open yet.
    static QFuture<void> db();
    // The full path of "container_data6.db", creating its folder when missing.
    static std::string getDatabasePath();

    // The start-up check: opens the store as db() does, then tries a write and takes it back. Nothing
    // when the store can be used; otherwise why not, with the file left as it was.
    static QFuture<std::optional<StoreProblem>> checkStore();
    // From now on the store is opened read-only and left as it is: reads work, every write fails.
    static QFuture<void> continueWithoutSaving();

    // Runs `job(database)` on the store worker, opening the database first when needed. A failure
    // reaches the future as the job's own exception (SQLite's message included).
    template <class Job> static auto run(Job job) -> QFuture<std::invoke_result_t<Job, SQLite::Database&>>
    {
        return StoreWorker::instance().runOnStore(&openDatabase, std::move(job));
    }

    // Runs `job(database)` inside one transaction: either all of its writes land or none do.
    template <class Job> static auto runInTransaction(Job job) -> QFuture<std::invoke_result_t<Job, SQLite::Database&>>
    {
        return StoreWorker::instance().runInTransaction<Transaction>(&openDatabase, std::move(job));
    }

    using Text = std::optional<std::string>;

    // Every operation below is one job on the store worker; a failing statement fails the future.
    // Inserts give the new key, updates and deletes the number of rows touched, list queries an
    // empty list when nothing matches, single-row queries nothing.

    // Stowage containers (baplie_container_data). `id` and `CA` of the record are not written.
    static QFuture<int64_t> insertBaplieContainerTable(const DataInfo& container);
    static QFuture<int> updateBaplieContainerTable(const DataInfo& container);
    // The whole plan, handed over by pointer (a ship's plan is a hundred megabytes); the taker may move
    // the rows out.
    static QFuture<std::shared_ptr<std::vector<DataInfo>>> getBaplieContainerTable();
    static QFuture<std::optional<DataInfo>> getBaplieContainerBarotiWise(const Text& baroti);
    static QFuture<std::optional<DataInfo>> getBaplieDataContainerWise(const Text& containerNumber);
    static QFuture<int> deleteBaplieContainerIdVise(std::optional<int64_t> id);
    // The rows of these ids, deleted one after the other in one transaction: all go or none do.
    static QFuture<int> deleteBaplieContainersIdVise(std::vector<int64_t> ids);
    static QFuture<int> deleteBaplieContainerByPort(const Text& port);
    static QFuture<int> deleteBaplieContainer();
    // The forms' replacement of containers as one unit: the rows of `deleteIds` go, then `container` is
    // inserted (no id) or written over its own row (with an id). Any failure changes no row. Gives the
    // new row id for an insert, the number of rows changed for an update.
    static QFuture<int64_t> replaceBaplieContainers(const std::vector<int64_t>& deleteIds, const DataInfo& container);

    // Reefer manifest (excel_report), one row per container number. The upsert finds and writes in
    // one job, so calls issued back to back for one new number still give one row.
    static QFuture<void> insertExcelFileDataTable(const DataInfo& row);
    static QFuture<std::vector<DataInfo>> getExcelFileDataTableList();
    static QFuture<std::vector<DataInfo>> getAllExcelFileDataTableList();
    // The container numbers of getExcelFileDataTableList as texts (a NULL as ""), without a record each.
    // Shared, not copied, by the continuations that take it: it may hold a million numbers.
    static QFuture<std::shared_ptr<const std::vector<std::string>>> getExcelFileNumbers();
    static QFuture<std::optional<DataInfo>> getExcelFileDataTable2(const Text& containerNumber);
    static QFuture<int> deleteExcelFileDataTable();

    // Text of the last imported stowage file (file_path).
    static QFuture<int64_t> insertLoadFilePathTable(const Text& fileText);
    static QFuture<int> updateLoadFilePathTable(const Text& fileText);
    // Nothing (a null pointer) when no file is stored. Handed over by pointer (a ship's file is tens of
    // megabytes); the taker may move the text out.
    static QFuture<std::shared_ptr<std::string>> getLoadFilePathTable();
    static QFuture<int> deleteEDIFileDataTable();

    // Voyages.
    static QFuture<int64_t> createVoyage(const Text& voyageNo, const Text& myFrom, const Text& myTo,
        const Text& leftBerth, const Text& vesselName, const Text& IMONo);
    static QFuture<int> updateVoyage(std::optional<int64_t> id, const Text& voyageNo, const Text& myFrom,
        const Text& myTo, const Text& leftBerth, const Text& vesselName, const Text& IMONo);
    static QFuture<std::vector<VoyageModel>> getVoyageDataFromVoyageNo(const Text& voyageNo);
    static QFuture<int> deleteVoyage();

    // Local users (user_data): read and deleted only.
    static QFuture<std::optional<LoginUserDetail>> getUserDataTableFromEmail(const Text& email);
    static QFuture<int> deleteUser(std::optional<int64_t> id);

    // Readings (report).
    // A missing `modifiedTempReportDate` is stored as today ("dd-MM-yyyy").
    static QFuture<int64_t> createTempReport(const TempDataModel& reading);
    // Writes the nineteen editable values of `values` (setTemp, loadingTemp, DAT, RAT, freshAir,
    // CO2set, CO2actual, O2set, O2actual, CA, CT, errorCode, remark, commodity, haveInputAlerts,
    // haveDefrostMode, loadingDate, loadingTime, otherInformation) and stamps today.
    static QFuture<int> updateRawOfReport(std::optional<int64_t> idReport, const TempDataModel& values);
    static QFuture<int> deleteReportRow(std::optional<int64_t> idReport);
    static QFuture<int> deleteReportContainer(const Text& containerNo);
    static QFuture<int> deleteReport();
    static QFuture<std::vector<TempDataModel>> getAllTempData();
    // Every reading's marks, in the order of getAllTempData.
    static QFuture<std::shared_ptr<const std::vector<ReadingMark>>> getReadingMarks();
    static QFuture<std::vector<TempDataModel>> getTempReportDataIdVise(std::optional<int64_t> idReport);
    static QFuture<std::vector<TempDataModel>> getReportDataFromContainerVise(const Text& containerNo);
    static QFuture<std::vector<TempDataModel>> getTempReportDataDateTimeVise(
        const Text& reportDate, const Text& reportTime);
    static QFuture<std::vector<TempDataModel>> getTempReportDataDateTimeAndContainerVise(
        const Text& containerNo, const Text& reportDate, const Text& reportTime);
    static QFuture<std::vector<TempDataModel>> getTempReportDataContainerVise(
        const Text& containerNo, const Text& reportDate, const Text& reportTime, std::optional<int64_t> voyageId);
    static QFuture<std::vector<TempDataModel>> getTempReportDataOfSingleDay(
        const Text& reportDate, const Text& reportTime);
    static QFuture<std::vector<TempDataModel>> getTempReportDataErrorCodeVise();
    static QFuture<std::vector<TempDataModel>> getTempReportDataInputAlertVise();
    // Rows whose creation stamp ("dd-MM-yyyy HH:mm:ss") lies within both bounds, bounds included.
    static QFuture<std::vector<TempDataModel>> getTempReportDataFilterVise(
        const Text& upperBound, const Text& lowerBound);
    // The `loadingTemp` of the container's latest row by report date and time; nothing without a
    // row, an inner nothing when that row holds none.
    static QFuture<std::optional<std::optional<std::string>>> getLoadingTempDataContainerVise(const Text& containerNo);
    // Light reads of the report list: its tables keep row ids and page the full rows in by id.
    // Every row's id, container, report date and time, in idReport order.
    static QFuture<std::vector<ReportKey>> getReportKeys();
    // Those keys grouped as the history shows them, on the worker. Shared, not a plain value: a
    // continuation copies its future's result, here 50,000 keys, on the UI thread.
    static QFuture<std::shared_ptr<ReportKeyGroups>> getReportKeyGroups();
    // The open report's rows (both texts equal, any voyage), by stowage position as text, then id.
    static QFuture<std::vector<int64_t>> getReportIdsDateTimeVise(const Text& reportDate, const Text& reportTime);
    // The rows of these ids, in the order given; ids no longer stored are left out.
    static QFuture<std::vector<TempDataModel>> getTempReportDataIdsVise(std::vector<int64_t> ids);
    // The ids of getTempReportDataInputAlertVise, getTempReportDataErrorCodeVise and
    // getTempReportDataFilterVise, in row order.
    static QFuture<std::vector<int64_t>> getReportIdsInputAlertVise();
    static QFuture<std::vector<int64_t>> getReportIdsErrorCodeVise();
    static QFuture<std::vector<int64_t>> getReportIdsFilterVise(const Text& upperBound, const Text& lowerBound);

    // Repair reports. Inserts write the whole record, its key included (none gives a new key).
    static QFuture<int64_t> createRepairReport(const RepairReportData& report);
    static QFuture<int> updateRepairReportData(const RepairReportData& report);
    static QFuture<std::vector<RepairReportData>> getAllRepairReportData();
    static QFuture<std::vector<RepairReportData>> getRepairReportDataContainerVise(
        const Text& containerNo, const Text& voyageNo);
    static QFuture<int> deleteRepairReport();
    // A technical-assistance save as one unit: for each name of `parts.names`, one used-part row and,
    // on every stock row of `parts.make` (manufacturer containing it, any case) with that exact part
    // name, one piece taken off with a per-user use row stamped `parts.useStamp`; rows whose numbers
    // cannot be read are left out. Then the report is updated (it has a key that still exists) or
    // inserted. Gives the report's key. Any failure leaves every table as it was.
    struct PartBookings {
        std::vector<std::string> names;
        std::string voyageNo;
        std::string containerNoField;
        std::string containerNumber;
        std::string make;
        std::string useStamp;
    };
    struct SavedRepairReport {
        int64_t repairReportId = 0;
        // Stock lines the bookings took below zero, named with their count ("Fan (P-7): -1").
        std::vector<std::string> belowZero;
    };
    static QFuture<SavedRepairReport> saveRepairReportWithBookings(
        const RepairReportData& report, const PartBookings& parts);
    static QFuture<int64_t> createMaerskReeferRepairReport(const MaerskReeferMalfunctionReportModel& report);
    static QFuture<int> updateMaerskReeferRepairReport(const MaerskReeferMalfunctionReportModel& report);
    static QFuture<std::vector<MaerskReeferMalfunctionReportModel>> getAllMaerskReeferRepairReportData();
    static QFuture<std::vector<MaerskReeferMalfunctionReportModel>> getMaerskReeferRepairReportDataContainerVise(
        const Text& unitNumber);
    static QFuture<int> deleteMaerskReeferRepairReport();
    static QFuture<int64_t> createHapagLloydReport(const HapagReferReportModel& report);
    static QFuture<int> updateHapagLloydReport(const HapagReferReportModel& report);
    static QFuture<std::vector<HapagReferReportModel>> getHapagLloydReeferReportDataContainerVise(
        const Text& unitNumber);

    // Spares stock (inventory_part_excel_file); missing values are written as "".
    static QFuture<int64_t> insertInventoryPartExcelFileDataTable(const InventoryPartExcelDataModel& line);
    static QFuture<int> updateInventoryPartExcelFileDataTable(const InventoryPartExcelDataModel& line);
    // The whole table, handed over by pointer as getBaplieContainerTable: a stock may hold 100,000 lines.
    static QFuture<std::shared_ptr<std::vector<InventoryPartExcelDataModel>>> getInventoryPartExcelFileDataTableList();
    static QFuture<std::vector<InventoryPartExcelDataModel>> getInventoryDataPartNumberWise(const Text& partNumber);
    static QFuture<int> deleteInventoryPartExcelFileDataTable();
    // The spares import as one unit: the old lines go and the new ones come, or nothing changes.
    // Gives the new keys in order. The lines are moved to the store's job, so a caller that hands them
    // over copies nothing on the UI thread.
    static QFuture<std::vector<int64_t>> replaceInventoryPartExcelFileDataTable(
        std::vector<InventoryPartExcelDataModel> lines);

    // Parts used this voyage (inventory_part_use_data); missing values are written as "".
    static QFuture<int64_t> insertInventoryPartsUseDataTable(const InventoryPartUsedData& use);
    // The whole table, handed over by pointer.
    static QFuture<std::shared_ptr<std::vector<InventoryPartUsedData>>> getInventoryPartsUseDataTableList();
    static QFuture<int> deleteInventoryPartsUseDataTable();

    // Part uses per user (user_wise_inventory_part_use_data); missing values are written as "".
    static QFuture<int64_t> insertInventoryPartUseByUserDataTable(const InventoryPartUseByUserModel& use);
    // The whole table, handed over by pointer.
    static QFuture<std::shared_ptr<std::vector<InventoryPartUseByUserModel>>> getInventoryPartUseByUserDataTableList();
    static QFuture<std::vector<InventoryPartUseByUserModel>> getInventoryUseByUserDataPartNumberWise(
        const Text& partNumber);
    static QFuture<std::vector<InventoryPartUseByUserModel>> getInventoryUseByUserDataPartNoAndUserWise(
        const Text& useTime, const Text& partNumber, const Text& userId);
    static QFuture<int> deleteInventoryPartUseByUserDataTable();

    // Input-alert rules.
    static QFuture<int64_t> insertInputAlertTable(const InputAlertModel& rule);
    static QFuture<int> updateInputAlertTable(const InputAlertModel& rule);
    static QFuture<std::vector<InputAlertModel>> getInputAlertTable();

    // Several tables emptied as one unit (the clear-data flows); every name must be a table of the
    // main store, else nothing is deleted and the future fails. Gives the number of rows deleted.
    static QFuture<int> clearTables(const std::vector<std::string>& tables);
    // The eight tables the home screen's clear-data flow empties (the readings are separate).
    static const std::vector<std::string>& clearDataTables();
    // What a new voyage's stowage replaces: clearDataTables(), and the readings unless they are kept.
    static std::vector<std::string> voyageTables(bool keepReadings);
    // The ten tables an all-data import replaces.
    static const std::vector<std::string>& allDataImportTables();
    // An all-data import as one unit: optionally empties allDataImportTables(), then stores members
    // 2 to 10 of the document. A voyage lacking one of its six values, or any failing write, leaves
    // every table as it was. Repair reports whose key is already taken are skipped. Gives the key of
    // the new voyage row, or nothing when the document has no voyage. The document is taken whole (a
    // voyage's readings are not copied on the caller's thread).
    static QFuture<std::optional<int64_t>> importAllData(AllDataExportImportModel document, bool clearFirst);
    // What an all-data file takes from its caller; every list the main store holds is read from it while
    // it is written, row by row, in the order of its whole-table read.
    struct AllDataFileParts {
        // The user, the voyage, the report header and the patrol lists, written as they are.
        std::shared_ptr<const AllDataExportImportModel> held;
    };
    // An all-data document (the export, the work-data file) written straight to the file at `path` in
    // one job. Neither a list nor the text is held whole (a voyage of a million manifest rows is a file of
    // hundreds of megabytes), and the file is opened before any row is read. Fails with
    // whole_file::WholeFileError when the file cannot be written; an older file of its name stays. Each
    // caller says who may read the file: the work-data file holds the whole voyage and the signed-in
    // user, and is the user's alone, as the stores.
    static QFuture<void> writeAllDataFile(std::string path, AllDataFileParts parts, whole_file::Access access);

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
    // Drops the held connection so the next operation opens the file again, for reading and writing
    // (tests switch files this way).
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
