/*
 * Exercises the store operations on readings: creating, updating, selecting, filtering by creation
 * date, finding the latest loading temperature and deleting. The tests fill the table mainly
 * through createTempReport, wait for each operation with await, and compare rows as JSON, as
 * container numbers or as counts. An error raised in the store reaches the test through await.
 * Literal keys such as 3 or 4 count the inserts made earlier in the same test, so an extra reading
 * placed before them shifts the expected results.
 */
#include "models/temp_data_model.h"
#include "store_operations_fixture.h"

#include <functional>
#include <nlohmann/json.hpp>
#include <set>

namespace {

class ReadingOperationsTest : public StoreOperationsTest {
protected:
    // The preset modification day keeps createTempReport from stamping today, so a test that needs
    // a row written today clears it. The input alert value 1 keeps a reading out of the input
    // alert query, which selects the rows holding 0.
    static TempDataModel reading(const std::string& container, const std::string& date = "2024-03-01",
        const std::string& time = "9:30", int64_t voyage = 1)
    {
        TempDataModel r;
        r.containerNo = container;
        r.reportDate = date;
        r.reportTime = time;
        r.voyageId = voyage;
        r.haveInputAlerts = 1;
        r.haveDefrostMode = 1;
        r.modifiedTempReportDate = "05-01-2024";
        return r;
    }
    // A reading without a container shows as "-", so it still takes its place in the compared
    // list.
    static std::vector<std::string> containersOf(const std::vector<TempDataModel>& rows)
    {
        std::vector<std::string> numbers;
        for (const TempDataModel& row : rows)
            numbers.push_back(row.containerNo.value_or("-"));
        return numbers;
    }
};

} // namespace

TEST_F(ReadingOperationsTest, createStoresEveryColumnAndStampsOnlyAMissingDay)
{
    // The text fields hold differing values, such as modifiedTempReportDate-a, so two columns
    // swapped in the insert would show up in the JSON comparison.
    TempDataModel full = filledRecord<TempDataModel>("a");
    full.voyageId = 7;
    full.haveInputAlerts = 0;
    full.haveDefrostMode = 1;
    full.idReport = 99; // the key is left to SQLite
    const int64_t id = await(SqlHelperVoyage::createTempReport(full));
    TempDataModel undated = reading("B");
    undated.modifiedTempReportDate = std::nullopt;
    await(SqlHelperVoyage::createTempReport(undated));

    auto rows = await(SqlHelperVoyage::getAllTempData());
    ASSERT_EQ(rows.size(), 2u);
    TempDataModel expected = full;
    // The id is the one value that may differ from the input: the 99 set above must not reach the
    // table.
    expected.idReport = id;
    EXPECT_EQ(rows[0].toJson(), expected.toJson());
    EXPECT_EQ(rows[0].modifiedTempReportDate, "modifiedTempReportDate-a") << "a given day is kept";
    EXPECT_EQ(rows[1].modifiedTempReportDate, today());
}

TEST_F(ReadingOperationsTest, updateWritesTheNineteenValuesAndToday)
{
    // Old and new texts differ, so each stored column reveals which of the two records it came
    // from.
    TempDataModel original = filledRecord<TempDataModel>("old");
    original.voyageId = 3;
    original.haveInputAlerts = 1;
    original.haveDefrostMode = 1;
    const int64_t id = await(SqlHelperVoyage::createTempReport(original));

    TempDataModel values = filledRecord<TempDataModel>("new");
    values.haveInputAlerts = 0;
    values.haveDefrostMode = std::nullopt;
    values.remark = std::nullopt;
    EXPECT_EQ(await(SqlHelperVoyage::updateRawOfReport(id, values)), 1);
    // No row has this key, so the update reports 0 changed rows instead of failing.
    EXPECT_EQ(await(SqlHelperVoyage::updateRawOfReport(id + 100, values)), 0);

    const TempDataModel row = await(SqlHelperVoyage::getTempReportDataIdVise(id)).at(0);
    const OrderedJson stored = row.toJson();
    // The loop below sorts each stored key into one of four cases, and a key outside this set must
    // keep its original value. A column added to or dropped from the update therefore has to be
    // added or dropped here as well.
    const std::set<std::string> editable { "setTemp", "loadingTemp", "DAT", "RAT", "freshAir", "CO2set", "CO2actual",
        "O2set", "O2actual", "CA", "CT", "errorCode", "remark", "commodity", "haveInputAlerts", "haveDefrostMode",
        "loadingDate", "loadingTime", "otherInformation" };
    for (const auto& [key, value] : stored.items()) {
        // The update sets the day itself: the new values carry a text of their own for this field,
        // yet today is stored. Creating differs, since it keeps a day that is given.
        if (key == "modifiedTempReportDate")
            EXPECT_EQ(value, today());
        else if (key == "idReport")
            EXPECT_EQ(value, id);
        else if (editable.count(key))
            EXPECT_EQ(value, values.toJson()[key]) << key;
        else
            EXPECT_EQ(value, original.toJson()[key]) << key << " must stay";
    }
    EXPECT_EQ(row.remark, std::nullopt) << "a missing value writes NULL";
}

