/*
 * Checks the text the export writes from a container list. The imported file's name decides
 * between a new header, filled from the clock, and the stored file's header, whose references and
 * location and weight qualifiers are then followed. Some tests compare the segments literally,
 * others read the written text back with the import's reader and expect the same records. The
 * envelope test applies its own small parser, so that it does not depend on the reader or writer
 * being right. The clock is fixed, which keeps dates and references predictable.
 */
#include "baplie_test_records.h"
#include "logic/stowage/baplie/baplie_input_list.h"
#include "logic/stowage/baplie/baplie_writer.h"

#include <QString>
#include <gtest/gtest.h>

namespace {

// 5 March 2024, 14:12 local: the afternoon hour shows the 24-hour clock.
LocalDateTime fixedClock()
{
    return { 2024, 3, 5, 14, 12 };
}

std::string lines(std::initializer_list<const char*> segments)
{
    std::string text;
    for (const char* segment : segments)
        text.append(segment).append("'\n");
    return text;
}

// If the writer gives no segments, the result is a text that no expected message equals, so the
// comparison fails with a readable difference instead of reading an empty optional.
std::string written(const std::vector<DataInfo>& containers, const std::string& importedName,
    const std::optional<std::string>& storedText)
{
    const auto segments = BaplieWriter::buildSegments(containers, importedName, storedText, fixedClock());
    return segments ? BaplieWriter::joinSegments(*segments) : "<none>";
}

// A container with each commonly written field filled in; the tests copy it and change what they
// are about. Its isTemp of "0" makes the temperature a set point.
DataInfo reefer(const char* baroti, const char* number)
{
    return readerRecord({ { "isTemp", "0" }, { "nameOfCargo", "FISH" }, { "portOfOrigin", "NLRTM" },
        { "portOfDestination", "SGSIN" }, { "containerNumber", number }, { "cargoWeightMt", "25.0" },
        { "containerType", "45R1" }, { "temp", "-18.0" }, { "baroti", baroti } });
}

// Uses VGM for the weight and LOC 9 and 11 for the ports, where a new header would lead to WT and
// LOC 6 and 12, so a test can tell whether the stored qualifiers were followed. Its container is
// not in the lists being written and must not turn up in the output. The lines end in CR LF, while
// the export writes LF alone.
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

} // namespace

// Ten header segments, nine for the container and two closing ones make 21. UNT counts from UNH up
// to and including itself, which leaves out UNB and UNZ: 19.
TEST(BaplieWriterTest, newHeaderForOneContainerHas21SegmentsAndCounts19)
{
    // The clock's digits 2403051412 (year, month, day, hour, minute) serve as both the interchange
    // and the message reference, so they must return in UNZ and UNT. The slot 010182 gets a
    // leading zero in LOC+147 but not in RFF+ET, and 25.0 tonnes become 25000 kilograms.
    EXPECT_EQ(written({ reefer("010182", "ABCU1234565") }, "containers.xlsx", std::nullopt),
        lines({ "UNB+UNOA:1++CBP+240305:1412+2403051412+++++ELI", "UNH+2403051412+BAPLIE:1:911:UN:SMDG15",
            "BGM++0001+9", "DTM+137:2403051412:201", "TDT+20+++:103:::BA++ELI:172:20", "LOC+61+", "LOC+5+",
            "DTM+178:2403051412:201", "DTM+133:2403051412:201", "RFF+VON:", "LOC+147+0010182::5", "FTX+AAA+++FISH",
            "MEA+WT++KGM:25000", "TMP+2+-18.0:CEL", "LOC+6+NLRTM", "LOC+12+SGSIN", "RFF+ET:010182",
            "EQD+CN+ABCU1234565+45R1+++5", "NAD+CA+SOPH:172:20", "UNT+19+2403051412", "UNZ+1+2403051412" }));
}

