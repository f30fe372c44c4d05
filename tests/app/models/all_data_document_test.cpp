/*
 * Checks that a whole exported document can be written to JSON text and read back, and that
 * damaged or mistyped text is refused. One helper fills a model with awkward values, and the tests
 * send it through all_data_reference, comparing JSON trees or texts instead of the records
 * themselves. The later tests hold two routes against each other: text written or read directly,
 * and the same work done through an OrderedJson tree. Both routes must agree to the byte, error
 * messages included, so a change to one has to be matched in the other.
 */
#include "models/all_data_export_import_model.h"
#include "support/all_data_reference.h"
#include "support/record_filler.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

// Every text of a record set to a value with quotes, a backslash, a line break and non-ASCII text;
// every whole number to `number`.
template <class Record> Record awkward(int64_t number)
{
    // The key is part of the text, so two text fields that change places give a different
    // document. The field named remark, for instance, becomes its own name in quotes, then a
    // backslash, a line break and the non-ASCII words.
    return recordFilledBy<Record>([&](const auto& key, auto& field) {
        // The branch must be chosen at compile time, because the lambda is instantiated once for
        // each field type and the assignment meant for the other type need not compile.
        if constexpr (std::is_same_v<FieldValue<decltype(field)>, std::string>)
            field = std::string(R"(")").append(key).append("\"\\\n°C Ørsted");
        else
            field = number;
    });
}

// Gives each of the fourteen parts of the model some content, so a part that the writer or reader
// drops shows up in the tests built on it. A part added to the model needs a value here too, or
// those tests pass without touching it.
AllDataExportImportModel fullDocument()
{
    AllDataExportImportModel model;
    model.loginUserData = awkward<LoginUserDetail>(1);
    model.baplieData = { awkward<DataInfo>(1), awkward<DataInfo>(2) };
    model.reeferData = { awkward<DataInfo>(3) };
    // The first member stays absent, so the document also carries a voyage with a missing value
    // next to filled ones.
    model.voyageData = VoyageModel { std::nullopt, "V1", "A", "B", "C", "D", "E" };
    model.reportData = ReportData { "2024-03-01", "9:30", "28.5", "27.0" };
    TempDataModel reading = awkward<TempDataModel>(10);
    // These three replace the 10 that the filler gave every whole number, so the numbers 4, 0 and
    // 1 differ from one another and a mix-up between the fields becomes visible.
    reading.voyageId = 4;
    reading.haveInputAlerts = 0;
    reading.haveDefrostMode = 1;
    model.tempReportData = { reading };
    model.repairReportData = { awkward<RepairReportData>(5) };
    model.maerskRepairReportData = { awkward<MaerskReeferMalfunctionReportModel>(6) };
    model.sparesInventoryData = { awkward<InventoryPartExcelDataModel>(7) };
    model.usedSparesInventoryData = { awkward<InventoryPartUsedData>(8) };
    // Each inner pair of a text and a value becomes one key of a JSON object, and the outermost
    // braces make the list. This has to be set before the routes, which copy the list into
    // themselves, just as the patrols then copy the routes.
    model.checkPointsData = { { { "checkPointName", "Bridge" }, { "userName", "Ann" }, { "location", "Deck 7" },
        { "tagNumber", "04:A2" } } };
    model.routesData
        = { { { "routeId", 1 }, { "routeName", "Night" }, { "checkPointDataList", model.checkPointsData } } };
    model.patrolsData = { { { "patrolId", 2 }, { "patrolName", "P1" }, { "isStarted", false },
        { "routeDataList", model.routesData } } };
    // Completion is the number 1 here, while isStarted of a patrol is a real flag. The reader
    // treats the two kinds differently, so they can't be exchanged.
    model.completedPatrolData = { { { "userName", "Ann" }, { "CPId", "Bridge" }, { "location", "Deck 7" },
        { "tagTime", "01-03-2024 22:00:00" }, { "tagNo", "04:A2" }, { "patrol", "P1" }, { "route", "Night" },
        { "selectedDateAndTime", "01-03-2024 21:55:00" }, { "isComplete", 1 } } };
    return model;
}

} // namespace

TEST(AllDataDocumentTest, writingThenReadingGivesEqualRecords)
{
    const AllDataExportImportModel written = fullDocument();
    const std::string text = all_data_reference::textOf(written);
    const auto read = all_data_reference::fromText(text);
    // Stops the test when nothing was read, since the lines below dereference the result.
    ASSERT_TRUE(read);
    EXPECT_EQ(all_data_reference::toJson(*read), all_data_reference::toJson(written));
    // Writing the read model again must give the same bytes, which also covers key order and
    // number format.
    EXPECT_EQ(all_data_reference::textOf(*read), text);
    EXPECT_EQ(read->tempReportData.at(0).remark, "\"remark\"\\\n°C Ørsted");
}

