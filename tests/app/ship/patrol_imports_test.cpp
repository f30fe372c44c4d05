/*
 * Checks the two imports into the patrol store: seed sheets, whose rows become checkpoints, routes
 * and patrols, and the module file, which carries the whole data as JSON. The sheet cases feed
 * rows straight to the import, while the file cases go through HomeController with a picked file
 * and, where needed, a replaced sheet reader. After an import the store is written out as one line
 * of text and compared, so a single string covers tags, names and order. The failing cases compare
 * the store before and after, as a failed import must change nothing. The replaced reader and the
 * picker are shared by the process and have to be put back by the test that set them.
 */
#include "patrol_store_fixture.h"
#include "platform_base/service_locator.h"

#include "kit/dialogs/toast.h"
#include "platform/doubles/fake_file_picker.h"
#include "ship/controllers/home_controller.h"
#include "ship/controllers/patrol_controller.h"
#include "ship/controllers/route_controller.h"
#include "ship/database/patrol_imports.h"
#include "ship/utils/sheet_rows_reader.h"
#include "support/openpyxl_workbook.h"
#include "support/refused_workbooks.h"

#include <QFile>

using namespace ship;
using patrol_imports::SheetRows;

namespace {

const std::optional<std::string> none;

// A sheet written as lines "A|B|C"; "-" is a cell without a value.
SheetRows sheet(std::initializer_list<const char*> lines)
{
    // The header is put in front here, so a caller writes data rows only and the first of them is
    // row 1.
    SheetRows rows { { "Tag", "Route", "Patrols" } };
    for (const char* line : lines) {
        std::vector<std::optional<std::string>> row;
        std::string text = line;
        size_t start = 0;
        // "A1|-|P1" gives a value, a cell without a value and a value. The part behind the last
        // bar is pushed before the loop ends, and two bars side by side give an empty text, which
        // is not the same as no value.
        for (;;) {
            const size_t bar = text.find('|', start);
            const std::string part = text.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
            row.push_back(part == "-" ? none : std::optional<std::string>(part));
            if (bar == std::string::npos)
                break;
            start = bar + 1;
        }
        rows.push_back(row);
    }
    return rows;
}

class PatrolImportsTest : public PatrolStoreFixture {
protected:
    void import(const SheetRows& rows)
    {
        // The rows are captured by value because the work is handed to the database helper. The
        // transaction makes the import take effect as a whole or not at all.
        await(DatabaseHelper::runInTransaction(
            [rows](SQLite::Database& db) { patrol_imports::importSeedRows(db, rows, "officer@ship.test"); }));
    }