TEST(BaplieWriterTest, newHeaderForTwoContainersHas30SegmentsAndCounts28)
{
    const auto segments = BaplieWriter::buildSegments(
        { reefer("010182", "ABCU1"), reefer("010184", "ABCU2") }, "", std::nullopt, fixedClock());
    ASSERT_TRUE(segments);
    // The second container adds nine segments to the 21 of a single one, and UNT, second to last,
    // is therefore at index 28.
    EXPECT_EQ(segments->size(), 30u);
    EXPECT_EQ(segments->at(28), "UNT+28+2403051412");
}

TEST(BaplieWriterTest, newHeaderWritesTemperaturesOnlyForContainersThatHaveOne)
{
    DataInfo ranged = reefer("010182", "ABCU1");
    ranged.isTemp = "2";
    // With kind "2" the text is split at " / ": the first part becomes the set point in TMP, the
    // second the range in RNG.
    ranged.temp = "-18.0 / -16";
    DataInfo dry = reefer("010184", "ABCU2");
    dry.isTemp = "";
    dry.temp = std::nullopt;
    DataInfo handEntered = reefer("010186", "ABCU3");
    handEntered.isTemp = std::nullopt;
    handEntered.temp = "5";
    const auto segments
        = BaplieWriter::buildSegments({ ranged, dry, handEntered }, "voyage.txt", std::nullopt, fixedClock());
    ASSERT_TRUE(segments);
    // Leaves out the ten header segments and the closing UNT and UNZ, so that just the containers'
    // segments are compared.
    const std::vector<std::string> body(segments->begin() + 10, segments->end() - 2);
    const std::vector<std::string> expected { "LOC+147+0010182::5", "FTX+AAA+++FISH", "MEA+WT++KGM:25000",
        "TMP+2+-18.0:CEL", "RNG+5+CEL:-16", "LOC+6+NLRTM", "LOC+12+SGSIN", "RFF+ET:010182", "EQD+CN+ABCU1+45R1+++5",
        "NAD+CA+SOPH:172:20",
        // dry: no temperature segment at all
        "LOC+147+0010184::5", "FTX+AAA+++FISH", "MEA+WT++KGM:25000", "LOC+6+NLRTM", "LOC+12+SGSIN", "RFF+ET:010184",
        "EQD+CN+ABCU2+45R1+++5", "NAD+CA+SOPH:172:20",
        // a temperature without its kind is a set point
        "LOC+147+0010186::5", "FTX+AAA+++FISH", "MEA+WT++KGM:25000", "TMP+2+5:CEL", "LOC+6+NLRTM", "LOC+12+SGSIN",
        "RFF+ET:010186", "EQD+CN+ABCU3+45R1+++5", "NAD+CA+SOPH:172:20" };
    EXPECT_EQ(body, expected);
}

