/*
 * Pins the contents of the drop-down lists and the part catalogue by row counts, end rows, chosen
 * positions and whole code sequences. One parameterised test covers the shape of the lists, and
 * the later tests look into single tables by index, so a row inserted or moved in a table shifts
 * what they read. The lists are returned by reference and shared, which lets several tests compare
 * addresses instead of contents. Nothing here changes a table, so the tests can run in any order.
 */
#include "common/catalogues/maersk_excel_drop_down.h"
#include "common/catalogues/zevaruvu_repair_report_drop_down.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

using TextList = std::vector<std::string>;

// One expected list: how to read it, how many rows it has and which texts stand at its two ends.
// The reader is kept as a function pointer, so a table is not touched while the parameters are
// being set up, and the test can call it twice.
struct ListShape {
    const char* name;
    const TextList& (*read)();
    size_t rows;
    const char* first;
    const char* last;
};

class OptionListShapeTest : public testing::TestWithParam<ListShape> { };

// The size is asserted before the ends are read, because front and back need at least one row. A
// list expected to be empty ends the test right after the size check.
TEST_P(OptionListShapeTest, holdsItsRowsInOrderAndIsTheSameListOnEveryRead)
{
    const ListShape& shape = GetParam();
    const TextList& list = shape.read();
    ASSERT_EQ(list.size(), shape.rows) << shape.name;
    if (shape.rows == 0)
        return;
    EXPECT_EQ(list.front(), shape.first) << shape.name;
    EXPECT_EQ(list.back(), shape.last) << shape.name;
    // Equal addresses show that the second call returned the same object, not an equal copy. The
    // manufacturer test further down depends on this when it compares list pointers.
    EXPECT_EQ(&shape.read(), &list) << shape.name << " must be built once and then shared";
}

using Maersk = MaerskDropDown;
using Zevaruvu = ZevaruvuRepairReportDropDown;

// The list name also becomes the name of the generated test, so it must be unique in this suite
// and hold nothing but letters, digits and underscores. A list with a single row, such as
// listOfOtherType, gives the same text as first and last.
INSTANTIATE_TEST_SUITE_P(EveryList, OptionListShapeTest,
    testing::Values(ListShape { "createReportList", &Maersk::createReportList, 3, "Zevaruvu Technical Assistance",
                        "Hapag Lloyd Reefer Trouble Report" },
        ListShape { "vesselOperatorList", &Maersk::vesselOperatorList, 34, "MAERSK", "Others" },
        ListShape { "quantityList", &Maersk::quantityList, 15, "0.5", "10" },
        ListShape { "unitRepairStatusList", &Maersk::unitRepairStatusList, 5, "Repaired", "Cannibalized Spares" },
        ListShape { "errorDescList", &Maersk::errorDescList, 38, "Air/Leakage/frequent charging", "Other" },
        ListShape { "reeferTypeList", &Maersk::reeferTypeList, 4, "Standard", "SF" },
        ListShape { "unitOEMList", &Maersk::unitOEMList, 4, "STARCOOL", "THERMOKING" },
        ListShape { "loadPortList", &Maersk::loadPortList, 413, "AEAMNTM - Ajman Port", "ZAPLZ13 - Coega Terminal" },
        ListShape { "listOfRepairStatus", &Zevaruvu::listOfRepairStatus, 4, "Select status", "Not repaired" },
        ListShape { "listOfContainerOperator", &Zevaruvu::listOfContainerOperator, 2, "ZEVARUVU", "GEEST" },
        ListShape {
            "listOfVesselName", &Zevaruvu::listOfVesselName, 33, "ALBEMARLE ISLAND ", "Vessel not in list (remarks)" },
        ListShape { "listOfManufacturer", &Zevaruvu::listOfManufacturer, 5, "Carrier", "other" },
        ListShape { "listOfTrade", &Zevaruvu::listOfTrade, 9, "BLUE STREAM", "Trade not in list (remarks)" },
        ListShape { "listOfRefrigerant", &Zevaruvu::listOfRefrigerant, 6, "R134A", "R744 (CO2)" },
        ListShape {
            "listOfCarrierType", &Zevaruvu::listOfCarrierType, 9, "69NT40 541 Recip (Thinline)", "NOT IN LIST" },
        ListShape { "listOfDaikinType", &Zevaruvu::listOfDaikinType, 3, "Zestia", "NOT IN LIST" },
        ListShape { "listOfStarCoolType", &Zevaruvu::listOfStarCoolType, 3, "SCI-40", "NOT IN LIST" },
        ListShape { "listOfThermokingType", &Zevaruvu::listOfThermokingType, 7, "CSR", "NOT IN LIST" },
        ListShape { "listOfOtherType", &Zevaruvu::listOfOtherType, 1, "Type in description", "Type in description" },
        ListShape { "listOfCarrierDisplayAlarms", &Zevaruvu::listOfCarrierDisplayAlarms, 84, "00 No power to the unit",
            "CA\tDAL 91\t DataCorder Alarm List Full (8 alarms)" },
        ListShape { "listOfDaikinDisplayAlarms", &Zevaruvu::listOfDaikinDisplayAlarms, 53, "00 No power to the unit",
            "DA803 Abnormalities, which make it impossible to continue operation" },
        ListShape { "listOfStarCoolDisplayAlarms", &Zevaruvu::listOfStarCoolDisplayAlarms, 237,
            "00 No power to the unit", "SC999 Keyboard failure" },
        ListShape { "listOfThermokingDisplayAlarms", &Zevaruvu::listOfThermokingDisplayAlarms, 66,
            "00 No power to the unit", "NOT IN LIST" },
        ListShape { "listOfOtherDisplayAlarms", &Zevaruvu::listOfOtherDisplayAlarms, 0, "", "" }),
    [](const testing::TestParamInfo<ListShape>& info) { return std::string(info.param.name); });

