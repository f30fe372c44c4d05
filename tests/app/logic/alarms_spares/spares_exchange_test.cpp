/*
 * Checks the exchange of spares between installations without a database: building sheets from
 * stock and use records, parsing sheets back into records, listing a used part, and recounting a
 * stock line. Cells are read by column position, and a cell can hold text, be present without a
 * value, or be missing altogether; the parser treats these cases differently. Parsing errors name
 * the cell and the sheet, with the header as row 1. recount() then turns a counted quantity, a
 * price and a number of uses into a new target and total.
 */
#include "logic/alarms_spares/spares_exchange.h"

#include <gtest/gtest.h>

namespace spares_exchange {

namespace {

// The inner optional is built explicitly so that the cell counts as present and holding a value.
ReadCell v(const char* text)
{
    return std::optional<std::string>(text);
}
// The cell exists but holds no value; `missing` below means there is no cell at all.
const ReadCell noValue = std::optional<std::string>();
const ReadCell missing = std::nullopt;

// The nine cells stand for columns A to I: the target count is in E, the price in G, `h` in H and
// the remark in I. These letters return in the error messages.
ReadRow partRow(const char* number, const char* target, const char* price, ReadCell h = v("x"))
{
    return { v("Carrier"), v("Fan motor"), v(number), v("old"), v(target), v("9"), v(price), h, v("kept") };
}

const ReadRow partHeader { v("Manufacturer"), v("Parts"), v("Last pert nbr"), v("Prev"), v("Qty"), v("Act"), v("Price"),
    v("Kit"), v("Remarks") };
const ReadRow useHeader { v("Manufacturer"), v("Container No."), v("Parts"), v("Last part nbr"), v("UserId"),
    v("UsePart"), v("Date&Time") };

// The user id is an empty text in a present cell, which the import must keep apart from an absent
// one.
ReadRow useRow(const char* number, const char* when)
{
    return { v("Daikin"), v("MSCU1234567"), v("Sensor"), v(number), v(""), v("1"), v(when) };
}

} // namespace

TEST(SparesExchangeSheets, stockAndUseRowsWriteEveryCellButAnAbsentUseCount)
{
    InventoryPartExcelDataModel line;
    // The id has no place in the expected row: it belongs to the local database and is not sent.
    // The same holds for partUseId below.
    line.inventoryExcelId = 4;
    line.manufacturer = "Carrier";
    line.partName = "Fan motor";
    line.lastPartNumber = "22-01";
    line.targetQty = "3";
    // Absent fields are written as empty texts, so the row keeps its nine columns and later values
    // do not shift.
    const std::vector<WrittenCell> expected { "Carrier", "Fan motor", "22-01", "", "3", "", "", "", "" };
    EXPECT_EQ(stockSheetRow(line), expected);

    InventoryPartUseByUserModel use;
    use.partUseId = 9;
    use.lastPartNumber = "22-01";
    use.userId = "";
    use.partUseDateAndTime = "01-02-2026 10:00:00";
    // The absent use count is the one field left without a cell; the other absent fields become
    // empty texts.
    EXPECT_EQ(inventoryPartUseDataRows(use),
        (std::vector<WrittenCell> { "", "", "", "22-01", "", std::nullopt, "01-02-2026 10:00:00" }));
    use.totalUsePart = "1";
    EXPECT_EQ(inventoryPartUseDataRows(use)[5], "1");

    const std::vector<WrittenSheet> sheets = exchangeSheets({ line, line }, { use, use, use });
    ASSERT_EQ(sheets.size(), 2u);
    EXPECT_EQ(sheets[0].name, "Inventory Part");
    EXPECT_EQ(sheets[1].name, "Use Inventory Part");
    EXPECT_EQ(sheets[0].headers[7], "Spare part kit to be\nkept onboard");
    EXPECT_EQ(sheets[0].rows.size(), 2u);
    EXPECT_EQ(sheets[1].rows.size(), 3u);
    EXPECT_EQ(sheets[1].headers,
        (std::vector<std::string> {
            "Manufacturer", "Container No.", "Parts", "Last part nbr", "UserId", "UsePart", "Date&Time" }));
    EXPECT_EQ(inventorySheet({}).name, "Sheet1");
    EXPECT_EQ(inventorySheet({}).headers, stockSheetHeaders());
}

TEST(SparesExchangeImport, partRowsTakeTheirPriceFromTargetAndListPriceOnlyWhenColumnHExists)
{
    // Five of the rows become parts. The row whose first cell has no value and the empty row are
    // passed over. A2 lacks its H cell inside a full-width row and merely loses its total, whereas
    // a row that ends before H is an error in the test of missing cells below.
    const std::vector<ReadSheet> sheets { { "Inventory Part",
        { partHeader, partRow("A1", "2", "12.5"), partRow("A2", "2", "12.5", missing), partRow("A3", "4", ""),
            partRow("A4", "", "3", noValue), { noValue, v("no maker"), v("skipped") }, {},
            partRow("A5", "null", "1") } } };
    const ImportedSpares imported = parseSparesExchange(sheets);
    ASSERT_EQ(imported.parts.size(), 5u);
    // Only A1 has a count, a price and a filled H, giving 2 x 12.5 = 25.00. A3 lacks the price and
    // A4 the count, and "null" in A5 is taken as no count, not as a bad number.
    const struct {
        const char* number;
        const char* totalPrice;
    } expected[] = { { "A1", "25.00" }, { "A2", "" }, { "A3", "" }, { "A4", "" }, { "A5", "" } };
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(imported.parts[i].lastPartNumber, expected[i].number);
        EXPECT_EQ(imported.parts[i].totalPrice, expected[i].totalPrice) << expected[i].number;
        EXPECT_FALSE(imported.parts[i].remark.has_value());
        EXPECT_FALSE(imported.parts[i].inventoryExcelId.has_value());
    }
    EXPECT_EQ(imported.parts[0].previousPartNumber, "old");
    EXPECT_EQ(imported.parts[0].actualQty, "9");
    EXPECT_TRUE(imported.uses.empty());
}

