/*
 * Feeds stowage messages to InputList::readVBAMacroInputList and compares the records it returns
 * with expected ones. Small messages run as a parameterised table, one rule or quirk at a time;
 * two fixture files then check whole messages. The last tests cover fields the reader leaves
 * unset, reuse of a reader after a failure, and the longest text a field may have. A refused text
 * gives no list at all and leaves its reason in lastError(), whereas a text without containers
 * gives an empty list.
 */
#include "baplie_test_records.h"
#include "logic/stowage/baplie/baplie_input_list.h"

#include <gtest/gtest.h>

namespace {

struct ReaderCase {
    // Also becomes part of the test's name, so it must be unique and made of letters, digits and
    // underscores.
    const char* name;
    std::string text;
    // No value means that the reader refuses the whole text. An empty list means that it reads the
    // text and finds no position in it.
    std::optional<std::vector<DataInfo>> expected;
};

// googletest finds this overload by the argument's type and prints the case's name on a failure,
// where it would otherwise dump the bytes of the struct.
void PrintTo(const ReaderCase& c, std::ostream* out)
{
    *out << c.name;
}

class ReaderCaseTest : public ::testing::TestWithParam<ReaderCase> { };

std::vector<DataInfo> one(DataInfo record)
{
    return { std::move(record) };
}

// On temperatures, the cases show isTemp as "0" for a TMP value alone, "1" for one range alone and
// "2" for joined values. A range contributes its upper limit: -18.0 followed by the range -20 to
// -16 gives "-18.0 / -16". A TMP that comes after a range is ignored. Positions keep their last
// six characters, so 0010182 becomes "010182", and a shorter one stays whole.
const std::vector<ReaderCase> readerCases = {
    { "textWithoutPositionGivesEmptyList", message({ "UNB+UNOA:1", "EQD+CN+ABCU1+22G1", "UNZ+1" }),
        std::vector<DataInfo> {} },
    { "emptyTextGivesEmptyList", "", std::vector<DataInfo> {} },
    { "containerWithoutEquipmentGetsPlaceholderNumber", message({ "LOC+147+010182" }),
        one(readerRecord({ { "baroti", "010182" }, { "containerNumber", "XXXX010182" } })) },
    { "temperatureAlone", message({ "LOC+147+010182", "TMP+2+-18.0:CEL" }),
        one(readerRecord(
            { { "baroti", "010182" }, { "containerNumber", "XXXX010182" }, { "temp", "-18.0" }, { "isTemp", "0" } })) },
    { "temperatureThenRange", message({ "LOC+147+010182", "TMP+2+-18.0:CEL", "RNG+5+CEL:-20:CEL:-16" }),
        one(readerRecord({ { "baroti", "010182" }, { "containerNumber", "XXXX010182" }, { "temp", "-18.0 / -16" },
            { "isTemp", "2" } })) },
    { "rangeAloneGivesUpperLimit", message({ "LOC+147+010182", "RNG+5+CEL:-20:CEL:-16" }),
        one(readerRecord(
            { { "baroti", "010182" }, { "containerNumber", "XXXX010182" }, { "temp", "-16" }, { "isTemp", "1" } })) },
    { "temperatureAfterRangeIsIgnored", message({ "LOC+147+010182", "RNG+5+CEL:-20:CEL:-16", "TMP+2+-18.0:CEL" }),
        one(readerRecord(
            { { "baroti", "010182" }, { "containerNumber", "XXXX010182" }, { "temp", "-16" }, { "isTemp", "1" } })) },
    { "rangeWithoutUnitKeepsWholeRest", message({ "LOC+147+010182", "RNG+5+7" }),
        one(readerRecord(
            { { "baroti", "010182" }, { "containerNumber", "XXXX010182" }, { "temp", "5+7" }, { "isTemp", "1" } })) },
    { "rangeInAnotherUnitRefusesWholeText", message({ "LOC+147+010182", "RNG+5+X:7" }), std::nullopt },
    { "threeRangesJoinEveryUpperLimit",
        message({ "LOC+147+010182", "RNG+5+CEL:-2:CEL:-1", "RNG+5+CEL:-3:CEL:0", "RNG+5+CEL:1:CEL:4" }),
        one(readerRecord({ { "baroti", "010182" }, { "containerNumber", "XXXX010182" }, { "temp", "-1 / 0 / 4" },
            { "isTemp", "2" } })) },
    { "loadingPortFromSixWinsInEitherOrder",
        message({ "LOC+147+010182", "LOC+6+NLRTM", "LOC+9+DEHAM", "LOC+12+SGSIN", "LOC+11+CNSHA", "LOC+147+010184",
            "LOC+9+DEHAM:139:6", "LOC+6+NLRTM:139:6", "LOC+11+CNSHA", "LOC+12+SGSIN" }),
        std::vector<DataInfo> { readerRecord({ { "baroti", "010182" }, { "containerNumber", "XXXX010182" },
                                    { "portOfOrigin", "NLRTM" }, { "portOfDestination", "SGSIN" } }),
            readerRecord({ { "baroti", "010184" }, { "containerNumber", "XXXX010184" }, { "portOfOrigin", "NLRTM" },
                { "portOfDestination", "SGSIN" } }) } },
    { "lastOfSeveralSixAndTwelveWins",
        message({ "LOC+147+010182", "LOC+6+NLRTM", "LOC+6+DEBRV", "LOC+12+SGSIN", "LOC+12+MYPKG" }),
        one(readerRecord({ { "baroti", "010182" }, { "containerNumber", "XXXX010182" }, { "portOfOrigin", "DEBRV" },
            { "portOfDestination", "MYPKG" } })) },
    { "portsFromNineAndElevenWhenSixAndTwelveMissing",
        message({ "LOC+147+010182", "LOC+9+NLRTM", "LOC+9+DEHAM", "LOC+11+SGSIN:139:6" }),
        one(readerRecord({ { "baroti", "010182" }, { "containerNumber", "XXXX010182" }, { "portOfOrigin", "NLRTM" },
            { "portOfDestination", "SGSIN" } })) },
    { "verifiedMassBeforeGrossWeightWins", message({ "LOC+147+010182", "MEA+VGM++KGM:24500", "MEA+WT++KGM:25000" }),
        one(readerRecord(
            { { "baroti", "010182" }, { "containerNumber", "XXXX010182" }, { "cargoWeightMt", "24.5" } })) },
    { "grossWeightBeforeVerifiedMassWins", message({ "LOC+147+010182", "MEA+WT++KGM:25000", "MEA+VGM++KGM:24500" }),
        one(readerRecord(
            { { "baroti", "010182" }, { "containerNumber", "XXXX010182" }, { "cargoWeightMt", "25.0" } })) },
    { "weightInAnotherUnitRefusesWholeText",
        message({ "LOC+147+010182", "EQD+CN+ABCU1+22G1", "LOC+147+010184", "MEA+WT++OZA:55" }), std::nullopt },
    { "emptyWeightLeavesContainerWithoutWeight", message({ "LOC+147+010182", "MEA+VGM++KGM:" }),
        one(readerRecord({ { "baroti", "010182" }, { "containerNumber", "XXXX010182" } })) },
    { "laterWeightInPoundsIsNeverRead", message({ "LOC+147+010182", "MEA+VGM++KGM:1000", "MEA+WT++LBR:5" }),
        one(readerRecord(
            { { "baroti", "010182" }, { "containerNumber", "XXXX010182" }, { "cargoWeightMt", "1.0" } })) },
    { "sevenDigitPositionKeepsLastSix", message({ "LOC+147+0010182::5" }),
        one(readerRecord({ { "baroti", "010182" }, { "containerNumber", "XXXX010182" } })) },
    { "positionWithCodeListSuffix", message({ "LOC+147+0010182:9711:5" }),
        one(readerRecord({ { "baroti", "010182" }, { "containerNumber", "XXXX010182" } })) },
    { "fiveCharacterPositionStaysWhole", message({ "LOC+147+10182" }),
        one(readerRecord({ { "baroti", "10182" }, { "containerNumber", "XXXX10182" } })) },
    { "secondEquipmentCargoAndDangerousGoodsChangeNothing",
        message({ "LOC+147+010182", "EQD+CN+ABCU1+45R1+++5", "EQD+CN+ZZZU9+22G1", "FTX+AAA+++FISH", "FTX+AAA+++MEAT",
            "DGS+IMD+3+1234", "DGS+IMD+8+1760" }),
        one(readerRecord({ { "baroti", "010182" }, { "containerNumber", "ABCU1" }, { "containerType", "45R1" },
            { "nameOfCargo", "FISH" }, { "imo", "IMO" }, { "classun", "/31234" } })) },
    { "freeTextKeepsItsSeparators", message({ "LOC+147+010182", "FTX+AAA+++ APPLES+PEARS:RED, [BOXED]" }),
        one(readerRecord({ { "baroti", "010182" }, { "containerNumber", "XXXX010182" },
            { "nameOfCargo", " APPLES+PEARS:RED, [BOXED]" } })) },
    { "equipmentWithoutTypeKeepsItsNumber", message({ "LOC+147+010182", "EQD+CN+ABCU1" }),
        one(readerRecord({ { "baroti", "010182" }, { "containerNumber", "ABCU1" } })) },
    { "dangerousGoodsWithoutNumberKeepsItsClass", message({ "LOC+147+010182", "DGS+IMD+3" }),
        one(readerRecord(
            { { "baroti", "010182" }, { "containerNumber", "XXXX010182" }, { "imo", "IMO" }, { "classun", "/3" } })) },
    { "tagsAreCaseSensitive", message({ "loc+147+010182", "EQD+CN+ABCU1+22G1" }), std::vector<DataInfo> {} },
    { "releaseCharacterDoesNotProtectApostrophe",
        message({ "LOC+147+010182", "FTX+AAA+++FARMER?", "S APPLES", "EQD+CN+ABCU1+22G1" }),
        one(readerRecord({ { "baroti", "010182" }, { "containerNumber", "ABCU1" }, { "containerType", "22G1" },
            { "nameOfCargo", "FARMER?" } })) },
    { "byteOrderMarkAndLineBreaksAroundSegments",
        "\xEF\xBB\xBFLOC+147+010182'\r\n\r\n  TMP+2+5.0:CEL'\n\t'\r\nEQD+CN+ABCU1+22G1'\r\n",
        one(readerRecord({ { "baroti", "010182" }, { "containerNumber", "ABCU1" }, { "containerType", "22G1" },
            { "temp", "5.0" }, { "isTemp", "0" } })) },
    { "headerTagCarriesIntoFirstContainer", message({ "UNB+UNOA:1", "FTX+AAA+++HEADER NOTE", "LOC+147+010182" }),
        one(readerRecord(
            { { "baroti", "010182" }, { "containerNumber", "XXXX010182" }, { "nameOfCargo", "HEADER NOTE" } })) },
    { "emptyPositionStillStartsItsContainer", message({ "LOC+147+:5", "EQD+CN+ABCU1+22G1" }),
        one(readerRecord({ { "baroti", "" }, { "containerNumber", "ABCU1" }, { "containerType", "22G1" } })) },
    // An empty middle position used to let its fields slide onto the next container.
    { "everyPositionGroupKeepsItsOwnFields",
        message({ "LOC+147+0010182::5", "MEA+WT++KGM:20000", "LOC+11+SGSIN", "EQD+CN+AAAU1+45R1", "LOC+147+::5",
            "MEA+WT++KGM:21000", "LOC+11+CNSHA", "EQD+CN+BBBU2+22G1", "LOC+147+0010184::5", "MEA+WT++KGM:22000",
            "LOC+11+NLRTM", "EQD+CN+CCCU3+22G1" }),
        std::vector<DataInfo> {
            readerRecord({ { "baroti", "010182" }, { "containerNumber", "AAAU1" }, { "containerType", "45R1" },
                { "cargoWeightMt", "20.0" }, { "portOfDestination", "SGSIN" } }),
            readerRecord({ { "baroti", "" }, { "containerNumber", "BBBU2" }, { "containerType", "22G1" },
                { "cargoWeightMt", "21.0" }, { "portOfDestination", "CNSHA" } }),
            readerRecord({ { "baroti", "010184" }, { "containerNumber", "CCCU3" }, { "containerType", "22G1" },
                { "cargoWeightMt", "22.0" }, { "portOfDestination", "NLRTM" } }) } },
    { "emptyPositionWithoutEquipmentGetsBarePlaceholder", message({ "LOC+147+", "LOC+147+010184" }),
        std::vector<DataInfo> { readerRecord({ { "baroti", "" }, { "containerNumber", "XXXX" } }),
            readerRecord({ { "baroti", "010184" }, { "containerNumber", "XXXX010184" } }) } },
    { "portIsTheThirdElementOnly",
        message({ "LOC+147+010182", "LOC+9+DEHAM+EUROGATE:TER:ZZZ", "LOC+11+SGSIN+PSA:TER:ZZZ" }),
        one(readerRecord({ { "baroti", "010182" }, { "containerNumber", "XXXX010182" }, { "portOfOrigin", "DEHAM" },
            { "portOfDestination", "SGSIN" } })) },
    { "nonAsciiTextIsKept", message({ "LOC+147+010182", "FTX+AAA+++Bananen gekühlt" }),
        one(readerRecord(
            { { "baroti", "010182" }, { "containerNumber", "XXXX010182" }, { "nameOfCargo", "Bananen gekühlt" } })) },
};

// ValuesIn copies the table when the tests are registered, so readerCases has to be initialised
// before this point, as its place above ensures.
INSTANTIATE_TEST_SUITE_P(Reader, ReaderCaseTest, ::testing::ValuesIn(readerCases),
    [](const ::testing::TestParamInfo<ReaderCase>& info) { return std::string(info.param.name); });

} // namespace

