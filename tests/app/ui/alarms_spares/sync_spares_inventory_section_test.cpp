/*
 * Drives the spares exchange section through its buttons and public calls, and judges it by the
 * exported workbook, the store's tables, the toasts and the dialog. Rows inserted through
 * SqlHelperVoyage are the local stock, and workbooks built by exchange() are what gets imported.
 * An import has two steps: picking a file reads it and opens a dialog, and the dialog's add button
 * then merges its uses into the store. Several tests compare both tables before and after, to show
 * that a refused, failed or repeated import leaves them as they were. Background work is waited
 * for through the host double, the dialog or the toasts.
 */
#include "spares_screen_fixture.h"

#include "common/store/store_rows.h"
#include "kit/dialogs/loading_overlay.h"
#include "kit/widgets/collapsible_section.h"
#include "support/held_pool.h"
#include "support/queued_events.h"
#include "support/top_dialog.h"
#include "ui/alarms_spares/spares_table_view.h"
#include "ui/alarms_spares/sync_spares_inventory_section.h"

#include <QAbstractItemModel>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <vector>

namespace {

using json = nlohmann::json;

class SyncSparesSectionTest : public SparesScreenFixture {
protected:
    void SetUp() override
    {
        SparesScreenFixture::SetUp();
        // The window is the parent and deletes the section, unless a test deletes it first.
        section = new SyncSparesInventorySection(host, &window);
        // The fixture gives the window no layout, so the section is sized by hand; a child added
        // to a window already shown also stays hidden until show().
        section->resize(window.size());
        section->show();
    }

    // Nine cells in the order of the part header in exchange(). The number is the third cell and
    // "old" the fourth; the actual quantity is fixed at 999, so it stands out if it ever reaches
    // the local stock.
    static json partRow(const char* number, const char* target, const char* price)
    {
        return { "Carrier", std::string("Part ") + number, number, "old", target, "999", price, "x", "sender" };
    }
    // Seven cells in the order of the use header. Here the number is the fourth cell, not the
    // third as in a part row, and the count is always 1.
    static json useRow(const char* number, const char* user, const char* when)
    {
        return { "Carrier", "MSCU7654321", std::string("Part ") + number, number, user, "1", when };
    }
    // The rows as a list, not a json: a json braced from one row is that row to clang and an array holding it
    // to GCC.
    static json exchange(const std::vector<json>& parts, const std::vector<json>& uses,
        const char* partSheet = "Inventory Part")
    {
        // The header is wrapped in a json of its own so that it becomes the first row of the
        // array. It is there even when no rows follow, which makes a header-only sheet.
        json partRows = json::array(
            { json { "Manufacturer", "Parts", "Last pert nbr", "Prev", "Qty", "Act", "Price", "Kit", "Remarks" } });
        for (const json& row : parts)
            partRows.push_back(row);
        json useRows = json::array(
            { json { "Manufacturer", "Container No.", "Parts", "Last part nbr", "UserId", "UsePart", "Date&Time" } });
        for (const json& row : uses)
            useRows.push_back(row);
        // The part sheet's name can be changed by the caller, to see what happens when the section
        // does not recognise it.
        return { { "sheets",
            json::array({ { { "name", partSheet }, { "rows", partRows } },
                { { "name", "Use Inventory Part" }, { "rows", useRows } } }) } };
    }
    // Runs the import of the picked file until it has shown its dialog or ended.
    void importPicked()
    {
        section->pickInventoryExcelFileFromGallery();
        // `busy` is false to begin with, so this waits only if the call has raised the loader
        // before it returns. The result is not checked here; the callers look at the loader or the
        // dialog themselves.
        waitFor([&] { return !host.busy; });
        QApplication::processEvents();
    }
    // Reads both tables whole, every column included, so that two snapshots can be compared with
    // ==. The query names no order, so the comparison counts on unchanged tables giving their rows
    // in the same order.
    std::vector<std::vector<OrderedJson>> storeTables()
    {
        std::vector<std::vector<OrderedJson>> tables;
        for (const char* name : { "inventory_part_excel_file", "user_wise_inventory_part_use_data" }) {
            tables.push_back(await(SqlHelperVoyage::run([name](SQLite::Database& database) {
                // A table name cannot be bound as a parameter in SQL, so it is joined into the
                // text; the names come from the fixed list above.
                SQLite::Statement query(database, std::string("SELECT * FROM ") + name);
                std::vector<OrderedJson> rows;
                while (query.executeStep())
                    rows.push_back(rowToJson(query));
                return rows;
            })));
        }
        return tables;
    }
    // Needs an open dialog, so callers assert topDialog() first. A dialog without the list gives
    // no lines.
    static QStringList dialogLines()
    {
        QStringList lines;
        auto* list = topDialog()->findChild<QListView*>("partsUsedList");
        for (int row = 0; list && row < list->model()->rowCount(); ++row)
            lines << list->model()->index(row, 0).data().toString();
        return lines;
    }

