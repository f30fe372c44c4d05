/*
 * Follows ports of discharge from the bay plan rows to coloured grid cells and to a summary for
 * each port. The grid is calculated first, the occupied cells are listed from it, and the colours
 * are then painted back into the same grid. The summary is worked out from the rows alone, so it
 * can count containers that the grid does not show. Both sides must give a port the same palette
 * colour, which is why the tests compare them with the same entries.
 */
#include "logic/plan/bay.h"
#include "logic/plan/mapping.h"
#include "logic/plan/mapping_color.h"
#include "logic/plan/mapping_color_data.h"
#include "logic/plan/mapping_update.h"
#include "support/bay_plan_row.h"

#include <cstdio>
#include <gtest/gtest.h>

namespace {

std::vector<std::string> destinations(const std::vector<MappingDisplayData>& summary)
{
    std::vector<std::string> ports;
    for (const auto& line : summary)
        ports.push_back(line.destination);
    return ports;
}

// The worked example of the grid, with ports of discharge.
class ColouredExample : public ::testing::Test {
protected:
    // The order matters: the cell list holds indexes into groups, and painting changes groups in
    // place through those indexes. The rows must outlive the groups, whose cells point to them.
    void SetUp() override
    {
        groups = Bay().startBayCalculation(rows);
        cells = MappingUpdate().updateDestinationMapping(groups);
        Mapping().updateColor(groups, cells, rows);
        summary = MappingColorData().mappingColorFunction(rows);
    }
    std::vector<DataInfo> rows { bayPlanRow("010282", "24.6", "NLRTM"), bayPlanRow("020182", "30.2", "DEHAM"),
        bayPlanRow("030004", "12.4", "NLRTM"), bayPlanRow("050284", "8", "GBFXT") };
    std::vector<BayListData> groups;
    std::vector<MappingInfo> cells;
    std::vector<MappingDisplayData> summary;
};

} // namespace

TEST_F(ColouredExample, listsOccupiedCellsWithoutTheGreyMark)
{
    ASSERT_EQ(cells.size(), 4u);
    const std::vector<std::tuple<int, int, int, std::string>> expected { { 0, 0, 1, "NLRTM" }, { 0, 6, 1, "DEHAM" },
        { 0, 5, 3, "NLRTM" }, { 1, 0, 0, "GBFXT" } };
    for (size_t i = 0; i < cells.size(); ++i) {
        EXPECT_EQ(std::tie(cells[i].bayIndex, cells[i].column, cells[i].row, cells[i].destination),
            std::tie(std::get<0>(expected[i]), std::get<1>(expected[i]), std::get<2>(expected[i]),
                std::get<3>(expected[i])));
    }
}

TEST_F(ColouredExample, paintsPortsByFirstAppearanceAndKeepsTheGreyMark)
{
    // NLRTM comes first in the rows and takes the first colour for both its containers, DEHAM
    // takes the second and GBFXT the third.
    EXPECT_EQ(groups[0].cells[1][0].color, 0xFFCCCC00u);
    EXPECT_EQ(groups[0].cells[3][5].color, 0xFFCCCC00u);
    EXPECT_EQ(groups[0].cells[1][6].color, 0xFFF79646u);
    EXPECT_EQ(groups[0].cells[1][2].color, BayColors::grey);
    EXPECT_EQ(groups[1].cells[0][0].color, 0xFFFFFF99u);
    EXPECT_EQ(groups[0].cells[0][0].color, BayColors::white);
}

TEST_F(ColouredExample, sumsEachPortBySizeWithTheCellColour)
{
    ASSERT_EQ(destinations(summary), (std::vector<std::string> { "NLRTM", "DEHAM", "GBFXT" }));
    EXPECT_EQ(summary[0].color, 0xFFCCCC00u);
    EXPECT_EQ(summary[0].count20, 2);
    // Odd bays count as 20-foot and even bays as 40-foot. NLRTM stands in bays 01 and 03, so 24.6
    // + 12.4 = 37.0 goes to the 20-foot sum.
    EXPECT_DOUBLE_EQ(summary[0].weight20, 37.0);
    EXPECT_EQ(summary[0].count40, 0);
    EXPECT_EQ(summary[1].color, 0xFFF79646u);
    EXPECT_EQ(summary[1].count40, 1);
    EXPECT_DOUBLE_EQ(summary[1].weight40, 30.2);
    EXPECT_EQ(summary[2].count20, 1);
    EXPECT_DOUBLE_EQ(summary[2].weight20, 8.0);
}