TEST_F(ReadingOperationsTest, queriesSelectTheirRowsInKeyOrder)
{
    TempDataModel withError = reading("A");
    withError.errorCode = "AL05";
    TempDataModel emptyError = reading("B");
    emptyError.errorCode = "";
    // A single blank counts as an error code, while an empty text and an absent one do not; the
    // error code case below therefore expects A and C but not B.
    TempDataModel blankError = reading("C", "2024-03-01", "9:30", 2);
    blankError.errorCode = " ";
    blankError.haveInputAlerts = 0;
    TempDataModel otherReport = reading("A", "2024-03-02", "14:30");
    otherReport.haveInputAlerts = 0;
    TempDataModel noVoyage = reading("A");
    // Same container and report as the first reading, so only the query that also asks for voyage
    // 1 tells the two apart.
    noVoyage.voyageId = std::nullopt;
    TempDataModel todays = reading("D");
    todays.modifiedTempReportDate = std::nullopt;
    // The keys 1 to 6 go to A, B, C, A, A and D in this order. The expected lists follow it: the
    // 9:30 report of 2024-03-01 leaves out key 4 and so gives A, B, C, A, D.
    for (const TempDataModel& r : { withError, emptyError, blankError, otherReport, noVoyage, todays })
        await(SqlHelperVoyage::createTempReport(r));

    using Query = std::function<QFuture<std::vector<TempDataModel>>()>;
    // Wrapping the calls in functions delays each query until the loop reaches it, so they run one
    // at a time and a failure carries the name of its case.
    const std::vector<std::tuple<const char*, Query, std::vector<std::string>>> cases {
        { "by key", [] { return SqlHelperVoyage::getTempReportDataIdVise(3); }, { "C" } },
        { "by unknown key", [] { return SqlHelperVoyage::getTempReportDataIdVise(42); }, {} },
        { "by container", [] { return SqlHelperVoyage::getReportDataFromContainerVise("A"); }, { "A", "A", "A" } },
        { "by report", [] { return SqlHelperVoyage::getTempReportDataDateTimeVise("2024-03-01", "9:30"); },
            { "A", "B", "C", "A", "D" } },
        { "by report and container",
            [] { return SqlHelperVoyage::getTempReportDataDateTimeAndContainerVise("A", "2024-03-01", "9:30"); },
            { "A", "A" } },
        { "by report, container and voyage",
            [] { return SqlHelperVoyage::getTempReportDataContainerVise("A", "2024-03-01", "9:30", 1); }, { "A" } },
        { "an absent voyage matches nothing",
            [] { return SqlHelperVoyage::getTempReportDataContainerVise("A", "2024-03-01", "9:30", std::nullopt); },
            {} },
        { "written today", [] { return SqlHelperVoyage::getTempReportDataOfSingleDay("2024-03-01", "9:30"); },
            { "D" } },
        { "with an error code", [] { return SqlHelperVoyage::getTempReportDataErrorCodeVise(); }, { "A", "C" } },
        { "with input alerts", [] { return SqlHelperVoyage::getTempReportDataInputAlertVise(); }, { "C", "A" } },
    };
    for (const auto& [name, query, expected] : cases)
        EXPECT_EQ(containersOf(await(query())), expected) << name;
}

TEST_F(ReadingOperationsTest, creationDateFilterComparesDatesAndTimesWithBothBoundsIncluded)
{
    // Two stamps lie one second outside the range, 28-02-2024 09:59:59 and 01-03-2024 10:00:01,
    // which pins both bounds to the second. As 2024 is a leap year, 29-02 is a real day, while
    // 31-02 is not and must match nothing.
    const std::vector<std::pair<std::string, bool>> stamps {
        { "29-02-2024 08:15:00", true },
        { "01-03-2024 10:00:00", true }, // the upper bound itself
        { "28-02-2024 10:00:00", true }, // the lower bound itself
        { "02-02-2024 09:00:00", false },
        { "28-02-2024 09:59:59", false },
        { "01-03-2024 10:00:01", false },
        { "01-03-2023 09:00:00", false }, // sorts between the bounds as text
        { "29-02-2024 23:30:00", true }, // a 24-hour hour
        { "31-02-2024 08:00:00", false }, // no such day
        { "29-02-2024", false },
        { "", false },
    };
    for (const auto& [stamp, matches] : stamps) {
        // The stamp doubles as the container number, so the containers found can be compared
        // directly with the stamps expected.
        TempDataModel r = reading(stamp.empty() ? "empty" : stamp);
        r.createdTempReportDate = stamp;
        await(SqlHelperVoyage::createTempReport(r));
    }
    // Sets no creation date, so the exact lists below also prove that such a reading stays out of
    // the range.
    TempDataModel unstamped = reading("none");
    await(SqlHelperVoyage::createTempReport(unstamped));

    std::vector<std::string> expected;
    for (const auto& [stamp, matches] : stamps)
        if (matches)
            expected.push_back(stamp);
    // The report list's filter builds its bounds with an hour without a leading zero.
    EXPECT_EQ(
        containersOf(await(SqlHelperVoyage::getTempReportDataFilterVise("01-03-2024 10:00:00", "28-02-2024 10:00:00"))),
        expected);
    // The upper bound is the first argument. Here the range runs from 08:15 on 29 February to
    // 08:15 on 1 March: the first match sits exactly on the lower bound, and 01-03-2024 10:00:00
    // now falls past the upper one.
    EXPECT_EQ(
        containersOf(await(SqlHelperVoyage::getTempReportDataFilterVise("1-03-2024 8:15:00", "29-02-2024 8:15:00"))),
        (std::vector<std::string> { "29-02-2024 08:15:00", "29-02-2024 23:30:00" }));
    // An unreadable bound gives an empty list, neither an error nor a range open on that side.
    EXPECT_TRUE(await(SqlHelperVoyage::getTempReportDataFilterVise("not a date", "28-02-2024 10:00:00")).empty());
}