    // "tag@location" per checkpoint, "route:tag,tag" per route, "patrol:route,route" per patrol.
    std::string contents()
    {
        // Entries follow the order in which the store returns them, so a changed order fails a
        // comparison too. The brackets around patrol names keep a leading blank visible, as in "[
        // P2]".
        std::string text;
        for (const auto& c : await(store().getCheckPointList()))
            text += c.tagNumber.value_or("?") + "@" + c.location.value_or("?") + "=" + c.checkPointName.value_or("")
                + " ";
        for (const auto& row : await(store().getAllRoutes())) {
            // The row's resource text is dereferenced without a check, so the routes and patrols
            // in these tests must have one.
            const RouteDataList r = routeDataListFromJson(*row.resource);
            text += "|" + r.routeName.value_or("?") + ":";
            for (const auto& c : r.checkPointDataList)
                text += c.tagNumber.value_or("?") + ",";
        }
        for (const auto& row : await(store().getPatrolNames())) {
            const PatrolDataList p = patrolDataListFromJson(*row.resource);
            text += "|[" + p.patrolName.value_or("?") + "]:";
            for (const auto& r : p.routeDataList)
                text += r.routeName.value_or("?") + ",";
        }
        return text;
    }
};

TEST_F(PatrolImportsTest, SeedSheetsImportTheirCheckpointsRoutesAndPatrols)
{
    // " ab12 " and "AB12" both become the tag AB12, so one checkpoint is stored, with the
    // untrimmed text of the first cell as its location. The numbers in the names count sheet rows
    // and not stored checkpoints: C3 stands in the third data row and becomes Checkpoint 3,
    // although it is only the second one stored. A tag repeated in one route is stored once as a
    // checkpoint but listed twice in the route.
    struct Case {
        const char* name;
        SheetRows rows;
        std::string expected;
    } cases[] = {
        { "header only", SheetRows { { "Tag", "Route", "Patrols" } }, "" },
        { "header and one row", sheet({ "A1|R1|P1" }), "A1@A1=Checkpoint 1 |R1:A1,|[P1]:R1," },
        { "trimmed upper-case tags", sheet({ " ab12 |-|-", "AB12|-|-" }), "AB12@ ab12 =Checkpoint 1 " },
        { "a tag typed as a number", sheet({ "12345|R1|-" }), "12345@12345=Checkpoint 1 |R1:12345," },
        { "one patrol named twice", sheet({ "A1|R1|P1,P1" }), "A1@A1=Checkpoint 1 |R1:A1,|[P1]:R1," },
        { "names keep their blanks", sheet({ "A1|R1|P1, P2" }), "A1@A1=Checkpoint 1 |R1:A1,|[P1]:R1,|[ P2]:R1," },
        { "a patrol without a route", sheet({ "A1|-|P1", "B2|R2|P2" }),
            "A1@A1=Checkpoint 1 B2@B2=Checkpoint 2 |R2:B2,|[P1]:|[P2]:R2," },
        { "a tag twice in one route", sheet({ "A1|R1|P1", "A1|R1|P1" }), "A1@A1=Checkpoint 1 |R1:A1,A1,|[P1]:R1," },
        { "numbers follow the sheet rows", sheet({ "A1|-|-", "-|-|-", "C3|R1|-" }),
            "A1@A1=Checkpoint 1 C3@C3=Checkpoint 3 |R1:C3," },
    };
    for (const Case& test : cases) {
        // The cases share one store, so each starts by emptying it; otherwise rows of the case
        // before would show up in contents().
        await(store().cleanDatabase(true));
        import(test.rows);
        EXPECT_EQ(contents(), test.expected) << test.name;
    }
}

TEST_F(PatrolImportsTest, ASeedImportFailingMidwayChangesNothing)
{
    await(store().saveCheckPoint(checkPoint("OLD")));
    const std::string before = contents();
    // P1 exists once the first row is in; the third row names it with a route that does not exist.
    QFuture<void> failing = DatabaseHelper::runInTransaction([](SQLite::Database& db) {
        patrol_imports::importSeedRows(db, sheet({ "A1|R1|P1", "B2|R2|-", "C3|-|P1" }), "");
    });
    // The events keep running until the transaction has ended; waitForFinished() then throws what
    // the import threw.
    while (!failing.isFinished())
        QCoreApplication::processEvents();
    EXPECT_THROW(failing.waitForFinished(), std::runtime_error);
    EXPECT_EQ(contents(), before);
}

TEST_F(PatrolImportsTest, TheSeedFileImportReadsTheWorkbookAndToastsAFailure)
{
    HomeController home;
    const QString path = folder.file("seed.xlsx");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The bytes are no workbook, which does not matter while the reader is replaced below.
    file.write("workbook bytes");
    file.close();
    FilePickerResult pick { { PlatformFile { path.toStdString(), "seed.xlsx", 14, {} } } };

    SheetRowsReader::setReader([](const std::string&) { return sheet({ "A1|R1|P1", "B2|R1|P1" }); });
    await(home.handleExcelFile(pick, "officer@ship.test"));
    EXPECT_EQ(contents(), "A1@A1=Checkpoint 1 B2@B2=Checkpoint 2 |R1:A1,B2,|[P1]:R1,");
    EXPECT_EQ(await(store().getCheckPointList())[0].userName, "officer@ship.test");

    // Another extension is ignored without a message; an unreadable workbook toasts and stores nothing.
    FilePickerResult text { { PlatformFile { path.toStdString(), "seed.txt", 14, {} } } };
    SheetRowsReader::setReader(
        [](const std::string&) -> SheetRows { throw std::runtime_error("Corrupted Excel file."); });
    await(home.handleExcelFile(text, ""));
    EXPECT_EQ(Toast::currentMessage(), "");
    // The rows of the first import are removed, so that empty contents afterwards show that the
    // failing import stored nothing.
    await(store().cleanDatabase(true));
    await(home.handleExcelFile(pick, ""));
    EXPECT_EQ(Toast::currentMessage(), "Please select valid file\nCorrupted Excel file.");
    EXPECT_EQ(contents(), "");
    // The built-in reader has to be back before the loop, which writes real files for it to
    // refuse.
    SheetRowsReader::setReader(nullptr);

    // The workbook reader's own reasons reach the toast below the refusal.
    for (const RefusedWorkbook& refused : refusedWorkbooks()) {
        SCOPED_TRACE(refused.name);
        writeRefusedWorkbook(path, refused);
        // Clearing the toast makes sure that the message checked below belongs to this file and
        // not to the one before.
        Toast::show("");
        await(home.handleExcelFile(pick, ""));
        EXPECT_EQ(Toast::currentMessage().toStdString(), "Please select valid file\n" + refused.reason);
        EXPECT_EQ(contents(), "");
    }

    // So is a row the import cannot take: P1 exists once the first row is in, and the third names it
    // without a route.
    SheetRowsReader::setReader([](const std::string&) { return sheet({ "A1|R1|P1", "B2|R2|-", "C3|-|P1" }); });
    Toast::show("");
    await(home.handleExcelFile(pick, ""));
    EXPECT_EQ(Toast::currentMessage(), "Please select valid file\npatrol \"P1\" is listed without a route");
    EXPECT_EQ(contents(), "");
    // The reader is shared state, so a replaced one left here would also serve the tests that
    // follow.
    SheetRowsReader::setReader(nullptr);
}

TEST_F(PatrolImportsTest, ASeedSheetStyledOutToItsLastCellReadsOnlyTheRowsAndColumnsOfItsValues)
{
    const QString path = folder.file("styled seed.xlsx");
    // XFD1048576 is the last cell an xlsx sheet can have. A reader that went by styled cells would
    // return more than a million rows, where only the header and one row of three cells hold
    // values.
    writeFileBytes(path,
        openpyxlWorkbook(nlohmann::json::array(
            { { { "name", "Seed" }, { "rows", { { "Tag", "Route", "Patrols" }, { "A1", nullptr, "P1" } } },
                { "styledEmpty", nlohmann::json::array({ "XFD1048576" }) } } })));
    const SheetRows rows = SheetRowsReader::readLastSheet(path.toStdString());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1], (std::vector<std::optional<std::string>> { "A1", none, "P1" }));
}