TEST(SparesExchangeImport, everySheetButThePartSheetGivesUsesAndTheLastOneWins)
{
    // The second name differs from the part sheet's only in case, so its rows are read as uses.
    // They replace U1 from the first sheet instead of being added to it.
    const std::vector<ReadSheet> sheets {
        { "Use Inventory Part", { useHeader, useRow("U1", "a") } },
        { "inventory part", { useHeader, useRow("U2", "b"), useRow("U3", "c") } },
    };
    const ImportedSpares imported = parseSparesExchange(sheets);
    EXPECT_TRUE(imported.parts.empty()) << "the part sheet's name must match exactly";
    ASSERT_EQ(imported.uses.size(), 2u);
    EXPECT_EQ(imported.uses[0].lastPartNumber, "U2");
    EXPECT_EQ(imported.uses[1].partUseDateAndTime, "c");
    EXPECT_EQ(imported.uses[0].userId, "");
    EXPECT_FALSE(imported.uses[0].partUseId.has_value());
}

TEST(SparesExchangeImport, aMissingCellOrANonNumericQuantityFailsWithItsCause)
{
    // A null message marks a case that must parse. "12,5" is refused as a whole, not read as 12,
    // and "1e400" is well formed but too large for a double, so it is refused as well. Row 2 in
    // the messages is the first row below the header.
    const struct {
        const char* name;
        std::vector<ReadSheet> sheets;
        const char* message;
    } cases[] = {
        { "part sheet narrower than H",
            { { "Inventory Part", { partHeader, { v("C"), v("P"), v("N"), v(""), v("1"), v("1"), v("2") } } } },
            "Missing cell H2 in sheet \"Inventory Part\"" },
        { "use sheet narrower than G", { { "Use Inventory Part", { { v("C"), v("M"), v("P"), v("N"), v("") } } } },
            nullptr },
        { "use row without G",
            { { "Use Inventory Part", { useHeader, { v("C"), v("M"), v("P"), v("N"), v(""), v("1") } } } },
            "Missing cell G2 in sheet \"Use Inventory Part\"" },
        // The uses come from whichever other sheet the file has: the message names that one.
        { "use row without G on a sheet of another name",
            { { "Uses", { useHeader, { v("C"), v("M"), v("P"), v("N"), v(""), v("1") } } } },
            "Missing cell G2 in sheet \"Uses\"" },
        { "price is not a number", { { "Inventory Part", { partHeader, partRow("A1", "2", "12,5") } } },
            "Invalid number \"12,5\" in cell G2 of sheet \"Inventory Part\"" },
        { "count is not a number", { { "Inventory Part", { partHeader, partRow("A1", "two", "1") } } },
            "Invalid number \"two\" in cell E2 of sheet \"Inventory Part\"" },
        { "count beyond a double", { { "Inventory Part", { partHeader, partRow("A1", "1e400", "1") } } },
            "Invalid number \"1e400\" in cell E2 of sheet \"Inventory Part\"" },
    };
    for (const auto& c : cases) {
        if (!c.message) {
            EXPECT_NO_THROW(parseSparesExchange(c.sheets)) << c.name << ": a header row alone is never read";
            continue;
        }
        try {
            parseSparesExchange(c.sheets);
            ADD_FAILURE() << c.name << " did not fail";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), c.message) << c.name;
        }
    }
}