// The code of a display-alarm row: the text before its first blank.
TextList codesOf(const TextList& rows, size_t from, size_t count)
{
    // The caller must keep from + count within the list, since rows are read by plain index. A row
    // without a blank gives its whole text, because substr takes the failed find result as "up to
    // the end". Cutting "CA3 Loss of superheat control" at position 3 gives "CA3".
    TextList codes;
    for (size_t i = from; i < from + count; ++i)
        codes.push_back(rows[i].substr(0, rows[i].find(' ')));
    return codes;
}

TEST(DisplayAlarmListTest, carrierDaikinAndThermokingCodesRunInTheirListedOrder)
{
    // Gaps and repeats are part of the expected order: CA7 stands twice because two rows carry
    // that code, and there is no CA13. The comparison covers length as well, so a dropped
    // duplicate fails too.
    const TextList carrier { "CA3", "CA5", "CA6", "CA7", "CA7", "CA8", "CA8", "CA9", "CA10", "CA11", "CA12", "CA14",
        "CA15", "CA16", "CA17", "CA18", "CA19", "CA20", "CA21", "CA22", "CA23", "CA24", "CA25", "CA26", "CA27", "CA28",
        "CA29", "CA30", "CA31", "CA32", "CA34", "CA35", "CA36", "CA37", "CA38", "CA39", "CA40", "CA40", "CA41", "CA42",
        "CA45", "CA46", "CA47", "CA48", "CA49", "CA50", "CA51", "CA52", "CA53", "CA54", "CA55", "CA56", "CA57", "CA58",
        "CA59", "CA60", "CA61", "CA62", "CA62", "CA63", "CA64", "CA65", "CA66", "CA67", "CA68", "CA69", "CA70", "CA71",
        "CA72", "CA75" };
    const TextList daikin { "DA101", "DA101", "DA103", "DA105", "DA107", "DA109", "DA109", "DA111", "DA201", "DA203",
        "DA207", "DA301", "DA303", "DA305", "DA307", "DA311", "DA315", "DA401", "DA401", "DA402", "DA403", "DA403",
        "DA404", "DA405", "DA406", "DA407", "DA409", "DA411", "DA413", "DA415", "DA417", "DA421", "DA423", "DA425",
        "DA427", "DA429", "DA431", "DA433", "DA603", "DA603", "DA607", "DA701", "DA705", "DA707", "DA801", "DA803" };
    const TextList thermoking { "TK1", "TK2", "TK3", "TK4", "TK5", "TK6", "TK7", "TK10", "TK11", "TK12", "TK13", "TK14",
        "TK15", "TK16", "TK17", "TK18", "TK19", "TK20", "TK22", "TK23", "TK25", "TK26", "TK27", "TK28", "TK31", "TK32",
        "TK33", "TK34", "TK35", "TK43", "TK51", "TK52", "TK52", "TK53", "TK54", "TK56", "TK57", "TK58", "TK59", "TK60",
        "TK68", "TK69", "TK97", "TK98", "TK115", "TK116", "TK117", "TK119", "TK120", "TK121", "TK122", "TK123", "TK124",
        "TK128", "TK129", "TK130", "TK131", "TK137" };
    // Reading starts at 7 to pass the shared opening rows. The 70 codes end at index 76; the
    // remaining 7 of the 84 rows begin with "CA", a tab and "DAL", which a cut at the first blank
    // would not turn into a plain code.
    EXPECT_EQ(codesOf(Zevaruvu::listOfCarrierDisplayAlarms(), 7, 70), carrier);
    // Here 7 + 46 = 53 reaches the end of the list.
    EXPECT_EQ(codesOf(Zevaruvu::listOfDaikinDisplayAlarms(), 7, 46), daikin);
    // Here 7 + 58 = 65 stops one row short of the end, leaving out the closing "NOT IN LIST".
    EXPECT_EQ(codesOf(Zevaruvu::listOfThermokingDisplayAlarms(), 7, 58), thermoking);
}