TEST(BaplieWriterTest, reusedHeaderKeepsHeaderAndFollowsLocationAndWeightQualifiers)
{
    DataInfo range = reefer("010184", "ABCU2");
    range.isTemp = "1";
    range.temp = "-16";
    // 12.3456 tonnes are 12345.6 kilograms, written as 12346.
    range.cargoWeightMt = "12.3456";
    // The apostrophe ends a segment, so one inside the cargo name would cut the free text in two;
    // it is dropped in writing.
    range.nameOfCargo = "FARMER'S APPLES";
    DataInfo several = reefer("010186", "ABCU3");
    several.isTemp = "2";
    several.temp = "-18.0 / -16 / -14";
    // With hardly any fields set, the weight, temperature and free text segments disappear, but
    // both port segments stay with an empty place.
    DataInfo bare = readerRecord({ { "baroti", "010188" }, { "containerNumber", "XXXX010188" } });
    DataInfo cargo = reefer("010190", "ABCU4");
    cargo.nameOfCargo = "FROZEN FISH, CHILLED [FILLETS]";
    cargo.cargoWeightMt = "not a number";
    // The advice segment keeps its trailing blank, since UNA is a string of fixed positions. The
    // count of 37 is made up of UNH and BGM, the containers' 9, 11, 6 and 8 segments, and UNT
    // itself.
    EXPECT_EQ(written({ range, several, bare, cargo }, "voyage.edi", std::string(storedVgmText)),
        lines({ "UNA:+.? ", "UNB+UNOA:2+SENDR+RECVR+240305:0900+77", "UNH+77+BAPLIE:D:95B:UN:SMDG22", "BGM++77+9",
            // isTemp "1": a range
            "LOC+147+0010184::5", "FTX+AAA+++FARMERS APPLES", "MEA+VGM++KGM:12346", "RNG+5+CEL:-16", "LOC+9+NLRTM",
            "LOC+11+SGSIN", "RFF+ET:010184", "EQD+CN+ABCU2+45R1+++5", "NAD+CA+SOPH:172:20",
            // isTemp "2": the set point and one range per further part
            "LOC+147+0010186::5", "FTX+AAA+++FISH", "MEA+VGM++KGM:25000", "TMP+2+-18.0:CEL", "RNG+5+CEL:-16",
            "RNG+5+CEL:-14", "LOC+9+NLRTM", "LOC+11+SGSIN", "RFF+ET:010186", "EQD+CN+ABCU3+45R1+++5",
            "NAD+CA+SOPH:172:20",
            // no temperature, no weight, no cargo text
            "LOC+147+0010188::5", "LOC+9+", "LOC+11+", "RFF+ET:010188", "EQD+CN+XXXX010188++++5", "NAD+CA+SOPH:172:20",
            // a weight that is no number: no weight segment
            "LOC+147+0010190::5", "FTX+AAA+++FROZEN FISH, CHILLED [FILLETS]", "TMP+2+-18.0:CEL", "LOC+9+NLRTM",
            "LOC+11+SGSIN", "RFF+ET:010190", "EQD+CN+ABCU4+45R1+++5", "NAD+CA+SOPH:172:20",
            // counted from UNH to UNT, with the copied message and interchange references
            "UNT+37+77", "UNZ+1+77" }));
}

TEST(BaplieWriterTest, reusedHeaderTakesSixTwelveAndGrossWeightWhenStoredTextHasThem)
{
    // Here the stored text has neither a service string advice nor line breaks, so its segments
    // can be told apart by the apostrophes alone. The copied header ends before the first LOC+147,
    // and the count is UNH, nine container segments and UNT: 11.
    const std::string stored = "UNB+UNOA:2+S+R+240305:0900+77'UNH+77+BAPLIE:D:95B:UN:SMDG22'LOC+147+0010182::5'"
                               "MEA+WT++KGM:25000'LOC+6+NLRTM'LOC+12+SGSIN'UNT+6+77'UNZ+1+77'";
    const auto segments
        = BaplieWriter::buildSegments({ reefer("010182", "ABCU1") }, "voyage.bap", stored, fixedClock());
    ASSERT_TRUE(segments);
    const std::vector<std::string> expected { "UNB+UNOA:2+S+R+240305:0900+77", "UNH+77+BAPLIE:D:95B:UN:SMDG22",
        "LOC+147+0010182::5", "FTX+AAA+++FISH", "MEA+WT++KGM:25000", "TMP+2+-18.0:CEL", "LOC+6+NLRTM", "LOC+12+SGSIN",
        "RFF+ET:010182", "EQD+CN+ABCU1+45R1+++5", "NAD+CA+SOPH:172:20", "UNT+11+77", "UNZ+1+77" };
    EXPECT_EQ(*segments, expected);
}

TEST(BaplieWriterTest, variantFollowsImportedFileName)
{
    // The ending is looked for anywhere in the name, as "old.edi.bak" shows, and its case matters:
    // "voyage.EDI" gets a new header.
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
    // The name asks for a copied header but there is no text to copy from; the writer then gives
    // no segments and does not fall back to a new header.
    EXPECT_FALSE(BaplieWriter::buildSegments({ reefer("010182", "A") }, "voyage.edi", std::nullopt, fixedClock()));
}

TEST(BaplieWriterTest, lastSegmentEndsWithApostropheAndLineFeed)
{
    const std::string text = written({ reefer("010182", "A") }, "", std::nullopt);
    EXPECT_TRUE(text.ends_with("UNZ+1+2403051412'\n"));
}