TEST(AllDataDocumentTest, theTextIsCompactUtf8WithTheFourteenKeysInOrder)
{
    const std::string empty = all_data_reference::textOf(AllDataExportImportModel {});
    // Absent single records are written as null but empty lists as [], and no key is left out of
    // an empty document.
    EXPECT_EQ(empty,
        R"({"loginUserData":null,"baplieData":[],"reeferData":[],"voyageData":null,"reportData":null,)"
        R"("tempReportData":[],"repairReportData":[],"maerskRepairReportData":[],"sparesInventoryData":[],)"
        R"("usedSparesInventoryData":[],"checkPointsData":[],"routesData":[],"patrolsData":[],"completedPatrolData":[]})");

    const std::string text = all_data_reference::textOf(fullDocument());
    // The filled texts do contain line breaks, so this holds only if the writer escapes them and
    // adds no layout of its own.
    EXPECT_EQ(text.find_first_of("\n\t"), std::string::npos);
    EXPECT_NE(text.find(R"(\"remark\"\\\n°C Ørsted)"), std::string::npos) << "escapes, and UTF-8 written as itself";
    size_t at = 0;
    for (const char* key : { "loginUserData", "baplieData", "reeferData", "voyageData", "reportData", "tempReportData",
             "repairReportData", "maerskRepairReportData", "sparesInventoryData", "usedSparesInventoryData",
             "checkPointsData", "routesData", "patrolsData", "completedPatrolData" }) {
        // Each search starts where the previous key was found. A key that comes too early is
        // therefore not found again, and the assertion names it.
        const size_t found = text.find("\"" + std::string(key) + "\":", at);
        ASSERT_NE(found, std::string::npos) << key;
        at = found;
    }
    EXPECT_NE(
        text.find(R"({"reportDate":"2024-03-01","reportTime":"9:30","ambientTemp":"28.5","seaWaterTemp":"27.0"})"),
        std::string::npos);
}

TEST(AllDataDocumentTest, missingOrNullKeysReadAsNothingAndEmptyLists)
{
    // The three texts cover a document without keys, null for a list and for a record together
    // with an unknown key, and lists that are present but empty. All must read as the same empty
    // model.
    for (const char* text : { "{}", R"({"tempReportData":null,"voyageData":null,"other":5})",
             R"({"checkPointsData":[],"routesData":[],"patrolsData":[],"completedPatrolData":[]})" }) {
        const auto read = all_data_reference::fromText(text);
        ASSERT_TRUE(read) << text;
        EXPECT_EQ(all_data_reference::textOf(*read), all_data_reference::textOf(AllDataExportImportModel {})) << text;
    }
}

TEST(AllDataDocumentTest, patrolElementsReadWithTheirDefaults)
{
    const auto read = all_data_reference::fromText(
        R"({"routesData":[{"routeId":3,"routeName":"R"}],)"
        R"("checkPointsData":[{"checkPointId":9,"checkPointName":"Bridge"}],)"
        R"("completedPatrolData":[{"id":null,"CPId":"Bridge","isComplete":0},{"isComplete":1},{},)"
        R"({"isComplete":true},{"isComplete":false}]})");
    ASSERT_TRUE(read);
    // A route without check points gains an empty list as its last key, so code that walks the
    // list needs no test for a missing key.
    EXPECT_EQ(read->routesData.at(0).dump(), R"({"routeId":3,"routeName":"R","checkPointDataList":[]})");
    // checkPointId is not among the keys kept and disappears, while the missing texts of a check
    // point become null.
    EXPECT_EQ(read->checkPointsData.at(0).dump(),
        R"({"checkPointName":"Bridge","userName":null,"location":null,"tagNumber":null})");
    // Unlike a check point, a completed run gets empty text for what is missing. Its id is
    // dropped, and the keys come out in the fixed order whatever the input held.
    EXPECT_EQ(read->completedPatrolData.at(0).dump(),
        R"({"userName":"","CPId":"Bridge","location":"","tagTime":"","tagNo":"","patrol":"","route":"",)"
        R"("selectedDateAndTime":"","isComplete":0})");
    EXPECT_EQ(read->completedPatrolData.at(1)["isComplete"], 1);
    // An empty element counts as not complete, the same as an explicit 0.
    EXPECT_EQ(read->completedPatrolData.at(2)["isComplete"], 0);
    // A flag is no number 1: the run reads as not complete, and the document is still read.
    EXPECT_EQ(read->completedPatrolData.at(3)["isComplete"], 0);
    EXPECT_EQ(read->completedPatrolData.at(4)["isComplete"], 0);
}

