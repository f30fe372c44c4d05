/*
 * Pins the alarm code tables of three makes, which `AlarmCodeDetails` holds as rows of optional
 * texts. The helpers reduce rows to codes, field names or texts, so that a test can compare a
 * whole table with a short expected list. The tests go from the codes and their order, through
 * which fields are present, empty or absent, to exact texts and special characters, and end with a
 * trip through the stored form. Absent and empty are different states throughout, and a change to
 * a table usually has to be made in the expected values here as well.
 */
#include "common/catalogues/alarm_code_details.h"
#include "common/helpers/common_data.h"

#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

namespace {

using Rows = std::vector<AlarmCodeModel>;

// Cuts at each '|' and trims nothing, so blanks inside a code are kept. An empty list gives no
// items, and a '|' at the very end adds no empty one.
std::vector<std::string> split(const std::string& list)
{
    std::vector<std::string> items;
    std::stringstream stream(list);
    for (std::string item; std::getline(stream, item, '|');)
        items.push_back(item);
    return items;
}

const std::vector<std::string> carrierCodes = split(
    "AL03|AL05|AL06|AL07|AL08|AL10|AL14|AL16|AL17|AL18|AL19|AL20|AL21|AL22|AL23|AL24|AL25|AL26|AL27|AL28|AL50|AL51|"
    "AL52|AL53|AL54|AL56|AL57|AL58|AL59|AL60|AL61|AL63|AL64|AL65|AL66|AL67|AL69|AL70|AL71|AL72");

// One row may cover several codes, and the whole label is its code. The double blanks and the
// full-width bracket after "EOS" are part of the compared text. Adjacent literals are joined
// without a separator: "E437 " and "(ECO OUT)" make one label across two lines.
const std::vector<std::string> daikinCodes = split("F101 E101|F109 E107 E109|F301 E303 E305 E307 E311|"
                                                   "F401 F405 F407 F409|F701 E701|F703|F705|F707|F809 E809|E115|"
                                                   "E201|E202|E203|E207|E304|E401 (SS) E402 (DSS) E403 (RS) E404 (DRS)|"
                                                   "E405 (DCHS1) E439 (DCHS2)|"
                                                   "E406 (SGS) E407 (EIS) E409 (EOS）E411 (AMBS) E435 (ECO IN) E437 "
                                                   "(ECO OUT)|E413 (LPT)  E415 (HPT)|E417|E419|"
                                                   "E425 (USDA1)  E427 (USDA2) E429 (USDA3)  E433 (CTS)|E431|E607|"
                                                   "E707|E801|E805 (FA sensor built in the unit only)|"
                                                   "E807 (FA sensor built in the unit only)|"
                                                   "Communication Interrupted (E903)|F106 E106|E441|"
                                                   "F528 F53D E105 E523 E524 E525 E528 E53D|"
                                                   "F52E F52F F53B E52D E52E E52F|F536 F53B F53C E536 E53C|F53A|"
                                                   "E526|E52C|E531|E532|E533|E542 (LX10F15A only)|"
                                                   "Communication Interrupted (E5FF)");

// Codes are texts, not numbers: "720+B69" is one of them.
const std::vector<std::string> starcoolCodes = split(
    "102|105|108|111|114|117|120|123|126|129|146|147|148|203|207|250|302|303|306|314|315|400|401|402|415|418|421|423|"
    "424|425|429|430|501|508|509|510|511|513|514|515|516|517|518|519|523|530|531|532|533|600|601|603|604|607|608|609|"
    "610|611|615|616|621|623|625|630|700|710|720+B69|730|800|801|805|810|811|812|813|815|816|817|820|821|840|842|843|"
    "844|845|846|847|848|849|850|855|856|860|870|880|890|900|902|904|905|907|953|954|955|956|961|962|963|964|965|966|"
    "967|968|969|970|971|972|973|974|975|976|980|981|989|990|991|994|995|999");

std::vector<std::string> codesOf(const Rows& rows)
{
    std::vector<std::string> codes;
    // A row without a code still takes its place in the result, so the comparison shows where it
    // stands instead of reading an empty optional.
    for (const AlarmCodeModel& row : rows)
        codes.push_back(row.alarmCode.value_or("<absent>"));
    return codes;
}

// The names of the fields a row has, in field order.
std::set<std::string> presentFields(const AlarmCodeModel& row)
{
    std::set<std::string> names;
    // `fields()` gives a tuple of descriptors, each with a key and a pointer to a member, and the
    // fold visits them all. The test is whether the optional holds a value, so an empty text
    // counts as present.
    std::apply([&](const auto&... f) { ((row.*(f.member) ? void(names.insert(f.key)) : void()), ...); },
        AlarmCodeModel::fields());
    return names;
}

// Pairs of key and text in the order of `fields()`. Absent fields are left out and empty texts
// stay in, so comparing two results also compares which fields are present.
std::vector<std::pair<std::string, std::string>> textsOf(const AlarmCodeModel& row)
{
    std::vector<std::pair<std::string, std::string>> texts;
    std::apply(
        [&](const auto&... f) {
            ((row.*(f.member) ? void(texts.emplace_back(f.key, *(row.*(f.member)))) : void()), ...);
        },
        AlarmCodeModel::fields());
    return texts;
}

// The reference points into `rows`, so the table has to outlive it. An unknown code throws, which
// fails the test with the code's name.
const AlarmCodeModel& rowOf(const Rows& rows, const std::string& code)
{
    for (const AlarmCodeModel& row : rows)
        if (row.alarmCode == code)
            return row;
    throw std::out_of_range("no row " + code);
}

// Looks through all the texts of a row, its code included. A row counts once however often the
// character occurs, so the sizes compared below are numbers of rows.
std::set<std::string> rowsHolding(const Rows& rows, char c)
{
    std::set<std::string> codes;
    for (const AlarmCodeModel& row : rows)
        for (const auto& [key, text] : textsOf(row))
            if (text.find(c) != std::string::npos)
                codes.insert(*row.alarmCode);
    return codes;
}

} // namespace