TEST(MappingColorData, keepsWeightsUnroundedAndCountsEveryValidRow)
{
    // Bay 04 is never drawn and the second row of 010082 is hidden by the third, yet all count.
    const std::vector<DataInfo> rows { bayPlanRow("010082", "0.4", "A"), bayPlanRow("010082", "0.4", "A"),
        bayPlanRow("040082", "1.25", "A"), bayPlanRow("010082", "abc", "A"), bayPlanRow("010082", std::nullopt, "A"),
        bayPlanRow("010242", "100", "A") };
    const auto summary = MappingColorData().mappingColorFunction(rows);
    ASSERT_EQ(summary.size(), 1u);
    // The unreadable and the missing weight add nothing but are still counted, which gives 4
    // containers and 0.4 + 0.4 = 0.8. Rounding each weight first would give 0. The row with tier
    // 42 is dropped along with its weight of 100.
    EXPECT_EQ(summary[0].count20, 4);
    EXPECT_DOUBLE_EQ(summary[0].weight20, 0.8);
    EXPECT_EQ(summary[0].count40, 1);
    EXPECT_DOUBLE_EQ(summary[0].weight40, 1.25);
}

TEST(MappingColorData, portsDifferingInCaseAreTwoPortsAndInvalidOnlyPortsNone)
{
    const std::vector<DataInfo> rows { bayPlanRow("010082", "1", "DEHAM"), bayPlanRow("010242", "1", "USNYC"),
        bayPlanRow("030082", "1", "deham"), bayPlanRow("040082", "1", "BEANR") };
    const auto summary = MappingColorData().mappingColorFunction(rows);
    EXPECT_EQ(destinations(summary), (std::vector<std::string> { "DEHAM", "deham", "BEANR" }));
    // USNYC has no valid position and takes no palette entry, so BEANR gets the third colour and
    // not the fourth.
    EXPECT_EQ(summary[2].color, destinationPalette[2].color);
}

TEST(Mapping, usesEveryPaletteEntryOnceThenCyclesPastFifteenPorts)
{
    std::vector<DataInfo> rows;
    for (int port = 0; port < 17; ++port) {
        char baroti[16]; // room for any int, so no build warns of a cut
        // Puts every port into its own row of bay 01 on tier 82, so no container hides another:
        // port 7 stands at 010782.
        std::snprintf(baroti, sizeof baroti, "01%02d82", port);
        rows.push_back(bayPlanRow(baroti, "1", std::string("P").append(std::to_string(port))));
    }
    auto groups = Bay().startBayCalculation(rows);
    const auto cells = MappingUpdate().updateDestinationMapping(groups);
    Mapping().updateColor(groups, cells, rows);
    const auto summary = MappingColorData().mappingColorFunction(rows);
    ASSERT_EQ(summary.size(), 17u);
    for (size_t i = 0; i < 15; ++i)
        EXPECT_EQ(summary[i].color, destinationPalette[i].color) << i;
    EXPECT_EQ(std::string(destinationPalette[14].name), "Pink");
    // The index wraps at 15, so ports 15 and 16 share the colours of ports 0 and 1.
    EXPECT_EQ(summary[15].color, destinationPalette[0].color);
    EXPECT_EQ(summary[16].color, destinationPalette[1].color);
    for (const MappingInfo& cell : cells) {
        const auto& painted = groups[cell.bayIndex].cells[cell.row][cell.column];
        // Reads the port index back from the name, so "P16" gives 16 and palette entry 16 % 15 =
        // 1. This ties the painted cells to the same order as the summary.
        const auto port = std::stoul(cell.destination.substr(1));
        EXPECT_EQ(painted.color, destinationPalette[port % 15].color) << cell.destination;
    }
}

TEST(Mapping, aTwentyFootOverAGreyMarkTakesItsOwnPortColour)
{
    std::vector<DataInfo> rows { bayPlanRow("020082", "9", "DEHAM"), bayPlanRow("010082", "5", "NLRTM") };
    auto groups = Bay().startBayCalculation(rows);
    const auto cells = MappingUpdate().updateDestinationMapping(groups);
    // The 20-foot container takes over the grey mark of the 40-foot one and gives it a value, so
    // the cell is now listed as occupied.
    ASSERT_EQ(cells.size(), 2u);
    Mapping().updateColor(groups, cells, rows);
    // DEHAM has the first colour because its row comes first, although the NLRTM cell stands
    // further left in the grid. Colours follow the order of the rows, not of the cells.
    EXPECT_EQ(groups[0].cells[0][0].color, destinationPalette[1].color);
    EXPECT_EQ(groups[0].cells[0][2].color, destinationPalette[0].color);
}
