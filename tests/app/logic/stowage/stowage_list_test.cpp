/*
 * Checks the stowage list: which rows it lists and in what order, how it is split into pages, how
 * a repeated temperature is shortened for display and how its export file is named. Paging is the
 * part that keeps state: each move starts from the page the last one left, so the order of the
 * steps matters.
 */
#include "logic/stowage/stowage_list.h"

#include "models/data_info.h"

#include <gtest/gtest.h>

namespace {

DataInfo numberedRow(std::optional<std::string> number, std::optional<std::string> position)
{
    DataInfo info;
    info.containerNumber = std::move(number);
    info.baroti = std::move(position);
    return info;
}

// A row without a number shows as "?", so one that slipped into the list would be seen in the
// comparison.
std::vector<std::string> numbersOf(const std::vector<DataInfo>& rows)
{
    std::vector<std::string> numbers;
    for (const DataInfo& info : rows)
        numbers.push_back(info.containerNumber.value_or("?"));
    return numbers;
}

} // namespace

TEST(StowageListTest, listsNumberedRowsByPositionTextWithRowsWithoutAPositionLast)
{
    // The rows with an empty or missing number are dropped even though they have positions. An
    // empty position still counts as one and puts G first, while a missing one puts B and F last.
    const std::vector<DataInfo> stored { numberedRow("A", "100282"), numberedRow("", "010282"),
        numberedRow("B", std::nullopt), numberedRow(std::nullopt, "010182"), numberedRow("C", "010282"),
        numberedRow("D", "0102"), numberedRow("E", "100282"), numberedRow("F", std::nullopt), numberedRow("G", "") };
    // Byte order: "" < "0102" < "010282" < "100282"; equal positions and position-less rows keep store order.
    EXPECT_EQ(
        numbersOf(stowage_list::listedRows(stored)), (std::vector<std::string> { "G", "D", "C", "A", "E", "B", "F" }));
}

TEST(StowageListTest, pagesOfAHundredAndTwentyRowsByFifty)
{
    stowage_list::Paging paging { .page = 0, .size = 50, .rowCount = 120 };
    using Move = stowage_list::Paging::Move;
    struct Step {
        Move move;
        bool kept;
        int page;
        int rows;
        const char* range;
        bool hasPrevious;
        bool hasNext;
    };
    // 120 rows make pages of 50, 50 and 20. A next or previous with nowhere to go returns false
    // and leaves the page; first returns true even when page 0 is already shown.
    const Step steps[] = {
        { Move::first, true, 0, 50, "1/3", false, true },
        { Move::previous, false, 0, 50, "1/3", false, true },
        { Move::next, true, 1, 50, "2/3", true, true },
        { Move::next, true, 2, 20, "3/3", true, false },
        { Move::next, false, 2, 20, "3/3", true, false },
        { Move::previous, true, 1, 50, "2/3", true, true },
    };
    for (const Step& step : steps) {
        EXPECT_EQ(paging.move(step.move), step.kept) << step.range;
        EXPECT_EQ(paging.page, step.page);
        EXPECT_EQ(paging.rowsOnPage(), step.rows);
        EXPECT_EQ(paging.rangeText(), step.range);
        EXPECT_EQ(paging.hasPrevious(), step.hasPrevious) << step.range;
        EXPECT_EQ(paging.hasNext(), step.hasNext) << step.range;
    }
    EXPECT_EQ(paging.firstRow(), 50);

    // Without rows no move tried here is accepted, not even stay, and the page remains 0, which
    // the range text shows as "1/0".
    stowage_list::Paging empty { .page = 0, .size = 50, .rowCount = 0 };
    EXPECT_FALSE(empty.move(Move::stay));
    EXPECT_FALSE(empty.move(Move::next));
    EXPECT_EQ(empty.page, 0);
    EXPECT_EQ(empty.rangeText(), "1/0");
    EXPECT_EQ(empty.rowsOnPage(), 0);
    EXPECT_FALSE(empty.hasPrevious());
    EXPECT_FALSE(empty.hasNext());

    stowage_list::Paging exact { .page = 0, .size = 20, .rowCount = 40 };
    EXPECT_TRUE(exact.move(Move::next));
    EXPECT_FALSE(exact.move(Move::next)) << "no page after a full last page";
    EXPECT_FALSE(exact.hasNext()) << "a full last page has no next";
    EXPECT_EQ(exact.rangeText(), "2/2");
}

TEST(StowageListTest, aTemperatureOfOneRepeatedNumberShowsOnce)
{
    // The parts between slashes and colons are compared by value, and when they agree the first is
    // shown as it was written: "5.0:5:5.00" gives "5.0". Different values, or a part that is not a
    // number, as in "5/", leave the text whole.
    const std::pair<std::optional<std::string>, std::string> cases[] = {
        { std::nullopt, "" },
        { "", "" },
        { "5.0:5:5.00", "5.0" },
        { "-18.0/-18/-18", "-18.0" },
        { " -18.0 ", "-18.0" },
        { "2.0 / 5.0", "2.0 / 5.0" },
        { "5/", "5/" },
        { "5/abc", "5/abc" },
        { "abc", "abc" },
        { "13.3", "13.3" },
        { "-0.0:0", "-0.0" },
    };
    for (const auto& [stored, shown] : cases)
        EXPECT_EQ(stowage_list::showOneTimeTemp(stored), shown) << stored.value_or("<none>");
}

TEST(StowageListTest, exportFileNameCarriesTheDateAndTheMilliseconds)
{
    const auto name
        = stowage_list::exportFileName(std::chrono::system_clock::time_point(std::chrono::milliseconds(1797242400000)));
    EXPECT_TRUE(name.starts_with("baplie_excel_")) << name;
    EXPECT_TRUE(name.ends_with("_1797242400000.xlsx")) << name;
    // Only the width of the date is checked here, not which day it names.
    EXPECT_EQ(name.size(), std::string("baplie_excel_dd-MM-yyyy_1797242400000.xlsx").size());
}