TEST(AlarmCodeDetailsTest, eachMakeListsItsCodesInTableOrder)
{
    const AlarmCodeDetails details;
    EXPECT_EQ(codesOf(details.carrierAlarmCodes), carrierCodes);
    EXPECT_EQ(codesOf(details.daikinAlarmCodes), daikinCodes);
    EXPECT_EQ(codesOf(details.starcoolAlarmCodes), starcoolCodes);
    // The sizes guard the expected lists themselves: a '|' lost between two codes would merge them
    // into one item.
    EXPECT_EQ(carrierCodes.size(), 40u);
    EXPECT_EQ(daikinCodes.size(), 42u);
    EXPECT_EQ(starcoolCodes.size(), 129u);
}

// Sets are compared whole, so an extra field fails as well as a missing one. The two makes differ
// by "components", which the Daikin rows lack.
TEST(AlarmCodeDetailsTest, carrierAndDaikinRowsHaveExactlyTheirMakesFields)
{
    const AlarmCodeDetails details;
    const std::set<std::string> carrier { "alarmCode", "alarmLogic", "cause", "components", "troubleshooting",
        "correctiveActions" };
    const std::set<std::string> daikin { "alarmCode", "alarmLogic", "cause", "troubleshooting", "correctiveActions" };
    for (const AlarmCodeModel& row : details.carrierAlarmCodes)
        EXPECT_EQ(presentFields(row), carrier) << *row.alarmCode;
    for (const AlarmCodeModel& row : details.daikinAlarmCodes)
        EXPECT_EQ(presentFields(row), daikin) << *row.alarmCode;
}

// Expects all eleven fields in each row, less those named for its code.
TEST(AlarmCodeDetailsTest, starcoolRowsLackExactlyTheListedFields)
{
    const std::set<std::string> all { "alarmCode", "detail", "description", "cause", "possibleCause", "troubleshooting",
        "criteria", "controllerAction", "consequence", "elimination", "logData" };
    // A row lacking these eight keeps its code, detail and description.
    const std::set<std::string> allButDetailAndDescription { "cause", "possibleCause", "troubleshooting", "criteria",
        "controllerAction", "consequence", "elimination", "logData" };
    std::map<std::string, std::set<std::string>> absent {
        { "147", { "logData" } },
        { "148", { "criteria" } },
        { "812", { "criteria" } },
        { "418", { "consequence" } },
        { "601", { "consequence" } },
        { "608", { "criteria", "consequence" } },
        { "989", { "criteria", "consequence" } },
        { "800", { "description", "cause" } },
        { "801", { "cause" } },
        { "805", { "cause" } },
        { "870", { "cause" } },
        { "813", allButDetailAndDescription },
        { "955", allButDetailAndDescription },
        { "900", { "cause", "possibleCause", "troubleshooting", "consequence" } },
        { "991", { "criteria", "consequence", "elimination" } },
        { "994", { "possibleCause", "troubleshooting", "criteria", "consequence", "elimination" } },
    };
    for (const char* code : { "530", "531", "533", "623", "904", "905" })
        absent[code] = { "elimination" };
    for (const char* code : { "971", "973", "980", "981" })
        absent[code] = { "consequence", "elimination" };
    // A copy of the set with one more field: row 956 is left with its code and its detail, as the
    // exact row in a later test shows.
    absent["956"] = allButDetailAndDescription;
    absent["956"].insert("description");

    const AlarmCodeDetails details;
    for (const AlarmCodeModel& row : details.starcoolAlarmCodes) {
        std::set<std::string> expected = all;
        // For a code that is not in the map, the lookup adds an empty set, so nothing is erased
        // and the row must have every field; this is also why the map is not const.
        for (const std::string& field : absent[*row.alarmCode])
            expected.erase(field);
        EXPECT_EQ(presentFields(row), expected) << *row.alarmCode;
    }
}