TEST(DisplayAlarmListTest, everyNamedMakeOpensWithTheSameSevenRows)
{
    // These seven rows are what the offset 7 in the neighbouring tests stands for. If the opening
    // grows or shrinks, those offsets have to move with it.
    const TextList opening { "00 No power to the unit", "00 Damaged power plug", "00 No alarm code", "00 O2 high",
        "00 Power cable damaged", "00 Water infiltration", "00 Low Capacity" };
    // The list for other makes is left out because it has no rows, and begin() + 7 needs at least
    // seven.
    for (const TextList* list : { &Zevaruvu::listOfCarrierDisplayAlarms(), &Zevaruvu::listOfDaikinDisplayAlarms(),
             &Zevaruvu::listOfStarCoolDisplayAlarms(), &Zevaruvu::listOfThermokingDisplayAlarms() })
        EXPECT_EQ(TextList(list->begin(), list->begin() + 7), opening);
}

TEST(DisplayAlarmListTest, rowsGivenWholeKeepEveryCharacter)
{
    const auto& carrier = Zevaruvu::listOfCarrierDisplayAlarms();
    const auto& daikin = Zevaruvu::listOfDaikinDisplayAlarms();
    const auto& starcool = Zevaruvu::listOfStarCoolDisplayAlarms();
    const auto& thermoking = Zevaruvu::listOfThermokingDisplayAlarms();
    EXPECT_EQ(carrier[7], "CA3 Loss of superheat control");
    // The odd spacing and the doubled closing bracket are expected as they stand; these checks
    // compare character by character.
    EXPECT_EQ(carrier[14], "CA9 O2 sensor failure  (Xtend))");
    // Index 76 is the last row of the plain CA codes, and index 77 the first one with a tab after
    // "CA".
    EXPECT_EQ(carrier[76], "CA75 DAL 75 Cargo probe#4 out of range");
    EXPECT_EQ(carrier[77], "CA\tDAL 70\t Recorder Supply Temperature Out of Range (SRS)");
    // Both rows of a repeated code are offered.
    EXPECT_EQ(daikin[12], "DA109 Low- pressure drops to\u201385kPa or lower within 2 seconds after operation start.");
    EXPECT_EQ(daikin[13], "DA109 Low pressure drops to\u201390kPa or lower for 2 seconds");
    // The sum shows the position inside the code part of the list: SC100 is at offset 0, SC132 at
    // offset 32, and the next row already jumps to SC200.
    EXPECT_EQ(starcool[7], "SC100 Tret open");
    EXPECT_EQ(starcool[7 + 32], "SC132 Tpump invalid");
    EXPECT_EQ(starcool[7 + 33], "SC200 Pdis open");
    EXPECT_EQ(thermoking[7], "TK1 Supply Air Sensor Short Circuit");
    // Index 64 is the last coded row, as the list has 66 rows and the one at 65 is "NOT IN LIST".
    EXPECT_EQ(thermoking[64], "TK137 SENSOR SYSTEM OVERLOAD");
}

