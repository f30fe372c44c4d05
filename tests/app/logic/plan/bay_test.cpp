/*
 * Feeds bay plan rows to the grid calculation and compares the resulting groups as lines of text.
 * A position is six digits, two each for bay, row and tier. Its bay picks the group and the half
 * of the grid, its row the column and its tier the line. The worked example also checks containers
 * and borders cell by cell, the parameterised cases cover shapes and collisions, and the last test
 * covers the position parser on its own.
 */
#include "logic/plan/bay.h"
#include "logic/plan/bay_position.h"
#include "support/bay_plan_row.h"

#include <gtest/gtest.h>

namespace {

// One line of a grid as text: "." for -1, the value otherwise, "g" for a grey mark without value.
std::string line(const BayListData& group, size_t rowIndex)
{
    std::string text;
    for (const BayDisplayData& cell : group.cells[rowIndex]) {
        if (!text.empty())
            text += ' ';
        // The grey test comes first because a grey mark without a weight also holds -1 and would
        // otherwise print as an empty cell. A grey mark that has received a weight prints as that
        // number.
        if (cell.color == BayColors::grey && cell.value == -1)
            text += 'g';
        else
            text += cell.value == -1 ? "." : std::to_string(cell.value);
    }
    return text;
}

class WorkedExample : public ::testing::Test {
protected:
    // Must stay declared before groups: members are initialised in this order, and the cells point
    // into this vector, so it may not be resized or destroyed while the groups are in use.
    std::vector<DataInfo> rows { bayPlanRow("010282", "24.6"), bayPlanRow("020182", "30.2"),
        bayPlanRow("030004", "12.4"), bayPlanRow("050284", "8") };
    std::vector<BayListData> groups = Bay().startBayCalculation(rows);
};

} // namespace

TEST_F(WorkedExample, givesTwoGroupsWithKeysLabelsAndShape)
{
    // Bays 01, 02 and 03 fall into the group with key 1, and bay 05 opens the one with key 5. Both
    // groups have the same four lines and seven columns, although the second holds a single
    // container.
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].bayKey, 1);
    EXPECT_EQ(groups[0].bayLabel, "(2)3");
    EXPECT_EQ(groups[1].bayKey, 5);
    EXPECT_EQ(groups[1].bayLabel, "(6)7");
    for (const BayListData& group : groups) {
        ASSERT_EQ(group.cells.size(), 4u);
        for (const auto& cells : group.cells)
            EXPECT_EQ(cells.size(), 7u);
    }
}

TEST_F(WorkedExample, drawsTheFirstGroupCellByCell)
{
    const BayListData& group = groups[0];
    // The middle column holds the tier, with bay 01 to its left and bay 03 to its right. Deck
    // tiers come first, then the line of row numbers, then the hold.
    EXPECT_EQ(line(group, 0), ". . . 84 . . .");
    // 010282 weighs 24.6 and shows as 25 in the left half under row 2. The 40-foot 020182 shows
    // its 30 in the right half under row 1 and leaves a grey mark under row 1 on the left.
    EXPECT_EQ(line(group, 1), "25 . g 82 . . 30");
    EXPECT_EQ(line(group, 2), "2 0 1 . 2 0 1");
    EXPECT_EQ(line(group, 3), ". . . 4 . 12 .");

    EXPECT_EQ(group.cells[1][0].container, &rows[0]);
    EXPECT_EQ(group.cells[1][6].container, &rows[1]);
    // The grey mark points to the same container as the right-hand cell that carries the weight.
    EXPECT_EQ(group.cells[1][2].container, &rows[1]);
    EXPECT_EQ(group.cells[3][5].container, &rows[2]);
    for (auto [r, c] : { std::pair { 1, 0 }, { 1, 2 }, { 1, 6 }, { 3, 5 } })
        EXPECT_EQ(group.cells[r][c].borderColor, BayColors::black) << r << "," << c;
    EXPECT_EQ(group.cells[1][6].color, BayColors::white);
    EXPECT_EQ(group.cells[0][0].borderColor, BayColors::white);
    // Row numbers have a value but no container, so a value alone does not mean that a cell is
    // occupied.
    EXPECT_EQ(group.cells[2][0].container, nullptr);
    EXPECT_EQ(group.cells[2][3].value, -1);
}

