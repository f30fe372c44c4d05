/*
 * Covers the rules of a repair report form, from the first prefilled values to the stored record
 * and back. Prefilling combines the voyage with a reading row or a manifest row, storing turns the
 * entries and part lines into one record with the lines as JSON, and loading reverses that. The
 * tests pin the defaults at each step, since an absent value may become an empty text, "Not
 * available" or a 1, or stay absent.
 */
#include "common/catalogues/maersk_excel_drop_down.h"
#include "logic/repair_report/hapag_lloyd_report_rules.h"
#include "models/data_info.h"
#include "models/part_data_list_model.h"
#include "models/temp_data_model.h"
#include "models/voyage_model.h"

#include <gtest/gtest.h>

namespace hapag_report {
namespace {

// Keeps the longest start of the text that can begin a number, so "1.2.3" is cut at its second
// point and "a12" loses everything. A lone sign or a trailing point is kept, so the result need
// not be a complete number.
TEST(HapagReportRulesTest, numberFilterKeepsTheLeadingSignedDecimal)
{
    const struct {
        const char* typed;
        const char* kept;
    } cases[] = { { "12a", "12" }, { "1.2.3", "1.2" }, { "-3.5x", "-3.5" }, { "a12", "" }, { "-", "-" }, { ".5", ".5" },
        { "--1", "-" }, { "", "" }, { "-18.", "-18." }, { "1 2", "1" } };
    for (const auto& c : cases)
        EXPECT_EQ(numberFilter(c.typed), c.kept) << c.typed;
}

TEST(HapagReportRulesTest, pickedTimesKeepTwoMinuteDigits)
{
    // The hour is not padded, the minute is: 9 and 5 give "9:05".
    EXPECT_EQ(timeText(9, 5), "9:05");
    EXPECT_EQ(timeText(0, 0), "0:00");
    EXPECT_EQ(timeText(23, 59), "23:59");
    EXPECT_EQ(timeText(9, 50), "9:50");
}

TEST(HapagReportRulesTest, ticksAreStoredAsZeroWhenTickedAndOneWhenNot)
{
    HapagReferReportModel entries = prefill(std::nullopt, std::nullopt, VoyageModel {}, "ABCU1234567", std::nullopt);
    entries.forSpareParts = tickValue(true);
    const HapagReferReportModel stored = recordToStore(entries, fixedPartLines(), std::nullopt);
    // This tick was never set, and storing turns the absent value into 1, which means not ticked.
    EXPECT_EQ(stored.forAdviceRequired, 1);
    EXPECT_EQ(stored.forSpareParts, 0);
    EXPECT_EQ(stored.forInformation, 1);
    EXPECT_TRUE(isTicked(stored.forSpareParts));
    EXPECT_FALSE(isTicked(stored.forInformation));
    EXPECT_FALSE(isTicked(std::nullopt));
}

TEST(HapagReportRulesTest, aNewReportStartsWithTheFiveFixedLinesAndStoresThemAsJson)
{
    const HapagReferReportModel entries
        = prefill(std::nullopt, std::nullopt, VoyageModel {}, "ABCU1234567", std::nullopt);
    const HapagReferReportModel stored = recordToStore(entries, fixedPartLines(), std::nullopt);
    // No id was passed in, so the record carries none and counts as new.
    EXPECT_FALSE(stored.hapagLloydReportId);
    ASSERT_TRUE(stored.partData);
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    // It pins the order of the keys and that absent values are written as null instead of being
    // left out.
    EXPECT_EQ(stored.partData->rfind("[{\"partNumber\":null,\"partName\":\"Compressor\",\"quantity\":null,"
                                     "\"articleNumber\":null,\"partsTakenFrom\":null,\"partsModel\":null,"
                                     "\"oldPartNumber\":null,\"newPartNumber\":null},",
                  0),
        0u);
    // Reads the stored text back to show that the lines survive the round trip in their order.
    const auto lines = PartDataListModel::fromText(*stored.partData).partList;
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[4].partName, "Main Relay Board");
    for (const PartData& line : lines)
        EXPECT_TRUE(isFixedPart(line));
    // Texts never touched are stored empty, choices never chosen stay none.
    EXPECT_EQ(stored.description, "");
    EXPECT_EQ(stored.stowPosition, "Not available");
    EXPECT_FALSE(stored.manufactureType);
    EXPECT_FALSE(stored.repairStatus);
    EXPECT_FALSE(stored.shoreSvc);
}

TEST(HapagReportRulesTest, prefillTakesTheReadingRowBeforeTheManifestRow)
{
    VoyageModel voyage;
    voyage.vesselName = "NORTHERN STAR";
    voyage.voyageNo = "245E";
    TempDataModel reading;
    reading.loadingTemp = "-18";
    reading.setTemp = "-20";
    reading.freshAir = "25";
    DataInfo manifest;
    manifest.temp = "4";
    manifest.nameOfCargo = "Apples";
    manifest.portOfOrigin = "NLRTM";
    manifest.portOfDestination = "SGSIN";

    const auto both = prefill(reading, manifest, voyage, "ABCU1234567", std::string("010203"));
    EXPECT_EQ(both.tempSet, "-18") << "the loading temperature, not the set temperature";
    EXPECT_EQ(both.freshAir, "25");
    // The manifest says Apples, but a reading row shuts the manifest out as a whole: its cargo and
    // ports are not used to fill gaps.
    EXPECT_EQ(both.commodity, "Not available");
    EXPECT_EQ(both.pol, "");
    EXPECT_EQ(both.pod, "");
    EXPECT_EQ(both.stowPosition, "010203");
    EXPECT_EQ(both.vesselName, "NORTHERN STAR");
    EXPECT_EQ(both.voyageNumber, "245E");
    EXPECT_EQ(both.unitNumber, "ABCU1234567");

    const auto manifestOnly = prefill(std::nullopt, manifest, voyage, "ABCU1234567", std::nullopt);
    // Without a reading row the manifest supplies the temperature, cargo and ports, and fresh air
    // stays empty.
    EXPECT_EQ(manifestOnly.tempSet, "4");
    EXPECT_EQ(manifestOnly.commodity, "Apples");
    EXPECT_EQ(manifestOnly.pol, "NLRTM");
    EXPECT_EQ(manifestOnly.pod, "SGSIN");
    EXPECT_EQ(manifestOnly.freshAir, "");

    const auto neither = prefill(std::nullopt, std::nullopt, VoyageModel {}, "ABCU1234567", std::nullopt);
    EXPECT_EQ(neither.commodity, "") << "not \"Not available\" without any row";
    EXPECT_EQ(neither.tempSet, "");
    EXPECT_EQ(neither.vesselName, "");
}

TEST(HapagReportRulesTest, aLoadedReportShowsItsOwnLinesOrTheFixedOnes)
{
    HapagReferReportModel stored;
    stored.hapagLloydReportId = 7;
    stored.manufactureType = "Carrior";
    stored.forInformation = 0;
    stored.partData = "[{\"partNumber\":\"P-1\",\"partName\":\"Controller\",\"quantity\":\"2\"},"
                      "{\"partName\":\"Drier\"}]";
    const LoadedForm loaded = fromStored(stored);
    ASSERT_EQ(loaded.lines.size(), 2u) << "exactly the stored lines, without the other fixed ones";
    // Controller still counts as a fixed part although its number and quantity are filled in.
    EXPECT_TRUE(isFixedPart(loaded.lines[0]));
    EXPECT_FALSE(isFixedPart(loaded.lines[1]));
    EXPECT_EQ(loaded.entries.vesselName, "") << "none shows as empty text";
    EXPECT_EQ(loaded.entries.manufactureType, "Carrior");
    EXPECT_TRUE(isTicked(loaded.entries.forInformation));
    // Passing the stored id on keeps it in the new record, so saving a loaded report still refers
    // to report 7.
    EXPECT_EQ(recordToStore(loaded.entries, loaded.lines, stored.hapagLloydReportId).hapagLloydReportId, 7);

    // An empty list, a text that is not JSON and an object in place of a list each fall back to
    // the five fixed lines.
    for (const char* partData : { "[]", "not json", "{\"a\":1}" }) {
        stored.partData = partData;
        EXPECT_EQ(fromStored(stored).lines.size(), 5u) << partData;
    }
}

TEST(HapagReportRulesTest, aPartPickedTwiceGivesTwoIndependentLines)
{
    const PartData& entry = MaerskDropDown::partDataList().front();
    std::vector<PartData> lines = fixedPartLines();
    lines.push_back(lineFromCatalogue(entry));
    lines.push_back(lineFromCatalogue(entry));
    // Index 5 is the first picked line, after the five fixed ones. Changing it must leave the
    // second pick at index 6 alone, which holds as long as each pick makes its own copy of the
    // catalogue entry.
    lines[5].quantity = "2";
    lines[5].partsTakenFrom = MaerskDropDown::vesselOperatorList().front();
    EXPECT_FALSE(lines[6].quantity);
    EXPECT_FALSE(lines[6].partsTakenFrom);
    EXPECT_FALSE(MaerskDropDown::partDataList().front().quantity) << "the catalogue entry is untouched";
    EXPECT_EQ(lines[6].partName, entry.partName);
    EXPECT_EQ(lines[6].partNumber, entry.partNumber);
    EXPECT_EQ(lines[6].partsModel, entry.partsModel);
}

} // namespace
} // namespace hapag_report