TEST_F(ReadingOperationsTest, latestLoadingTemperatureComparesRealDatesAndTimes)
{
    struct Case {
        const char* name;
        std::vector<std::tuple<std::string, std::string, std::optional<std::string>>> rows; // date, time, loadingTemp
        // The two levels keep two outcomes apart: the outer one is absent when the container has
        // no row, the inner one when its latest row holds no loading temperature.
        std::optional<std::optional<std::string>> expected;
    };
    // Several cases would turn out differently if texts were compared: 14:30 sorts before 9:30 as
    // text, and 9:5 after 9:30, though it means five past nine.
    const std::vector<Case> cases {
        { "no row", {}, std::nullopt },
        { "later date", { { "2024-03-01", "14:30", "-1.0" }, { "2024-03-02", "9:30", "-2.0" } }, "-2.0" },
        { "afternoon after morning", { { "2024-03-02", "9:30", "-1.0" }, { "2024-03-02", "14:30", "-3.0" } }, "-3.0" },
        { "minutes without leading zero", { { "2024-03-02", "9:5", "-1.0" }, { "2024-03-02", "9:30", "-4.0" } },
            "-4.0" },
        { "latest row holds none", { { "2024-03-01", "9:30", "-1.0" }, { "2024-03-03", "9:30", std::nullopt } },
            std::optional<std::string>() },
        { "unreadable dates come last", { { "someday", "9:30", "-9.0" }, { "2024-01-01", "0:00", "-5.0" } }, "-5.0" },
        { "a tie keeps the first row", { { "2024-03-02", "9:30", "-6.0" }, { "2024-03-02", "9:30", "-7.0" } }, "-6.0" },
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        // A container of its own for each case, CASE0 and onwards, lets all cases share one table
        // without seeing each other's rows.
        const std::string container = "CASE" + std::to_string(i);
        for (const auto& [date, time, loading] : cases[i].rows) {
            TempDataModel r = reading(container, date, time);
            r.loadingTemp = loading;
            await(SqlHelperVoyage::createTempReport(r));
        }
        EXPECT_EQ(await(SqlHelperVoyage::getLoadingTempDataContainerVise(container)), cases[i].expected)
            << cases[i].name;
    }
}

TEST_F(ReadingOperationsTest, deletesGiveTheRowsDeleted)
{
    for (const char* container : { "A", "A", "B", "C" })
        await(SqlHelperVoyage::createTempReport(reading(container)));
    EXPECT_EQ(await(SqlHelperVoyage::deleteReportRow(99)), 0);
    // Key 4 is C. Removing both A rows next leaves B alone, which is why clearing the table then
    // reports 1.
    EXPECT_EQ(await(SqlHelperVoyage::deleteReportRow(4)), 1);
    EXPECT_EQ(await(SqlHelperVoyage::deleteReportContainer("A")), 2);
    EXPECT_EQ(await(SqlHelperVoyage::deleteReport()), 1);
    EXPECT_TRUE(await(SqlHelperVoyage::getAllTempData()).empty());
}

TEST_F(ReadingOperationsTest, aRowOfTheWrongKindFailsTheWholeList)
{
    await(SqlHelperVoyage::createTempReport(reading("A")));
    // Raw SQL is needed because the model's voyageId takes only a number, while SQLite keeps a
    // text it cannot convert as it is, even in an integer column of an ordinary table.
    rawExec("INSERT INTO report (containerNo, voyageId) VALUES ('B', 'not a number')");
    EXPECT_THROW(await(SqlHelperVoyage::getAllTempData()), RecordTypeError);
    // Shows that the failure comes from reading the bad row: a query that selects only A still
    // works.
    EXPECT_EQ(await(SqlHelperVoyage::getReportDataFromContainerVise("A")).size(), 1u);
}