TEST(BaplieWriterTest, weightIsRoundedToWholeKilogramsHalvesAwayFromZero)
{
    // Halves move away from zero: 0.0005 t is 0.5 kg and gives 1, its negative gives -1, while
    // -0.4 kg gives "0" without a sign. The row ending in 872 shows the limits of a double: at
    // that size neighbouring values lie 128 apart, so the product cannot be held exactly. 1e18
    // tonnes reach 1e21 kilograms and switch to exponent form. Text that is no number gives no
    // weight, but NaN and infinities are passed through by name.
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
    // The date is written day first and comes from the clock, whereas the milliseconds are handed
    // in separately.
    EXPECT_EQ(
        BaplieWriter::fileName(fixedClock(), 1709647920000), "AddedContainersBaplie_05-03-2024_1709647920000.edi");
}

TEST(BaplieWriterTest, writeThenReadGivesSameRecordsWithReusedHeader)
{
    for (const char* fixture : { "baplie15_mixed.edi", "baplie22_ranges.edi" }) {
        const std::string stored = fixtureText(fixture);
        const auto records = InputList().readVBAMacroInputList(stored);
        // fixtureText returns an empty text when the file cannot be opened. Insisting on at least
        // one record keeps such a run from passing by comparing nothing with nothing.
        ASSERT_TRUE(records && !records->empty()) << fixture;
        const std::string text = written(*records, "voyage.edi", stored);
        const auto again = InputList().readVBAMacroInputList(text);
        ASSERT_TRUE(again) << fixture;
        EXPECT_EQ(asJson(*again), asJson(*records)) << fixture;
    }
}

TEST(BaplieWriterTest, writeThenReadGivesSameRecordsWithNewHeader)
{
    // The values are given in the form the reader produces, such as "25.0" and not "25", because
    // the records are compared as text after the trip. Weights have at most three decimals, so
    // rounding to whole kilograms loses nothing.
    DataInfo unicode = reefer("120482", "MNOU5550001");
    unicode.nameOfCargo = "Bananen gekühlt, 冷蔵";
    unicode.cargoWeightMt = "27.431";
    DataInfo withoutWeight = reefer("140084", "MNOU5550002");
    // An empty weight produces no MEA segment, and the reader leaves the slot empty again, so the
    // record survives unchanged.
    withoutWeight.cargoWeightMt = "";
    // A dry container keeps having no temperature, a dangerous-goods one keeps its class.
    DataInfo dry = readerRecord({ { "nameOfCargo", "TEXTILES" }, { "portOfOrigin", "NLRTM" },
        { "portOfDestination", "SGSIN" }, { "containerNumber", "DRYU0000001" }, { "cargoWeightMt", "9.8" },
        { "containerType", "22G1" }, { "baroti", "140086" } });
    DataInfo dangerous = dry;
    dangerous.containerNumber = "DGSU0000002";
    dangerous.baroti = "140088";
    dangerous.imo = "IMO";
    dangerous.classun = "/31234";
    const std::vector<DataInfo> records { reefer("010182", "ABCU1234565"), unicode, withoutWeight, dry, dangerous };
    const auto again = InputList().readVBAMacroInputList(written(records, "containers.xlsx", std::nullopt));
    ASSERT_TRUE(again);
    EXPECT_EQ(asJson(*again), asJson(records));
}

