/*
 * Covers the rules behind the forms for placing containers and entering readings, without any user
 * interface. A refusal function returns the message to show, or nothing when the input may go
 * ahead. Other functions find the rows that stand in the way of a placement, and the reading forms
 * turn typed texts into the values to store.
 */
#include "logic/containers/reading_forms.h"
#include "logic/plan/container_placement.h"
#include "models/data_info.h"

#include <gtest/gtest.h>

TEST(ContainerPlacement, positionsAreSixDigitsOutsideTheTiersThirtyToSixtyNine)
{
    // The last two digits decide: 012382 has tier 82 and passes, 012345 has tier 45 and is
    // refused. The sign, point and blank cases are six characters long, so they fail on their
    // characters and not on their length.
    const std::pair<const char*, std::optional<std::string>> move[] = {
        { "", ContainerPlacement::enterBarotiMessage },
        { "012382", std::nullopt },
        { "012345", ContainerPlacement::invalidBarotiMessage },
        { "010229", std::nullopt },
        { "010230", ContainerPlacement::invalidBarotiMessage },
        { "010269", ContainerPlacement::invalidBarotiMessage },
        { "010270", std::nullopt },
        { "01238", ContainerPlacement::invalidBarotiMessage },
        { "-10182", ContainerPlacement::invalidBarotiMessage },
        { "0123.8", ContainerPlacement::invalidBarotiMessage },
        { " 12382", ContainerPlacement::invalidBarotiMessage },
    };
    for (const auto& [text, message] : move)
        EXPECT_EQ(ContainerPlacement::positionRefusal(text), message) << text;

    // An empty number or position gets the message about required fields, and a bad position gets
    // a different text from the one used when moving a container.
    EXPECT_EQ(ContainerPlacement::addRefusal("", "010282"), ContainerPlacement::fillRequiredMessage);
    EXPECT_EQ(ContainerPlacement::addRefusal("ABCU1", ""), ContainerPlacement::fillRequiredMessage);
    EXPECT_EQ(ContainerPlacement::addRefusal("ABCU1", "010240"), ContainerPlacement::invalidNumericBarotiMessage);
    EXPECT_EQ(ContainerPlacement::addRefusal("ABCU1", "01028"), ContainerPlacement::invalidNumericBarotiMessage);
    EXPECT_EQ(ContainerPlacement::addRefusal("ABCU1", "010282"), std::nullopt);
}

TEST(ContainerPlacement, theOwnPositionCountsAsTakenAndOnlyOtherRowsStandInTheWay)
{
    DataInfo own;
    own.id = 1;
    own.baroti = "010182";
    DataInfo other;
    other.id = 2;
    other.baroti = "010282";
    // The blanks around the typed position are ignored, and the search makes no exception for the
    // row being edited.
    EXPECT_TRUE(ContainerPlacement::positionTaken({ own, other }, " 010182 "));
    EXPECT_FALSE(ContainerPlacement::positionTaken({ own, other }, "010382"));
    // A row whose id equals the given one is not in its own way. Without an id there is nothing to
    // exclude, so any row found counts as another.
    EXPECT_EQ(ContainerPlacement::otherRow(own, 1), std::nullopt);
    EXPECT_EQ(ContainerPlacement::otherRow(other, 1)->id, 2);
    EXPECT_EQ(ContainerPlacement::otherRow(own, std::nullopt)->id, 1);
    EXPECT_EQ(ContainerPlacement::rowsToDelete(other, own), (std::vector<int64_t> { 2, 1 }));
    // The same row passed twice is listed once, so it is not deleted twice; absent rows add
    // nothing.
    EXPECT_EQ(ContainerPlacement::rowsToDelete(other, other), (std::vector<int64_t> { 2 }));
    EXPECT_EQ(ContainerPlacement::rowsToDelete(std::nullopt, std::nullopt), (std::vector<int64_t> {}));
    // An absent value becomes a single blank after the label, which itself ends in one.
    EXPECT_EQ(ContainerPlacement::dialogLine("Baroti: ", std::nullopt), "Baroti:  ");
}

