/*
 * Pins down how the basic records convert to and from JSON maps. A table of sample values for each
 * field kind is run through fromJson and toJson, where a value either comes back with its kind
 * unchanged or the whole conversion throws RecordTypeError. Further tests fix the key names and
 * their order, the fields that live in memory only, and the treatment of unknown keys.
 * DataInfo::fromMap is tested apart, because it takes values of other kinds and turns them into
 * text, where fromJson refuses them.
 */
#include "models/data_info.h"
#include "models/input_alert_model.h"
#include "models/login_user_detail.h"
#include "models/report_data.h"
#include "models/temp_data_model.h"
#include "models/voyage_model.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

namespace {

// Splits at any run of white space, so the key lists below can be broken over several literals as
// long as one blank stays between the words.
std::vector<std::string> words(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string word;
    while (in >> word)
        out.push_back(word);
    return out;
}

// Relies on OrderedJson keeping the order in which keys were inserted, so the result shows the
// order of writing.
std::vector<std::string> keysOf(const OrderedJson& map)
{
    std::vector<std::string> keys;
    for (const auto& [key, value] : map.items())
        keys.push_back(key);
    return keys;
}

// Also true for a map without keys, so it proves something only next to a check of the keys
// themselves.
bool allNull(const OrderedJson& map)
{
    for (const auto& [key, value] : map.items())
        if (!value.is_null())
            return false;
    return true;
}

// One value put under one key, and what the conversion must make of it.
struct KindCase {
    // Goes into the trace of a failed check, together with the key.
    const char* kind;
    std::optional<OrderedJson> value; // nothing: the key is missing
    // When true, RecordTypeError must be thrown. When false, the value must come back as given,
    // with a missing key written as null.
    bool fails;
};

// The conversion to unsigned comes before the addition, because INT64_MAX + 1 in signed arithmetic
// overflows. The result, 9223372036854775808, is the smallest whole number that a signed 64-bit
// field can't hold.
const OrderedJson tooLargeForInt64 = OrderedJson(uint64_t(INT64_MAX) + 1);

// Empty text is a value of its own and must not turn into null on the way.
const std::vector<KindCase> textFieldCases = {
    { "absent", std::nullopt, false },
    { "null", OrderedJson(nullptr), false },
    { "whole number", OrderedJson(5), true },
    { "real number", OrderedJson(5.0), true },
    { "flag", OrderedJson(true), true },
    { "list", OrderedJson::array({ "5" }), true },
    { "map", OrderedJson::object({ { "v", "5" } }), true },
    { "text", OrderedJson("5"), false },
    { "empty text", OrderedJson(""), false },
};

// 5.0 is refused although nothing would be lost by taking it as 5: the kind of the JSON value
// decides, not its amount.
const std::vector<KindCase> wholeNumberFieldCases = {
    { "absent", std::nullopt, false },
    { "null", OrderedJson(nullptr), false },
    { "text", OrderedJson("5"), true },
    { "real number", OrderedJson(5.0), true },
    { "flag", OrderedJson(false), true },
    { "list", OrderedJson::array({ 5 }), true },
    { "beyond 64 bits", tooLargeForInt64, true },
    { "whole number", OrderedJson(5), false },
    { "negative whole number", OrderedJson(-1), false },
};

// The strictness works in this direction too, so a limit written as 5 is refused while 5.0 is
// accepted.
const std::vector<KindCase> realNumberFieldCases = {
    { "absent", std::nullopt, false },
    { "null", OrderedJson(nullptr), false },
    { "text", OrderedJson("0.5"), true },
    { "whole number", OrderedJson(5), true },
    { "flag", OrderedJson(true), true },
    { "map", OrderedJson::object(), true },
    { "real number", OrderedJson(0.5), false },
    { "real number without fraction", OrderedJson(5.0), false },
};

// Converts a map holding only `key` (or nothing) and hands back the field's value as JSON.
template <class Record> void checkKinds(const char* key, const std::vector<KindCase>& cases)
{
    for (const KindCase& c : cases) {
        // An explicit object is needed because a default-made OrderedJson is null, and the case
        // without a key must still hand over a map.
        OrderedJson map = OrderedJson::object();
        if (c.value)
            map[key] = *c.value;
        SCOPED_TRACE(std::string(key) + " given " + c.kind);
        if (c.fails) {
            EXPECT_THROW(Record::fromJson(map), RecordTypeError);
            continue;
        }
        const OrderedJson written = Record::fromJson(map).toJson();
        // A missing key and a null are the same to a record, so both are expected back as null.
        const OrderedJson expected = (c.value && !c.value->is_null()) ? *c.value : OrderedJson(nullptr);
        EXPECT_EQ(written.at(key), expected);
        // The library compares numbers by amount, so 5 equals 5.0. Without the check of the type,
        // a whole number written back as a real one would pass.
        EXPECT_EQ(written.at(key).type(), expected.type());
    }
}

} // namespace

