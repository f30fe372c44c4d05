/*
 * Checks the reefer inventory screen against a real store and a real Downloads folder: what its
 * two tables show, what the exported workbook holds, and what happens when the write fails or the
 * screen is closed with work still pending. Rows have to be stored before open(), because the
 * screen starts reading as soon as it is built. Exports are checked by reading the written file
 * back, not by trusting the dialog. The last test covers the routes through which other screens
 * reach this one and the alarm-code search.
 */
#include "spares_screen_fixture.h"

#include "kit/widgets/collapsible_section.h"
#include "kit/widgets/custom_text_form_field.h"
#include "models/inventory_part_excel_data_model.h"
#include "models/inventory_part_used_data.h"
#include "support/held_pool.h"
#include "support/queued_events.h"
#include "support/top_dialog.h"
#include "ui/alarms_spares/alarm_spares_routes.h"
#include "ui/alarms_spares/reefer_inventory_screen.h"
#include "ui/alarms_spares/search_error_alarm_code_screen.h"
#include "ui/alarms_spares/spares_table_view.h"
#include "ui/containers/container_screens_routes.h"
#include "ui/plan/home/home_routes.h"
#include "ui/stowage/download_file_dialog.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

class ReeferInventoryScreenTest : public SparesScreenFixture {
protected:
    // The screen is a child of the window, which deletes it unless the test does so first. It is
    // sized by hand because no layout manages it here.
    ReeferInventoryScreen* open()
    {
        auto* screen = new ReeferInventoryScreen(&window);
        screen->resize(window.size());
        screen->show();
        // The two loads run one after the other on the store worker, each with its continuation.
        EXPECT_TRUE(waitUntilIdle());
        EXPECT_FALSE(screen->isBusy());
        return screen;
    }
    // Presses export, reads the dialog's texts and closes it with OK. A missing dialog comes back
    // as a marker string, because a function that returns a value cannot use ASSERT; a caller that
    // ignores the result has to check the folder instead.
    QString exportAndTakeDialog(ReeferInventoryScreen* screen, QString* fileName = nullptr)
    {
        screen->findChild<QPushButton*>("exportButton")->click();
        if (!waitFor([] { return topDialog() != nullptr; }))
            return "<no dialog>";
        QWidget* dialog = topDialog();
        if (fileName)
            *fileName = dialog->findChild<QLabel*>("fileName")->accessibleName();
        // Both labels are read before OK is clicked, as they may go away with the dialog.
        const QString folderText = dialog->findChild<QLabel*>("filePath")->accessibleName();
        dialog->findChild<QPushButton*>("okButton")->click();
        QApplication::processEvents();
        return folderText;
    }
};

} // namespace

TEST_F(ReeferInventoryScreenTest, showsBothListsAndExportsTheStockAsTheScreenHoldsIt)
{
    InventoryPartExcelDataModel second = stockLine("P2", "4", "3.5");
    // The second line has no previous number at all, which is followed below into an empty table
    // cell and an empty but existing sheet cell.
    second.previousPartNumber.reset();
    second.remark = "locker 3";
    // Stored in the order P1, P2, P3, which the row checks on the table and on the sheet rely on.
    for (const auto& line : { stockLine("P1", "10", "12.5"), second, stockLine("P3", "1", "2") })
        await(SqlHelperVoyage::insertInventoryPartExcelFileDataTable(line));
    InventoryPartUsedData used;
    used.partName = "Part P1";
    used.containerNo = "MSCU1234567";
    used.voyageNo = "V12";
    used.manufacturer = "Carrier";
    await(SqlHelperVoyage::insertInventoryPartsUseDataTable(used));

    ReeferInventoryScreen* screen = open();
    ASSERT_TRUE(waitFor([&] { return screen->usedParts().size() == 1; }));
    EXPECT_FALSE(screen->inventorySection()->isExpanded());
    EXPECT_FALSE(screen->usedSection()->isExpanded());
    SparesTableView* stock = screen->stockTable();
    ASSERT_EQ(stock->rowCountShown(), 3);
    EXPECT_EQ(stock->model()->headerData(7, Qt::Horizontal).toString(), "List price\np.pc");
    EXPECT_EQ(stock->model()->headerData(8, Qt::Horizontal).toString(), "Spare part kit");
    // The table's first column is a running number that the sheet does not have, so a sheet column
    // sits one further right on screen: the remark is column 9 here and column 8 in the file.
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(stock->cellText(row, 0), QString::number(row + 1));
    EXPECT_EQ(stock->cellText(1, 4), "");
    EXPECT_EQ(stock->cellText(1, 9), "locker 3");
    EXPECT_EQ(screen->usedTable()->cellText(0, 2), "V12");
    EXPECT_EQ(stock->verticalHeader()->defaultSectionSize(), 50);
    EXPECT_EQ(stock->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);

    QString fileName;
    EXPECT_EQ(exportAndTakeDialog(screen, &fileName), "File Path: Downloads Folder");
    // The file name is built from a time in milliseconds, so this number must equal the time at
    // which the fixture's clock stands during the export.
    const std::string expectedName = ReeferInventoryScreen::exportFileName(1797242400000);
    EXPECT_EQ(fileName.toStdString(), "File Name: " + expectedName);
    EXPECT_EQ(expectedName.substr(0, 15), "inventory_excel");
    EXPECT_EQ(filesIn(downloads()), std::vector<std::string> { expectedName });

    const nlohmann::json book = readBack((downloads() + "/").toStdString() + expectedName);
    ASSERT_EQ(book["sheets"].size(), 1u);
    const nlohmann::json& sheet = book["sheets"][0];
    EXPECT_EQ(sheet["name"], "Sheet1");
    // One header row plus the three stock lines, so line n of the stock is rows[n].
    ASSERT_EQ(sheet["rows"].size(), 4u);
    EXPECT_EQ(sheet["rows"][0],
        nlohmann::json({ "Manufacturer", "Parts", "Last pert nbr", "Prev ref nbr, if any", "Qty to keep\nonboard",
            "Act qty\nonboard", "List price\np.pc", "Spare part kit to be\nkept onboard", "Remarks" }));
    // Wrapping is on for exactly the four columns, 4 to 7, whose headers contain a line break.
    EXPECT_EQ(sheet["wrap"], nlohmann::json({ false, false, false, false, true, true, true, true, false }));
    EXPECT_EQ(sheet["rows"][1][0], "Carrier");
    EXPECT_EQ(sheet["rows"][2][2], "P2");
    EXPECT_EQ(sheet["rows"][2][8], "locker 3");
    EXPECT_EQ(sheet["rows"][3][2], "P3");
    // Empty values are text cells that exist.
    EXPECT_EQ(sheet["cells"][2].size(), 9u);
    // D3 is the fourth column of the third sheet row, the previous number of P2, which was reset
    // above.
    EXPECT_NE(std::find(sheet["cells"][2].begin(), sheet["cells"][2].end(), "D3"), sheet["cells"][2].end());

    // A second export a millisecond later writes a second file.
    clock->advance(std::chrono::milliseconds(1));
    // The clock has moved, so the name differs; at the same millisecond both exports would have
    // had the same name and the folder could not show two files.
    exportAndTakeDialog(screen);
    EXPECT_EQ(filesIn(downloads()).size(), 2u);
}