TEST_F(WorkedExample, placesTheFifthBayInTheSecondGroup)
{
    const BayListData& group = groups[1];
    // Bay 05 is the left half of its group, so 050284 lands in column 0 of the tier 84 line.
    EXPECT_EQ(line(group, 0), "8 . . 84 . . .");
    EXPECT_EQ(line(group, 2), "2 0 1 . 2 0 1");
    EXPECT_EQ(group.cells[0][0].container, &rows[3]);
}

TEST(Bay, yieldsNoGroupWithoutAValidPosition)
{
    EXPECT_TRUE(Bay().startBayCalculation({}).empty());
    // Tier 42 lies in the refused range, the second text has five digits and the third row has no
    // position.
    EXPECT_TRUE(
        Bay().startBayCalculation({ bayPlanRow("010242"), bayPlanRow("12345"), bayPlanRow(std::nullopt) }).empty());
}

namespace {

struct GridCase {
    const char* name;
    std::vector<DataInfo> rows;
    std::vector<int> keys;
    std::vector<std::string> firstGroupLines;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// GridCase. It makes a failure show the case name instead of the bytes of the struct.
void PrintTo(const GridCase& test, std::ostream* out)
{
    *out << test.name;
}

class GridCases : public ::testing::TestWithParam<GridCase> { };

} // namespace

TEST_P(GridCases, drawTheExpectedGrid)
{
    const GridCase& test = GetParam();
    // A named copy that lives as long as the groups, whose cells point into it.
    std::vector<DataInfo> rows = test.rows;
    const auto groups = Bay().startBayCalculation(rows);
    std::vector<int> keys;
    for (const auto& group : groups)
        keys.push_back(group.bayKey);
    EXPECT_EQ(keys, test.keys);
    // The keys have been compared by now, so a grid missing by mistake has already failed;
    // returning here keeps groups[0] from being read when there is none.
    if (groups.empty())
        return;
    std::vector<std::string> lines;
    for (size_t r = 0; r < groups[0].cells.size(); ++r)
        lines.push_back(line(groups[0], r));
    EXPECT_EQ(lines, test.firstGroupLines);
}

// Even rows count down to the centre and odd rows count up from it, so rows 00 to 04 read "4 2 0 1
// 3". Tiers run in steps of two: with 86 and 82 occupied, 84 gets an empty line, while 83 gets
// none. When two rows claim a cell the later one wins, as with 020082 and 030082, where 5 replaces
// 9 but the grey mark stays. A hold without containers is still drawn as one line with tier 0.
INSTANTIATE_TEST_SUITE_P(Bay, GridCases,
    ::testing::Values(GridCase { "centreLineOnlyHasThreeColumns", { bayPlanRow("010082", "5") }, { 1 },
                          { "5 82 .", "0 . 0", ". 0 ." } },
        GridCase { "twentyAndFortyFootShareOneGroup",
            { bayPlanRow("010282", "3"), bayPlanRow("020282", "4"), bayPlanRow("030182", "6") }, { 1, 5 },
            { "3 . . 82 4 . 6", "2 0 1 . 2 0 1", ". . . 0 . . ." } },
        GridCase { "fortyFootAloneMarksItsLeftTwinGrey", { bayPlanRow("020082", "7") }, { 1 },
            { "g 82 7", "0 . 0", ". 0 ." } },
        GridCase { "deckAndHoldTiersHighestFirst",
            { bayPlanRow("010086", "1"), bayPlanRow("010082", "2"), bayPlanRow("010006", "3"),
                bayPlanRow("010002", "4") },
            { 1 }, { "1 86 .", ". 84 .", "2 82 .", "0 . 0", "3 6 .", ". 4 .", "4 2 ." } },
        GridCase { "tierOffTheStepOfTwoGetsNoRow",
            { bayPlanRow("010082", "1"), bayPlanRow("010083", "2"), bayPlanRow("010084", "3") }, { 1 },
            { "3 84 .", "1 82 .", "0 . 0", ". 0 ." } },
        GridCase { "laterRowWinsASharedCell", { bayPlanRow("010082", "1"), bayPlanRow("010082", "2") }, { 1 },
            { "2 82 .", "0 . 0", ". 0 ." } },
        GridCase { "fortyAndTwentyFootShareTheRightHalf", { bayPlanRow("020082", "9"), bayPlanRow("030082", "5") },
            { 1, 5 }, { "g 82 5", "0 . 0", ". 0 ." } },
        GridCase { "twentyFootGivesTheGreyMarkItsWeight", { bayPlanRow("020082", "9"), bayPlanRow("010082", "5") },
            { 1 }, { "5 82 9", "0 . 0", ". 0 ." } },
        GridCase { "positionsThirtyToSixtyNineAreRejected",
            { bayPlanRow("010230", "1"), bayPlanRow("010269", "1"), bayPlanRow("010029", "2"),
                bayPlanRow("010070", "3") },
            { 1 }, { "3 70 .", "0 . 0", "2 29 ." } },
        GridCase { "bayFourIsNeverDrawn", { bayPlanRow("040082", "1"), bayPlanRow("010084", "2") }, { 1 },
            { "2 84 .", ". 82 .", "0 . 0", ". 0 ." } },
        GridCase { "largestBayThreeAddsAnEmptyGroup", { bayPlanRow("030082", "1") }, { 1, 5 },
            { ". 82 1", "0 . 0", ". 0 ." } },
        GridCase { "weightsRoundHalfAwayFromZeroAndUnreadableIsZero",
            { bayPlanRow("010082", "24.5"), bayPlanRow("010182", " 12.4 "), bayPlanRow("010282", "abc"),
                bayPlanRow("010382", ""), bayPlanRow("010482", "inf") },
            { 1 }, { "0 0 25 12 0 82 . . . . .", "4 2 0 1 3 . 4 2 0 1 3", ". . . . . 0 . . . . ." } }),
    [](const auto& info) { return std::string(info.param.name); });

// Rounding halves to the even neighbour would give 24 and -2 here instead of 25 and -3.
TEST(Bay, roundsWeightsHalfAwayFromZero)
{
    std::vector<DataInfo> rows { bayPlanRow("010082", "24.5"), bayPlanRow("030082", "-2.5"),
        bayPlanRow("050082", "2.49") };
    const auto groups = Bay().startBayCalculation(rows);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].cells[0][0].value, 25);
    EXPECT_EQ(groups[0].cells[0][2].value, -3);
    EXPECT_EQ(groups[1].cells[0][0].value, 2);
}

TEST(BayPosition, acceptsSixDigitsInHoldOrOnDeck)
{
    // "+12028" and " 12028" are six characters long and would pass a lenient number parser, so the
    // rule has to look at every character. The tiers on both sides of the gap are tried: 29 and 70
    // pass, 30 and 69 do not.
    const std::vector<std::pair<std::optional<std::string>, bool>> cases { { "120282", true }, { "120210", true },
        { "120230", false }, { "120269", false }, { "120270", true }, { "120229", true }, { "12028", false },
        { "1202a2", false }, { "+12028", false }, { " 12028", false }, { std::nullopt, false } };
    for (const auto& [text, valid] : cases)
        EXPECT_EQ(BayPosition::isValid(text), valid) << text.value_or("none");
    const auto position = BayPosition::parse("120282");
    ASSERT_TRUE(position);
    EXPECT_EQ(position->bay, 12);
    EXPECT_EQ(position->row, 2);
    EXPECT_EQ(position->tier, 82);
}
