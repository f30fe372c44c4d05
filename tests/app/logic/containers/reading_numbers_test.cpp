/*
 * Checks the small text rules for readings: parsing to two decimals, shortening repeated
 * temperatures, validating input, cleaning container numbers and writing picker times. Text goes
 * in and text or a yes/no comes out, with no shared state.
 */
#include "logic/containers/reading_numbers.h"

#include <gtest/gtest.h>

TEST(ReadingNumbers, doubleParseGivesTwoDecimalsOrNothing)
{
    // The whole text has to be a number: "30 cbm" gives nothing rather than 30.00, and -3.456
    // rounds to -3.46.
    const std::pair<const char*, const char*> cases[] = {
        { "", "" },
        { "   ", "" },
        { "12", "12.00" },
        { "-3.456", "-3.46" },
        { "5.", "5.00" },
        { " 5.456 ", "5.46" },
        { ".5", "0.50" },
        { "-", "" },
        { ".", "" },
        { "abc", "" },
        { "-18.0 / -16", "" },
        { "30 cbm", "" },
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(doubleParse(text), expected) << text;
}

TEST(ReadingNumbers, formatTempValShowsThreeEqualPartsOnce)
{
    // Parts may be separated by a slash, bar or colon, with blanks around them. Exactly three
    // equal parts shrink to one; two, four or unequal parts come back unchanged.
    const std::pair<const char*, const char*> cases[] = {
        { "-18.0/-18.0/-18.0", "-18.0" },
        { "-18.0 / -18.0 / -18.0", "-18.0" },
        { "-18.0 / -16", "-18.0 / -16" },
        { "5|5:5", "5" },
        { "5/5", "5/5" },
        { "5/5/6", "5/5/6" },
        { "5/5/5/5", "5/5/5/5" },
        { "", "" },
        { "-18.0", "-18.0" },
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(formatTempVal(text), expected) << text;
}

TEST(ReadingNumbers, isValidTempFormatAcceptsBlankAndNumbersOnly)
{
    // Blank text is valid here although doubleParse gives an empty result for it, as it does for
    // "-"; this check tells the two apart.
    const std::pair<const char*, bool> cases[] = { { "", true }, { "  ", true }, { "-18", true }, { " 4.5 ", true },
        { "-", false }, { ".", false }, { "-.", false }, { "-18.0 / -16", false }, { "12a", false } };
    for (const auto& [text, valid] : cases)
        EXPECT_EQ(isValidTempFormat(text), valid) << text;
}

TEST(ReadingNumbers, containerNumbersLoseBlanksAndHyphensAndTimesTheirLeadingZeros)
{
    EXPECT_EQ(normalisedContainerNumber("ABCU 123456-7"), "ABCU1234567");
    EXPECT_EQ(normalisedContainerNumber("ABCU1234567"), "ABCU1234567");
    // Neither part is padded, so five past nine is "9:5" and not "09:05".
    EXPECT_EQ(pickerTimeText(9, 5), "9:5");
    EXPECT_EQ(pickerTimeText(14, 30), "14:30");
    EXPECT_EQ(pickerTimeText(0, 0), "0:0");
}