TEST_F(ReeferInventoryScreenTest, anEmptyStockExportsTheHeadersAloneAndAFailedWriteIsTold)
{
    ReeferInventoryScreen* screen = open();
    EXPECT_FALSE(screen->stockTable()->isVisibleTo(screen));
    EXPECT_FALSE(screen->usedTable()->isVisibleTo(screen));
    exportAndTakeDialog(screen);
    ASSERT_EQ(filesIn(downloads()).size(), 1u);
    const nlohmann::json book = readBack((downloads() + "/").toStdString() + filesIn(downloads()).front());
    EXPECT_EQ(book["sheets"][0]["rows"].size(), 1u);
    EXPECT_EQ(book["sheets"][0]["rows"][0][8], "Remarks");

    // Downloads that cannot be written to: a file stands where the folder should be.
    QDir(downloads()).removeRecursively();
    // The folder has to be removed first, since a file cannot take a name that a folder holds.
    // Nothing can be created beneath a plain file, so the write fails whatever rights the test
    // runs with.
    writeFile("Downloads", "not a folder");
    screen->findChild<QPushButton*>("exportButton")->click();
    ASSERT_TRUE(waitFor([] { return Toast::currentMessage().contains("Downloads"); }))
        << Toast::currentMessage().toStdString();
    // The dialog that reports a finished export must not appear as well.
    EXPECT_EQ(topDialog(), nullptr);
}

TEST_F(ReeferInventoryScreenTest, aScreenClosedWhileItReadsOrBuildsItsWorkbookDoesNothingMore)
{
    for (const auto& line : { stockLine("P1", "10", "12.5"), stockLine("P2", "4", "3.5") })
        await(SqlHelperVoyage::insertInventoryPartExcelFileDataTable(line));

    // Closed before its reads answer: their continuations are dropped with it.
    delete new ReeferInventoryScreen(&window);
    // An empty job queued behind the screen's read: once it has answered, the read has run too.
    // Processing events then gives a leftover continuation its chance to touch the deleted screen.
    await(SqlHelperVoyage::run([](SQLite::Database&) {}));
    QApplication::processEvents();

    // Closed while the workbook is built: no file and no dialog follow.
    ReeferInventoryScreen* screen = open();
    // Shows that the reads are over, so the deletion below interrupts the export and nothing else.
    ASSERT_EQ(screen->stock().size(), 2u);
    {
        // Holding the shared pool keeps the workbook job from finishing before the screen is
        // deleted. The pool is released at the closing brace, so the job goes on with its screen
        // already gone, and the wait below lets it end before the folder is checked.
        HeldSharedPool pool;
        ASSERT_TRUE(pool.holding());
        screen->importAllData();
        delete screen;
    }
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_TRUE(filesIn(downloads()).empty());
    EXPECT_EQ(topDialog(), nullptr);
}

TEST_F(ReeferInventoryScreenTest, startUpPlugsTheSearchIntoTheContainerScreenAndTheInventoryIntoTheDrawer)
{
    AlarmSparesRoutes::install();
    // Built without a parent, so the test owns both screens and the smart pointers delete them.
    std::unique_ptr<QWidget> search(ContainerScreensRoutes::alarmCodeSearchScreen("AL05"));
    auto* screen = qobject_cast<SearchErrorAlarmCodeScreen*>(search.get());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->codeField()->text(), "AL05");
    std::unique_ptr<QWidget> inventory(HomeRoutes::build(HomeTarget::ReeferInventoryScreen));
    EXPECT_NE(qobject_cast<ReeferInventoryScreen*>(inventory.get()), nullptr);
    // Lets the read that the inventory screen started get through the store worker before the test
    // ends.
    await(SqlHelperVoyage::run([](SQLite::Database&) {}));
    // The routes outlive this test, so both are emptied again; otherwise later tests would find
    // these screens still plugged in.
    ContainerScreensRoutes::setAlarmCodeSearchScreen({});
    HomeRoutes::set(HomeTarget::ReeferInventoryScreen, {});
}