namespace {

// Splits a segment at each plus sign and keeps empty elements, so an index is the element's
// position: in "UNB+UNOA:1++CBP+240305:1412+2403051412" index 2 is empty and index 5 is the
// reference. The tag itself is index 0.
std::vector<std::string> elements(const std::string& segment)
{
    std::vector<std::string> parts;
    size_t from = 0;
    for (size_t at = segment.find('+'); at != std::string::npos; at = segment.find('+', from)) {
        parts.push_back(segment.substr(from, at - from));
        from = at + 1;
    }
    parts.push_back(segment.substr(from));
    return parts;
}

// The envelope rules a receiving system checks, read from the written text alone: the problems found.
std::vector<std::string> envelopeProblems(const std::string& text)
{
    std::vector<std::string> segments;
    size_t from = 0;
    // Cuts at apostrophe plus line feed, the ending the export gives its segments. Afterwards from
    // is just behind the last one, so any text left over shows up as a difference from the text's
    // size.
    for (size_t at = text.find("'\n"); at != std::string::npos; at = text.find("'\n", from)) {
        segments.push_back(text.substr(from, at - from));
        from = at + 2;
    }
    std::vector<std::string> problems;
    if (from != text.size())
        problems.push_back("text after the last terminator");
    // The number of segments serves as "not found", since no real index can reach it.
    size_t unb = segments.size(), unh = segments.size(), unt = segments.size();
    for (size_t i = 0; i < segments.size(); ++i) {
        const std::string tag = segments[i].substr(0, 3);
        if (tag == "UNB")
            unb = i;
        else if (tag == "UNH")
            unh = i;
        else if (tag == "UNT")
            unt = i;
    }
    // UNT has to be second to last, directly before the closing segment. Returning at once
    // matters, because the checks below index the segments with these positions.
    if (unb == segments.size() || unh == segments.size() || unt + 2 != segments.size())
        return { "envelope segments missing or misplaced" };
    // Both ends are counted, hence the plus one: UNH at 1 and UNT at 19 give 19. A missing element
    // makes at() throw, which fails the test as well.
    const auto untElements = elements(segments[unt]);
    if (untElements.at(1) != std::to_string(unt - unh + 1))
        problems.push_back("UNT count " + untElements.at(1) + " for " + std::to_string(unt - unh + 1) + " segments");
    if (untElements.at(2) != elements(segments[unh]).at(1))
        problems.push_back("UNT reference differs from UNH");
    // The 1 is the number of messages in the interchange, and the reference must repeat the sixth
    // element of UNB.
    const auto unzElements = elements(segments.back());
    if (unzElements.at(0) != "UNZ" || unzElements.at(1) != "1" || unzElements.at(2) != elements(segments[unb]).at(5))
        problems.push_back("UNZ does not close the interchange of UNB");
    // The stowage group's segments in the message's order.
    const std::vector<std::pair<std::string, int>> ranks { { "LOC+147+", 0 }, { "FTX+", 1 }, { "MEA+", 2 },
        { "TMP+", 3 }, { "RNG+", 3 }, { "LOC+6+", 4 }, { "LOC+9+", 4 }, { "LOC+11+", 5 }, { "LOC+12+", 5 },
        { "RFF+", 6 }, { "EQD+", 7 }, { "NAD+", 8 }, { "DGS+", 9 } };
    // Minus one means that no container has begun. Header segments such as LOC+5 or RFF+VON are
    // skipped that way, and each LOC+147 starts the order afresh for the next container.
    int last = -1;
    for (size_t i = unh; i < unt; ++i) {
        const std::string& segment = segments[i];
        if (segment.starts_with("LOC+147+"))
            last = -1;
        else if (last < 0)
            continue;
        for (const auto& [prefix, rank] : ranks) {
            if (segment.starts_with(prefix)) {
                // Equal ranks are fine, which lets several RNG segments follow one another. A
                // segment that matches no prefix is passed over and leaves the rank as it was.
                if (rank < last)
                    problems.push_back("out of order: " + segment);
                // Taken over even after a problem, so the next segment is measured against its
                // direct predecessor and one misplaced segment is not reported again for every
                // later one.
                last = rank;
                break;
            }
        }
        if (segment.starts_with("FTX+") && segment.ends_with('+'))
            problems.push_back("free text without text: " + segment);
    }
    return problems;
}

bool validUtf8(const std::string& text)
{
    // Decoding replaces malformed bytes with the replacement character, so encoding the result
    // again gives back different bytes when the text was not valid UTF-8.
    return QString::fromUtf8(text).toUtf8().toStdString() == text;
}

} // namespace

