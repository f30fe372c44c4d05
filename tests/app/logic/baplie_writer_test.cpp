/*
 * Builds BAPLIE segments from container records and compares them one by one, joined as text, or
 * after reading them back as records. The imported file name picks one of two layouts: a new
 * header stamped from the clock, or the header of a stored text, whose location and weight
 * qualifiers the containers then follow. buildSegments yields the list or nothing, and
 * joinSegments turns a list into the file's text. The closing UNT segment carries the number of
 * segments before it, so adding or dropping a segment also changes that count.
 */
#include "baplie_test_records.h"
#include "logic/baplie_input_list.h"
#include "logic/baplie_writer.h"

#include <gtest/gtest.h>

namespace {

// 5 March 2024, 14:12 local: the afternoon hour shows the 24-hour clock.
LocalDateTime fixedClock()
{
    // In the new header these parts show up as 240305:1412 and, run together, as the reference
    // 2403051412.
    return { 2024, 3, 5, 14, 12 };
}

// Ends each segment, the last one included, with an apostrophe and a line feed, the form
// joinSegments has to produce.
std::string lines(std::initializer_list<const char*> segments)
{
    std::string text;
    for (const char* segment : segments)
        text.append(segment).append("'\n");
    return text;
}

std::string written(const std::vector<DataInfo>& containers, const std::string& importedName,
    const std::optional<std::string>& storedText)
{
    const auto segments = BaplieWriter::buildSegments(containers, importedName, storedText, fixedClock());
    return segments ? BaplieWriter::joinSegments(*segments) : "<none>";
}

// A record with one set temperature and a weight in tonnes. In the segments its position gains a
// leading zero, 010182 becoming 0010182, and 25.0 becomes 25000 kilograms.
DataInfo reefer(const char* baroti, const char* number)
{
    return readerRecord({ { "isTemp", "0" }, { "nameOfCargo", "FISH" }, { "portOfOrigin", "NLRTM" },
        { "portOfDestination", "SGSIN" }, { "containerNumber", number }, { "cargoWeightMt", "25.0" },
        { "containerType", "45R1" }, { "temp", "-18.0" }, { "baroti", baroti } });
}

// Uses MEA+VGM, LOC+9 and LOC+11 where the new header uses MEA+WT, LOC+6 and LOC+12, so the output
// shows which text the qualifiers came from. Its container is not carried over; the segments
// before the first LOC+147 are.
const char* const storedVgmText = "UNA:+.? '\r\n"
                                  "UNB+UNOA:2+SENDR+RECVR+240305:0900+77'\r\n"
                                  "UNH+77+BAPLIE:D:95B:UN:SMDG22'\r\n"
                                  "BGM++77+9'\r\n"
                                  "LOC+147+0010182::5'\r\n"
                                  "MEA+VGM++KGM:24500'\r\n"
                                  "LOC+9+NLRTM'\r\n"
                                  "LOC+11+SGSIN'\r\n"
                                  "EQD+CN+ABCU1234565+45R1+++5'\r\n"
                                  "UNT+9+77'\r\n"
                                  "UNZ+1+77'\r\n";

// Takes the list by value, so the caller's records keep their dangerous goods. The fields become
// empty texts, not absent ones, to match what the reader returns when nothing was written.
std::vector<DataInfo> withoutDangerousGoods(std::vector<DataInfo> records)
{
    for (DataInfo& record : records) {
        record.imo = "";
        record.classun = "";
    }
    return records;
}

} // namespace

TEST(BaplieWriterTest, newHeaderForOneContainerHas21SegmentsAndCounts19)
{
    EXPECT_EQ(written({ reefer("010182", "ABCU1234565") }, "containers.xlsx", std::nullopt),
        lines({ "UNB+UNOA:1++CBP+240305:1412+2403051412+++++ELI", "UNH+2403051412+BAPLIE:1:911:UN:SMDG15",
            "BGM++0001+9", "DTM+137:2403051412:201", "TDT+20+++:103:::BA++ELI:172:20", "LOC+61+", "LOC+5+",
            "DTM+178:2403051412:201", "DTM+133:2403051412:201", "RFF+VON:", "LOC+147+0010182::5", "TMP+2+-18.0:CEL",
            "MEA+WT++KGM:25000", "FTX+AAA+++FISH", "LOC+6+NLRTM", "RFF+ET:010182", "LOC+12+SGSIN",
            "EQD+CN+ABCU1234565+45R1+++5", "NAD+CA+SOPH:172:20", "UNT+19+2403051412", "UNZ+1+2403051412" }));
}

TEST(BaplieWriterTest, newHeaderForTwoContainersHas30SegmentsAndCounts28)
{
    const auto segments = BaplieWriter::buildSegments(
        { reefer("010182", "ABCU1"), reefer("010184", "ABCU2") }, "", std::nullopt, fixedClock());
    ASSERT_TRUE(segments);
    // Ten leading segments, nine per container and two closing ones make 10 + 2 * 9 + 2 = 30.
    // Index 28 is therefore UNT, with 28 segments before it.
    EXPECT_EQ(segments->size(), 30u);
    EXPECT_EQ(segments->at(28), "UNT+28+2403051412");
}

