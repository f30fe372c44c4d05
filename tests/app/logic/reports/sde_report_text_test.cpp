/*
 * Checks the text message that sdeReport builds from a voyage, its readings and a message number,
 * down to the last byte. The file has one main record with the voyage and sheet values, then one
 * container record per reading, each value on a line with its name and kind between tildes. Much
 * of the testing is about values that are missing, since an empty text and one never stored are
 * written differently, and the words used vary by field.
 */
#include "logic/reports/report_exports.h"
#include "models/temp_data_model.h"
#include "models/voyage_model.h"
#include "support/export_moment.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace report_exports {

namespace {

// 14:05:09 local time: the message id must keep the afternoon hour.
const ExportMoment& afternoon = sampleExportMoment;

// Ship name and voyage number are filled in, so the IMO number is the only one of the three header
// values that shows a missing-value word.
VoyageModel voyageWithEmptyImo()
{
    VoyageModel v;
    v.vesselName = "Nordic Star";
    v.IMONo = ""; // stored empty
    v.voyageNo = "245E";
    return v;
}

// A reading with nearly all fields filled. The tests empty or reset single fields on a copy, so a
// changed line in the output can be traced to one field.
TempDataModel messageReading(const char* container, const char* position)
{
    TempDataModel r;
    r.containerNo = container;
    r.stowagePosition = position;
    r.reportDate = "2024-03-05";
    r.reportTime = "14:5";
    r.AmbientTemp = "21.50";
    r.SeaWaterTemp = ""; // empty: written empty
    r.POL = "NLRTM";
    r.POD = "SGSIN";
    r.commodity = "Bananas";
    r.setTemp = "13.30";
    r.loadingTemp = "13.00"; // not part of the file
    r.DAT = "13.10";
    r.RAT = "13.90";
    r.freshAir = "25";
    r.CO2set = "5.00";
    r.CO2actual = "4.80";
    r.O2set = "2.00";
    r.O2actual = "2.10";
    r.CA = "Yes";
    r.CT = "No";
    r.errorCode = "AL05";
    r.remark = "checked, fine";
    return r;
}

std::string textOf(const std::vector<char>& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

TEST(SdeReportTest, twoReadingsGiveTheWholeFileWithItsMissingValueWordsAndNoFinalLineFeed)
{
    // The first reading is left complete and the second lacks three values, so both forms of a
    // record are compared in one file.
    TempDataModel first = messageReading("ABCU1234567", "010082");
    TempDataModel second = messageReading("MSCU7654321", "010482");
    second.errorCode = ""; // empty: NULL
    second.remark.reset(); // never stored: null
    second.CA.reset();
    const ExportFile file = sdeReport(voyageWithEmptyImo(), { first, second }, "20240301", afternoon);

    // Template of a container record with marks for the five values that differ between the two
    // readings. It has 20 lines.
    const std::string record = "~[NEWRECORD]~\n"
                               "~ContLmId~20240301~Long~\n"
                               "~ContNr~%c~Text~\n"
                               "~StowPos~%p~Text~\n"
                               "~POL~NLRTM~Text~\n"
                               "~POD~SGSIN~Text~\n"
                               "~Commodity~Bananas~Text~\n"
                               "~Temp_Set~13.30~Single~\n"
                               "~DAT~13.10~Single~\n"
                               "~RAT~13.90~Single~\n"
                               "~FreshAir~25~Text~\n"
                               "~CO2_Set~5.00~Single~\n"
                               "~CO2_Act~4.80~Single~\n"
                               "~O2_Set~2.00~Single~\n"
                               "~O2_Act~2.10~Single~\n"
                               "~CA~%a~Text~\n"
                               "~CT~No~Text~\n"
                               "~ErrorCode~%e~Text~\n"
                               "~Remarks~%r~Text~\n"
                               "~[UPDATE]~\n";
    // Works on its own copy of the template, so the same record can be filled twice. Each mark
    // occurs once, and a mark that is not found would make replace throw.
    const auto fill = [&](std::string text, const std::vector<std::pair<std::string, std::string>>& values) {
        for (const auto& [mark, value] : values)
            text.replace(text.find(mark), mark.size(), value);
        return text;
    };
    const std::string expected = "~[CONT_TEMP_RPT]~\n"
                                 "~[TABLE_MAIN]~\n"
                                 "~[NEWRECORD]~\n"
                                 "~Vessel~Nordic Star~Text~\n"
                                 "~ImoNr~NULL~Long~\n"
                                 "~VoyNr~245E~Long~\n"
                                 "~VoyID~~Long~\n"
                                 "~MssgID~20240305140509~Long~\n"
                                 "~ReportDate~2024-03-05~Date~\n"
                                 "~Ambient~21.50~Single~\n"
                                 "~Sea~~Single~\n"
                                 "~Version~180628~Long~\n"
                                 "~[UPDATE]~\n"
                                 "~[CLOSE]~\n"
                                 "~[TABLE_CONT]~\n"
        + fill(record,
            { { "%c", "ABCU1234567" }, { "%p", "010082" }, { "%a", "Yes" }, { "%e", "AL05" },
                { "%r", "checked, fine" } })
        + fill(record,
            { { "%c", "MSCU7654321" }, { "%p", "010482" }, { "%a", "null" }, { "%e", "NULL" }, { "%r", "null" } })
        + "~[CLOSE]~";
    const std::string text = textOf(file.bytes);
    EXPECT_EQ(text, expected);
    // 15 header lines, two records of 20 and the closing line make 56. The last line has no line
    // feed, hence the added 1.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n') + 1, 56);
    EXPECT_EQ(file.fileName, "/TempExportContainers_05-03-2024_1709647509123.sde");
}

TEST(SdeReportTest, absentHeaderValuesFollowTheirOwnWords)
{
    // The report date, ambient and sea values of the header come from the reading, not from the
    // voyage, so they are reset there.
    TempDataModel only = messageReading("ABCU1234567", "010082");
    only.reportDate.reset();
    only.AmbientTemp.reset();
    only.SeaWaterTemp.reset();
    VoyageModel v;
    const std::string text = textOf(sdeReport(v, { only }, std::nullopt, afternoon).bytes);
    // The word depends on the field: Ambient and Sea give NULL in capitals, the others here give
    // null.
    for (const char* line : { "~Vessel~null~Text~\n", "~ImoNr~null~Long~\n", "~VoyNr~null~Long~\n",
             "~ReportDate~null~Date~\n", "~Ambient~NULL~Single~\n", "~Sea~NULL~Single~\n", "~ContLmId~null~Long~\n" })
        EXPECT_NE(text.find(line), std::string::npos) << line;

    // An empty date or message number is written as nothing between its tildes, unlike the absent
    // ones above.
    only.reportDate = "";
    const std::string emptyDate = textOf(sdeReport(v, { only }, "", afternoon).bytes);
    EXPECT_NE(emptyDate.find("~ReportDate~~Date~\n"), std::string::npos);
    EXPECT_NE(emptyDate.find("~ContLmId~~Long~\n"), std::string::npos);
}

TEST(SdeReportTest, valuesBecomeSingleBytesWithoutBreakingTheirLines)
{
    // Tildes separate the parts of a line and line feeds end it, so both become a space in a
    // value, and a carriage return with its line feed gives just one. Characters beyond Latin-1
    // and broken bytes turn into a question mark, one per character: the four-byte case gives one,
    // not two.
    const struct {
        const char* remark;
        std::string written;
    } cases[] = {
        { "caf\xc3\xa9", "caf\xe9" }, // é is one Latin-1 byte
        { "\xe2\x82\xac 20", "? 20" }, // the euro sign has no byte of its own
        { "\xf0\x9f\x8d\x8c", "?" }, // one character beyond the 16-bit range
        { "fan~off", "fan off" },
        { "two\nlines", "two lines" },
        { "two\r\nlines", "two lines" },
        { "bad \xff byte", "bad ? byte" },
    };
    for (const auto& c : cases) {
        TempDataModel r = messageReading("ABCU1234567", "010082");
        r.remark = c.remark;
        const std::string text = textOf(sdeReport(voyageWithEmptyImo(), { r }, "20240301", afternoon).bytes);
        EXPECT_NE(text.find("~Remarks~" + c.written + "~Text~\n"), std::string::npos) << c.remark;
        // One reading gives 15 + 20 + 1 = 36 lines. A line break left in the remark would make it
        // 37.
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n') + 1, 36) << c.remark;
    }
}

TEST(SdeReportTest, noReadingsIsRefused)
{
    // Without a reading the call throws, so no message consisting of a header alone is produced.
    EXPECT_THROW(sdeReport(voyageWithEmptyImo(), {}, "20240301", afternoon), std::invalid_argument);
}

} // namespace
} // namespace report_exports