    // `window` belongs to the base class and so exists before its address is taken here.
    RecordingSyncHost host { &window };
    SyncSparesInventorySection* section = nullptr;
};

} // namespace

// Two stock lines and three uses go in, so with the header the sheets have 3 and 4 rows. What is
// held here is the difference between empty and absent: an empty text still gets a cell, an absent
// use count gets none.
TEST_F(SyncSparesSectionTest, exportWritesBothSheetsWithEveryCellButAnAbsentUseCount)
{
    InventoryPartExcelDataModel noRemark = stockLine("P2", "3", "1");
    noRemark.remark.reset();
    for (const auto& line : { stockLine("P1", "10", "12.5"), noRemark })
        await(SqlHelperVoyage::insertInventoryPartExcelFileDataTable(line));
    InventoryPartUseByUserModel booked = useOf("P1", "", "01-02-2026 10:00:00");
    InventoryPartUseByUserModel noCount = useOf("P2", "u9", "02-02-2026 10:00:00");
    noCount.totalUsePart.reset();
    for (const auto& use : { booked, noCount, useOf("P1", "u9", "03-02-2026 10:00:00") })
        await(SqlHelperVoyage::insertInventoryPartUseByUserDataTable(use));
    // The stored count is absent only when the row holds NULL; the writer stores "" for absent values.
    await(SqlHelperVoyage::run([](SQLite::Database& database) {
        database.exec("UPDATE user_wise_inventory_part_use_data SET totalUsePart = NULL WHERE lastPartNumber = 'P2'");
    }));

    // click() works on an enabled button whether or not it is in view, so the collapsed section
    // does not get in the way.
    EXPECT_FALSE(section->section()->isExpanded());
    section->findChild<QPushButton*>("exportButton")->click();
    ASSERT_TRUE(waitFor([&] { return !host.dialogPaths.empty(); }));
    const std::string path = host.dialogPaths.front();
    EXPECT_EQ(QFileInfo(QString::fromStdString(path)).absolutePath(), documents());
    EXPECT_TRUE(QFileInfo(QString::fromStdString(path)).fileName().startsWith("SyncInventoryPartsFile_"));
    EXPECT_FALSE(host.busy);
    // The two lists are treated differently: the stock copy is emptied once the export is done,
    // while the log keeps its three uses.
    EXPECT_TRUE(section->stockCopy().empty()) << "emptied after the export";
    EXPECT_EQ(section->useLog().size(), 3u);

    const json book = readBack(path);
    ASSERT_EQ(book["sheets"].size(), 2u);
    const json& parts = book["sheets"][0];
    const json& uses = book["sheets"][1];
    EXPECT_EQ(parts["name"], "Inventory Part");
    EXPECT_EQ(uses["name"], "Use Inventory Part");
    EXPECT_EQ(parts["rows"].size(), 3u);
    EXPECT_EQ(uses["rows"].size(), 4u);
    // One flag for each of the nine columns; the fifth to the eighth are the true ones.
    EXPECT_EQ(parts["wrap"], json({ false, false, false, false, true, true, true, true, false }));
    EXPECT_EQ(uses["rows"][0],
        json({ "Manufacturer", "Container No.", "Parts", "Last part nbr", "UserId", "UsePart", "Date&Time" }));
    // Index 0 is the header, so index 2 is sheet row 3, the line of P2.
    EXPECT_EQ(parts["cells"][2].size(), 9u) << "the empty remark of P2 is a cell that exists";
    EXPECT_EQ(uses["cells"][1], json({ "A2", "B2", "C2", "D2", "E2", "F2", "G2" })) << "the empty user id exists";
    EXPECT_EQ(uses["rows"][1][5], "1");
    // The count belongs in column F, so the row of P2 goes from E3 straight to G3.
    EXPECT_EQ(uses["cells"][2], json({ "A3", "B3", "C3", "D3", "E3", "G3" })) << "no cell for an absent count";
    EXPECT_EQ(uses["rows"][3][4], "u9");
}