TEST(DisplayAlarmListTest, textsWeWroteAvoidTheSeparatorsOfTheStoredForms)
{
    for (const TextList* list : { &Zevaruvu::listOfCarrierDisplayAlarms(), &Zevaruvu::listOfDaikinDisplayAlarms(),
             &Zevaruvu::listOfStarCoolDisplayAlarms(), &Zevaruvu::listOfThermokingDisplayAlarms() })
        for (const std::string& row : *list) {
            // Either bracket on its own is enough to fail, since find_first_of looks for any
            // character of the set.
            EXPECT_EQ(row.find_first_of("[]"), std::string::npos) << row;
            // Searching backwards from position 0 can match nowhere but at the start, so this is a
            // prefix test. The blank after the code keeps a longer code with the same beginning
            // from being exempted.
            if (row.rfind("DA803 ", 0) != 0) { // given whole, with its comma
                // The comma counts together with the blank after it; a comma directly followed by
                // another character passes.
                EXPECT_EQ(row.find(", "), std::string::npos) << row;
            }
        }
}

TEST(ManufacturerListsTest, eachMakeTextChoosesItsOwnListsAndNothingElseMatches)
{
    // The loop asserts rather than expects, because "other", the last make in the list, is
    // dereferenced without a further check right below.
    for (const std::string& make : Zevaruvu::listOfManufacturer())
        ASSERT_TRUE(Zevaruvu::listsOfManufacturer(make).has_value()) << make;
    const auto other = Zevaruvu::listsOfManufacturer("other");
    // Pointers are compared, so the entry must refer to the shared list itself and not to one with
    // equal rows.
    EXPECT_EQ(other->types, &Zevaruvu::listOfOtherType());
    EXPECT_TRUE(other->displayAlarms->empty());
    EXPECT_EQ(Zevaruvu::listsOfManufacturer("ThermoKing")->displayAlarms, &Zevaruvu::listOfThermokingDisplayAlarms());
    // Matching is exact to the letter case: "ThermoKing" finds its lists, while "Thermoking" and
    // "Other" find none.
    EXPECT_FALSE(Zevaruvu::listsOfManufacturer("Thermoking").has_value());
    EXPECT_FALSE(Zevaruvu::listsOfManufacturer("Other").has_value());
}

TEST(VesselNameListTest, aTrailingBlankIsPartOfTheName)
{
    const auto& names = Zevaruvu::listOfVesselName();
    // The length 14 counts the trailing blank: 5 letters, a blank, 7 letters and one more blank.
    // Trimming the name would give 13.
    EXPECT_EQ(names[21], "JUICE EXPRESS ");
    EXPECT_EQ(names[21].size(), 14u);
}

TEST(PortListTest, givenRowsSitAtTheirPlaces)
{
    const auto& ports = Maersk::loadPortList();
    EXPECT_EQ(ports[1], "AEAUHKH - Abu Dhabi - Khalifa Port");
    EXPECT_EQ(ports[255], "MYTPPTM - Pelabuhan Tanjung Pelepas");
    EXPECT_EQ(ports[256], "NALUDTM - Luderitz Terminal");
    size_t eightCharacterCodes = 0;
    for (size_t i = 0; i < ports.size(); ++i) {
        // The code ends at the first blank, so a row with two blanks after its code, like INJHTAN,
        // still yields seven characters.
        const std::string code = ports[i].substr(0, ports[i].find(' '));
        EXPECT_TRUE(code.size() == 7 || code.size() == 8) << ports[i];
        // The comparison adds 1 when true and 0 when false.
        eightCharacterCodes += code.size() == 8;
        // This pins neighbours instead of an index. Reading the next row is in range because this
        // code is not that of the last row, ZAPLZ13.
        if (code == "USNWKTM") {
            EXPECT_EQ(ports[i + 1], "USNOL10 - Ceres Gulf Torm");
        }
        if (code == "INJHTAN") {
            EXPECT_EQ(ports[i], "INJHTAN  - Maersk CFS Annexe");
        }
    }
    // With 413 rows in the list, the other 395 have seven-character codes.
    EXPECT_EQ(eightCharacterCodes, 18u);
}