TEST(CoreRecordsTest, eachFieldKindAcceptsOnlyItsOwnKind)
{
    // Each call tries one field of the record against every case for its kind. The kinds hold for
    // the field's JSON form, so a field that changes its type has to move to another table.
    checkKinds<VoyageModel>("voyageNo", textFieldCases);
    checkKinds<DataInfo>("c02", textFieldCases);
    checkKinds<TempDataModel>("createdTempReportDate", textFieldCases);
    checkKinds<ReportData>("seaWaterTemp", textFieldCases);
    checkKinds<LoginUserDetail>("registrationTime", textFieldCases);
    checkKinds<InputAlertModel>("title", textFieldCases);

    checkKinds<TempDataModel>("voyageId", wholeNumberFieldCases);
    checkKinds<TempDataModel>("haveInputAlerts", wholeNumberFieldCases);
    checkKinds<DataInfo>("id", wholeNumberFieldCases);
    checkKinds<InputAlertModel>("isAllow", wholeNumberFieldCases);
    checkKinds<LoginUserDetail>("id", wholeNumberFieldCases);

    checkKinds<InputAlertModel>("value", realNumberFieldCases);
}

TEST(CoreRecordsTest, oneValueOfTheWrongKindFailsTheWholeConversion)
{
    // The other three values have the right kinds; voyageId as text is enough to lose the whole
    // record.
    const OrderedJson reading
        = { { "idReport", 3 }, { "containerNo", "ABCU1234567" }, { "voyageId", "1" }, { "setTemp", "-18.00" } };
    EXPECT_THROW(TempDataModel::fromJson(reading), RecordTypeError);
    // A list is refused as a whole even though its only element would be a valid map.
    EXPECT_THROW(DataInfo::fromJson(OrderedJson::array({ OrderedJson::object() })), RecordTypeError);
    // The exception is caught by hand here because its message must name the key at fault. FAIL
    // covers the case that nothing is thrown.
    try {
        InputAlertModel::fromJson({ { "title", "Loading temp - Set temp" }, { "value", 2 } });
        FAIL() << "a whole-number limit was read";
    } catch (const RecordTypeError& error) {
        EXPECT_NE(std::string(error.what()).find("value"), std::string::npos) << error.what();
    }
}

TEST(CoreRecordsTest, toJsonWritesEveryKeyInTableOrderAbsentAsNull)
{
    const std::pair<OrderedJson, std::string> cases[] = {
        { DataInfo {}.toJson(),
            "id isTemp nameOfCargo portOfOrigin portOfDestination containerNumber cargoWeightMt containerType temp "
            "baroti imo classun ventCbm rh c02 o2 CA" },
        { VoyageModel {}.toJson(), "id voyageNo myFrom myTo leftBerth vesselName IMONo" },
        { TempDataModel {}.toJson(),
            "idReport containerNo voyageId reportDate reportTime stowagePosition POL POD commodity setTemp "
            "loadingTemp DAT RAT freshAir CO2set CO2actual O2set O2actual CA CT AmbientTemp SeaWaterTemp errorCode "
            "remark createdReportDate createdTempReportDate modifiedTempReportDate haveInputAlerts userName "
            "userEmail haveDefrostMode loadingDate loadingTime otherInformation" },
        { ReportData {}.toJson(), "reportDate reportTime ambientTemp seaWaterTemp" },
        { InputAlertModel {}.toJson(), "id title value isAllow" },
        { LoginUserDetail {}.toJson(),
            "id userId email name company designation registrationTime createAccountDate versionName versionCode" },
    };
    // The counts belong to the cases by position, so a record added above needs its count at the
    // same place here. They are a second check, for a key removed from both the record and its
    // list.
    const std::size_t counts[] = { 17, 7, 34, 4, 4, 10 };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& [map, keys] = cases[i];
        EXPECT_EQ(keysOf(map), words(keys));
        EXPECT_EQ(map.size(), counts[i]) << keys;
        EXPECT_TRUE(allNull(map)) << map.dump();
    }
}

TEST(CoreRecordsTest, anEmptyMapGivesEveryFieldAbsentAndTheMemoryFieldsTheirStart)
{
    const DataInfo info = DataInfo::fromJson(OrderedJson::object());
    EXPECT_TRUE(allNull(info.toJson()));
    // These three fields have no key in the map, so they must get their start values without it.
    EXPECT_FALSE(info.selected);
    EXPECT_EQ(info.setPointDiff, "");
    EXPECT_EQ(info.setTempBaplie, std::nullopt);
    EXPECT_TRUE(allNull(TempDataModel::fromJson(OrderedJson::object()).toJson()));
}

