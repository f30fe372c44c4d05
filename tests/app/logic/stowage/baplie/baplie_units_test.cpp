/*
 * Checks how the reader turns temperature and weight units into degrees Celsius and tonnes, and
 * that the writer puts them back as Celsius and kilograms. The first suite wraps each table row in
 * one container's segments, reads the text and compares either three fields of the record or the
 * refusal message. The round trip then reads a file in mixed units, writes it with a copied and
 * with a new header, and reads the copied variant again. Values are compared as text, so the
 * number of decimals matters as well.
 */
#include "baplie_test_records.h"
#include "logic/stowage/baplie/baplie_input_list.h"
#include "logic/stowage/baplie/baplie_writer.h"

#include <gtest/gtest.h>

namespace {

// One container's temperature and weight segments, and what the reader keeps of them: degrees Celsius
// and tonnes, or the reason the whole text is refused.
struct UnitCase {
    const char* name;
    std::vector<std::string> segments;
    // Holds one value or, where a set point and a range were both given, the two joined by " / "
    // with the set point first.
    std::string temp;
    // "0" stands for a set point, "1" for a range, "2" for both; it stays empty when the container
    // has no temperature segment.
    std::string isTemp;
    std::string cargoWeightMt;
    // Empty when the text must be accepted. Otherwise it is the complete message, and the three
    // values above are not looked at.
    std::string refusal;
};

// GoogleTest finds this function by argument-dependent lookup when it prints a parameter, so a
// failure shows the case's name instead of the raw bytes of the struct.
void PrintTo(const UnitCase& c, std::ostream* out)
{
    *out << c.name;
}

class BaplieUnitsTest : public ::testing::TestWithParam<UnitCase> { };

const std::vector<UnitCase> unitCases = {
    { "fahrenheitSetPointIsReadInCelsius", { "TMP+2+032:FAH" }, "0.00", "0", "", "" },
    { "fahrenheitFrozenSetPoint", { "TMP+2+-0.4:FAH" }, "-18.00", "0", "", "" },
    { "fahrenheitWithDecimalComma", { "TMP+2+-0,4:FAH" }, "-18.00", "0", "", "" },
    { "fahrenheitJustBelowMeltingIsNoNegativeZero", { "TMP+2+31.995:FAH" }, "0.00", "0", "", "" },
    { "fahrenheitThatIsNoNumberStaysAsWritten", { "TMP+2+N/A:FAH" }, "N/A", "0", "", "" },
    { "celsiusStaysAsWritten", { "TMP+2+-18.0:CEL" }, "-18.0", "0", "", "" },
    { "celsiusDecimalCommaBecomesAPoint", { "TMP+2+-18,5:CEL" }, "-18.5", "0", "", "" },
    { "fahrenheitRangeWithRepeatedUnit", { "RNG+5+FAH:-10:FAH:0" }, "-17.78", "1", "", "" },
    { "fahrenheitRangeUnitOnce", { "RNG+5+FAH:14:23" }, "-5.00", "1", "", "" },
    // The standard's layout gives the unit once: the maximum is the last component, not "-20:-16".
    { "celsiusRangeUnitOnceGivesItsMaximum", { "RNG+5+CEL:-20:-16" }, "-16", "1", "", "" },
    { "celsiusRangeWithDecimalCommas", { "RNG+5+CEL:-20,5:CEL:-16,5" }, "-16.5", "1", "", "" },
    { "fahrenheitSetPointThenRange", { "TMP+2+032:FAH", "RNG+5+FAH:-10:FAH:0" }, "0.00 / -17.78", "2", "", "" },
    { "poundsAreReadAsWholeKilograms", { "MEA+WT++LBR:22046" }, "", "", "10.0", "" },
    { "verifiedMassInPounds", { "MEA+VGM++LBR:55000" }, "", "", "24.948", "" },
    { "kilogramsWithDecimalComma", { "MEA+WT++KGM:10500,5" }, "", "", "10.5005", "" },
    // Unit codes whatever their case, and the aliases other systems write.
    { "fahrenheitInLowerCase", { "TMP+2+32:fah" }, "0.00", "0", "", "" },
    { "celsiusInMixedCase", { "TMP+2+-18,5:Cel" }, "-18.5", "0", "", "" },
    { "fahrenheitRangeInLowerCase", { "RNG+5+fah:14:fah:23" }, "-5.00", "1", "", "" },
    { "celsiusRangeInLowerCase", { "RNG+5+cel:-20:-16" }, "-16", "1", "", "" },
    { "kilogramsInLowerCase", { "MEA+WT++kgm:24500" }, "", "", "24.5", "" },
    { "poundsInLowerCase", { "MEA+WT++lbr:22046" }, "", "", "10.0", "" },
    { "kilogramsAsKg", { "MEA+WT++KG:3830" }, "", "", "3.83", "" },
    { "kilogramsAsKgs", { "MEA+VGM++kgs:24500" }, "", "", "24.5", "" },
    { "tonnesAreKeptAsGiven", { "MEA+WT++TNE:10" }, "", "", "10.0", "" },
    { "tonnesWithDecimalComma", { "MEA+WT++tne:27,431" }, "", "", "27.431", "" },
    { "poundsAsLb", { "MEA+WT++LB:22046" }, "", "", "10.0", "" },
    { "poundsAsLbs", { "MEA+VGM++Lbs:55000" }, "", "", "24.948", "" },
    // A weight value that is no number leaves the container without a weight; a later one may give it.
    { "bothDecimalMarksLeaveNoWeight", { "MEA+WT++KGM:10.500,5" }, "", "", "", "" },
    { "poundsWithoutNumberLeaveNoWeight", { "MEA+VGM++LBR:" }, "", "", "", "" },
    { "emptyWeightThenVerifiedMass", { "MEA+WT++KGM:", "MEA+VGM++KGM:24500" }, "", "", "24.5", "" },
    // A number in a unit the reader does not know refuses the text.
    { "otherWeightUnitRefusesTheText", { "MEA+WT++OZA:10" }, "", "", "",
        "Weight unit is neither kilograms (KGM), tonnes (TNE) nor pounds (LBR) in segment \"MEA+WT++OZA:10\"" },
    { "weightWithoutUnitRefusesTheText", { "MEA+WT++3830" }, "", "", "",
        "Weight unit is neither kilograms (KGM), tonnes (TNE) nor pounds (LBR) in segment \"MEA+WT++3830\"" },
    { "otherWeightUnitWithoutNumberRefusesTheText", { "MEA+VGM++OZA:" }, "", "", "",
        "Weight unit is neither kilograms (KGM), tonnes (TNE) nor pounds (LBR) in segment \"MEA+VGM++OZA:\"" },
    { "kelvinRefusesTheText", { "TMP+2+32:KEL" }, "", "", "",
        "Temperature unit is neither degrees Celsius (CEL) nor Fahrenheit (FAH) in segment \"TMP+2+32:KEL\"" },
    { "unknownTemperatureUnitRefusesTheText", { "TMP+2+5:XYZ" }, "", "", "",
        "Temperature unit is neither degrees Celsius (CEL) nor Fahrenheit (FAH) in segment \"TMP+2+5:XYZ\"" },
    { "rangeInKelvinRefusesTheText", { "TMP+2+-18.0:CEL", "RNG+5+KEL:250:KEL:260" }, "", "", "",
        "Temperature unit is neither degrees Celsius (CEL) nor Fahrenheit (FAH) in segment "
        "\"RNG+5+KEL:250:KEL:260\"" },
    // The quote of a long segment is cut at a character's end, never inside one: "é" spans bytes 80 and 81.
    { "aLongSegmentIsQuotedUpToAWholeCharacter", { "TMP+2+5:XYZ+" + std::string(67, 'a') + "\xC3\xA9" + "bbb" }, "",
        "", "",
        "Temperature unit is neither degrees Celsius (CEL) nor Fahrenheit (FAH) in segment \"TMP+2+5:XYZ+"
            + std::string(67, 'a') + "\"" },
};

// The row's name becomes part of the test's name, so it must be unique in the table and consist of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Units, BaplieUnitsTest, ::testing::ValuesIn(unitCases),
    [](const ::testing::TestParamInfo<UnitCase>& info) { return std::string(info.param.name); });

} // namespace

