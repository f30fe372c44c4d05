/*
 * Pins down how patrol records turn into JSON and back: which keys each form writes and in what
 * order, what survives a round trip, and which input is refused. One sample checkpoint feeds most
 * of the record tests, nested inside routes, which are in turn nested inside patrols. Two families
 * of output are contrasted: local or stored forms that keep checkpoint ids, and exchange forms
 * that leave them out. Reading is lenient about absent keys but strict about most values of the
 * wrong kind.
 */
#include "ship/models/export_import_all_ship_data_model.h"
#include "ship/models/patrol_database_model.h"
#include "ship/models/route_database_model.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace ship;

namespace {

// Joins the keys in iteration order, so comparing the result with one string catches a moved key
// as well as a missing or extra one.
std::string keysOf(const OrderedJson& map)
{
    std::string keys;
    for (const auto& item : map.items()) {
        if (!keys.empty())
            keys += " ";
        keys += item.key();
    }
    return keys;
}

CheckPointDataList sample()
{
    // The quotes and the backslash must be escaped in JSON, so each round trip using this record
    // also tests escaping.
    return CheckPointDataList { 7, "Checkpoint 1", "officer@ship.test", "Bridge \"port\" \\ wing", "04A1B2" };
}

TEST(PatrolRecords, MapFormsWriteTheirKeysInOrder)
{
    const CheckPointDataList c = sample();
    RouteDataList r { 3, "Deck round", { c } };
    PatrolDataList p { 9, "Night", { r }, true };
    // Left at its defaults: the run row has to write its full key list even when nothing was
    // filled in.
    ViewPatrolModal v;
    struct Case {
        OrderedJson map;
        const char* keys;
    } cases[] = {
        { c.toJson(), "checkPointName userName location tagNumber" },
        { c.toJsonUpdate(), "checkPointId checkPointName userName location tagNumber" },
        { c.toJsonLocal(), "checkPointId checkPointName userName location tagNumber" },
        { r.toJson(), "routeId routeName checkPointDataList" },
        { p.toJson(), "patrolId patrolName isStarted routeDataList" },
        { RouteDatabaseModel { 1, "{}" }.toJson(), "routeId resource" },
        { PatrolDatabaseModel { 1, "{}" }.toJson(), "patrolId resource" },
        { v.toJsonForSave(), "userName CPId location tagTime tagNo patrol route selectedDateAndTime isComplete" },
        { v.toJsonForUpdate(), "id userName CPId location tagTime tagNo patrol route selectedDateAndTime isComplete" },
        { ExportImportAllShipDataModel {}.toJson(), "checkPointsData routesData patrolsData completedPatrolData" },
    };
    for (const Case& test : cases)
        EXPECT_EQ(keysOf(test.map), test.keys) << test.map.dump();
    // Exchange copies drop the ids of checkpoints; the stored text keeps them.
    EXPECT_FALSE(r.toJson()["checkPointDataList"][0].contains("checkPointId"));
    EXPECT_EQ(p.toJsonLocal()["routeDataList"][0]["checkPointDataList"][0]["checkPointId"], 7);
    // The exchange form has no id to read, so the copy comes back without the 7 and compares
    // unequal.
    EXPECT_TRUE(CheckPointDataList::fromJson(r.toJson()["checkPointDataList"][0]) != c);
}

TEST(PatrolRecords, StoredTextsRoundTripQuotesAndBackslashes)
{
    // Characters needing escapes sit at three depths: patrol name, route name and checkpoint
    // location.
    PatrolDataList p { 9, "Night \"A\" \\ B", { RouteDataList { 3, "Deck \\ \"1\"", { sample() } } }, false };
    EXPECT_EQ(patrolDataListFromJson(patrolDataListToText(p)), p);
    EXPECT_EQ(routeDataListFromJson(routeDataListToText(p.routeDataList[0])), p.routeDataList[0]);
    // Text that isn't JSON and JSON of the wrong shape are reported differently; the parser's own
    // exception doesn't derive from std::invalid_argument, so it can't simply pass through.
    EXPECT_THROW(routeDataListFromJson("not json"), std::invalid_argument);
    EXPECT_THROW(patrolDataListFromJson("[1]"), RecordTypeError);
}

TEST(PatrolRecords, RunRowCompletionIsTheNumberOneOnly)
{
    struct Case {
        OrderedJson value;
        // A boolean true or the text "1" reads as not complete and doesn't throw, unlike wrong
        // kinds in other fields.
        bool complete;
    } cases[] = { { 1, true }, { 0, false }, { true, false }, { nullptr, false }, { "1", false } };
    for (const Case& test : cases) {
        OrderedJson map = { { "patrol", "P1" } };
        // A null value here means the key is left out altogether.
        if (!test.value.is_null())
            map["isComplete"] = test.value;
        EXPECT_EQ(ViewPatrolModal::fromJson(map).isComplete, test.complete) << map.dump();
    }
    const ViewPatrolModal read = ViewPatrolModal::fromJson({ { "patrol", "P1" } });
    EXPECT_EQ(read.id, 0);
    EXPECT_EQ(read.tagTime, "");
    // Written as a number because a JSON true would read back as not complete.
    EXPECT_EQ(read.toJsonForSave()["isComplete"], 0);
}

TEST(PatrolRecords, MissingListsReadEmptyAndWrongKindsFail)
{
    const ExportImportAllShipDataModel empty = ExportImportAllShipDataModel::fromJson(OrderedJson::object());
    EXPECT_TRUE(empty.checkPointsData.empty() && empty.routesData.empty() && empty.patrolsData.empty()
        && empty.completedPatrolData.empty());
    // An explicit null list reads the same as an absent one.
    EXPECT_TRUE(RouteDataList::fromJson({ { "routeName", "R" }, { "checkPointDataList", nullptr } })
                    .checkPointDataList.empty());
    // Nothing is coerced: "7" isn't parsed, 1.5 isn't truncated, 1 isn't a flag and an object
    // isn't a list. The checks below pick entries by index, so the order matters.
    const OrderedJson wrong[] = {
        { { "checkPointId", "7" } },
        { { "routeId", 1.5 } },
        { { "isStarted", 1 } },
        { { "checkPointDataList", OrderedJson::object() } },
    };
    EXPECT_THROW(CheckPointDataList::fromJson(wrong[0]), RecordTypeError);
    EXPECT_THROW(RouteDataList::fromJson(wrong[1]), RecordTypeError);
    EXPECT_THROW(PatrolDataList::fromJson(wrong[2]), RecordTypeError);
    EXPECT_THROW(RouteDataList::fromJson(wrong[3]), RecordTypeError);
    EXPECT_THROW(ViewPatrolModal::fromJson({ { "tagNo", 5 } }), RecordTypeError);
}

TEST(PatrolRecords, TheModuleFileReadsBackWhatItWrote)
{
    ExportImportAllShipDataModel data;
    data.checkPointsData = { sample() };
    data.routesData = { RouteDataList { 3, "Deck", { sample() } } };
    // Copies the routes set just above, so those must be filled first.
    data.patrolsData = { PatrolDataList { 4, "Night", data.routesData, true } };
    ViewPatrolModal row;
    row.patrol = "Night";
    row.tagNo = "04A1B2";
    row.isComplete = true;
    data.completedPatrolData = { row };
    // Going through dumped text, not the in-memory value, exercises escaping and number parsing
    // too.
    const ExportImportAllShipDataModel back
        = ExportImportAllShipDataModel::fromJson(OrderedJson::parse(data.toJson().dump()));
    // The lost id rules out comparing whole checkpoints, so single fields are checked; the run row
    // below is compared whole, completion flag included.
    EXPECT_EQ(back.checkPointsData[0].checkPointId, std::nullopt);
    EXPECT_EQ(back.checkPointsData[0].location, sample().location);
    EXPECT_EQ(back.routesData[0].routeName, "Deck");
    EXPECT_EQ(back.patrolsData[0].routeDataList.size(), 1u);
    EXPECT_EQ(back.completedPatrolData[0], row);
}

} // namespace
