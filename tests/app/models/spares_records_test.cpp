/*
 * Covers the spare-part records and the alarm codes, which follow different rules. The inventory
 * records write all their keys, null included, while an alarm code writes only what is present,
 * apart from its code. Alarm codes also have a stored text form, in which line breaks stay raw; it
 * must go through the clean-up in encodeString before alarmCodeModelFromJson can parse it, and the
 * last test follows that path.
 */
#include "models/alarm_code_model.h"
#include "models/inventory_part_excel_data_model.h"
#include "models/inventory_part_use_by_user_model.h"
#include "models/inventory_part_used_data.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <regex>

namespace {

// How the alarm-code dialog's reader prepares the stored text: tabs escaped, white-space runs made
// one blank, the ends trimmed.
std::string encodeString(const std::string& text)
{
    // Has to come first: \s also matches tabs, so a later step would turn them into blanks.
    // Written as a backslash and a t, a tab passes the white-space steps and becomes a tab again
    // when the JSON is parsed.
    std::string tabs = std::regex_replace(text, std::regex("\t"), "\\t");
    std::string spaces = std::regex_replace(tabs, std::regex("[\r\n]+"), " ");
    spaces = std::regex_replace(spaces, std::regex("\\s+"), " ");
    return std::regex_replace(spaces, std::regex("^\\s+|\\s+$"), "");
}

} // namespace

TEST(SparesRecordsTest, recordsWriteEveryKeyAndReadOnlyTheirOwnKinds)
{
    const OrderedJson use = InventoryPartUseByUserModel {}.toJson();
    ASSERT_EQ(use.size(), 8u);
    EXPECT_EQ(use.begin().key(), "partUseId");
    EXPECT_EQ(InventoryPartExcelDataModel {}.toJson().size(), 10u);
    const OrderedJson stock = InventoryPartExcelDataModel {}.toJson();
    EXPECT_EQ(stock.begin().key(), "inventoryExcelId");
    EXPECT_EQ(InventoryPartUsedData {}.toJson().size(), 5u);

    // Every text holds the name of its own key, so two exchanged fields would change the map that
    // comes back.
    OrderedJson line = InventoryPartExcelDataModel {}.toJson();
    for (auto& [key, value] : line.items())
        value = key == "inventoryExcelId" ? OrderedJson(1) : OrderedJson(key);
    EXPECT_EQ(InventoryPartExcelDataModel::fromJson(line).toJson(), line);

    EXPECT_THROW(InventoryPartExcelDataModel::fromJson({ { "targetQty", 4 } }), RecordTypeError);
    EXPECT_THROW(InventoryPartUsedData::fromJson({ { "inventoryId", 1.0 } }), RecordTypeError);
    EXPECT_THROW(AlarmCodeModel::fromJson({ { "cause", 3 } }), RecordTypeError);
}

TEST(SparesRecordsTest, alarmCodeMapHoldsOnlyPresentKeys)
{
    // The code is the exception to the rule of present keys: it is written even when absent, as
    // null.
    EXPECT_EQ(AlarmCodeModel {}.toJson().dump(), R"({"alarmCode":null})");
    AlarmCodeModel entry;
    entry.cause = "Low suction";
    entry.alarmCode = "AL18";
    // Empty text counts as present and is written. The keys come out in a fixed order, whatever
    // the order of the assignments here.
    entry.detail = "";
    EXPECT_EQ(entry.toJson().dump(), R"({"alarmCode":"AL18","detail":"","cause":"Low suction"})");
    EXPECT_EQ(AlarmCodeModel::fromJson(entry.toJson()).toJson(), entry.toJson());
}

TEST(SparesRecordsTest, alarmCodeStoredTextReadsBackThroughTheDialogsReader)
{
    struct Case {
        const char* name;
        AlarmCodeModel entry;
        std::string storedText;
        AlarmCodeModel readBack;
    };
    // In the stored text quotes and backslashes are escaped but line breaks and tabs are not. In
    // the third case the two line breaks after "fuse" become one blank, as does the \r\n after
    // "Reset", while the tab before "Retry" survives. Reading back is therefore not exact for
    // texts of several lines.
    const std::vector<Case> cases {
        { "code only", { .alarmCode = "E1" }, R"({"alarmCode": "E1"})", { .alarmCode = "E1" } },
        { "quotes and backslashes", { .alarmCode = "A2", .cause = R"(the "low" sensor \ probe)" },
            R"({"alarmCode": "A2", "cause": "the \"low\" sensor \\ probe"})",
            { .alarmCode = "A2", .cause = R"(the "low" sensor \ probe)" } },
        { "several lines", { .alarmCode = "A3", .troubleshooting = "1. Check fuse\n\n2. Reset\r\n3.\tRetry" },
            "{\"alarmCode\": \"A3\", \"troubleshooting\": \"1. Check fuse\n\n2. Reset\r\n3.\tRetry\"}",
            { .alarmCode = "A3", .troubleshooting = "1. Check fuse 2. Reset 3.\tRetry" } },
        { "code absent", { .detail = "x" }, R"({"alarmCode": null, "detail": "x"})", { .detail = "x" } },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.entry.toJsonLocalText(), c.storedText) << c.name;
        EXPECT_EQ(alarmCodeModelFromJson(encodeString(c.entry.toJsonLocalText())).toJson(), c.readBack.toJson())
            << c.name;
    }
    // The keys of this form carry their quotation marks already, so the name is compared with the
    // quotes in it.
    EXPECT_EQ(AlarmCodeModel { .alarmCode = "E1" }.toJsonLocal().at(0).first, "\"alarmCode\"");
    EXPECT_ANY_THROW(alarmCodeModelFromJson("[1]"));
    EXPECT_ANY_THROW(alarmCodeModelFromJson("{\"alarmCode\": \"E1\""));
}
