/*
 * Guards the JSON layout of the repair reports and of the part lines they refer to. The keys are
 * taken from what an empty record writes and compared with expected counts, ends and a few exact
 * spellings, so renaming, dropping or moving a key there is noticed. Filled maps must survive
 * fromJson and toJson unchanged, and a value of the wrong kind must throw RecordTypeError. The
 * list of part lines is also tested in its text form, from writing to reading and refusing.
 */
#include "models/hapag_refer_report_model.h"
#include "models/maersk_reefer_malfunction_report_model.h"
#include "models/part_data_list_model.h"
#include "models/repair_report_data.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

struct KeyLayout {
    const char* record;
    std::vector<std::string> keys;
    // Expected number of keys. With the first and last key it stands in for the full list, so a
    // swap in the middle is caught only for the keys checked one by one in the test.
    size_t count;
    const char* first;
    const char* last;
};

// Checks on the way that an empty record writes nothing but nulls. Only the EXPECT form can be
// used here, since the ASSERT form returns without a value and would not compile in a function
// that returns one.
template <class Record> std::vector<std::string> writtenKeys()
{
    std::vector<std::string> keys;
    const OrderedJson written = Record {}.toJson();
    for (const auto& [key, value] : written.items()) {
        EXPECT_TRUE(value.is_null()) << key;
        keys.push_back(key);
    }
    return keys;
}

} // namespace

TEST(RepairRecordsTest, emptyReportsWriteEveryKeyInTableOrderAsNull)
{
    // The order matters, because the spelling checks further down pick the first and the third
    // entry by index.
    const std::vector<KeyLayout> layouts {
        { "Zevaruvu", writtenKeys<RepairReportData>(), 48, "repairReportId", "displayAlarms" },
        { "Maersk", writtenKeys<MaerskReeferMalfunctionReportModel>(), 66, "maerskReeferReportId", "partData" },
        { "Hapag-Lloyd", writtenKeys<HapagReferReportModel>(), 64, "hapagLloydReportId", "displayAlarms5" },
        { "part line", writtenKeys<PartData>(), 8, "partNumber", "newPartNumber" },
    };
    for (const KeyLayout& layout : layouts) {
        // Must stop the test on a mismatch: front, back and the later access by index need the
        // keys to be there.
        ASSERT_EQ(layout.keys.size(), layout.count) << layout.record;
        EXPECT_EQ(layout.keys.front(), layout.first) << layout.record;
        EXPECT_EQ(layout.keys.back(), layout.last) << layout.record;
    }
    // Names kept letter for letter.
    const auto& zevaruvu = layouts[0].keys;
    EXPECT_EQ(std::count(zevaruvu.begin(), zevaruvu.end(), "nextPOrtDate"), 1);
    EXPECT_EQ(zevaruvu[1], "containerOperator");
    EXPECT_EQ(zevaruvu[3], "voyageNo");
    const auto& hapag = layouts[2].keys;
    EXPECT_EQ(std::count(hapag.begin(), hapag.end(), "dehumldificationSet"), 1);
    EXPECT_EQ(std::count(hapag.begin(), hapag.end(), "eVap11"), 1);
    // The key is a reserved word in C++, so the member behind it carries a trailing underscore.
    EXPECT_EQ(hapag[4], "operator");
}

TEST(RepairRecordsTest, mapsRoundTripAndWrongKindsFail)
{
    // Starting from an empty record's own output gives a map with all the keys. Each text then
    // holds its key's name, so a field wired to the wrong key changes the result.
    OrderedJson maersk = MaerskReeferMalfunctionReportModel {}.toJson();
    for (auto& [key, value] : maersk.items())
        value = key == "maerskReeferReportId" ? OrderedJson(4) : OrderedJson("v " + key);
    EXPECT_EQ(MaerskReeferMalfunctionReportModel::fromJson(maersk).toJson(), maersk);
    EXPECT_EQ(MaerskReeferMalfunctionReportModel::fromJson(maersk).cUnitOperator, "v cUnitOperator");

    OrderedJson hapag = HapagReferReportModel {}.toJson();
    hapag["forSpareParts"] = 0;
    hapag["operator"] = "Line A";
    const HapagReferReportModel read = HapagReferReportModel::fromJson(hapag);
    EXPECT_EQ(read.forSpareParts, 0);
    EXPECT_EQ(read.operator_, "Line A");
    EXPECT_EQ(read.toJson(), hapag);

    // Each conversion is wrapped in a function so that it runs inside the EXPECT_THROW below and
    // not while the table is being built.
    const std::vector<std::pair<const char*, std::function<void()>>> failing {
        { "Hapag flag as text",
            [] {
                HapagReferReportModel::fromJson({ { "forSpareParts", "0" } });
            } },
        { "Zevaruvu key as text",
            [] {
                RepairReportData::fromJson({ { "repairReportId", "1" } });
            } },
        { "Maersk text as number",
            [] {
                MaerskReeferMalfunctionReportModel::fromJson({ { "unitNumber", 5 } });
            } },
        { "part line text as flag",
            [] {
                PartData::fromJson({ { "quantity", true } });
            } },
    };
    for (const auto& [name, convert] : failing)
        EXPECT_THROW(convert(), RecordTypeError) << name;
}

TEST(RepairRecordsTest, partLinesTravelAsACompactJsonArray)
{
    PartDataListModel list;
    list.partList.push_back(PartData { .partNumber = "22-1234", .partName = "Fan motor" });
    list.partList.push_back(PartData { .partName = "Sensor \"RRS\"", .partsModel = "Carrier" });
    const std::string text = list.toText();
    // Cuts after the first closing brace, which ends the first part line because its values hold
    // no braces. The six members not set appear as null and are not left out.
    EXPECT_EQ(text.substr(0, text.find('}') + 1),
        R"([{"partNumber":"22-1234","partName":"Fan motor","quantity":null,"articleNumber":null,)"
        R"("partsTakenFrom":null,"partsModel":null,"oldPartNumber":null,"newPartNumber":null})");

    const PartDataListModel read = PartDataListModel::fromText(text);
    ASSERT_EQ(read.partList.size(), 2u);
    EXPECT_EQ(read.partList[0].quantity, std::nullopt);
    EXPECT_EQ(read.partList[1].partName, "Sensor \"RRS\"");
    EXPECT_EQ(read.toJson(), list.toJson());

    EXPECT_EQ(PartDataListModel {}.toText(), "[]");
    EXPECT_TRUE(PartDataListModel::fromText("[]").partList.empty());
    // These fail for different reasons, some as broken JSON and some as valid JSON of the wrong
    // shape, so the test asks only for an exception and not for its type.
    for (const char* bad : { "{}", "[1]", "[[]]", "not json", "[{}] x" })
        EXPECT_ANY_THROW(PartDataListModel::fromText(bad)) << bad;
}