// `textsOf` skips absent fields, so what is collected here is present and empty. The result is a
// vector: makes, rows and fields have to come in this order, as with the three fields of row 990.
TEST(AlarmCodeDetailsTest, theEmptyTextsAreEmptyNotAbsent)
{
    const AlarmCodeDetails details;
    std::vector<std::tuple<std::string, std::string, std::string>> empties;
    for (const auto* rows : { &details.carrierAlarmCodes, &details.daikinAlarmCodes, &details.starcoolAlarmCodes })
        for (const AlarmCodeModel& row : *rows)
            for (const auto& [key, text] : textsOf(row))
                if (text.empty())
                    empties.emplace_back(*row.alarmCode, key, text);
    const std::vector<std::tuple<std::string, std::string, std::string>> expected {
        { "F301 E303 E305 E307 E311", "cause", "" },
        { "F401 F405 F407 F409", "cause", "" },
        { "975", "elimination", "" },
        { "990", "criteria", "" },
        { "990", "consequence", "" },
        { "990", "elimination", "" },
    };
    EXPECT_EQ(empties, expected);
}

TEST(AlarmCodeDetailsTest, theGivenRowsHoldTheirTextsCharacterForCharacter)
{
    const AlarmCodeDetails details;
    // Designated initialisers have to follow the order in which the model declares its members,
    // hence the cause before the alarm logic. Members not named are expected to be absent.
    const AlarmCodeModel al05 { .alarmCode = "AL05",
        .cause = "Controller has detected continuous Manual Defrost Switch activity for five minutes or more.",
        .troubleshooting = "Power cycle the unit.",
        .alarmLogic = "Manual Defrost Switch Failure",
        .components = "Keypad",
        .correctiveActions = "Resetting the unit may correct problem, monitor the unit. If the alarm reappears after 5 "
                             "minutes replace the keypad." };
    const AlarmCodeModel e441 { .alarmCode = "E441",
        .cause = "The internal temperature sensor of the CPU board (EC1) is malfunctioning",
        .troubleshooting = "Replace the CPU board (EC1).",
        .alarmLogic = "CPU board (EC1) temperature sensor failure",
        .correctiveActions = "E441  Backup operation" };
    const AlarmCodeModel s900 { .alarmCode = "900",
        .detail = "User stop",
        .description = "User stop was executed from PC-program",
        .criteria = "User stop was executed from PC-program",
        .controllerAction = "Log X Alarm X Alarm light Quick flash",
        .elimination
        = "User stop may be deleted from alarm list by means of keypad or PC-program. Unit will then restart.",
        .logData = "Parm 1 : Active/Inactive" };
    const AlarmCodeModel s813 { .alarmCode = "813", .detail = "Mevap direction", .description = "Not implemented yet" };
    const AlarmCodeModel s956 { .alarmCode = "956", .detail = "Temp ref 2 HI (See AL 954)" };
    const struct {
        // A reference, so the tables are not copied; `details` outlives the cases.
        const Rows& rows;
        AlarmCodeModel expected;
    } cases[] = {
        { details.carrierAlarmCodes, al05 },
        { details.daikinAlarmCodes, e441 },
        { details.starcoolAlarmCodes, s900 },
        { details.starcoolAlarmCodes, s813 },
        { details.starcoolAlarmCodes, s956 },
    };
    // Comparing the JSON of both sides covers the whole row in one check, not just the fields the
    // expected model names.
    for (const auto& c : cases)
        EXPECT_EQ(rowOf(c.rows, *c.expected.alarmCode).toJson(), c.expected.toJson()) << *c.expected.alarmCode;

    const AlarmCodeModel& b69 = rowOf(details.starcoolAlarmCodes, "720+B69");
    EXPECT_EQ(b69.detail, "No SPM com");
    EXPECT_EQ(b69.description, "No communication");
    EXPECT_EQ(b69.consequence, "Unit stop");
    // The spelling "Acton" is the table's own and is expected as it stands.
    EXPECT_EQ(rowOf(details.daikinAlarmCodes, "F101 E101").correctiveActions,
        "F101 Unit stop Acton * E101 Restart after 3 minutes");
}