TEST(CoreRecordsTest, aMapOfRightKindsComesBackUnchangedAndTheMemoryFieldsStayOut)
{
    const OrderedJson row = { { "id", 12 }, { "isTemp", "2" }, { "nameOfCargo", "BANANAS" },
        { "portOfOrigin", "ECGYE" }, { "portOfDestination", "NLRTM" }, { "containerNumber", "ABCU 123456-7" },
        { "cargoWeightMt", "25.0" }, { "containerType", "45R1" }, { "temp", "-18.0 / -16" }, { "baroti", "010182" },
        { "imo", "IMO" }, { "classun", "/31234" }, { "ventCbm", "" }, { "rh", nullptr }, { "c02", "5" }, { "o2", "2" },
        { "CA", nullptr } };
    DataInfo info = DataInfo::fromJson(row);
    // The memory fields are given values other than their start values, so the comparisons below
    // would fail if one of them were written.
    info.selected = true;
    info.setPointDiff = "0.5";
    info.setTempBaplie = "-18.0";
    EXPECT_EQ(info.toJson(), row);
    EXPECT_EQ(info.toJson().dump(), row.dump()); // key order too

    // The limit is written as 2.0 because a whole 2 would be refused for this field.
    const OrderedJson rule
        = { { "id", 1 }, { "title", "Loading temp - Set temp" }, { "value", 2.0 }, { "isAllow", 0 } };
    const InputAlertModel alert = InputAlertModel::fromJson(rule);
    EXPECT_EQ(alert.toJson().dump(), rule.dump());
    // The number works the other way round from its name: 0 means on and 1 means off. An absent
    // isAllow also counts as off.
    EXPECT_TRUE(alert.isOn());
    EXPECT_FALSE(InputAlertModel::fromJson({ { "isAllow", 1 } }).isOn());
    EXPECT_FALSE(InputAlertModel {}.isOn());
}

TEST(CoreRecordsTest, keysTheRecordDoesNotKnowAreIgnored)
{
    const OrderedJson document = { { "lastSeen", 1700000000 }, { "userId", "u-17" }, { "email", "a@b.c" },
        { "password", "never stored" }, { "name", "Ana" }, { "versionCode", "111" }, { "extra", { 1, 2 } } };
    const OrderedJson written = LoginUserDetail::fromJson(document).toJson();
    // All ten keys are written although the document held only some of them; the rest come out as
    // null.
    EXPECT_EQ(keysOf(written),
        words("id userId email name company designation registrationTime createAccountDate versionName versionCode"));
    EXPECT_EQ(written.at("userId"), "u-17");
    EXPECT_EQ(written.at("versionCode"), "111");
    EXPECT_FALSE(written.contains("password"));
}

TEST(CoreRecordsTest, fromMapReadsAManifestRowWithTextFormsAndNullForMissingValues)
{
    // fromMap looks up these keys and turns a missing value into the four-letter text "null". The
    // second list names fields it leaves absent, which toJson writes as a real JSON null.
    const char* valueKeys[]
        = { "nameOfCargo", "portOfOrigin", "portOfDestination", "temp", "ventCbm", "rh", "c02", "o2", "CA" };
    const char* untouched[] = { "isTemp", "cargoWeightMt", "containerType", "baroti", "imo", "classun" };

    // The id arrives as text and is read as the number 12, which fromJson would refuse.
    const DataInfo info = DataInfo::fromMap({ { "id", "12" }, { "containerNumber", "ABCU1234567" } });
    const OrderedJson written = info.toJson();
    EXPECT_EQ(info.id, 12);
    EXPECT_EQ(info.containerNumber, "ABCU1234567");
    for (const char* key : valueKeys)
        EXPECT_EQ(written.at(key), "null") << key;
    for (const char* key : untouched)
        EXPECT_TRUE(written.at(key).is_null()) << key;
    EXPECT_FALSE(info.selected);
    EXPECT_EQ(info.setTempBaplie, std::nullopt);

    // Numbers take their text form, -18.5 becoming "-18.5" and 5 becoming "5". An explicit null
    // gives the text "null", as a missing key does, but empty text stays empty.
    const DataInfo numbers
        = DataInfo::fromMap({ { "id", 7 }, { "temp", -18.5 }, { "c02", 5 }, { "rh", nullptr }, { "o2", "" } });
    EXPECT_EQ(numbers.id, 7);
    EXPECT_EQ(numbers.temp, "-18.5");
    EXPECT_EQ(numbers.c02, "5");
    EXPECT_EQ(numbers.rh, "null");
    EXPECT_EQ(numbers.o2, "");
}

TEST(CoreRecordsTest, fromMapFailsWhenTheIdIsNotAWholeNumber)
{
    // The whole text must be digits of a number that fits. std::stoll alone would not do: it takes
    // 12 from "12a", skips the blank in " 12", and throws std::out_of_range for a number that is
    // too large, where std::invalid_argument is expected here.
    for (const OrderedJson& id : { OrderedJson("12a"), OrderedJson(""), OrderedJson(" 12"), OrderedJson(1.5),
             OrderedJson(nullptr), OrderedJson("99999999999999999999") })
        EXPECT_THROW(DataInfo::fromMap({ { "id", id }, { "containerNumber", "ABCU1234567" } }), std::invalid_argument)
            << id.dump();
    EXPECT_THROW(DataInfo::fromMap({ { "containerNumber", "ABCU1234567" } }), std::invalid_argument);
}

TEST(CoreRecordsTest, theTextFormOfAContainerIsItsCargoName)
{
    DataInfo info;
    info.nameOfCargo = "BANANAS";
    EXPECT_EQ(info.toString(), "BANANAS");
    // An absent cargo name gives the text "null", not an empty one.
    EXPECT_EQ(DataInfo {}.toString(), "null");
}