// Weights are given in kilograms and kept in tonnes with at least one decimal: 24500 becomes
// "24.5" and 25000 becomes "25.0". The first weight stands, whichever kind it is, and a later one
// in pounds is not even looked at. For ports, code 6 beats 9 and 12 beats 11 in either order; of
// repeated codes the last 6 or 12 counts, but the first 9.
TEST_P(ReaderCaseTest, readsAsExpected)
{
    const ReaderCase& c = GetParam();
    // A new reader for each case, so nothing carried over from another text can influence the
    // result.
    const auto records = InputList().readVBAMacroInputList(c.text);
    // Must be an ASSERT: the comparison below dereferences expected, which is empty for the cases
    // that are to be refused.
    ASSERT_EQ(records.has_value(), c.expected.has_value());
    if (records) {
        EXPECT_EQ(asJson(*records), asJson(*c.expected));
    }
}

TEST(InputListTest, readsVersionOneFiveFileWithEnvelopeQuirks)
{
    const auto records = InputList().readVBAMacroInputList(fixtureText("baplie15_mixed.edi"));
    ASSERT_TRUE(records);
    // The second container has a range but no TMP value, hence "6" with isTemp "1". Its classun is
    // a slash, the class 3 and the number 1234 run together. The third has no equipment segment,
    // so its number is the placeholder with position 200612, and it has neither weight nor type.
    const std::vector<DataInfo> expected {
        readerRecord({ { "isTemp", "0" }, { "nameOfCargo", "FROZEN FISH, CHILLED [FILLETS]" },
            { "portOfOrigin", "NLRTM" }, { "portOfDestination", "SGSIN" }, { "containerNumber", "ABCU1234565" },
            { "cargoWeightMt", "24.5" }, { "containerType", "45R1" }, { "temp", "-18.0" }, { "baroti", "010182" } }),
        readerRecord({ { "isTemp", "1" }, { "nameOfCargo", "APPLES" }, { "portOfOrigin", "DEBRV" },
            { "portOfDestination", "CNSHA" }, { "containerNumber", "DEFU7654321" }, { "cargoWeightMt", "12.345" },
            { "containerType", "22G1" }, { "temp", "6" }, { "baroti", "140084" }, { "imo", "IMO" },
            { "classun", "/31234" } }),
        readerRecord({ { "portOfOrigin", "NLRTM" }, { "portOfDestination", "CNSHA" },
            { "containerNumber", "XXXX200612" }, { "baroti", "200612" } }),
    };
    EXPECT_EQ(asJson(*records), asJson(expected));
}