// Exact sets where few rows are concerned, plain counts where there are many. Moving a line feed
// or a tab to another row, or losing one in an edit of the tables, shows up here.
TEST(AlarmCodeDetailsTest, lineFeedsTabsAndQuotesSitInTheRowsThatTestTheStoredForm)
{
    const AlarmCodeDetails details;
    EXPECT_EQ(rowsHolding(details.carrierAlarmCodes, '\n'), (std::set<std::string> { "AL14", "AL61", "AL66" }));
    EXPECT_EQ(rowsHolding(details.daikinAlarmCodes, '\n').size(), 13u);
    EXPECT_EQ(rowsHolding(details.starcoolAlarmCodes, '\n').size(), 116u);
    EXPECT_EQ(rowsHolding(details.carrierAlarmCodes, '\t'), (std::set<std::string> { "AL20", "AL23", "AL53" }));
    EXPECT_EQ(rowsHolding(details.daikinAlarmCodes, '\t'),
        (std::set<std::string> { "E805 (FA sensor built in the unit only)", "E533" }));
    EXPECT_EQ(rowsHolding(details.starcoolAlarmCodes, '\t'),
        (std::set<std::string> { "616", "816", "961", "963", "967", "969", "971", "973", "975", "976" }));
    EXPECT_EQ(rowsHolding(details.daikinAlarmCodes, '"'),
        (std::set<std::string> { "F109 E107 E109", "F301 E303 E305 E307 E311", "E304",
            "E425 (USDA1)  E427 (USDA2) E429 (USDA3)  E433 (CTS)", "E805 (FA sensor built in the unit only)",
            "Communication Interrupted (E903)", "F53A", "Communication Interrupted (E5FF)" }));
    // A backslash in a text would mean an escape kept as two characters, such as a backslash and
    // an "n" in place of a line feed.
    for (const auto* rows : { &details.carrierAlarmCodes, &details.daikinAlarmCodes, &details.starcoolAlarmCodes })
        EXPECT_TRUE(rowsHolding(*rows, '\\').empty());
    // `rowsHolding` tells the row but not the field; this fixes that the line feed of AL14 is in
    // its components.
    EXPECT_NE(rowOf(details.carrierAlarmCodes, "AL14").components->find('\n'), std::string::npos);
}

TEST(AlarmCodeDetailsTest, eachHolderIsAFreshCopy)
{
    AlarmCodeDetails first;
    first.starcoolAlarmCodes.clear();
    first.carrierAlarmCodes[0].cause = "changed";
    // Built after the first holder was emptied and edited: if the two shared their rows, the
    // changes would be seen here.
    const AlarmCodeDetails second;
    EXPECT_EQ(second.starcoolAlarmCodes.size(), 129u);
    EXPECT_NE(second.carrierAlarmCodes[0].cause, "changed");
}

// The stored form of every row, read back as the search does: tabs survive, every other run of white
// space (line feeds included) comes back as one blank.
TEST(AlarmCodeDetailsTest, everyRowSurvivesTheStoredFormWithTabsKeptAndLineFeedsAsBlanks)
{
    // Computes the text expected back. "a \n b" becomes "a b", while "a\n\tb" becomes "a", a
    // blank, the tab and "b": a tab ends a run of blanks and is kept itself. An empty text stays
    // empty.
    const auto normalised = [](const std::string& text) {
        std::string result;
        bool inSpace = false;
        for (char c : text) {
            if (c == ' ' || c == '\n' || c == '\r') {
                inSpace = true;
                continue;
            }
            // The blank is written when the next kept character arrives, so a run of any length
            // gives one, also at the start of the text.
            if (inSpace)
                result += ' ';
            inSpace = false;
            result += c;
        }
        // A run at the end has no character after it, so its blank is added here; a text of
        // nothing but blanks comes back as one.
        return inSpace ? result + ' ' : result;
    };
    const AlarmCodeDetails details;
    int rows = 0;
    for (const auto* table : { &details.carrierAlarmCodes, &details.daikinAlarmCodes, &details.starcoolAlarmCodes }) {
        for (const AlarmCodeModel& row : *table) {
            const AlarmCodeModel readBack = alarmCodeModelFromJson(CommonData::encodeString(row.toJsonLocalText()));
            std::vector<std::pair<std::string, std::string>> expected;
            for (const auto& [key, text] : textsOf(row))
                expected.emplace_back(key, normalised(text));
            // Keys are compared along with texts, so an empty text that came back absent would
            // fail, and so would an absent field that came back empty.
            EXPECT_EQ(textsOf(readBack), expected) << *row.alarmCode;
            ++rows;
        }
    }
    // 40 + 42 + 129 rows. Without this count, empty tables would pass the loop with nothing
    // compared.
    EXPECT_EQ(rows, 211);
    const AlarmCodeModel al20
        = alarmCodeModelFromJson(CommonData::encodeString(rowOf(details.carrierAlarmCodes, "AL20").toJsonLocalText()));
    // Looks for the tab in the text read back itself, so this check does not depend on
    // `normalised` being right about tabs.
    EXPECT_NE(al20.troubleshooting->find('\t'), std::string::npos);
}