TEST(BaplieWriterTest, newHeaderWritesEveryTemperatureAsSetPoint)
{
    DataInfo ranged = reefer("010182", "ABCU1");
    ranged.isTemp = "2";
    ranged.temp = "-18.0 / -16";
    DataInfo none = reefer("010184", "ABCU2");
    none.isTemp = "";
    none.temp = std::nullopt;
    const auto segments = BaplieWriter::buildSegments({ ranged, none }, "voyage.txt", std::nullopt, fixedClock());
    ASSERT_TRUE(segments);
    // Index 11 follows the ten leading segments and the first LOC+147; the next container's
    // temperature is nine further on, at 20. This layout copies the temperature text whole
    // whatever isTemp says, and an absent one still gets a TMP segment with an empty value.
    EXPECT_EQ(segments->at(11), "TMP+2+-18.0 / -16:CEL");
    EXPECT_EQ(segments->at(20), "TMP+2+:CEL");
}

TEST(BaplieWriterTest, reusedHeaderKeepsHeaderAndFollowsLocationAndWeightQualifiers)
{
    DataInfo range = reefer("010184", "ABCU2");
    range.isTemp = "1";
    range.temp = "-16";
    // 12.3456 t is 12345.6 kg, which rounds to 12346.
    range.cargoWeightMt = "12.3456";
    // An apostrophe would end the segment early, so it is dropped from the cargo name; the comma
    // and brackets of the last record stay.
    range.nameOfCargo = "FARMER'S APPLES";
    DataInfo several = reefer("010186", "ABCU3");
    several.isTemp = "2";
    several.temp = "-18.0 / -16 / -14";
    DataInfo bare = readerRecord({ { "baroti", "010188" }, { "containerNumber", "XXXX010188" } });
    DataInfo cargo = reefer("010190", "ABCU4");
    cargo.nameOfCargo = "FROZEN FISH, CHILLED [FILLETS]";
    cargo.cargoWeightMt = "not a number";
    // Four header segments and 9 + 11 + 7 + 8 for the containers give the 39 in UNT. The stored
    // date and time in UNB stay as they were, so the clock leaves no trace in this layout.
    EXPECT_EQ(written({ range, several, bare, cargo }, "voyage.edi", std::string(storedVgmText)),
        lines({ "UNA:+.? ", "UNB+UNOA:2+SENDR+RECVR+240305:0900+77", "UNH+77+BAPLIE:D:95B:UN:SMDG22", "BGM++77+9",
            // isTemp "1": a range
            "LOC+147+0010184::5", "RNG+5+CEL:-16", "MEA+VGM++KGM:12346", "FTX+AAA+++FARMERS APPLES", "LOC+9+NLRTM",
            "RFF+ET:010184", "LOC+11+SGSIN", "EQD+CN+ABCU2+45R1+++5", "NAD+CA+SOPH:172:20",
            // isTemp "2": the set point and one range per further part
            "LOC+147+0010186::5", "TMP+2+-18.0:CEL", "RNG+5+CEL:-16", "RNG+5+CEL:-14", "MEA+VGM++KGM:25000",
            "FTX+AAA+++FISH", "LOC+9+NLRTM", "RFF+ET:010186", "LOC+11+SGSIN", "EQD+CN+ABCU3+45R1+++5",
            "NAD+CA+SOPH:172:20",
            // no temperature, no weight
            "LOC+147+0010188::5", "FTX+AAA+++", "LOC+9+", "RFF+ET:010188", "LOC+11+", "EQD+CN+XXXX010188++++5",
            "NAD+CA+SOPH:172:20",
            // a weight that is no number: no weight segment
            "LOC+147+0010190::5", "TMP+2+-18.0:CEL", "FTX+AAA+++FROZEN FISH, CHILLED [FILLETS]", "LOC+9+NLRTM",
            "RFF+ET:010190", "LOC+11+SGSIN", "EQD+CN+ABCU4+45R1+++5", "NAD+CA+SOPH:172:20", "UNT+39+APP",
            "UNZ+1+31035358" }));
}

TEST(BaplieWriterTest, reusedHeaderTakesSixTwelveAndGrossWeightWhenStoredTextHasThem)
{
    // No line breaks here: the apostrophe alone separates the segments. The stored container has
    // no temperature, yet the written one gets its TMP, so the stored text decides qualifiers and
    // not which segments appear.
    const std::string stored = "UNB+UNOA:2+S+R+240305:0900+77'UNH+77+BAPLIE:D:95B:UN:SMDG22'LOC+147+0010182::5'"
                               "MEA+WT++KGM:25000'LOC+6+NLRTM'LOC+12+SGSIN'UNT+6+77'UNZ+1+77'";
    const auto segments
        = BaplieWriter::buildSegments({ reefer("010182", "ABCU1") }, "voyage.bap", stored, fixedClock());
    ASSERT_TRUE(segments);
    const std::vector<std::string> expected { "UNB+UNOA:2+S+R+240305:0900+77", "UNH+77+BAPLIE:D:95B:UN:SMDG22",
        "LOC+147+0010182::5", "TMP+2+-18.0:CEL", "MEA+WT++KGM:25000", "FTX+AAA+++FISH", "LOC+6+NLRTM", "RFF+ET:010182",
        "LOC+12+SGSIN", "EQD+CN+ABCU1+45R1+++5", "NAD+CA+SOPH:172:20", "UNT+11+APP", "UNZ+1+31035358" };
    EXPECT_EQ(*segments, expected);
}

