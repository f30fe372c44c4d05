/*
 * Checks how containers placed in a stowage plan are matched by number with the lines of a reefer
 * manifest, how differing set temperatures are listed, and how that list becomes a workbook. The
 * tests fill a small plan through Plan::place, turn manifest rows into a number map and hand both
 * to the walk, whose result holds the match count and the differences. Prepared rows and stored
 * numbers must give the same count as the walk. The plan owns the rows its cells point to, so it
 * has to outlive the walk.
 */
#include "logic/plan/placed_containers.h"
#include "logic/stowage/manifest_differences_workbook.h"
#include "logic/stowage/manifest_matching.h"
#include "support/xlsx_sheet_facts.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

DataInfo planRow(const std::string& number, std::optional<std::string> temp)
{
    DataInfo row;
    row.containerNumber = number;
    row.temp = std::move(temp);
    return row;
}

// The cargo name is set here and not in planRow, so a test that finds "Grapes" in a result knows
// the value came from the manifest side.
DataInfo manifestRow(const std::string& number, std::optional<std::string> temp)
{
    DataInfo row;
    row.containerNumber = number;
    row.temp = std::move(temp);
    row.nameOfCargo = "Grapes";
    return row;
}

// One bay group whose single grid row holds the containers left to right; `twin` adds the grey
// second cell of a 40-foot container after it.
struct Plan {
    // Cells keep raw pointers to these rows, so each row is allocated on its own: growing the
    // vector moves the unique_ptrs but not the rows they own.
    std::vector<std::unique_ptr<DataInfo>> rows;
    std::vector<BayListData> groups { BayListData {} };

    void place(DataInfo row, bool twin = false)
    {
        rows.push_back(std::make_unique<DataInfo>(std::move(row)));
        if (groups.front().cells.empty())
            groups.front().cells.emplace_back();
        auto& line = groups.front().cells.front();
        line.push_back(BayDisplayData { 10, 0xFF00FF00, BayColors::white, rows.back().get() });
        // Both cells of a 40-foot container point to the same row, and the grey one must not count
        // again: a twin placement still gives a matchCount of 1.
        if (twin)
            line.push_back(BayDisplayData { 10, BayColors::grey, BayColors::white, rows.back().get() });
        line.push_back(BayDisplayData {}); // an empty slot between containers
    }
};

} // namespace

// Each case places one container that the manifest names and one, OTHU0000001, that it does not,
// so the count stays 1 whatever the temperatures are. The plan writes "MSKU 123456-7" and the
// manifest "MSKU1234567"; they match because blanks and hyphens do not matter.
TEST(ManifestMatchingTest, countsPlacedContainersAndListsSetTemperaturesApartByATenthOrMore)
{
    struct Case {
        const char* name;
        std::optional<std::string> planTemp;
        std::optional<std::string> manifestTemp;
        bool twin;
        std::optional<std::string> difference; // none: counted, not listed
    };
    // The difference is absolute with one decimal: -18.1 against -18 gives "0.1", while -18.05 is
    // only 0.05 away and is not listed. Of a set temperature with a range, the part before the
    // slash is compared, so "-20.0 / -22.0:-18.0" gives 20 - 18 = "2.0". Where either side is
    // missing or is not a plain number, as in "-18,5", the container counts but has no difference.
    const Case cases[] = {
        { "a tenth apart", "-18.1", "-18", false, "0.1" },
        { "five hundredths apart", "-18.05", "-18", false, std::nullopt },
        { "a 40-foot reefer", "-15", "-18", true, "3.0" },
        { "no plan temperature", std::nullopt, "-18", false, std::nullopt },
        { "an empty plan temperature", "", "-18", false, std::nullopt },
        { "a set temperature with its range", "-18.0/-18.0", "-18", false, std::nullopt },
        { "a range away from the set point", "-20.0 / -22.0:-18.0", "-18", false, "2.0" },
        { "a set point in words", "-10", "minus eighteen", false, std::nullopt },
        { "a decimal comma", "-10", "-18,5", false, std::nullopt },
        { "no set point", "-10", std::nullopt, false, std::nullopt },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Plan plan;
        plan.place(planRow("MSKU 123456-7", c.planTemp), c.twin);
        plan.place(planRow("OTHU0000001", "5"));
        ManifestMatching::NumberMap manifest
            = ManifestMatching::numberMap({ manifestRow("MSKU1234567", c.manifestTemp) });
        const ManifestMatching::Result result = ManifestMatching::walk(&plan.groups, manifest);
        EXPECT_EQ(result.matchCount, 1);
        if (!c.difference) {
            EXPECT_TRUE(result.differences.empty());
            continue;
        }
        ASSERT_EQ(result.differences.size(), 1u);
        EXPECT_EQ(result.differences.front().setPointDiff, *c.difference);
        EXPECT_EQ(result.differences.front().setTempBaplie, c.planTemp);
        EXPECT_EQ(result.differences.front().temp, c.manifestTemp);
    }
}

