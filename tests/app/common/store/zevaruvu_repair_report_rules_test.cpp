/*
 * Checks the rules that turn report input into stored text: how typed numbers are normalised, how
 * lists become one string and come back, how used parts are booked out of stock, and how a new
 * report is filled in. The tests feed literal values to functions of zevaruvu_report and compare
 * what they return, so none depends on the state another leaves. Booking is covered in steps:
 * namesAddedSince finds what still has to be booked, takeOnePiece works out a stock row after one
 * piece, and partChoices picks the rows on offer.
 */
#include "common/store/zevaruvu_repair_report_rules.h"

#include "models/data_info.h"

#include <gtest/gtest.h>

namespace {

TEST(ZevaruvuNumberRuleTest, numbersGetTwoDecimalsAndOtherTextsStayAsTyped)
{
    using namespace zevaruvu_report;
    // 7.125 is exact in binary, so it is a true tie between 7.12 and 7.13; a conversion that
    // rounds ties to even would give 7.12 and fail here. A text that is no number, such as "12,5",
    // is passed through rather than rejected.
    const struct {
        const char* typed;
        const char* stored;
    } cases[] = {
        { "", "" },
        { " ", "" },
        { "5", "5.00" },
        { "-18.5", "-18.50" },
        { " 7.125 ", "7.13" },
        { "  ", "  " }, // two blanks are not the empty field
        { "12,5", "12,5" },
        { "25%", "25%" },
        { "abc", "abc" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(doubleParse(c.typed), c.stored) << '"' << c.typed << '"';
}

TEST(ZevaruvuStoredListsTest, listsJoinWithoutBracketsAndSplitBack)
{
    using namespace zevaruvu_report;
    EXPECT_EQ(joinPartNames({ "Fan", "Fuse" }), "Fan+, Fuse+");
    EXPECT_EQ(splitPartNames("Fan+, Fuse+"), (std::vector<std::string> { "Fan", "Fuse" }));
    EXPECT_EQ(joinPartNames({}), "");
    EXPECT_TRUE(splitPartNames("").empty());
    // Brackets inside a name are dropped too, so such a name cannot come back as it was typed.
    EXPECT_EQ(joinPartNames({ "Kit [B]" }), "Kit B+");

    EXPECT_EQ(joinDisplayAlarms({ "00 No alarm code", "CA3 Loss of superheat control" }),
        "00 No alarm code, CA3 Loss of superheat control");
    // An alarm whose text holds ", " comes back as two entries.
    EXPECT_EQ(splitDisplayAlarms(joinDisplayAlarms({ "TK28 Scroll Compressor, Low Pressure" })),
        (std::vector<std::string> { "TK28 Scroll Compressor", "Low Pressure" }));
    EXPECT_EQ(faultString("[E1]"), "E1");
    EXPECT_EQ(faultString(""), "");
}

TEST(ZevaruvuBookingTest, aReSaveBooksOnlyWhatWasAddedSinceAsAMultiset)
{
    using namespace zevaruvu_report;
    using Names = std::vector<std::string>;
    EXPECT_EQ(namesAddedSince({ "Fan", "Fan", "Fuse" }, {}), (Names { "Fan", "Fan", "Fuse" }));
    // Names are matched one for one: the earlier save accounts for one Fan and the Fuse, which
    // leaves the second Fan to book. A plain set difference would return nothing.
    EXPECT_EQ(namesAddedSince({ "Fan", "Fan", "Fuse" }, { "Fan", "Fuse" }), (Names { "Fan" }));
    EXPECT_TRUE(namesAddedSince({ "Fan" }, { "Fan", "Fuse" }).empty()); // a removal gives nothing back
}

InventoryPartExcelDataModel stock(const char* count, const char* total, const char* piece)
{
    InventoryPartExcelDataModel row;
    row.targetQty = count;
    row.totalPrice = total;
    row.pricePerPiece = piece;
    return row;
}

TEST(ZevaruvuBookingTest, onePieceLowersCountAndTotalPrice)
{
    using namespace zevaruvu_report;
    // The total falls by the price of one piece and is not recomputed from the count: 100 - 25.5
    // gives 74.50, where 3 x 25.5 would give 76.50. A count already at 0 goes to -1 with the total
    // at 0.00, not at 10 - 5 = 5.00. An empty newCount marks a row that must be refused as a
    // whole.
    const struct {
        const char* count;
        const char* total;
        const char* piece;
        std::optional<std::string> newCount;
        std::optional<std::string> newTotal;
    } cases[] = {
        // Two decimals, as the stock import writes the total.
        { "4", "100.0", "25", "3", "75.00" },
        { "4", "100", "25.5", "3", "74.50" },
        { "4", "4802.00", "1200.5", "3", "3601.50" },
        { "3", "0.3", "0.1", "2", "0.20" }, // not 0.19999999999999998
        { "1", "12.5", "12.5", "0", "0.00" },
        { "0", "10", "5", "-1", "0.00" },
        { "3", "", "5", "2", "" }, // a missing price leaves the total as it is
        { "3.5", "10", "5", std::nullopt, std::nullopt },
        { "x", "10", "5", std::nullopt, std::nullopt },
        { "3", "ten", "5", std::nullopt, std::nullopt },
    };
    for (const auto& c : cases) {
        const auto booked = takeOnePiece(stock(c.count, c.total, c.piece));
        if (!c.newCount) {
            EXPECT_FALSE(booked.has_value()) << c.count << " " << c.total;
            continue;
        }
        ASSERT_TRUE(booked.has_value()) << c.count;
        EXPECT_EQ(booked->targetQty, c.newCount);
        EXPECT_EQ(booked->totalPrice, c.newTotal);
    }
}

TEST(ZevaruvuBookingTest, partChoicesMatchTheMakeInsideTheManufacturerInAnyCase)
{
    using namespace zevaruvu_report;
    std::vector<InventoryPartExcelDataModel> rows(4);
    rows[0].manufacturer = "CARRIER PrimeLine";
    rows[1].manufacturer = "Daikin";
    rows[2].manufacturer = "carrier";
    // A row without a manufacturer has to be passed over, and the matches keep the order of the
    // rows.
    rows[3].manufacturer = std::nullopt;
    const auto choices = partChoices(rows, "Carrier");
    ASSERT_EQ(choices.size(), 2u);
    EXPECT_EQ(choices[0].manufacturer, "CARRIER PrimeLine");
    EXPECT_EQ(choices[1].manufacturer, "carrier");
}

TEST(ZevaruvuPrefillTest, readingRowWinsThenManifestRowThenTheContainerNumber)
{
    using namespace zevaruvu_report;
    TempDataModel reading;
    reading.containerNo = "ABCU1234567";
    reading.POL = "NLRTM";
    reading.loadingTemp = "-18";
    DataInfo manifest;
    manifest.containerNumber = "MANU7654321";
    manifest.portOfOrigin = "SGSIN";
    // Set so that a merge field by field would show: the first prefill below would then carry "5"
    // in co2set.
    manifest.c02 = "5";

    const Prefill fromReading = prefill(reading, manifest, "ARGU0000001");
    EXPECT_EQ(fromReading.containerNo, "ABCU1234567");
    EXPECT_EQ(fromReading.pol, "NLRTM");
    EXPECT_EQ(fromReading.temp, "-18");
    EXPECT_EQ(fromReading.co2set, ""); // the reading row has none; the manifest is not consulted

    const Prefill fromManifest = prefill(std::nullopt, manifest, "ARGU0000001");
    EXPECT_EQ(fromManifest.containerNo, "MANU7654321");
    EXPECT_EQ(fromManifest.pol, "SGSIN");
    EXPECT_EQ(fromManifest.co2set, "5");

    EXPECT_EQ(prefill(std::nullopt, std::nullopt, "ARGU0000001").containerNo, "ARGU0000001");
}

} // namespace