TEST(InputListTest, readsVersionTwoFileWithSeveralRanges)
{
    const auto records = InputList().readVBAMacroInputList(fixtureText("baplie22_ranges.edi"));
    ASSERT_TRUE(records);
    // The first container's three temperatures are joined into one field, which gives isTemp "2".
    // Their digits are kept as text, so "-1.0" does not shrink to "-1". The second container has
    // no temperature, and nothing of the first one's may slip into it.
    const std::vector<DataInfo> expected {
        readerRecord({ { "isTemp", "2" }, { "nameOfCargo", "CHILLED MEAT" }, { "portOfOrigin", "DEBRV" },
            { "portOfDestination", "ESALG" }, { "containerNumber", "MNOU5550001" }, { "cargoWeightMt", "27.431" },
            { "containerType", "45R1" }, { "temp", "-1.5 / -1.0 / -0.5" }, { "baroti", "120482" } }),
        readerRecord({ { "nameOfCargo", "TEXTILES" }, { "portOfOrigin", "DEBRV" }, { "portOfDestination", "ESALG" },
            { "containerNumber", "MNOU5550002" }, { "cargoWeightMt", "9.8" }, { "containerType", "22G1" },
            { "baroti", "120484" } }),
    };
    EXPECT_EQ(asJson(*records), asJson(expected));
}

