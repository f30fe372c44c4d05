/*
 * Checks how DatePattern turns calendar fields into text and back, and how it ties those fields to
 * instants in the local time zone. The tables run one pattern per row through format() or parse(),
 * where a text that does not fit gives nullopt. A pattern made by stamp() has its twelve-hour
 * letters turned into twenty-four-hour ones first, so a written time reads back without losing the
 * half of the day. The last test puts a fixed clock into ServiceLocator, which Clock::instance()
 * then returns.
 */
#include "platform/core/clock.h"
#include "platform/core/date_patterns.h"
#include "platform_base/service_locator.h"

#include <gtest/gtest.h>
#include <unicode/timezone.h>

namespace {

using namespace std::chrono;

LocalDateTime at(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    return { year, month, day, hour, minute, second, 0 };
}

// Instants are shown in the local zone; a zone without daylight saving keeps the cases fixed.
class DatePatternLocalZoneTest : public ::testing::Test {
protected:
    // ICU takes ownership of the zone passed to adoptDefault, so it must not be deleted here.
    void SetUp() override { icu::TimeZone::adoptDefault(icu::TimeZone::createTimeZone("Asia/Kolkata")); }
    void TearDown() override { ServiceLocator::remove<Clock>(); }
};

} // namespace

TEST(DatePatternTest, formatsFieldsWithEnglishMonthsAndBothHourClocks)
{
    struct Case {
        const char* pattern;
        LocalDateTime fields;
        const char* text;
    };
    // The twelve-hour rows show what hh loses: 00:30 is written as 12:30 and 13:05 as 01:05, with
    // nothing to tell morning from afternoon. In the last row the quotes are dropped and the h
    // inside them stays a letter.
    const Case cases[] = {
        { "hh:mm", at(2024, 3, 5, 0, 30), "12:30" },
        { "hh:mm", at(2024, 3, 5, 13, 5), "01:05" },
        { "HH:mm", at(2024, 3, 5, 0, 30), "00:30" },
        { "HH:mm", at(2024, 3, 5, 13, 5), "13:05" },
        { "dd-MM-yyyy", at(2024, 3, 5), "05-03-2024" },
        { "yyyyMMdd", at(2024, 12, 31), "20241231" },
        { "yyyy-MM-dd", at(2023, 1, 9), "2023-01-09" },
        { "dd MMMM yyyy HH:mm:ss", at(2024, 9, 1, 23, 59, 58), "01 September 2024 23:59:58" },
        { "yyyy_MM_dd_HH_mm", at(2024, 2, 29, 7, 4), "2024_02_29_07_04" },
        { "'at' HH 'h'", at(2024, 2, 29, 7, 4), "at 07 h" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(DatePattern(c.pattern).format(c.fields), c.text) << c.pattern;
}

TEST(DatePatternTest, stampPatternWritesTheTwentyFourHourHourWhereTheTwelveHourOneWasAsked)
{
    EXPECT_EQ(DatePattern::withTwentyFourHourClock("dd-MM-yyyy hh:mm:ss"), "dd-MM-yyyy HH:mm:ss");
    // The number of letters is kept, so h becomes H and not HH, and a quoted hh is text that must
    // stay.
    EXPECT_EQ(DatePattern::withTwentyFourHourClock("dd MMMM yyyy h:mm 'hh'"), "dd MMMM yyyy H:mm 'hh'");
    EXPECT_EQ(DatePattern::withTwentyFourHourClock("HH:mm"), "HH:mm");

    const DatePattern stamp = DatePattern::stamp("dd-MM-yyyy hh:mm:ss");
    EXPECT_EQ(stamp.pattern(), "dd-MM-yyyy HH:mm:ss");
    EXPECT_EQ(stamp.format(at(2024, 3, 5, 0, 30)), "05-03-2024 00:30:00");
    EXPECT_EQ(stamp.format(at(2024, 3, 5, 13, 5)), "05-03-2024 13:05:00");
    EXPECT_EQ(stamp.parse("05-03-2024 00:30:00"), at(2024, 3, 5, 0, 30));
    EXPECT_EQ(stamp.parse("05-03-2024 23:59:59"), at(2024, 3, 5, 23, 59, 59));
    // HH reads 00 to 23, so 24:00:00 is refused and not carried into the next day.
    EXPECT_EQ(stamp.parse("05-03-2024 24:00:00"), std::nullopt);
}

TEST(DatePatternTest, parsesOnlyTextsThatMatchThePatternWholeAndNameARealDate)
{
    struct Case {
        const char* pattern;
        const char* text;
        std::optional<LocalDateTime> fields;
    };
    // Fields the pattern does not name come back as 1 January 1970 at midnight, which is why H:mm
    // gives that date. A single H takes the one digit of 9:05, while dd and MM refuse 5 and 3.
    // 29-02 passes for 2024 and fails for 2023, which is no leap year.
    const Case cases[] = {
        { "dd-MM-yyyy", "05-03-2024", at(2024, 3, 5) },
        { "dd-MM-yyyy", "29-02-2024", at(2024, 2, 29) },
        { "yyyyMMdd", "20241231", at(2024, 12, 31) },
        { "yyyy-MM-dd", "2023-01-09", at(2023, 1, 9) },
        { "dd MMMM yyyy HH:mm:ss", "01 September 2024 23:59:58", at(2024, 9, 1, 23, 59, 58) },
        { "dd-MM-yyyy", "29-02-2023", std::nullopt },
        { "dd-MM-yyyy", "32-01-2024", std::nullopt },
        { "dd-MM-yyyy", "05-13-2024", std::nullopt },
        { "dd-MM-yyyy", "05/03/2024", std::nullopt },
        { "dd-MM-yyyy", "05-03-2024 10:00", std::nullopt },
        { "dd-MM-yyyy", " 05-03-2024", std::nullopt },
        { "dd-MM-yyyy", "05- 03-2024", std::nullopt },
        { "dd-MM-yyyy", "5-3-2024", std::nullopt },
        { "dd-MM-yyyy", "05-03-24", std::nullopt },
        { "dd MMMM yyyy", "05 Mar 2024", std::nullopt },
        { "dd-MM-yyyy HH:mm:ss", "05-03-2024  09:05:00", std::nullopt },
        { "H:mm", "9:05", LocalDateTime { 1970, 1, 1, 9, 5, 0, 0 } },
        { "dd-MM-yyyy", "", std::nullopt },
        { "dd-MM-yyyy", "yesterday", std::nullopt },
        { "dd MMMM yyyy", "01 Septembre 2024", std::nullopt },
        { "HH:mm", "12:60", std::nullopt },
    };
    for (const auto& c : cases)
        EXPECT_EQ(DatePattern(c.pattern).parse(c.text), c.fields) << c.pattern << " / " << c.text;
}

TEST(DatePatternTest, theTwelveHourPatternReadsOnlyItsOwnHours)
{
    const DatePattern twelveHour("hh:mm");
    // With no half of the day in the text, 12 is read as hour 0. The parentheses keep the commas
    // in the braces from splitting the macro's arguments.
    EXPECT_EQ(twelveHour.parse("12:30"), (LocalDateTime { 1970, 1, 1, 0, 30, 0, 0 }));
    EXPECT_EQ(twelveHour.parse("01:05"), (LocalDateTime { 1970, 1, 1, 1, 5, 0, 0 }));
    EXPECT_EQ(twelveHour.parse("13:05"), std::nullopt);
}

TEST_F(DatePatternLocalZoneTest, formatsAndReadsInstantsInTheLocalZone)
{
    const DatePattern pattern("yyyy-MM-dd HH:mm:ss");
    const system_clock::time_point epoch {};
    EXPECT_EQ(pattern.format(epoch), "1970-01-01 05:30:00");
    EXPECT_EQ(pattern.parseTimePoint("1970-01-01 05:30:00"), epoch);
    EXPECT_EQ(pattern.parseTimePoint("1970-01-01 05:30"), std::nullopt);
    // 20:00 UTC plus 5:30 is 01:30 on the next day, so the date has to move along with the hour.
    EXPECT_EQ(DatePattern::toLocal(epoch + hours(20)), at(1970, 1, 2, 1, 30));
    EXPECT_EQ(DatePattern::fromLocal(at(1970, 1, 2, 1, 30)), epoch + hours(20));
}

TEST_F(DatePatternLocalZoneTest, aFixedClockGivesTheSameInstantUntilMovedOn)
{
    auto clock = std::make_shared<FixedClock>(DatePattern::fromLocal(at(2024, 3, 5, 13, 5)));
    ServiceLocator::put(clock);
    const DatePattern stamp = DatePattern::stamp("dd-MM-yyyy hh:mm:ss");
    EXPECT_EQ(stamp.format(Clock::instance().now()), "05-03-2024 13:05:00");
    EXPECT_EQ(stamp.format(Clock::instance().now()), "05-03-2024 13:05:00");
    // 13:05 plus 11:25 is 24:30, which is 00:30 on 6 March.
    clock->advance(hours(11) + minutes(25));
    EXPECT_EQ(stamp.format(Clock::instance().now()), "06-03-2024 00:30:00");
    ServiceLocator::remove<Clock>();
    EXPECT_NE(&Clock::instance(), clock.get());
}