TEST(BaplieWriterTest, writtenInterchangesKeepTheEnvelopeRulesWithBothHeaders)
{
    // Has no weight, temperature, ports or cargo name but does have a dangerous goods class, so
    // the order is also checked with segments left out and with DGS at the end.
    DataInfo dry = readerRecord({ { "baroti", "010188" }, { "containerNumber", "DRYU1" }, { "containerType", "22G1" },
        { "imo", "IMO" }, { "classun", "/31234" } });
    const std::vector<DataInfo> containers { reefer("010182", "ABCU1"), dry };
    // A service string advice whose reserved character is beyond ASCII (a no-break space).
    const std::string withAdvice
        = std::string("UNA:+.?\xC2\xA0'\r\n") + std::string(storedVgmText).substr(std::string("UNA:+.? '\r\n").size());
    const struct {
        const char* name;
        std::string importedName;
        std::optional<std::string> stored;
    } cases[] = {
        { "new header", "containers.xlsx", std::nullopt },
        { "copied header with its own service string advice", "voyage.edi", std::string(storedVgmText) },
        { "copied header whose advice is not ASCII", "voyage.bap", withAdvice },
    };
    for (const auto& c : cases) {
        const std::string text = written(containers, c.importedName, c.stored);
        EXPECT_EQ(envelopeProblems(text), std::vector<std::string> {}) << c.name << "\n" << text;
        EXPECT_TRUE(validUtf8(text)) << c.name;
    }
    // The no-break space takes two bytes, which puts the advice's apostrophe at the tenth byte
    // instead of the ninth. The character must come through whole, and the stored CR LF becomes
    // LF.
    EXPECT_TRUE(written(containers, "voyage.bap", withAdvice).starts_with("UNA:+.?\xC2\xA0'\n"));
}

TEST(BaplieWriterTest, dangerousGoodsClassAndUnNumberAreTwoElementsAndReadBackUnchanged)
{
    // The last four digits are the UN number and what stands before them is the class: "/2.21044"
    // splits into 2.2 and 1044, "/1.4S0012" into 1.4S and 0012. "/3.120" ends in only three digits
    // after the point, so it stays whole as the class. "/1203" has nothing left over for the
    // class, whose element is then empty. Reading back puts a slash in front, also for the row
    // that was given without one.
    const struct {
        const char* classun;
        const char* segment;
        const char* readBack;
    } cases[] = {
        { "/31203", "DGS+IMD+3+1203", "/31203" },
        { "/2.21044", "DGS+IMD+2.2+1044", "/2.21044" },
        { "/1.4S0012", "DGS+IMD+1.4S+0012", "/1.4S0012" },
        // A container-list row keeps the digits without the slash.
        { "31203", "DGS+IMD+3+1203", "/31203" },
        // Without a whole UN number the text stays one element.
        { "/3", "DGS+IMD+3+", "/3" },
        { "/3.120", "DGS+IMD+3.120+", "/3.120" },
        { "/1203", "DGS+IMD++1203", "/1203" },
    };
    for (const auto& c : cases) {
        DataInfo dangerous = reefer("140088", "DGSU0000002");
        dangerous.imo = "IMO";
        dangerous.classun = c.classun;
        for (const char* importedName : { "containers.xlsx", "voyage.edi" }) {
            const std::string text = written({ dangerous }, importedName, std::string(storedVgmText));
            // The endings on both sides make this match a whole segment; without them "DGS+IMD+3+"
            // would also be found inside "DGS+IMD+3+1203".
            EXPECT_NE(text.find(std::string("'\n") + c.segment + "'\n"), std::string::npos)
                << c.classun << " " << importedName << "\n"
                << text;
            const auto again = InputList().readVBAMacroInputList(text);
            ASSERT_TRUE(again && again->size() == 1) << c.classun;
            EXPECT_EQ(again->front().classun, c.readBack) << c.classun;
            EXPECT_EQ(again->front().imo, "IMO") << c.classun;
        }
    }
}