TEST(SparesExchangeImport, aPartUsedIsListedByItsNumberOrElseByItsMake)
{
    // Make and number are optional here so that the cases can tell an absent number from an empty
    // one; both must lead to the same form.
    const auto use = [](std::optional<std::string> make, std::optional<std::string> number) {
        InventoryPartUseByUserModel used;
        used.manufacturer = std::move(make);
        used.partName = "Condenser fan motor";
        used.lastPartNumber = std::move(number);
        return used;
    };
    // A number that is not empty wins and follows two blanks. Without one, the make follows a
    // single blank. If both are empty, the form for numbers is used with empty brackets.
    const struct {
        InventoryPartUseByUserModel use;
        const char* line;
    } cases[] = {
        { use("Carrier", "22-01234"), "1) Condenser fan motor  (22-01234)" },
        { use("Carrier", ""), "1) Condenser fan motor (Carrier)" },
        { use("Daikin", std::nullopt), "1) Condenser fan motor (Daikin)" },
        { use("", ""), "1) Condenser fan motor  ()" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(partUsedLine(1, c.use), c.line);
}

TEST(SparesExchangeRecount, countsDownFromTheCountedQuantityAndPricesOnlyWhatIsLeft)
{
    // The target is the counted quantity minus the uses: 10 - 3 = 7, and 7 x 12.5 = 87.50. Once
    // nothing is left the total is 0.00 and the price is not needed, so "n/a" passes with 11 uses
    // but gives no result with 2. Blanks around a count are accepted, while "10.0", an empty text
    // or an absent count cannot be recounted.
    const struct {
        std::optional<std::string> actual;
        std::optional<std::string> price;
        std::size_t uses;
        std::optional<std::pair<std::string, std::string>> expected;
    } cases[] = {
        { "10", "12.5", 3, std::pair { "7", "87.50" } },
        { "10", "12.5", 11, std::pair { "-1", "0.00" } },
        { "10", "12.5", 10, std::pair { "0", "0.00" } },
        { "4", "10", 1, std::pair { "3", "30.00" } },
        { " 4 ", "0.1", 1, std::pair { "3", "0.30" } }, // two decimals, as the import writes
        { "10", "n/a", 11, std::pair { "-1", "0.00" } },
        { "10", "n/a", 2, std::nullopt },
        { "10", std::nullopt, 2, std::nullopt },
        { "10.0", "1", 2, std::nullopt },
        { "", "1", 2, std::nullopt },
        { std::nullopt, "1", 2, std::nullopt },
    };
    for (const auto& c : cases) {
        // The number of uses is unsigned while the outcome may be negative, as in 10 - 11 = -1, so
        // the subtraction has to be done in a signed type.
        const std::optional<Recount> result = recount(c.actual, c.price, c.uses);
        // Folding both fields into an optional pair lets one comparison cover the values and the
        // case without a result.
        const auto got = result ? std::optional(std::pair { result->targetQty, result->totalPrice }) : std::nullopt;
        EXPECT_EQ(got, c.expected) << c.actual.value_or("<absent>") << " / " << c.price.value_or("<absent>");
    }
}

} // namespace spares_exchange