TEST(AllDataDocumentTest, invalidDocumentsAreRefusedWhole)
{
    const std::string good = all_data_reference::textOf(fullDocument());
    // Each text is meant to fail for one reason, which the name tells. The first three start from
    // a good document, so only the added or removed characters can cause the refusal; cutting one
    // character takes away the closing brace. The number 1.0 is refused because its kind is real,
    // although its value is whole.
    const std::vector<std::pair<const char*, std::string>> cases {
        { "trailing garbage", good + "x" },
        { "a second document", good + "{}" },
        { "cut short", good.substr(0, good.size() - 1) },
        { "a key without its value", R"({"baplieData":,"reeferData":[]})" },
        { "not JSON", "All data" },
        { "empty text", "" },
        { "top level array", "[]" },
        { "baplieData an object", R"({"baplieData":{}})" },
        { "element not an object", R"({"tempReportData":[1]})" },
        { "voyageData an array", R"({"voyageData":[]})" },
        { "voyageId as text", R"({"tempReportData":[{"voyageId":"4"}]})" },
        { "text key as number", R"({"baplieData":[{"containerNumber":12}]})" },
        { "integer key as real", R"({"sparesInventoryData":[{"inventoryExcelId":1.0}]})" },
        { "wrong kind in the user record", R"({"loginUserData":{"id":"1"}})" },
        { "wrong kind in a patrol", R"({"patrolsData":[{"isStarted":"yes"}]})" },
        { "wrong kind deep in a route", R"({"routesData":[{"checkPointDataList":[{"tagNumber":5}]}]})" },
        { "isComplete as text", R"({"completedPatrolData":[{"isComplete":"1"}]})" },
        { "invalid UTF-8", "{\"baplieData\":[{\"nameOfCargo\":\"\xff\xfe\"}]}" },
    };
    // Refusal comes back as an empty result and not as an exception, and nothing of the valid
    // parts is handed over.
    for (const auto& [name, text] : cases)
        EXPECT_FALSE(all_data_reference::fromText(text)) << name;
}

TEST(AllDataDocumentTest, invalidUtf8InARecordIsWrittenReadably)
{
    AllDataExportImportModel model;
    DataInfo damaged;
    // The byte \xff can't occur in UTF-8. Writing replaces it with U+FFFD, the bytes EF BF BD,
    // which is what lets the document be read again, since the reader refuses invalid bytes in a
    // text.
    damaged.nameOfCargo = "Bananas \xff";
    model.baplieData = { damaged };
    const auto read = all_data_reference::fromText(all_data_reference::textOf(model));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->baplieData.at(0).nameOfCargo, "Bananas \xEF\xBF\xBD");
}

TEST(AllDataDocumentTest, theStreamedTextIsExactlyTheTreesCompactDump)
{
    // The arguments ask for no indentation, for non-ASCII characters written as themselves, and
    // for U+FFFD in place of broken bytes. With the library's default error handler, dump would
    // throw on such bytes and there would be nothing to compare.
    auto tree = [](const AllDataExportImportModel& model) {
        return all_data_reference::toJson(model).dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
    };
    EXPECT_EQ(all_data_reference::textOf(AllDataExportImportModel {}), tree(AllDataExportImportModel {}));
    AllDataExportImportModel model = fullDocument();
    EXPECT_EQ(all_data_reference::textOf(model), tree(model));

    // Control characters, DEL, four-byte characters and every kind of broken sequence.
    const std::string texts[] = { std::string("a\x01\x1f\x7f\b\f\r\tz", 10), "\xF0\x9F\x8C\xA1 -18.0", "\xC3",
        "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\x80 lone", "ok\xE2\x82", "\xE0\x9F\xBF", "\xF0\x8F\xBF\xBF",
        "\xC3\xA9\xE2\x82\xAC", std::string("nul\0in", 6) };
    // Where a text holds a zero byte its length is given explicitly, because construction from a
    // plain literal would stop there. The text goes both into a list row and into the voyage, so
    // each way of writing a record meets it.
    for (const std::string& text : texts) {
        AllDataExportImportModel one;
        DataInfo row;
        row.id = -42;
        row.nameOfCargo = text;
        one.baplieData = { row };
        // Absent and empty texts stand side by side: the first must come out as null, the second
        // as a pair of quotes.
        one.voyageData = VoyageModel { std::nullopt, text, std::nullopt, "", "", "", "" };
        EXPECT_EQ(all_data_reference::textOf(one), tree(one)) << text;
    }
}