// Nothing is seeded. An export of nothing is not refused: it still writes a workbook with both
// sheets, each holding its header row alone.
TEST_F(SyncSparesSectionTest, anExportOfEmptyListsWritesHeaderOnlySheets)
{
    section->findChild<QPushButton*>("exportButton")->click();
    ASSERT_TRUE(waitFor([&] { return !host.dialogPaths.empty(); }));
    const json book = readBack(host.dialogPaths.front());
    ASSERT_EQ(book["sheets"].size(), 2u);
    EXPECT_EQ(book["sheets"][0]["rows"].size(), 1u);
    EXPECT_EQ(book["sheets"][1]["rows"].size(), 1u);
    EXPECT_EQ(book["sheets"][1]["rows"][0][6], "Date&Time");
}

// Each half deletes the section while work it started is held back, lets the pool go at the end of
// the block and waits for the leftover work. A result delivered late must neither write a file nor
// open a dialog for a section that is gone.
TEST_F(SyncSparesSectionTest, aSectionClosedWhileItsWorkRunsDoesNothingMore)
{
    await(SqlHelperVoyage::insertInventoryPartExcelFileDataTable(stockLine("P1", "10", "12.5")));
    // Closed while the exchange workbook is built off the UI thread: nothing is written.
    section->getInventoryExcelDataFromFireBase();
    // The stock has to be in before the pool is held, so that the work caught by the delete is the
    // building of the workbook and not the load.
    ASSERT_TRUE(waitFor([&] { return section->stockCopy().size() == 1; }));
    {
        HeldSharedPool pool;
        // If the pool were not held, the work could finish before the delete, and the late case
        // would go untested.
        ASSERT_TRUE(pool.holding());
        section->importAllInventoryPartData();
        delete section;
    }
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_TRUE(filesIn(documents()).empty());
    EXPECT_TRUE(host.dialogPaths.empty());

    // Closed while a picked workbook is read off the UI thread: no dialog follows.
    section = new SyncSparesInventorySection(host, &window);
    pickNext(makeWorkbook("exchange.xlsx",
        exchange({ partRow("P1", "9", "12.5") }, { useRow("P1", "u1", "01-02-2026") })));
    {
        HeldSharedPool pool;
        ASSERT_TRUE(pool.holding());
        section->pickInventoryExcelFileFromGallery();
        delete section;
        section = nullptr;
    }
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_EQ(topDialog(), nullptr);
}