TEST(InputListTest, recordsCarryNoIdNoCaAndEmptyUnreadFields)
{
    const auto records = InputList().readVBAMacroInputList(fixtureText("baplie15_mixed.edi"));
    // Also demands at least one record, since the loop below would pass on an empty list without
    // checking anything.
    ASSERT_TRUE(records && !records->empty());
    for (const DataInfo& record : *records) {
        // The id is left open for the store, whose rows have one after an import.
        EXPECT_FALSE(record.id.has_value());
        EXPECT_FALSE(record.CA.has_value());
        // Text fields that the message does not supply are empty strings, not missing values. The
        // optional fields checked here, such as CA and setTempBaplie, stay without a value
        // instead.
        EXPECT_EQ(record.ventCbm, "");
        EXPECT_EQ(record.rh, "");
        EXPECT_EQ(record.c02, "");
        EXPECT_EQ(record.o2, "");
        EXPECT_FALSE(record.selected);
        EXPECT_EQ(record.setPointDiff, "");
        EXPECT_FALSE(record.setTempBaplie.has_value());
    }
}

TEST(InputListTest, readerCanBeUsedAgainAfterFailure)
{
    InputList reader;
    // The cargo text stands before the first position, where it would carry into the first
    // container, and the unit KEL then makes the reader give up halfway. That leaves it with both
    // a pending text and a half-read container.
    EXPECT_FALSE(reader.readVBAMacroInputList(message({ "FTX+AAA+++LEFT OVER", "LOC+147+010182", "TMP+2+5:KEL" })));
    // The reason names the segment, so the import can show it.
    EXPECT_EQ(reader.lastError(),
        "Temperature unit is neither degrees Celsius (CEL) nor Fahrenheit (FAH) in segment \"TMP+2+5:KEL\"");
    // Nothing of the failed text may reach this record: "LEFT OVER" would show up as its
    // nameOfCargo.
    const auto records = reader.readVBAMacroInputList(message({ "LOC+147+010184" }));
    ASSERT_TRUE(records);
    // A successful read clears the reason, so a caller does not show the message of an earlier
    // file.
    EXPECT_EQ(reader.lastError(), "");
    EXPECT_EQ(
        asJson(*records), asJson(one(readerRecord({ { "baroti", "010184" }, { "containerNumber", "XXXX010184" } }))));
}