TEST_F(PatrolImportsTest, TheModuleFileReplacesSetupDataAddsRunRowsAndACancelChangesNothing)
{
    auto picker = std::make_shared<FakeFilePicker>();
    ServiceLocator::put<FilePicker>(picker);
    auto& home = ListHolder::ensureRegistered<HomeController>();
    auto& routes = ListHolder::ensureRegistered<RouteController>();
    auto& patrols = ListHolder::ensureRegistered<PatrolController>();
    EXPECT_EQ(&ListHolder::ensureRegistered<HomeController>(), &home);

    await(store().saveCheckPoint(checkPoint("OLD")));
    await(store().saveViewData(runRow("P1", "2025-03-03 09:05", "OLD", true)));
    // No file has been set on the picker yet, which stands for a cancelled choice: the result is
    // empty and OLD stays.
    EXPECT_FALSE(await(home.handleAllExcelFile(patrols, routes)));
    EXPECT_EQ(await(store().getCheckPointList()).size(), 1u);

    ExportImportAllShipDataModel data;
    data.checkPointsData = { checkPoint("A1"), checkPoint("B2") };
    data.routesData = { route("R1", { "A1", "B2" }) };
    data.patrolsData = { PatrolDataList { 5, "P1", data.routesData, true } };
    data.completedPatrolData = { runRow("P1", "2025-03-04 10:00", "A1", true, "2025-04-03 10:01:00") };
    const QString path = folder.file("module.txt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromStdString(data.toJson().dump()));
    file.close();
    picker->nextPick = FilePickerResult { { PlatformFile { path.toStdString(), "module.txt", 1, {} } } };

    EXPECT_TRUE(await(home.handleAllExcelFile(patrols, routes)));
    // The route and patrol lists may be filled only after the import's own future has ended. Each
    // empty job gives the store one more turn, and the limit of 50 ends the test with a failure
    // instead of a hang.
    for (int i = 0; i < 50 && (routes.routes.empty() || patrols.patrols.empty()); ++i)
        await(DatabaseHelper::run([](SQLite::Database&) {}));
    EXPECT_EQ(contents(), "A1@Deck A1=Checkpoint A1 B2@Deck B2=Checkpoint B2 |R1:A1,B2,|[P1]:R1,");
    EXPECT_EQ(home.checkPoints.size(), 2u);
    EXPECT_EQ(home.checkPointsByTag.count("B2"), 1u);
    ASSERT_EQ(routes.routes.size(), 1u);
    EXPECT_EQ(routes.routes[0].routeId, routes.routeRows[0].routeId);
    ASSERT_EQ(patrols.patrols.size(), 1u);
    // The run rows are added to: the row saved before the import stays beside the one from the
    // file, while the checkpoint OLD is gone.
    EXPECT_EQ(await(store().getViewData()).size(), 2u);

    // A file that does not decode fails the import and leaves everything in place.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The text is valid JSON, but the tag is a number where a text is expected, so it fails in
    // decoding and not in parsing.
    file.write("{\"checkPointsData\": [{\"tagNumber\": 5}]}");
    file.close();
    QFuture<std::optional<FilePickerResult>> bad = home.handleAllExcelFile(patrols, routes);
    while (!bad.isFinished())
        QCoreApplication::processEvents();
    EXPECT_THROW(bad.waitForFinished(), RecordTypeError);
    EXPECT_EQ(await(store().getCheckPointList()).size(), 2u);
    // The fake picker is taken out again, so that it does not serve later tests.
    ServiceLocator::remove<FilePicker>();
}

} // namespace