// Each case must close the loader, open no dialog, show its own message and leave the tables as
// they were. The snapshot is taken once, so a case that stored something would make the later ones
// fail too.
TEST_F(SyncSparesSectionTest, badInputIsToldClearsTheBusyFlagAndStoresNothing)
{
    await(SqlHelperVoyage::insertInventoryPartExcelFileDataTable(stockLine("P1", "10", "12.5")));
    const auto before = storeTables();
    json narrow = exchange({}, {});
    // This row lands at index 1, which is sheet row 2, and has seven cells. With the header cut to
    // seven as well, the sheet ends at column G, and the first cell found missing is H2.
    narrow["sheets"][0]["rows"].push_back({ "Carrier", "Fan", "P1", "", "1", "1", "2" });
    narrow["sheets"][0]["rows"][0] = { "Manufacturer", "Parts", "Last", "Prev", "Qty", "Act", "Price" };
    // Messages about a cell give its sheet address: the price is the seventh column and the first
    // data row is row 2, hence G2 for "12,5".
    const struct {
        const char* name;
        std::function<void()> arrange;
        QString toast;
    } cases[] = {
        { "a CSV file", [&] { pickNext(writeFile("stock.csv", "a,b\n")); }, "Please select valid file" },
        { "no file chosen", [&] { picker->nextPick.reset(); }, "Please select valid file" },
        { "an old workbook by its name", [&] { pickNext(writeFile("stock.xls", "old")); },
            "Please select valid file\nExcel format unsupported. Only .xlsx files are supported. The file is an Excel "
            "97-2003 workbook (.xls)" },
        { "the dialog fails", [&] { failPicking(); }, "Unsupported operationthe file dialog is busy" },
        { "an empty file", [&] { pickNext(writeFile("empty.xlsx", "")); },
            "The file \"empty.xlsx\" is empty: there is nothing in it to import" },
        { "not a ZIP", [&] { pickNext(writeFile("text.xlsx", "plain text")); },
            "Excel format unsupported. Only .xlsx files are supported" },
        { "no sheets",
            [&] {
                pickNext(makeWorkbook("nosheets.xlsx", { { "noSheets", true } }));
            },
            "Damaged Excel file: Corrupted Excel file." },
        { "a missing cell", [&] { pickNext(makeWorkbook("narrow.xlsx", narrow)); },
            "Missing cell H2 in sheet \"Inventory Part\"" },
        { "a price that is no number",
            [&] { pickNext(makeWorkbook("price.xlsx", exchange({ partRow("P1", "2", "12,5") }, {}))); },
            "Invalid number \"12,5\" in cell G2 of sheet \"Inventory Part\"" },
    };
    for (const auto& c : cases) {
        // The first two cases expect the same text, so without this the second could pass on the
        // message left by the first.
        Toast::show("");
        c.arrange();
        importPicked();
        EXPECT_FALSE(host.busy) << c.name;
        EXPECT_EQ(topDialog(), nullptr) << c.name;
        if (c.toast.startsWith("Unsupported")) {
            // The dialog's failure, and under it the refusal: both stay to be read.
            EXPECT_EQ(Toast::shownMessages().mid(Toast::shownMessages().size() - 2),
                (QStringList { c.toast, "Please select valid file" }))
                << c.name;
            // The failure stays set until it is cleared, and would otherwise end the picking in
            // the cases that follow.
            picker->pickFailure = nullptr;
        } else {
            EXPECT_EQ(Toast::currentMessage(), c.toast) << c.name;
        }
        EXPECT_EQ(storeTables(), before) << c.name;
    }
}

