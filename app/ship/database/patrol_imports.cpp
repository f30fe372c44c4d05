/*
 * Fills the store from sheet rows, from a route's checkpoint copies or from a module data file.
 * Routes hold copies of checkpoints and patrols hold copies of routes, so the seed import makes
 * two passes: the first finishes the checkpoints and routes of all rows, the second copies the
 * finished routes into patrols. The seeding helpers look up each record in the store before
 * writing, which lets a row build on what earlier rows have just stored.
 */
#include "ship/database/patrol_imports.h"

#include "ship/database/patrol_statements.h"

#include <QString>
#include <stdexcept>

namespace ship::patrol_imports {

namespace ps = patrol_statements;

namespace {

const std::optional<std::string>& cell(const std::vector<std::optional<std::string>>& row, size_t column)
{
    // Static, because the function returns a reference that must outlive the call. A row shorter
    // than the header is read as if its missing cells had no value.
    static const std::optional<std::string> none;
    return column < row.size() ? row[column] : none;
}

std::string seedTag(const std::string& text)
{
    return QString::fromStdString(text).trimmed().toUpper().toStdString();
}

// Cuts at each comma and keeps spaces and empty pieces: "A, B," gives "A", " B" and "", and an
// empty text gives one empty name.
std::vector<std::string> splitNames(const std::string& text)
{
    std::vector<std::string> names;
    size_t start = 0;
    for (;;) {
        const size_t comma = text.find(',', start);
        names.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos)
            return names;
        start = comma + 1;
    }
}

// The result points into `routes`, so it holds only while that vector lives and is not changed. A
// route without a name matches nothing.
const RouteDataList* routeNamed(const std::vector<RouteDataList>& routes, const std::string& name)
{
    for (const RouteDataList& route : routes)
        if (route.routeName == name)
            return &route;
    return nullptr;
}

void seedCheckPointAndRoute(SQLite::Database& database, size_t index, const std::string& tagCell,
    const std::optional<std::string>& routeName, const std::string& userName)
{
    const std::string tag = seedTag(tagCell);
    // A tag already stored keeps its record; name, location and user are not overwritten. `index`
    // is the sheet row, so the first row below the header becomes "Checkpoint 1".
    if (!ps::getCPByTagID(database, tag)) {
        CheckPointDataList checkPoint;
        checkPoint.checkPointName = "Checkpoint " + std::to_string(index);
        checkPoint.userName = userName;
        checkPoint.location = tagCell;
        checkPoint.tagNumber = tag;
        ps::saveCheckPoint(database, checkPoint);
    }
    if (!routeName)
        return;
    // Read back rather than reusing the record built above, because only the stored row carries
    // its key.
    const std::optional<CheckPointDataList> checkPoint = ps::getCPByTagID(database, tag);
    std::vector<RouteDataList> routes = ps::routesWithRowIds(database);
    for (RouteDataList& route : routes) {
        if (route.routeName == *routeName) {
            route.checkPointDataList.push_back(*checkPoint);
            ps::updateRoutes(database, route);
            return;
        }
    }
    RouteDataList route;
    // Only a placeholder inside the stored text; routesWithRowIds puts the row key in its place on
    // reading.
    route.routeId = 0;
    route.routeName = *routeName;
    route.checkPointDataList.push_back(*checkPoint);
    ps::saveRoutes(database, route);
}

void seedPatrol(SQLite::Database& database, const std::string& name, const RouteDataList* route)
{
    std::vector<PatrolDataList> patrols = ps::patrolsWithRowIds(database);
    for (PatrolDataList& patrol : patrols) {
        if (patrol.patrolName != name)
            continue;
        // A new patrol may be stored without a route, but one that exists can only be extended by
        // a route. So "A,A" in a row without a route stores A for the first name and throws at the
        // second.
        if (!route)
            throw RefusedFile("patrol \"" + name + "\" is listed without a route");
        if (!routeNamed(patrol.routeDataList, route->routeName.value_or(""))) {
            patrol.routeDataList.push_back(*route);
            ps::updatePatrol(database, patrol);
        }
        return;
    }
    PatrolDataList patrol;
    patrol.patrolId = 0;
    patrol.patrolName = name;
    patrol.isStarted = false;
    if (route)
        patrol.routeDataList.push_back(*route);
    ps::savePatrol(database, patrol);
}

} // namespace

bool hasDataRows(const SheetRows& rows)
{
    return rows.size() >= 2;
}

void importSeedRows(SQLite::Database& database, const SheetRows& rows, const std::string& userName)
{
    if (!hasDataRows(rows))
        return;
    for (size_t i = 1; i < rows.size(); ++i) {
        if (const auto& tag = cell(rows[i], 0))
            seedCheckPointAndRoute(database, i, *tag, cell(rows[i], 1), userName);
    }
    // Read after the first pass, so each route has all its checkpoints before a patrol copies it.
    // One read is enough, as the second pass writes patrols only, and `route` below points into
    // this vector.
    const std::vector<RouteDataList> routes = ps::routesWithRowIds(database);
    for (size_t i = 1; i < rows.size(); ++i) {
        const auto& patrols = cell(rows[i], 2);
        if (!patrols)
            continue;
        const auto& routeName = cell(rows[i], 1);
        const RouteDataList* route = routeName ? routeNamed(routes, *routeName) : nullptr;
        for (const std::string& name : splitNames(*patrols))
            seedPatrol(database, name, route);
    }
}

void saveNewCheckPoints(SQLite::Database& database, const RouteDataList& route, std::set<std::string>& knownTags)
{
    for (const CheckPointDataList& copy : route.checkPointDataList) {
        // insert() reports true only for a tag not yet in the set, so the test and the marking are
        // one step.
        if (knownTags.insert(copy.tagNumber.value_or("null")).second) {
            CheckPointDataList fresh = copy;
            fresh.checkPointId.reset();
            ps::saveCheckPoint(database, fresh);
        }
    }
}

void replaceModuleData(SQLite::Database& database, const ExportImportAllShipDataModel& data)
{
    // Run rows stay, since the file's completed rows are added to them. The three emptied tables
    // get new row keys, because the inserts below pass no id for them.
    ps::deleteAll(database, false);
    for (const CheckPointDataList& checkPoint : data.checkPointsData)
        ps::saveCheckPoint(database, checkPoint);
    for (const RouteDataList& route : data.routesData)
        ps::saveRoutes(database, route);
    for (const PatrolDataList& patrol : data.patrolsData)
        ps::savePatrol(database, patrol);
    for (const ViewPatrolModal& row : data.completedPatrolData)
        ps::saveViewData(database, row);
}

} // namespace ship::patrol_imports
