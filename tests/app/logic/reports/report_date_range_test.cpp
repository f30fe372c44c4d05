/*
 * Covers the choice of a report period and the store queries that turn such a choice into report
 * ids. The refusal functions look at four texts, in the order start date, start time, end date,
 * end time, and return the message to show, or nothing when the step is allowed. The query tests
 * write rows through SqlHelperVoyage and compare the ids that come back, with bounds in the form
 * that reportFilterBound builds.
 */
#include "logic/reports/report_date_range.h"

#include "common/store/sql_helper_voyage.h"
#include "models/temp_data_model.h"
#include "support/store_fixture.h"

#include <gtest/gtest.h>

namespace {

using DateField = ReportDateField;

TEST(ReportDateRange, PickersOpenOnlyOnceTheFieldsBeforeThemAreFilled)
{
    struct Case {
        ReportDateField field;
        ReportDateTexts texts;
        std::optional<std::string> refusal;
    };
    // The fields are asked for in order, so a gap at the start is reported first. With an end date
    // but no start date, the end time picker still asks for the start.
    const Case cases[] {
        { DateField::StartDate, {}, std::nullopt },
        { DateField::StartTime, {}, "Please Select Start Date First" },
        { DateField::StartTime, { "05-08-2023", "", "", "" }, std::nullopt },
        { DateField::EndDate, { "05-08-2023", "", "", "" }, "Please Select Start Date&Time First" },
        { DateField::EndDate, { "05-08-2023", "9:00", "", "" }, std::nullopt },
        { DateField::EndTime, { "", "9:00", "06-08-2023", "" }, "Please Select Start Date&Time First" },
        { DateField::EndTime, { "05-08-2023", "9:00", "", "" }, "Please Select End Date First" },
        { DateField::EndTime, { "05-08-2023", "9:00", "06-08-2023", "" }, std::nullopt },
    };
    for (const Case& c : cases)
        EXPECT_EQ(reportDateFieldRefusal(c.field, c.texts), c.refusal) << int(c.field) << " " << c.texts.startDate;
}

TEST(ReportDateRange, GoNeedsBothBoundsAndAnEndAfterTheStartOnTheTwentyFourHourClock)
{
    const std::string later = "Start Date&Time is grater than End Date&Time";
    struct Case {
        ReportDateTexts texts;
        std::optional<std::string> refusal;
    };
    // One missing half makes a bound incomplete. On a twelve-hour clock 12:30 would count as 0:30
    // and fall before 1:00; compared as text, 31-12-2023 would fall after 01-01-2024.
    const Case cases[] {
        { { "", "9:00", "06-08-2023", "9:00" }, "Please Select Start Date&Time" },
        { { "05-08-2023", "9:00", "06-08-2023", "" }, "Please Select End Date&Time" },
        { { "05-08-2023", "9:00", "05-08-2023", "9:00" }, later }, // equal bounds
        { { "05-08-2023", "9:00", "05-08-2023", "8:59" }, later },
        { { "05-08-2023", "9:00", "05-08-2023", "9:01" }, std::nullopt },
        { { "05-08-2023", "1:00", "05-08-2023", "12:30" }, std::nullopt }, // 12:30 stays after noon
        { { "05-08-2023", "13:00", "05-08-2023", "12:30" }, later },
        { { "31-12-2023", "23:59", "01-01-2024", "0:00" }, std::nullopt }, // dates, not texts, compare
    };
    for (const Case& c : cases)
        EXPECT_EQ(reportDateRangeRefusal(c.texts), c.refusal) << c.texts.startTime << " - " << c.texts.endTime;
    // Day and month are padded to two digits and so are the minutes, but the hour is not: 9 and 5
    // give 9:05. The bound adds the seconds.
    EXPECT_EQ(reportFilterDateText(2023, 8, 5), "05-08-2023");
    EXPECT_EQ(reportFilterTimeText(9, 5), "9:05");
    EXPECT_EQ(reportFilterBound("05-08-2023", "12:30"), "05-08-2023 12:30:00");
}

class ReportIdQueriesTest : public StoreFixture {
protected:
    // A null stamp or error code leaves the field unset, which is not the same as storing an empty
    // text. Taking the result waits for the insert, so ids follow the order of the calls.
    static int64_t add(const char* stamp, const char* errorCode = nullptr, int64_t alerts = 1)
    {
        TempDataModel row;
        row.containerNo = "ABCU1234567";
        if (stamp)
            row.createdTempReportDate = stamp;
        if (errorCode)
            row.errorCode = errorCode;
        row.haveInputAlerts = alerts;
        return SqlHelperVoyage::createTempReport(row).result();
    }
};

TEST_F(ReportIdQueriesTest, FiltersGiveTheIdsOfTheRowsTheFullQueriesFind)
{
    // A single space counts as an error code, as the query below finds this row, while the empty
    // text of the next row does not.
    const int64_t july31 = add("31-07-2023 10:15:00", " ", 0);
    const int64_t noon = add("01-08-2023 12:15:00", "");
    const int64_t night = add("01-08-2023 00:15:00", "E101", 0);
    add(nullptr, nullptr, 0); // no stamp: never found by date
    // The stamp is written year first. It names the same moment as the night row, yet the date
    // queries do not return it.
    add("2023-08-01 00:15:00");

    // The upper bound comes first, then the lower one.
    auto byDate = [](const char* upper, const char* lower) {
        return SqlHelperVoyage::getReportIdsFilterVise(std::string(upper), std::string(lower)).result();
    };
    // The range crosses a month end. As plain text 31-07 would sort after 01-08 and the row would
    // be missed.
    EXPECT_EQ(byDate("01-08-2023 0:00:00", "30-07-2023 0:00:00"), (std::vector<int64_t> { july31 }));
    EXPECT_EQ(byDate("01-08-2023 12:30:00", "01-08-2023 0:00:00"), (std::vector<int64_t> { noon, night }));
    // The upper bound 0:30 keeps 00:15 and drops 12:15, so noon is not mistaken for midnight.
    EXPECT_EQ(byDate("01-08-2023 0:30:00", "01-08-2023 0:00:00"), (std::vector<int64_t> { night }));

    EXPECT_EQ(SqlHelperVoyage::getReportIdsErrorCodeVise().result(), (std::vector<int64_t> { july31, night }));
    // This query returns the rows stored with 0 in haveInputAlerts. The 4 is the id of the fourth
    // row added, the one without a stamp.
    EXPECT_EQ(SqlHelperVoyage::getReportIdsInputAlertVise().result(), (std::vector<int64_t> { july31, night, 4 }));
    // The unknown id 999 is passed over without an error, and the rows come back with night ahead
    // of july31, as they were asked for.
    const auto rows = SqlHelperVoyage::getTempReportDataIdsVise({ night, 999, july31 }).result();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].errorCode, "E101");
    EXPECT_EQ(rows[1].idReport, july31);
}

TEST_F(ReportIdQueriesTest, OpenReportIdsComeByStowagePositionAsText)
{
    // Hides the fixture's add, because this test needs the position and the report date instead of
    // the stamp.
    auto add = [](const char* position, const char* date) {
        TempDataModel row;
        row.stowagePosition = position;
        row.reportDate = date;
        row.reportTime = "9:5";
        return SqlHelperVoyage::createTempReport(row).result();
    };
    const int64_t b = add("010482", "2024-03-05");
    const int64_t c = add("010502", "2024-03-05");
    // This position sorts lowest but belongs to the day before, so it would lead the list if the
    // date were ignored.
    add("010102", "2024-03-04");
    const int64_t a = add("010402", "2024-03-05");
    EXPECT_EQ(SqlHelperVoyage::getReportIdsDateTimeVise(std::string("2024-03-05"), std::string("9:5")).result(),
        (std::vector<int64_t> { a, b, c }));
}

} // namespace
