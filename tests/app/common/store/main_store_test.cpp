/*
 * Checks how the main store is created, upgraded and opened, by comparing the file's real schema
 * and rows with lists written out here. `writeFixture` builds files of older or newer versions
 * through its own SQLite connection, with `OlderSchema` deriving their tables from the current
 * ones. The first operation of `SqlHelperVoyage` then opens the file and, where needed, upgrades
 * it. Files that are current, newer, damaged or fail to upgrade must keep their exact bytes. The
 * last tests cover the order in which queued writes complete and the single connection shared by
 * operations issued before the first open.
 */
#include "common/store/main_store_schema.h"
#include "common/store/sql_helper_voyage.h"
#include "common/store/store_rows.h"
#include "support/event_wait.h"
#include "support/store_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

namespace {

// The schema as the files must have it, written out on its own so a slip in the program's list shows.
// A column is "name" (TEXT) or "name:TYPE"; the first is the key.
const std::vector<std::pair<std::string, std::string>> expectedTables = {
    { "voyage", "id voyageNo myFrom myTo leftBerth vesselName IMONo" },
    { "report",
        "idReport containerNo voyageId:INTEGER reportDate reportTime stowagePosition POL POD commodity setTemp "
        "userEmail loadingTemp DAT RAT freshAir CO2set CO2actual O2set O2actual CA CT AmbientTemp SeaWaterTemp "
        "errorCode remark createdReportDate createdTempReportDate modifiedTempReportDate haveInputAlerts:INTEGER "
        "haveDefrostMode:INTEGER loadingDate loadingTime otherInformation userName" },
    { "file_path", "id filePath" },
    { "excel_report", "id containerNumber nameOfCargo portOfOrigin portOfDestination temp ventCbm rh c02 o2 CA" },
    { "user_data", "id userId email name company designation" },
    { "repair_report_data",
        "repairReportId voyageNo containerOperator containerNo vesselName trade incidentDate manufacturer pol "
        "dateOfLoading containerType pod dateOfDischarge refrigerant nextPort nextPOrtDate commodity temp freshAir "
        "o2set co2set humidity repairStatus repairDate serviceReq supplyAirBefore supplyAirAfter returnAirBefore "
        "returnAirAfter ambientBefore ambientAfter humidityBefore humidityAfter suctionBefore suctionAfter "
        "dischargeBefore dischargeAfter o2Before o2After co2Before co2After description spentHours inventoryPart "
        "nameMaster selectedDate partNumber displayAlarms" },
    { "maersk_reefer_repair_report",
        "maerskReeferReportId imoNo date vesselCode vesselName vesselOperator loadDate loadPort dischargeDate "
        "dischargePort nextPort nextEta unitRepairStatus unitNumber unitModelNumber setPoint humiditySet unitOem "
        "unitOperator ventSet ambient reeferType malfunctionDuration commodity stowage errorDesc supplyAirBefore "
        "supplyAirAfter returnAirBefore returnAirAfter evapBefore evapAfter suctionBefore suctionAfter "
        "dischargeBefore dischargeAfter humidityBefore humidityAfter usda1Before usda1After usda2Before usda2After "
        "usda3Before usda3After rSuctionBefore rSuctionAfter rDischargeBefore rDischargeAfter o2SetBefore "
        "o2SetAfter co2SetBefore co2SetAfter o2ActBefore o2ActAfter co2ActBefore co2ActAfter descBefore descAfter "
        "cUnitNum cUnitOperator cPartDesc cPartNumber cQuantity masterName electricianName partData" },
    { "inventory_part_use_data", "inventoryId voyageNo containerNo manufacturer partName" },
    { "inventory_part_excel_file",
        "inventoryExcelId no manufacturer partName lastPartNumber previousPartNumber targetQty actualQty "
        "pricePerPiece totalPrice sheetName remark" },
    { "baplie_container_data",
        "id isTemp nameOfCargo portOfOrigin portOfDestination containerNumber cargoWeightMt containerType temp "
        "baroti imo classun ventCbm rh c02 o2" },
    { "user_wise_inventory_part_use_data",
        "partUseId manufacturer containerNo partName lastPartNumber userId totalUsePart partUseDateAndTime" },
    { "hapag_Llyod_Report",
        "hapagLloydReportId vesselName vesselDate unitNumber operator stowPosition pol dol pod dod voyageNumber "
        "nextPort nextPortDate commodity freshAir tempSet co2 dehumldificationSet o2 manufacturer manufactureType "
        "displayAlarms supplyAirBefore supplyAirAfter returnAirBefore returnAirAfter ambientBefore ambientAfter "
        "suctionBefore suctionAfter dischargeBefore dischargeAfter dateOn dateOff timeOn timeOff eVap11 eVap12 "
        "eVap13 eVap21 eVap22 eVap23 eVap31 eVap32 eVap33 compressor1 compressor2 compressor3 condenser1 "
        "condenser2 condenser3 repairStatus shoreSvc description partData signedBy signedDate "
        "forAdviceRequired:INTEGER forSpareParts:INTEGER forInformation:INTEGER displayAlarms2 displayAlarms3 "
        "displayAlarms4 displayAlarms5" },
    { "input_alert_table", "id title value:REAL isAllow:INTEGER" },
};

// One column as SQLite reports it. The member-wise comparison lets whole column lists be compared
// at once, including their order.
struct Column {
    std::string name;
    std::string type;
    bool key = false;
    bool operator==(const Column&) const = default;
};

// The test library uses this to print columns when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Column& column)
{
    return out << column.name << ' ' << column.type << (column.key ? " key" : "");
}

// Turns a specification into columns. "id voyageNo voyageId:INTEGER" gives `id` as an INTEGER key,
// `voyageNo` as TEXT and `voyageId` as INTEGER.
std::vector<Column> expectedColumns(const std::string& spec)
{
    std::vector<Column> columns;
    std::istringstream words(spec);
    std::string word;
    while (words >> word) {
        const auto colon = word.find(':');
        // True for the first word only, as nothing has been added yet. It has to be worked out
        // before the column is appended.
        const bool key = columns.empty();
        const std::string type = key ? "INTEGER" : (colon == std::string::npos ? "TEXT" : word.substr(colon + 1));
        // Without a colon the position is `npos`, and the substring is then the whole word.
        columns.push_back({ word.substr(0, colon), type, key });
    }
    return columns;
}

std::vector<std::string> tableNames(SQLite::Database& database)
{
    std::vector<std::string> names;
    // Rowid order in `sqlite_master` follows creation, so the result also shows in which order the
    // tables were made. SQLite's own `sqlite_sequence` table is not part of the schema.
    SQLite::Statement query(
        database, "SELECT name FROM sqlite_master WHERE type = 'table' AND name != 'sqlite_sequence' ORDER BY rowid");
    while (query.executeStep())
        names.push_back(query.getColumn(0).getString());
    return names;
}

std::vector<Column> columnsOf(SQLite::Database& database, const std::string& table)
{
    std::vector<Column> columns;
    SQLite::Statement query(database, "SELECT name, type, pk FROM pragma_table_info(?) ORDER BY cid");
    query.bind(1, table);
    while (query.executeStep())
        columns.push_back(
            { query.getColumn(0).getString(), query.getColumn(1).getString(), query.getColumn(2).getInt() != 0 });
    return columns;
}

std::string createSql(SQLite::Database& database, const std::string& table)
{
    SQLite::Statement query(database, "SELECT sql FROM sqlite_master WHERE name = ?");
    query.bind(1, table);
    // An unknown name gives an empty text, so a later search for a phrase in it fails instead of
    // throwing.
    return query.executeStep() ? query.getColumn(0).getString() : std::string();
}

int userVersion(SQLite::Database& database)
{
    return database.execAndGet("PRAGMA user_version").getInt();
}

// The result of a store operation; an error fails the test with SQLite's own message.
template <class T> T await(QFuture<T> future)
{
    try {
        future.waitForFinished();
    } catch (const std::exception& error) {
        ADD_FAILURE() << error.what();
        // Thrown on because there is no result to return; the test stops here with the failure
        // already recorded.
        throw;
    }
    // Operations without a result have nothing to fetch, and asking a void future for one would
    // not compile.
    if constexpr (!std::is_void_v<T>)
        return future.result();
}

// A file that cannot be opened gives an empty array, so comparing two such results would pass; the
// tests that use this compare files they wrote themselves.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class MainStoreTest : public StoreFixture {
protected:
    QString databasePath() const { return folder.file("Support/PelorixDB/container_data6.db"); }