TEST(ManifestMatchingTest, aContainerPlacedTwiceCountsAndIsListedTwiceWithItsFirstPositionInTheWorkbook)
{
    Plan plan;
    plan.place(planRow("ABCU1234565", "-10"));
    plan.place(planRow("DEFU7654321", "5"));
    plan.place(planRow("ABCU 123456-5", "-12"));
    // ABCU1234565 has two manifest lines, -20 and then -18. With -18 kept, the plan's -10 and -12
    // give 8.0 and 6.0; the first line would have given 10.0 and 8.0.
    ManifestMatching::NumberMap manifest = ManifestMatching::numberMap(
        { manifestRow("ABCU1234565", "-20"), manifestRow("DEFU7654321", "4"), manifestRow("ABCU1234565", "-18") });
    const ManifestMatching::Result result = ManifestMatching::walk(&plan.groups, manifest);
    EXPECT_EQ(result.matchCount, 3);
    ASSERT_EQ(result.differences.size(), 3u);
    // The later manifest line of a number is the one compared.
    EXPECT_EQ(result.differences[0].setPointDiff, "8.0");
    EXPECT_EQ(result.differences[1].setPointDiff, "1.0");
    EXPECT_EQ(result.differences[2].setPointDiff, "6.0");

    const SheetFacts facts = SheetFacts::of(ManifestDifferencesWorkbook::bytes(result.differences));
    EXPECT_TRUE(facts.has("sheet Sheet1 gridlines=1"));
    const char* headings[] = { "No", "CONTAINER NUMBER", "NAME OF CARGO", "PORT OF ORIGIN", "PORT OF DESTINATION",
        "CARGO WEIGHT (MT)", "CONTAINER TYPE", "Set Temp (reefer)", "Set Temp (baplie)", "Set point diff.", "BAROTI",
        "IMO", "CLASS & UN" };
    for (int column = 0; column < 13; ++column) {
        const std::string address = std::string(1, char('A' + column)) + "1";
        EXPECT_TRUE(facts.cellHas(address, std::string("'") + headings[column] + "'")) << facts.cell(address);
    }
    // Column A numbers the containers by the first place of their number in the list: the second
    // ABCU1234565 in row 4 repeats the 1 of row 2 instead of taking 3.
    EXPECT_TRUE(facts.cellHas("A2", "int:1")) << facts.cell("A2");
    EXPECT_TRUE(facts.cellHas("A3", "int:2")) << facts.cell("A3");
    EXPECT_TRUE(facts.cellHas("A4", "int:1")) << facts.cell("A4");
    EXPECT_TRUE(facts.cellHas("B4", "'ABCU1234565'"));
    EXPECT_TRUE(facts.cellHas("C2", "'Grapes'"));
    EXPECT_TRUE(facts.cellHas("H2", "'-18'"));
    EXPECT_TRUE(facts.cellHas("I2", "'-10'"));
    EXPECT_TRUE(facts.cellHas("J2", "'8.0'"));
    EXPECT_TRUE(facts.cellHas("I4", "'-12'"));
    EXPECT_EQ(facts.cell("A5"), "<no cell>");
}