// The local counts are kept and reduced by the new uses: P1 has 10 and three uses of 1, which
// leaves 7, and 7 at 12.5 makes 87.50. The workbook's own figures for P1 are not taken over, and
// P7, which is not in the local stock, is not added.
TEST_F(SyncSparesSectionTest, addMergesTheNewUsesRecountsTheLocalLinesAndShowsTheStock)
{
    for (const auto& line : { stockLine("P1", "10", "12.5"), stockLine("P2", "5", "1") })
        await(SqlHelperVoyage::insertInventoryPartExcelFileDataTable(line));
    // The three uses of P1 differ in time or, for the last two, in the user alone, so both have to
    // count in telling uses apart.
    const json workbook = exchange({ partRow("P1", "999", "999"), partRow("P7", "1", "1") },
        { useRow("P1", "u1", "01-03-2026 08:00:00"), useRow("P1", "u1", "02-03-2026 08:00:00"),
            useRow("P1", "u2", "02-03-2026 08:00:00") });
    pickNext(makeWorkbook("exchange.xlsx", workbook));
    importPicked();
    ASSERT_NE(topDialog(), nullptr);
    EXPECT_EQ(topDialog()->findChild<QLabel*>("dialogBand")->text(), "Inventory Parts Used");
    EXPECT_EQ(dialogLines(), (QStringList { "1) Part P1  (P1)", "2) Part P1  (P1)", "3) Part P1  (P1)" }));
    EXPECT_EQ(section->importedParts().size(), 2u);
    EXPECT_FALSE(section->stockTable()->isVisibleTo(section));

    topDialog()->findChild<QPushButton*>("addButton")->click();
    ASSERT_TRUE(waitFor([] { return topDialog() == nullptr; }));
    EXPECT_EQ(Toast::currentMessage(), "Sync all data successfully");
    EXPECT_FALSE(section->isMergeBusy());
    EXPECT_TRUE(section->importedParts().empty());
    ASSERT_EQ(section->shownStock().size(), 2u);
    EXPECT_EQ(section->shownStock()[0].targetQty, "7");
    EXPECT_EQ(section->shownStock()[0].totalPrice, "87.50");
    EXPECT_EQ(section->shownStock()[1].targetQty, "5") << "no use of P2: unchanged";
    // The section is still collapsed, which hides the table whatever it holds, so it is opened
    // before the table is looked for.
    section->section()->setExpanded(true);
    EXPECT_TRUE(section->stockTable()->isVisibleTo(section));
    EXPECT_EQ(section->stockTable()->cellText(0, 5), "7");

    // The same workbook again adds nothing.
    const auto after = storeTables();
    // No new file is picked: the picker double still gives the same workbook. Were its uses
    // counted twice, P1 would drop from 7 to 4.
    importPicked();
    ASSERT_NE(topDialog(), nullptr);
    topDialog()->findChild<QPushButton*>("addButton")->click();
    ASSERT_TRUE(waitFor([] { return topDialog() == nullptr; }));
    EXPECT_EQ(storeTables(), after);

    // An export afterwards takes the stock table away.
    section->findChild<QPushButton*>("exportButton")->click();
    // The import put no path into `dialogPaths`, so the first entry belongs to this export.
    ASSERT_TRUE(waitFor([&] { return !host.dialogPaths.empty(); }));
    EXPECT_TRUE(section->shownStock().empty());
    EXPECT_FALSE(section->stockTable()->isVisibleTo(section));
}

// Sheet names are matched with their case, so "inventory part" does not count as the part sheet
// and the merge has no parts to work with.
TEST_F(SyncSparesSectionTest, withoutAPartSheetAddFindsNoDataAndTheDialogStays)
{
    await(SqlHelperVoyage::insertInventoryPartExcelFileDataTable(stockLine("P1", "10", "12.5")));
    const auto before = storeTables();
    json workbook = exchange({ partRow("P1", "1", "1") }, { useRow("P1", "u1", "a") }, "inventory part");
    // Puts the misnamed sheet last, since the last of the other sheets is the one whose rows are
    // kept as uses.
    std::swap(workbook["sheets"][0], workbook["sheets"][1]);
    pickNext(makeWorkbook("case.xlsx", workbook));
    importPicked();
    QWidget* dialog = topDialog();
    ASSERT_NE(dialog, nullptr);
    // The differently cased part sheet came last of the other sheets, so its rows were read as uses.
    EXPECT_EQ(section->importedUses().size(), 1u);
    // A use has its number in the fourth cell, and in a part row that cell holds "old".
    EXPECT_EQ(section->importedUses()[0].lastPartNumber, "old");
    dialog->findChild<QPushButton*>("addButton")->click();
    // Checked without a wait: the refusal comes during the click itself.
    EXPECT_EQ(Toast::currentMessage(), "No Data Found");
    EXPECT_EQ(topDialog(), dialog);
    EXPECT_EQ(storeTables(), before);
    dialog->findChild<QPushButton*>("cancelButton")->click();
    QApplication::processEvents();
    EXPECT_EQ(topDialog(), nullptr);
}

// Without uses there is nothing to merge, so the dialog shows a line of text and has no add button
// at all.
TEST_F(SyncSparesSectionTest, aWorkbookWithoutUsesOffersOnlyCancel)
{
    pickNext(makeWorkbook("nouses.xlsx", exchange({ partRow("P1", "1", "1") }, {})));
    importPicked();
    ASSERT_NE(topDialog(), nullptr);
    EXPECT_EQ(topDialog()->findChild<QLabel*>("noPartsUsed")->text(),
        "No parts are used in this spares inventory");
    EXPECT_EQ(topDialog()->findChild<QPushButton*>("addButton"), nullptr);
}