namespace {

// What the tree reader makes of a text: the document's own text, or the message it refuses with.
std::string treeOutcome(const std::string& text)
{
    try {
        // The whole text is parsed before any kind is checked, so a syntax error near the end is
        // reported ahead of a wrong kind near the start. The model is turned back into text so
        // that results can be compared as strings.
        return all_data_reference::textOf(all_data_reference::fromJson(OrderedJson::parse(text)));
    } catch (const std::exception& e) {
        return std::string("refused: ") + e.what();
    }
}

// Does the same through readText, the reader without a tree. It lets the exception out, so the
// message can be compared, where fromText only tells that reading failed.
std::string streamedOutcome(const std::string& text)
{
    try {
        return all_data_reference::textOf(all_data_reference::readText(text));
    } catch (const std::exception& e) {
        return std::string("refused: ") + e.what();
    }
}

} // namespace

TEST(AllDataDocumentTest, theStreamedReaderReadsAndRefusesExactlyAsTheTreeReader)
{
    const std::string full = all_data_reference::textOf(fullDocument());
    // The repeated keys set the hardest rule for the streamed reader. In the tree a later value
    // replaces the earlier one before kinds are checked, so baplieData given as 5 and then as []
    // is valid, and the 5 must not cause a refusal. With voyageId given as 4 and then as text, the
    // refusal must come. The largest idReport accepted is 9223372036854775807; one more no longer
    // fits a signed 64-bit number.
    const std::vector<std::string> texts {
        full,
        "{}",
        "[]",
        "5",
        "null",
        R"("text")",
        full + " x",
        full.substr(0, full.size() / 2),
        // A key given twice counts with its last value, at the top and inside a record.
        R"({"baplieData":[{"id":1}],"baplieData":[{"id":2},{"id":3}]})",
        R"({"baplieData":5,"baplieData":[]})",
        R"({"voyageData":{"voyageNo":"A"},"voyageData":null})",
        R"({"tempReportData":[{"voyageId":"4","voyageId":4,"remark":"a","remark":null}]})",
        R"({"tempReportData":[{"voyageId":4,"voyageId":"4"}]})",
        R"({"routesData":[{"routeId":1}],"routesData":[{"routeId":2}]})",
        // Keys out of order, unknown keys with nested values, and every kind of number.
        R"({"other":{"a":[1,{"b":null}]},"reportData":{"seaWaterTemp":"27.0","x":[[]],"reportDate":"2024-03-01"}})",
        R"({"tempReportData":[{"idReport":9223372036854775807,"voyageId":0,"haveInputAlerts":-1}]})",
        R"({"tempReportData":[{"idReport":9223372036854775808}]})",
        R"({"tempReportData":[{"idReport":1e3}]})",
        R"({"tempReportData":[{"idReport":true}]})",
        R"({"tempReportData":[{"remark":{"nested":1}}]})",
        R"({"tempReportData":[{"remark":[1]}]})",
        // Which error is told first: the list's kinds before a record's, records in order.
        R"({"baplieData":[{"id":"x"},5]})",
        R"({"baplieData":[{"id":"x","nameOfCargo":3}],"reeferData":[{"temp":1}]})",
        R"({"reeferData":[{"temp":1}],"baplieData":[{"nameOfCargo":3,"id":"x"}]})",
        R"({"loginUserData":[],"baplieData":{}})",
        R"({"voyageData":"V1"})",
        R"({"tempReportData":[null]})",
        R"({"checkPointsData":5,"baplieData":[{"id":"x"}]})",
        R"({"patrolsData":[{"patrolId":1,"isStarted":true,"routeDataList":[{"routeId":2,"checkPointDataList":[{}]}]}]})",
        R"({"completedPatrolData":[{"isComplete":1,"tagNo":"04"},{"isComplete":"1"}]})",
        R"({"completedPatrolData":null,"checkPointsData":[{"checkPointId":1.5}]})",
        "{\"baplieData\":[{\"nameOfCargo\":\"\xff\"}]}",
    };
    // The message shows at most 200 characters, as some of these texts are whole documents.
    for (const std::string& text : texts)
        EXPECT_EQ(streamedOutcome(text), treeOutcome(text)) << text.substr(0, 200);
}
