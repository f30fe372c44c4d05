/*
 * Sends part and use-by-user records through a write to workbook bytes and a read back, then reads
 * a workbook that a helper builds from JSON. Both tests look at cells by sheet, row and column,
 * with the header as row 0. They keep two cases apart: ReadCell() is a cell that is not there,
 * while a ReadCell around an empty optional is a cell without text.
 */
#include "logic/alarms_spares/spares_workbook.h"
#include "support/openpyxl_workbook.h"

#include <gtest/gtest.h>

namespace spares_exchange {

TEST(SparesWorkbookTest, writtenSheetsReadBackWithTheirCellsInOrder)
{
    InventoryPartExcelDataModel line;
    line.manufacturer = "Carrier";
    line.lastPartNumber = "P1";
    InventoryPartUseByUserModel use;
    use.lastPartNumber = "P1";
    // Each round writes and reads afresh, so the result may not depend on what an earlier round
    // left behind.
    for (int round = 0; round < 30; ++round) {
        const std::vector<char> bytes = spares_workbook::write(exchangeSheets({ line, line }, { use }));
        // The iterator pair keeps the whole length; workbook bytes are zip data, and a string
        // built from a bare pointer would stop at the first zero byte.
        const std::vector<ReadSheet> sheets = spares_workbook::read(std::string(bytes.begin(), bytes.end()));
        ASSERT_EQ(sheets.size(), 2u);
        EXPECT_EQ(sheets[0].name, "Inventory Part");
        // One header row plus the two identical lines gives 3; the second sheet has a header and
        // one use, so 2.
        ASSERT_EQ(sheets[0].rows.size(), 3u);
        EXPECT_EQ(sheets[0].rows[1][0], ReadCell(std::optional<std::string>("Carrier")));
        EXPECT_EQ(sheets[0].rows[1][3], ReadCell(std::optional<std::string>())) << "an empty text exists";
        ASSERT_EQ(sheets[1].rows.size(), 2u);
        EXPECT_EQ(sheets[1].rows[1][5], ReadCell()) << "an absent use count leaves its cell out";
    }
}

TEST(SparesWorkbookTest, emptyStyledCellsOutToTheSheetsLastCellAddNeitherRowsNorColumns)
{
    // As some programs save a styled sheet: the values, then one empty styled cell at XFD1048576.
    const nlohmann::json rows
        = nlohmann::json::array({ nlohmann::json::array({ "Manufacturer", "Parts", "Last pert nbr" }),
            nlohmann::json::array({ "Carrier", "Fan" }) });
    const std::vector<ReadSheet> sheets
        = spares_workbook::read(openpyxlWorkbook(nlohmann::json::array({ { { "name", partSheetName }, { "rows", rows },
            { "styledEmpty", nlohmann::json::array({ "XFD1048576" }) } } })));
    ASSERT_EQ(sheets.size(), 1u);
    ASSERT_EQ(sheets[0].rows.size(), 2u);
    // The data row supplies two values yet reads back as wide as the three-column header, the
    // third being an absent cell.
    EXPECT_EQ(sheets[0].rows[1].size(), 3u);
    EXPECT_EQ(sheets[0].rows[1][1], ReadCell(std::optional<std::string>("Fan")));
    EXPECT_EQ(sheets[0].rows[1][2], ReadCell());
}

} // namespace spares_exchange