TEST(ReadingForms, theNewReportHeaderNeedsEveryFieldAndNumbersForTheTemperatures)
{
    using Header = std::vector<std::string>;
    struct Case {
        const char *date, *time, *ambient, *sea;
        // Holds the header fields on success and the message to show on refusal.
        std::variant<Header, std::string> expected;
    };
    // Date and time are kept as typed, so "9:5" is not padded, while temperatures get two
    // decimals: 3.14159 becomes "3.14". A lone "-" is not empty, so it passes the check for
    // missing fields and fails as a number.
    const Case cases[] = {
        { "2024-03-05", "9:5", "-1.5", "12", Header { "2024-03-05", "9:5", "-1.50", "12.00", "stamp" } },
        { "2024-03-05", "14:30", "3.14159", "0", Header { "2024-03-05", "14:30", "3.14", "0.00", "stamp" } },
        { "", "9:5", "1", "1", std::string(ReadingForms::fillAllMessage) },
        { "2024-03-05", "", "1", "1", std::string(ReadingForms::fillAllMessage) },
        { "2024-03-05", "9:5", "", "1", std::string(ReadingForms::fillAllMessage) },
        { "2024-03-05", "9:5", "-", "1", std::string(ReadingForms::invalidTemperatureMessage) },
        { "2024-03-05", "9:5", "1", "-.", std::string(ReadingForms::invalidTemperatureMessage) },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadingForms::newReportData(c.date, c.time, c.ambient, c.sea, "stamp"), c.expected) << c.ambient;
}

TEST(ReadingForms, loadingInformationNeedsAllFieldsAndAnOpenReport)
{
    EXPECT_EQ(ReadingForms::loadingInformationRefusal("", "8:5", "x", "d", "t"), ReadingForms::fillAllMessage);
    EXPECT_EQ(ReadingForms::loadingInformationRefusal("d", "8:5", "", "d", "t"), ReadingForms::fillAllMessage);
    // Every field is filled here, so the refusal comes from the two absent report values.
    EXPECT_EQ(ReadingForms::loadingInformationRefusal("d", "8:5", "x", std::nullopt, std::nullopt),
        ReadingForms::noOpenReportMessage);
    EXPECT_EQ(ReadingForms::loadingInformationRefusal("d", "8:5", "x", "d", "t"), std::nullopt);
}

TEST(ReadingForms, anEditedReadingTakesTwoDecimalsForNumbersAndOneForAbsentFlags)
{
    TempDataModel row;
    row.setTemp = "-18.00";
    row.loadingDate = "2024-03-01";
    row.haveInputAlerts = 0;
    ReadingForms::EditTexts texts = ReadingForms::editTexts(row);
    // The field shows loadingTemp, which is unset, and does not fall back to the set temperature
    // of -18.00.
    EXPECT_EQ(texts[ReadingForms::temp], "");
    texts[ReadingForms::temp] = "-18";
    texts[ReadingForms::dat] = "abc";
    texts[ReadingForms::freshAir] = "30 cbm";
    const TempDataModel edited = ReadingForms::editedReading(row, texts);
    EXPECT_EQ(edited.loadingTemp, "-18.00");
    // A text that is not a number is stored as empty, whereas fresh air is free text and keeps its
    // unit.
    EXPECT_EQ(edited.DAT, "");
    EXPECT_EQ(edited.freshAir, "30 cbm");
    EXPECT_EQ(edited.setTemp, "-18.00");
    EXPECT_EQ(edited.loadingDate, "2024-03-01");
    // A flag that already holds 0 keeps it; one that was never set is stored as 1.
    EXPECT_EQ(edited.haveInputAlerts, 0);
    EXPECT_EQ(edited.haveDefrostMode, 1);
}