TEST(BaplieWriterTest, variantFollowsImportedFileName)
{
    // The match is case-sensitive and ".edi" need not come last: "old.edi.bak" reuses the header
    // and "voyage.EDI" does not.
    const struct {
        const char* name;
        bool reuses;
    } cases[] = { { "voyage.edi", true }, { "voyage.bap", true }, { "old.edi.bak", true }, { "voyage.EDI", false },
        { "voyage.txt", false }, { "containers.xlsx", false }, { "", false } };
    for (const auto& c : cases)
        EXPECT_EQ(BaplieWriter::reusesHeader(c.name), c.reuses) << c.name;
}

TEST(BaplieWriterTest, reusedHeaderWithoutStoredTextWritesNothing)
{
    // Without a stored text there is no header to reuse; the result is empty and does not fall
    // back to the new header.
    EXPECT_FALSE(BaplieWriter::buildSegments({ reefer("010182", "A") }, "voyage.edi", std::nullopt, fixedClock()));
}

TEST(BaplieWriterTest, lastSegmentEndsWithApostropheAndLineFeed)
{
    const std::string text = written({ reefer("010182", "A") }, "", std::nullopt);
    EXPECT_TRUE(text.ends_with("UNZ+1+2403051412'\n"));
}

TEST(BaplieWriterTest, weightIsRoundedToWholeKilogramsHalvesAwayFromZero)
{
    // The product with 1000 is rounded and written without a fraction: -0.0005 t is -0.5 kg and
    // gives -1, while -0.0004 t gives 0 without a minus sign. Large results show the digits of the
    // nearest double, hence the ending 872, and from 1e21 on the exponent form. A text that is no
    // number gives no weight at all.
    const struct {
        std::optional<std::string> tonnes;
        std::optional<std::string> kilograms;
    } cases[] = {
        { "25.0", "25000" },
        { "12.3456", "12346" },
        { "0.0005", "1" },
        { "-0.0005", "-1" },
        { "-0.0004", "0" },
        { " 7 ", "7000" },
        { "1e18", "1e+21" },
        { "999999999999999.9", "999999999999999872" },
        { "NaN", "NaN" },
        { "Infinity", "Infinity" },
        { "-1e400", "-Infinity" },
        { "", std::nullopt },
        { "abc", std::nullopt },
        { std::nullopt, std::nullopt },
    };
    for (const auto& c : cases)
        EXPECT_EQ(BaplieWriter::weightInKilograms(c.tonnes), c.kilograms) << c.tonnes.value_or("<absent>");
}

TEST(BaplieWriterTest, fileNameCarriesDateAndEpochMilliseconds)
{
    // The date is written day first, and the milliseconds are passed in separately instead of
    // being worked out from the clock value.
    EXPECT_EQ(
        BaplieWriter::fileName(fixedClock(), 1709647920000), "AddedContainersBaplie_05-03-2024_1709647920000.edi");
}

TEST(BaplieWriterTest, writeThenReadGivesSameRecordsWithReusedHeader)
{
    for (const char* fixture : { "baplie15_mixed.edi", "baplie22_ranges.edi" }) {
        const std::string stored = fixtureText(fixture);
        // The same text supplies the records and serves as the header to reuse, so its qualifiers
        // have to suit both the writer and the reader.
        const auto records = InputList().readVBAMacroInputList(stored);
        // Two empty lists would compare equal, so the fixture must yield records first.
        ASSERT_TRUE(records && !records->empty()) << fixture;
        const std::string text = written(*records, "voyage.edi", stored);
        const auto again = InputList().readVBAMacroInputList(text);
        ASSERT_TRUE(again) << fixture;
        // Dangerous goods are not written.
        EXPECT_EQ(asJson(*again), asJson(withoutDangerousGoods(*records))) << fixture;
    }
}

TEST(BaplieWriterTest, writeThenReadGivesSameRecordsWithNewHeader)
{
    DataInfo unicode = reefer("120482", "MNOU5550001");
    // Text outside ASCII has to survive writing and reading unchanged.
    unicode.nameOfCargo = "Bananen gekühlt, 冷蔵";
    unicode.cargoWeightMt = "27.431";
    DataInfo withoutWeight = reefer("140084", "MNOU5550002");
    // An empty weight must come back as empty text, not as a zero.
    withoutWeight.cargoWeightMt = "";
    const std::vector<DataInfo> records { reefer("010182", "ABCU1234565"), unicode, withoutWeight };
    const auto again = InputList().readVBAMacroInputList(written(records, "containers.xlsx", std::nullopt));
    ASSERT_TRUE(again);
    EXPECT_EQ(asJson(*again), asJson(records));
}