TEST_F(SyncSparesSectionTest, partsUsedWithoutANumberAreToldApartByTheirMake)
{
    // An empty fourth cell is a use without a part number. Its line then shows the make in
    // brackets after one space, where a numbered part shows its number after two.
    const std::vector<json> uses = { { "Carrier", "MSCU7654321", "Condenser fan motor", "", "u1", "1", "a" },
        { "Daikin", "MSCU7654321", "Condenser fan motor", "", "u1", "1", "b" }, useRow("P1", "u1", "c") };
    pickNext(makeWorkbook("makes.xlsx", exchange({ partRow("P1", "1", "1") }, uses)));
    importPicked();
    ASSERT_NE(topDialog(), nullptr);
    EXPECT_EQ(dialogLines(),
        (QStringList { "1) Condenser fan motor (Carrier)", "2) Condenser fan motor (Daikin)", "3) Part P1  (P1)" }));
}

// One merge is made to fail in the database and is then tried again. In the same run P4, whose
// stored count is "ten", cannot be recounted and has to be named rather than stop the merge.
TEST_F(SyncSparesSectionTest, aFailedMergeKeepsTheDialogAndStoresNothingAndUnreadableLinesAreNamed)
{
    for (const auto& line : { stockLine("P1", "10", "12.5"), stockLine("P4", "ten", "1") })
        await(SqlHelperVoyage::insertInventoryPartExcelFileDataTable(line));
    const json workbook = exchange({ partRow("P1", "1", "1"), partRow("P4", "1", "1") },
        { useRow("P1", "u1", "01-03-2026 08:00:00"), useRow("P4", "u1", "01-03-2026 08:00:00") });
    // The trigger blocks the update of P1's stock line but not the insertion of uses, so unchanged
    // tables afterwards show that no use was left behind without its recount.
    await(SqlHelperVoyage::run([](SQLite::Database& database) {
        database.exec("CREATE TRIGGER refuse_p1 BEFORE UPDATE ON inventory_part_excel_file "
                      "WHEN NEW.lastPartNumber = 'P1' BEGIN SELECT RAISE(ABORT, 'the disk is full'); END");
    }));
    const auto before = storeTables();
    pickNext(makeWorkbook("exchange.xlsx", workbook));
    importPicked();
    QWidget* dialog = topDialog();
    ASSERT_NE(dialog, nullptr);
    // The import has already lowered the flag, so it is raised by hand; finding it false later
    // shows that the failure path closes the loader itself.
    host.busy = true;
    dialog->findChild<QPushButton*>("addButton")->click();
    ASSERT_TRUE(waitFor([] { return Toast::currentMessage().contains("the disk is full"); }));
    EXPECT_EQ(topDialog(), dialog);
    EXPECT_FALSE(section->isMergeBusy());
    EXPECT_FALSE(host.busy);
    EXPECT_EQ(storeTables(), before);
    EXPECT_EQ(section->importedParts().size(), 2u) << "kept for another try";

    await(SqlHelperVoyage::run([](SQLite::Database& database) { database.exec("DROP TRIGGER refuse_p1"); }));
    // The second try uses the same dialog and the parts kept from the first, without reading the
    // file again.
    dialog->findChild<QPushButton*>("addButton")->click();
    // Looks through the shown messages, since the newest one is the note about the line not
    // recounted.
    ASSERT_TRUE(waitFor([] { return Toast::shownMessages().contains("Sync all data successfully"); }));
    EXPECT_EQ(topDialog(), nullptr);
    // Told beside the success, which stays readable.
    EXPECT_EQ(Toast::shownMessages().last(), "Not recounted, their count or price is not a number: Part P4 (P4)");
    // 10 less the one imported use gives 9, while "ten" stays as it was although P4 had a use as
    // well.
    EXPECT_EQ(section->shownStock()[0].targetQty, "9");
    EXPECT_EQ(section->shownStock()[1].targetQty, "ten");
}