TEST(ManifestMatchingTest, preparedRowsAndStoredNumbersCountAndOutlineAsTheWalkDoes)
{
    Plan plan;
    plan.place(planRow("MSKU 123456-7", "-18"), true);
    plan.place(planRow("ABCU1234565", "-18"));
    plan.place(planRow("ABCU1234565", "-18"));
    plan.place(planRow("OTHU0000001", "5"));
    // Removes blanks only and leaves hyphens, so "MSKU 123456-7" becomes the mark "MSKU123456-7".
    // Matching ignores the hyphen too, which is why that number still counts.
    const auto withoutBlanks = [](const std::string& number) {
        std::string mark = number;
        std::erase(mark, ' ');
        return mark;
    };

    const std::vector<ReeferManifestRow> rows { ReeferManifestRow::of(manifestRow("MSKU1234567", "ABC")),
        ReeferManifestRow::of(manifestRow("ABCU1234565", "-20")),
        ReeferManifestRow::of(manifestRow("ZZZU0000001", "1")),
        ReeferManifestRow::of(manifestRow("MSKU1234567", "-17")) };
    ManifestMatching::Prepared prepared = ManifestMatching::prepare(rows, withoutBlanks, nullptr, { "OLDU0000001" });
    EXPECT_EQ(prepared.marks, (std::vector<std::string> { "MSKU1234567", "ABCU1234565", "ZZZU0000001" }));
    EXPECT_EQ(
        prepared.merged, (std::vector<std::string> { "OLDU0000001", "MSKU1234567", "ABCU1234565", "ZZZU0000001" }));
    // The "ABC" line of MSKU1234567 is counted even though the later "-17" line replaces it in
    // numbers.
    EXPECT_EQ(prepared.invalidTempCount, 1);
    EXPECT_EQ(prepared.numbers.at("MSKU1234567").temp, "-17");
    EXPECT_EQ(prepared.numbers.at("MSKU1234567").nameOfCargo, "Grapes");
    EXPECT_EQ(ManifestMatching::walk(&plan.groups, prepared.numbers).matchCount, 3);

    // With the plan's rows given, only the rows of its numbers are kept for the walk; the count is the same.
    std::vector<DataInfo> planRows;
    for (const auto& row : plan.rows)
        planRows.push_back(*row);
    ManifestMatching::Prepared forPlan = ManifestMatching::prepare(rows, withoutBlanks, &planRows);
    EXPECT_EQ(forPlan.numbers.size(), 2u);
    EXPECT_FALSE(forPlan.numbers.contains("ZZZU0000001"));
    EXPECT_EQ(forPlan.marks, prepared.marks);
    EXPECT_EQ(ManifestMatching::walk(&plan.groups, forPlan.numbers).matchCount, 3);

    // Repeated numbers collapse into one mark. The empty number stays as a mark, yet it matches
    // none of the plan's empty slots: the count is still 3.
    const ManifestMatching::PreparedNumbers stored
        = ManifestMatching::prepareNumbers({ "MSKU 123456-7", "ABCU1234565", "MSKU 123456-7", "" }, withoutBlanks);
    EXPECT_EQ(stored.marks, (std::vector<std::string> { "MSKU123456-7", "ABCU1234565", "" }));
    EXPECT_EQ(ManifestMatching::matchCount(&plan.groups, stored), 3);
    EXPECT_EQ(ManifestMatching::matchCount(nullptr, stored), 0);

    // The plan's placed numbers, without its cells, count the stored numbers the same way.
    const std::vector<std::string> placed = placedNumbers(plan.groups);
    EXPECT_EQ(placed, (std::vector<std::string> { "MSKU 123456-7", "ABCU1234565", "ABCU1234565", "OTHU0000001" }));
    EXPECT_EQ(ManifestMatching::placedInManifest(placed, { "MSKU 123456-7", "ABCU1234565", "MSKU 123456-7", "" }), 3);
    EXPECT_EQ(ManifestMatching::placedInManifest(placed, { "ZZZU0000001" }), 0);
    EXPECT_EQ(ManifestMatching::placedInManifest({}, { "ABCU1234565" }), 0);
}

TEST(ManifestMatchingTest, withoutAPlanNothingCountsAndTheFileNameCarriesDateAndMilliseconds)
{
    ManifestMatching::NumberMap manifest = ManifestMatching::numberMap({ manifestRow("ABCU1234565", "-18") });
    EXPECT_EQ(ManifestMatching::walk(nullptr, manifest).matchCount, 0);
    EXPECT_EQ(ManifestDifferencesWorkbook::fileName({ 2026, 3, 5, 9, 7, 0 }, 1772701620000),
        "/Temp_Difference_excel_05-03-2026_1772701620000.xlsx");
}

TEST(ManifestMatchingTest, theInvalidTemperatureCountTakesEveryLineOfTheFile)
{
    std::vector<ReeferManifestRow> rows;
    for (const DataInfo& row : { manifestRow("A", "ABC"), manifestRow("A", "-18"), manifestRow("B", std::nullopt),
             manifestRow("C", " "), manifestRow("D", " -18.5 ") })
        rows.push_back(ReeferManifestRow::of(row));
    // The lines with "ABC", no temperature and a lone blank are the three; " -18.5 " is valid once
    // trimmed. Counting by number would give 2, because the second line of A is valid.
    EXPECT_EQ(ManifestMatching::invalidTempCount(rows), 3);
}