TEST(PartCatalogueTest, holdsTwoHundredEightyRowsWithTheirFieldsSetAsListed)
{
    // Two kinds of "no value" are kept apart: quantity and partsTakenFrom are unset, while the old
    // and new part numbers are set to an empty text. An unset optional does not equal an empty
    // string, so swapping one for the other fails here.
    const auto& parts = Maersk::partDataList();
    ASSERT_EQ(parts.size(), 280u);
    EXPECT_EQ(&Maersk::partDataList(), &parts);
    for (const PartData& part : parts) {
        EXPECT_FALSE(part.quantity.has_value());
        EXPECT_FALSE(part.partsTakenFrom.has_value());
        EXPECT_EQ(part.oldPartNumber, std::string());
        EXPECT_EQ(part.newPartNumber, std::string());
        EXPECT_TRUE(part.partName.has_value() && part.partsModel.has_value());
    }
    // The same difference has to survive in JSON, where an unset field becomes null and an empty
    // text stays "".
    const OrderedJson map = parts.front().toJson();
    EXPECT_TRUE(map.at("quantity").is_null());
    EXPECT_TRUE(map.at("partsTakenFrom").is_null());
    EXPECT_EQ(map.at("oldPartNumber"), "");
}

TEST(PartCatalogueTest, rowsGivenWholeCarryTheirNumbersAndTheRestStayEmpty)
{
    // Row numbers count from 1, so 280 names the last part and is read at index 279.
    struct Given {
        size_t row;
        const char* partNumber;
        const char* partName;
        const char* articleNumber;
        const char* partsModel;
    };
    // Leading blanks, ideographic spaces and the curly apostrophe belong to the expected texts, so
    // the names must not be trimmed or normalised.
    const Given given[] = {
        { 1, "54-00585-21", "ADAPTER, ROUND TO SQUARE", "452147", "Carrier" },
        { 64, "098061J", "Condenser Fan Blade\u3000\u3000", "356629", "Daikin" },
        { 84, "2424998 + 2456399", "PT/CT Board\u3000\u3000\u3000", "356543", "Daikin" },
        { 215, "07-00301-00", "Adaptor 1/4\" FLARE - 1/2\" ACME R (Carrier)", "288829", "Tools" },
        { 238, "2388799", "Controller Ass\u2019y (DECOSIII J) (incl. CPU and I/O board)", "RF-04102", "Daikin" },
        { 240, "2266844", " I/O Board", "RF-04104", "Daikin" },
        { 280, "R744", "CO2 R744 (13.4 Kg)", "RF-20042", "Carrier- Naturaline" },
    };
    const auto& parts = Maersk::partDataList();
    for (const Given& row : given) {
        const PartData& part = parts[row.row - 1];
        EXPECT_EQ(part.partNumber, row.partNumber) << row.row;
        EXPECT_EQ(part.partName, row.partName) << row.row;
        EXPECT_EQ(part.articleNumber, row.articleNumber) << row.row;
        EXPECT_EQ(part.partsModel, row.partsModel) << row.row;
    }
    // A row not given whole: no catalogue number was made up for it.
    EXPECT_EQ(parts[1].partNumber, std::string());
    EXPECT_EQ(parts[1].articleNumber, std::string());
    // Counts the rows with an article number; each one must be set, even if empty, because the
    // optional is read directly. With 16 of them filled, 264 of the 280 rows stay empty.
    size_t numbered = 0;
    for (const PartData& part : parts)
        numbered += !part.articleNumber->empty();
    EXPECT_EQ(numbered, 16u);
}

} // namespace