TEST_P(BaplieUnitsTest, readsTemperaturesInCelsiusAndWeightsInTonnes)
{
    const UnitCase& c = GetParam();
    // The slot location before and the equipment segment after the row's own segments make them
    // belong to one container, which is why exactly one record is expected below.
    std::vector<std::string> segments { "LOC+147+0010182::5" };
    segments.insert(segments.end(), c.segments.begin(), c.segments.end());
    segments.emplace_back("EQD+CN+ABCU1234565+45R1+++5");
    InputList reader;
    const auto records = reader.readVBAMacroInputList(segmentsText(segments));
    // Compared for accepted texts too: after a good read the error has to be empty.
    EXPECT_EQ(reader.lastError(), c.refusal);
    if (!c.refusal.empty()) {
        // A refusal gives no list at all, not even the container read so far, so there is nothing
        // further to compare.
        EXPECT_FALSE(records);
        return;
    }
    ASSERT_TRUE(records && records->size() == 1);
    EXPECT_EQ(records->front().temp, c.temp);
    EXPECT_EQ(records->front().isTemp, c.isTemp);
    EXPECT_EQ(records->front().cargoWeightMt, c.cargoWeightMt);
}

TEST(BaplieUnitsRoundTripTest, aFileInFahrenheitAndPoundsIsWrittenBackInCelsiusAndKilograms)
{
    // Between them the three containers have a set point, a range and both, and weights in pounds
    // and in kilograms with a decimal comma.
    const std::string stored = segmentsText({ "UNB+UNOA:2+SENDR+RECVR+240305:0900+77", "UNH+77+BAPLIE:D:95B:UN:SMDG22",
        "BGM++77+9", "LOC+147+0010182::5", "TMP+2+032:FAH", "MEA+WT++LBR:22046", "LOC+9+NLRTM", "LOC+11+SGSIN",
        "EQD+CN+AAAU1111111+45R1+++5", "LOC+147+0010184::5", "RNG+5+FAH:-10:FAH:0", "MEA+WT++KGM:24500,0",
        "EQD+CN+BBBU2222222+45R1+++5", "LOC+147+0010186::5", "TMP+2+-18,5:CEL", "RNG+5+CEL:-20:-16",
        "MEA+WT++LBR:55000", "EQD+CN+CCCU3333333+45R1+++5", "UNT+18+77", "UNZ+1+77" });
    const auto records = InputList().readVBAMacroInputList(stored);
    ASSERT_TRUE(records && records->size() == 3);

    const LocalDateTime now { 2024, 3, 5, 14, 12 };
    const auto reused = BaplieWriter::buildSegments(*records, "voyage.edi", stored, now);
    ASSERT_TRUE(reused);
    const std::string written = BaplieWriter::joinSegments(*reused);
    // The range of the second container comes back with its maximum alone, since the record never
    // kept the minimum. Its 24500,0 kg loses the comma because weights are written as whole
    // kilograms.
    for (const char* segment : { "TMP+2+0.00:CEL'", "MEA+WT++KGM:10000'", "RNG+5+CEL:-17.78'", "MEA+WT++KGM:24500'",
             "TMP+2+-18.5:CEL'", "RNG+5+CEL:-16'", "MEA+WT++KGM:24948'" })
        EXPECT_NE(written.find(segment), std::string::npos) << segment;
    // The written values are already in the reader's own units, so a second reading must not
    // convert or round them again; whole records are compared, not just the converted fields.
    const auto again = InputList().readVBAMacroInputList(written);
    ASSERT_TRUE(again);
    EXPECT_EQ(asJson(*again), asJson(*records));

    // A fresh header writes the same degrees Celsius and kilograms.
    const auto fresh = BaplieWriter::buildSegments(*records, "list.xlsx", std::nullopt, now);
    ASSERT_TRUE(fresh);
    const std::string freshText = BaplieWriter::joinSegments(*fresh);
    for (const char* segment : { "TMP+2+0.00:CEL'", "RNG+5+CEL:-17.78'", "MEA+WT++KGM:10000'", "MEA+WT++KGM:24948'" })
        EXPECT_NE(freshText.find(segment), std::string::npos) << segment;
    // No source unit may be left in either text, not even in the one whose header was copied from
    // the file that used them.
    for (const std::string& text : { written, freshText }) {
        EXPECT_EQ(text.find("FAH"), std::string::npos);
        EXPECT_EQ(text.find("LBR"), std::string::npos);
    }
}