// A text no field can hold (a workbook cell's most is 32,767 characters) refuses the file, naming its
// segment; one of that length, counted in characters, is kept.
TEST(InputListTest, aTextLongerThanAnyFieldRefusesTheFileNamingItsSegment)
{
    // The longest text that is accepted; one more letter makes the cases below fail.
    const std::string most(32767, 'A');
    // 32,767 characters of two bytes each make 65,534 bytes. A limit counted in bytes would
    // wrongly refuse this text.
    const std::string umlauts = [] {
        std::string text;
        for (int i = 0; i < 32767; ++i)
            text += "\xC3\xBC";
        return text;
    }();
    // 8,192 groups of four characters make 32,768, one over the limit in total, although no
    // element is longer than three.
    const std::string manyElements = [] {
        std::string text;
        for (int i = 0; i < 8192; ++i)
            text += "ABC+";
        return text;
    }();
    struct Case {
        const char* what;
        std::string segment;
        // True when the file is read, false when this one segment makes the reader refuse all of
        // it.
        bool kept;
    };
    // What counts as one text depends on the segment. Cargo text keeps its plus signs and is
    // measured as a whole, so the many short elements, 32,771 characters with the closing "ABC",
    // are refused. In the skipped NAD segment the elements are measured one by one: short ones
    // pass, but a single element of 32,768 characters refuses the file even though no field would
    // take it.
    const Case cases[] = {
        { "a cargo text at the most", "FTX+AAA+++" + most, true },
        { "a cargo text of two-byte characters at the most", "FTX+AAA+++" + umlauts, true },
        { "a cargo text one over", "FTX+AAA+++" + most + "A", false },
        { "a cargo text of fifty million characters", "FTX+AAA+++" + std::string(52428800, 'X'), false },
        { "a cargo text of many short elements", "FTX+AAA+++" + manyElements + "ABC", false },
        { "a container number", "EQD+CN+" + most + "B+22G1", false },
        { "an element of a segment the reader skips", "NAD+CA+" + most + "C", false },
        { "many short elements in a segment the reader skips", "NAD+CA+" + manyElements, true },
    };
    for (const Case& c : cases) {
        // Puts the segment inside a complete container, so that its length is the one thing that
        // can cause a refusal.
        const std::string text = "LOC+147+010182'" + c.segment + "'EQD+CN+ABCU1+22G1'";
        InputList reader;
        const auto records = reader.readVBAMacroInputList(text);
        EXPECT_EQ(records.has_value(), c.kept) << c.what;
        if (c.kept)
            continue;
        // The reason quotes the segment's first 80 characters: for a cargo text that is
        // "FTX+AAA+++" and 70 characters of the text. A segment of fifty million characters
        // therefore still gives a short message.
        EXPECT_EQ(reader.lastError(),
            "Text longer than 32,767 characters, more than any field can hold, in segment \"" + c.segment.substr(0, 80)
                + "\"")
            << c.what;
    }

    // A range joined to the limits before it is one field too.
    std::string ranges = "LOC+147+010182'TMP+2+-18:CEL'";
    // No segment here is long by itself. The field starts with "-18", three characters, and a
    // range adds " / -16", six more. After 5,460 ranges it has 32,763 characters and the next one
    // takes it to 32,769, past the limit, so 11,000 are more than enough.
    for (int i = 0; i < 11000; ++i)
        ranges += "RNG+5+CEL:-20:CEL:-16'";
    InputList reader;
    EXPECT_FALSE(reader.readVBAMacroInputList(ranges));
    // The segment named is the range being joined when the limit is passed, not the TMP that began
    // the field.
    EXPECT_EQ(reader.lastError(),
        "Text longer than 32,767 characters, more than any field can hold, in segment \"RNG+5+CEL:-20:CEL:-16\"");
}