    // A file as an older program left it: the given tables, the user version, and whatever rows `fill` adds.
    void writeFixture(int version, const std::vector<StoreTable>& tables,
        const std::function<void(SQLite::Database&)>& fill = {}) const
    {
        QDir().mkpath(QFileInfo(databasePath()).path());
        // A connection of its own, closed when the function returns. The program's code therefore
        // meets a finished file and no open handle.
        SQLite::Database database(databasePath().toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        for (const StoreTable& table : tables)
            database.exec(table.createStatement());
        if (fill)
            fill(database);
        // Set explicitly because the schema statements do not touch the user version, which is 0
        // in a new file.
        database.exec("PRAGMA user_version = " + std::to_string(version));
    }
};

// The schema's tables with some left out and some columns missing or renamed.
struct OlderSchema {
    std::vector<std::string> missingTables;
    std::vector<std::string> missingReportColumns;
    bool reportHasTemp = false; // the loading temperature still under its old name

    std::vector<StoreTable> tables() const
    {
        std::vector<StoreTable> result;
        // Each table is taken as a copy, so removing and renaming columns below does not alter the
        // program's own schema list.
        for (StoreTable table : mainStoreTables()) {
            if (std::count(missingTables.begin(), missingTables.end(), table.name))
                continue;
            if (table.name == "report") {
                // Only `report` loses columns; the other tables are either complete or left out as
                // a whole.
                std::erase_if(table.columns, [this](const StoreColumn& column) {
                    return std::count(missingReportColumns.begin(), missingReportColumns.end(), column.name) > 0;
                });
                // The column is renamed in place and keeps its position and type, as the upgrade
                // is expected to rename it back.
                if (reportHasTemp)
                    for (StoreColumn& column : table.columns)
                        if (column.name == "loadingTemp")
                            column.name = "temp";
            }
            result.push_back(table);
        }
        return result;
    }
};

// Columns of `report` that the version 16 fixtures lack. The older versions lack them too, and
// therefore join this list to their own.
const std::vector<std::string> addedSince16
    = { "haveInputAlerts", "haveDefrostMode", "loadingDate", "loadingTime", "otherInformation" };

std::vector<std::string> joined(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace

TEST_F(MainStoreTest, aNewFileGetsItsFolderTheThirteenTablesInOrderAndVersion20)
{
    // Not even the folder may exist yet, so what is found later was made by the operation below.
    ASSERT_FALSE(QFileInfo::exists(QFileInfo(databasePath()).path()));
    // Everything is gathered into plain values within one operation, and the comparisons follow
    // once it is done. The connection is used only inside the function passed to `run`.
    const auto [names, columns, version, sql] = await(SqlHelperVoyage::run([](SQLite::Database& database) {
        std::map<std::string, std::vector<Column>> columns;
        std::map<std::string, std::string> sql;
        for (const auto& [table, spec] : expectedTables) {
            columns[table] = columnsOf(database, table);
            sql[table] = createSql(database, table);
        }
        return std::make_tuple(tableNames(database), columns, userVersion(database), sql);
    }));

    std::vector<std::string> expectedNames;
    for (const auto& [table, spec] : expectedTables)
        expectedNames.push_back(table);
    // Compares the order as well as the names, so a table inserted in the middle of the program's
    // list shows up here.
    EXPECT_EQ(names, expectedNames);
    for (const auto& [table, spec] : expectedTables) {
        EXPECT_EQ(columns.at(table), expectedColumns(spec)) << table;
        // Ids are never reused, also after every row was deleted.
        EXPECT_NE(sql.at(table).find("PRIMARY KEY AUTOINCREMENT NOT NULL"), std::string::npos) << sql.at(table);
    }
    EXPECT_EQ(version, 20);
    EXPECT_EQ(SqlHelperVoyage::getDatabasePath(), databasePath().toStdString());
    EXPECT_TRUE(QFileInfo::exists(databasePath()));
}

// The fixture needs the indexes as well as the tables: opening a file of version 20 that lacks the
// report index adds it, and the bytes would then differ.
TEST_F(MainStoreTest, aCurrentFileIsOpenedWithoutAnyChange)
{
    writeFixture(20, mainStoreTables(), [](SQLite::Database& database) {
        for (const StoreIndex& index : mainStoreIndexes())
            database.exec(index.createStatement());
        database.exec("INSERT INTO voyage (voyageNo) VALUES ('042E')");
    });
    const QByteArray before = fileBytes(databasePath());
    const auto voyages = await(SqlHelperVoyage::run(
        [](SQLite::Database& database) { return database.execAndGet("SELECT voyageNo FROM voyage").getString(); }));
    EXPECT_EQ(voyages, "042E");
    // The store is closed before the second reading, so a change made while opening or closing
    // would be in the file by then.
    SqlHelperVoyage::closeDatabase().waitForFinished();
    EXPECT_EQ(fileBytes(databasePath()), before);
}

namespace {

// One starting state for the upgrade. `extraTables` are added to what `schema` yields and get only
// an id and a note column.
struct UpgradeCase {
    const char* name;
    int version;
    OlderSchema schema;
    std::vector<std::string> extraTables = {}; // tables of a newer program
};

// Lets the test library show a case by its name instead of by its raw bytes.
void PrintTo(const UpgradeCase& c, std::ostream* out)
{
    *out << c.name;
}

class MainStoreUpgradeTest : public MainStoreTest, public ::testing::WithParamInterface<UpgradeCase> { };

} // namespace

// Writes the starting file, lets the first operation open and upgrade it, and compares version,
// columns, rows and index with the full schema. Everything read back travels in one `Outcome`, so
// the assertions need no connection.
TEST_P(MainStoreUpgradeTest, endsWithTheFullSchemaAndKeepsItsRows)
{
    const UpgradeCase& c = GetParam();
    std::vector<StoreTable> tables = c.schema.tables();
    for (const std::string& extra : c.extraTables)
        tables.push_back({ extra, "id", { { "note", "TEXT" } } });
    // The fixture's row must go into whichever name the column has in this version; it is read
    // back as `loadingTemp` in every case.
    const std::string loadingColumn = c.schema.reportHasTemp ? "temp" : "loadingTemp";
    writeFixture(c.version, tables, [&](SQLite::Database& database) {
        database.exec("INSERT INTO voyage (voyageNo, vesselName) VALUES ('042E', 'Aster')");
        database.exec("INSERT INTO report (containerNo, voyageId, " + loadingColumn
            + ", createdTempReportDate) VALUES ('ABCU1234567', 1, '-18.00', '05-03-2024 13:05:00')");
        // The first voyage had id 1. Deleting it empties the table but not the counter of used
        // ids, so the next row gets 2; an upgrade that rebuilt the table without the counter could
        // lose this.
        database.exec("DELETE FROM voyage");
        database.exec("INSERT INTO voyage (voyageNo, vesselName) VALUES ('043W', 'Aster')");
    });
    const QByteArray before = fileBytes(databasePath());

    struct Outcome {
        int version;
        std::map<std::string, std::vector<Column>> columns;
        OrderedJson reading;
        OrderedJson voyage;
        bool openReportIndexed;
    };
    const Outcome outcome = await(SqlHelperVoyage::run([](SQLite::Database& database) {
        // Counts the index by name, which gives 1 when it exists and 0 when it does not.
        Outcome outcome { userVersion(database), {}, {}, {},
            database.execAndGet("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name = 'report_date_time'")
                    .getInt()
                == 1 };
        for (const auto& [table, spec] : expectedTables)
            outcome.columns[table] = columnsOf(database, table);
        // Selects all columns so that the row shows which names the upgraded table really has,
        // including a leftover old one.
        SQLite::Statement reading(database, "SELECT * FROM report");
        if (reading.executeStep())
            outcome.reading = rowToJson(reading);
        SQLite::Statement voyage(database, "SELECT * FROM voyage");
        if (voyage.executeStep())
            outcome.voyage = rowToJson(voyage);
        return outcome;
    }));

    // An older version is raised to 20 and 20 stays. A newer version is kept, as 21 is here, so
    // the newer program still recognises its own file.
    EXPECT_EQ(outcome.version, c.version > 20 ? c.version : 20);
    for (const auto& [table, spec] : expectedTables) {
        // Added columns come last in an upgraded file; only the set matters.
        auto present = outcome.columns.at(table);
        auto expected = expectedColumns(spec);
        auto byName = [](const Column& a, const Column& b) { return a.name < b.name; };
        std::sort(present.begin(), present.end(), byName);
        std::sort(expected.begin(), expected.end(), byName);
        EXPECT_EQ(present, expected) << table;
    }
    EXPECT_EQ(outcome.reading.value("containerNo", ""), "ABCU1234567");
    EXPECT_EQ(outcome.reading.value("voyageId", 0), 1);
    EXPECT_EQ(outcome.reading.value("loadingTemp", ""), "-18.00");
    EXPECT_EQ(outcome.reading.value("createdTempReportDate", ""), "05-03-2024 13:05:00");
    // The fixture never sets this column, and one added by the upgrade has no value for existing
    // rows, so it reads as null in all cases.
    EXPECT_EQ(outcome.reading.value("setTemp", OrderedJson()), OrderedJson());
    // The old name must be gone: the column is renamed, not copied beside the new one.
    EXPECT_FALSE(outcome.reading.contains("temp"));
    EXPECT_EQ(outcome.voyage.value("voyageNo", ""), "043W");
    // The id sequence survives too: the deleted first voyage's id is not handed out again.
    EXPECT_EQ(outcome.voyage.value("id", 0), 2);

    // Every file of this program's version or older is given the open report's index; a newer one is not touched.
    EXPECT_EQ(outcome.openReportIndexed, c.version <= 20);
    if (c.version > 20) {
        SqlHelperVoyage::closeDatabase().waitForFinished();
        EXPECT_EQ(fileBytes(databasePath()), before);
    }
}

// The cases differ in more than the version. One file of version 15 already has the new column
// name, one of version 16 already has the alert table, and one of version 20 lacks columns. An
// upgrade that trusted the number alone would fail on the first two or skip the third.
INSTANTIATE_TEST_SUITE_P(Versions, MainStoreUpgradeTest,
    ::testing::Values(UpgradeCase { "v11", 11,
                          { { "hapag_Llyod_Report", "input_alert_table" },
                              joined({ "modifiedTempReportDate", "setTemp", "userEmail" }, addedSince16), true } },
        UpgradeCase { "v13", 13,
            { { "hapag_Llyod_Report", "input_alert_table" },
                joined({ "modifiedTempReportDate", "setTemp", "userEmail" }, addedSince16), true } },
        UpgradeCase { "v15", 15, { { "input_alert_table" }, joined({ "setTemp", "userEmail" }, addedSince16), true } },
        UpgradeCase { "v15_loadingTempAlreadyThere", 15,
            { { "input_alert_table" }, joined({ "setTemp", "userEmail" }, addedSince16), false } },
        UpgradeCase { "v16_inputAlertTableAlreadyThere", 16, { {}, addedSince16, false } },
        UpgradeCase { "v19", 19, { {}, { "loadingDate", "loadingTime", "otherInformation" }, false } },
        UpgradeCase { "v20_leftIncompleteByAnEarlierUpgrade", 20, { {}, addedSince16, false } },
        UpgradeCase { "v21_fromANewerProgram", 21, { {}, {}, false }, { "newer_table" } }),
    [](const ::testing::TestParamInfo<UpgradeCase>& info) { return std::string(info.param.name); });

TEST_F(MainStoreTest, aFailingUpgradeChangesNothingAndTheNextOperationTriesAgain)
{
    // A view under the name of a missing table makes its creation fail half way through the upgrade.
    writeFixture(13, OlderSchema { { "hapag_Llyod_Report" }, { "modifiedTempReportDate" }, true }.tables(),
        [](SQLite::Database& database) { database.exec("CREATE VIEW hapag_Llyod_Report AS SELECT 1 AS x"); });
    const QByteArray before = fileBytes(databasePath());

    auto failed = SqlHelperVoyage::run([](SQLite::Database&) { return true; });
    // The function passed to `run` would succeed by itself; the error comes from opening the store
    // and reaches the caller through the future of the operation.
    EXPECT_THROW(failed.waitForFinished(), SQLite::Exception);
    // Identical bytes show that steps done before the failing one were undone too, including the
    // change of the version.
    EXPECT_EQ(fileBytes(databasePath()), before);

    {
        // Removes the obstacle through a separate connection, which the block closes before the
        // store is opened again.
        SQLite::Database database(databasePath().toStdString(), SQLite::OPEN_READWRITE);
        database.exec("DROP VIEW hapag_Llyod_Report");
    }
    // The store is not closed or reset in between: a failed open must not be remembered, so this
    // operation opens and upgrades the file afresh.
    const auto [version, names] = await(SqlHelperVoyage::run(
        [](SQLite::Database& database) { return std::make_pair(userVersion(database), tableNames(database).size()); }));
    EXPECT_EQ(version, 20);
    EXPECT_EQ(names, 13u);
}

TEST_F(MainStoreTest, aFileThatIsNotADatabaseIsLeftAsItIs)
{
    QDir().mkpath(QFileInfo(databasePath()).path());
    const QByteArray garbage(4096, '\x5a');
    {
        // The block closes the file, so all bytes are on their way to disk before the store looks
        // at it.
        QFile file(databasePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(garbage);
    }
    // Asks only for the connection, which shows that opening itself reports the error and does not
    // wait for a query.
    auto failed = SqlHelperVoyage::db();
    EXPECT_THROW(failed.waitForFinished(), SQLite::Exception);
    EXPECT_EQ(fileBytes(databasePath()), garbage);
}

// Checks the order in three places: in the continuations, in the ids handed out, and in the rows
// stored. Each of the 100 writes is issued without waiting for the one before.
TEST_F(MainStoreTest, writesIssuedBackToBackCompleteInIssueOrder)
{
    constexpr int count = 100;
    // Continuations given this object run in the thread it lives in, the test's own. The two
    // vectors are therefore filled by one thread and need no lock.
    QObject context;
    std::vector<int> completed;
    std::vector<int64_t> ids;
    std::vector<QFuture<void>> futures;
    for (int i = 0; i < count; ++i) {
        futures.push_back(SqlHelperVoyage::run([i](SQLite::Database& database) {
            return insertRow(database, "voyage", OrderedJson { { "voyageNo", std::to_string(i) } }, { "voyageNo" });
        }).then(&context, [i, &completed, &ids](int64_t id) {
            completed.push_back(i);
            ids.push_back(id);
        }));
    }
    // The continuations are delivered through this thread's event loop. Plainly blocking on the
    // futures would keep them from ever running.
    processEventsUntilFinished(futures);

    const std::vector<int> expected = submissionOrder(count);
    EXPECT_EQ(completed, expected);
    EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
    const auto stored = await(SqlHelperVoyage::run([](SQLite::Database& database) {
        std::vector<int> numbers;
        // Sorted by id because `voyageNo` is text, where "10" would come before "2".
        SQLite::Statement query(database, "SELECT voyageNo FROM voyage ORDER BY id");
        while (query.executeStep())
            numbers.push_back(std::stoi(query.getColumn(0).getString()));
        return numbers;
    }));
    EXPECT_EQ(stored, expected);
}

// Whichever operation runs first opens the file, and the others must use that same connection
// instead of opening their own.
TEST_F(MainStoreTest, operationsStartedBeforeTheFirstOpenCompletesShareOneConnection)
{
    // Hold the worker so that all three are issued before the file is opened.
    std::atomic<bool> release = false;
    // The function refers to a local variable, so the flag must be set before the test ends, or
    // the worker would wait forever on a dead variable.
    StoreWorker::instance().run([&release] {
        while (!release)
            QThread::usleep(100);
    });
    // A temporary table lives in its own connection only.
    auto opened = SqlHelperVoyage::db();
    auto first = SqlHelperVoyage::run([](SQLite::Database& database) {
        database.exec("CREATE TEMP TABLE only_here (x)");
        return &database;
    });
    auto second = SqlHelperVoyage::run([](SQLite::Database& database) {
        // On any other connection the temporary table would not exist, and this statement would
        // throw.
        database.exec("SELECT x FROM only_here");
        return &database;
    });
    // Issuing the operations has not touched the disk yet; the file appears only when the worker
    // gets to them.
    EXPECT_FALSE(QFileInfo::exists(databasePath()));
    release = true;
    EXPECT_NO_THROW(opened.waitForFinished());
    // The addresses are only compared and never followed, since the connection is not for use
    // outside an operation.
    EXPECT_EQ(await(first), await(second));
}
