/*
 * Checks the conversion between cell references such as AA10 and zero-based rows and columns, then
 * ranges built from two such corners, and colours given as hex text. Malformed references throw
 * WorkbookError, while a malformed colour gives nullopt.
 */
#include "platform/workbooks/cell_address.h"
#include "platform/workbooks/cell_style.h"
#include "platform/workbooks/workbook_error.h"

#include <gtest/gtest.h>

TEST(CellAddressTest, readsReferencesToTheSheetsEdgesAndRefusesTheRest)
{
    struct Case {
        const char* text;
        std::uint32_t row;
        std::uint32_t column;
    };
    // Letters count in base 26 with A as 1, and the result is lowered by one: AA is 26 + 1 = 27,
    // so 26, and XFD is 24 * 676 + 6 * 26 + 4 = 16384, so 16383.
    const Case good[] = {
        { "A1", 0, 0 },
        { "b3", 2, 1 },
        { "Z9", 8, 25 },
        { "AA10", 9, 26 },
        { "AZ4", 3, 51 },
        { "XFD1048576", 1048575, 16383 },
    };
    for (const Case& c : good) {
        const CellAddress address(c.text);
        EXPECT_EQ(address.row, c.row) << c.text;
        EXPECT_EQ(address.column, c.column) << c.text;
    }
    EXPECT_EQ(CellAddress(1048575, 16383).text(), "XFD1048576");
    EXPECT_EQ(CellAddress(9, 26).text(), "AA10");
    // XFE1 and A1048577 lie just one column and one row past the last valid cell.
    for (const char* bad : { "", "A", "1", "A0", "1A", "XFE1", "A1048577", "AAAA1", "A1 ", "A-1", "A1:B2" })
        EXPECT_THROW(CellAddress { bad }, WorkbookError) << bad;
    EXPECT_THROW(CellAddress(1048576, 0), WorkbookError);
    EXPECT_THROW(CellAddress(0, 16384), WorkbookError);
}

TEST(CellAddressTest, rangesPutTheirCornersInOrderAndKnowOverlaps)
{
    const CellRange range("C4:A1");
    EXPECT_EQ(range.text(), "A1:C4");
    EXPECT_EQ(CellRange("B2").text(), "B2");
    EXPECT_TRUE(range.contains("B2"));
    EXPECT_FALSE(range.contains("D1"));
    EXPECT_TRUE(range.overlaps("C4:D5"));
    // The rows 1 to 4 are shared, but column D is outside A to C: both directions must meet.
    EXPECT_FALSE(range.overlaps("D1:D9"));
    EXPECT_THROW(CellRange("A1:"), WorkbookError);
}

TEST(CellAddressTest, coloursReadFromHexWithTheAlphaByteDropped)
{
    const std::pair<const char*, std::optional<CellColor>> cases[] = {
        { "FF0000", 0xFF0000 },
        { "#00ff00", 0x00FF00 },
        { "64000000", 0x000000 },
        { "FF1F4E79", 0x1F4E79 },
        { "F00", std::nullopt },
        { "GG0000", std::nullopt },
        { "", std::nullopt },
    };
    for (const auto& [hex, color] : cases)
        EXPECT_EQ(cellColorFromHex(hex), color) << hex;
}
