/*
 * Does the store work of a patrol run, from creating its rows to stamping, merging, clearing and
 * completing them. Most operations walk the patrol's routes and checkpoints with eachCopy and look
 * up rows by patrol, route and tag, some also by start time. Each one captures its arguments by
 * value, because the job runs later on the store worker. Operations that write do so within one
 * transaction, so their lookups and changes belong together.
 */
#include "ship/utils/patrol_run.h"

#include "platform/core/clock.h"
#include "platform/core/date_patterns.h"
#include "ship/database/database_helper.h"

namespace ship {

namespace ps = patrol_statements;

namespace {
// Visits routes in list order and the checkpoints within each. A tag used in several routes is
// visited once per route, and callers that let the last copy win depend on this order.
template <class Visit> void eachCopy(const PatrolDataList& patrol, Visit visit)
{
    for (const RouteDataList& route : patrol.routeDataList)
        for (const CheckPointDataList& checkPoint : route.checkPointDataList)
            visit(route, checkPoint);
}
} // namespace

// Tag "0451" at "Deck 2" gives "0451Deck 2". A missing part counts as empty, so a copy without a
// location is keyed by its tag alone.
std::string PatrolRun::stampKey(const CheckPointDataList& checkPoint)
{
    return checkPoint.tagNumber.value_or("") + checkPoint.location.value_or("");
}

// Missing patrol data becomes empty text. The id is not set here, so updates pass the id of the
// stored row separately.
ViewPatrolModal PatrolRun::rowFor(const PatrolDataList& patrol, const RouteDataList& route,
    const CheckPointDataList& checkPoint, const std::string& runTime, const std::string& tagTime)
{
    ViewPatrolModal row;
    row.patrol = patrol.patrolName.value_or("");
    row.route = route.routeName.value_or("");
    row.userName = checkPoint.userName.value_or("");
    row.CPId = checkPoint.checkPointName.value_or("");
    row.location = checkPoint.location.value_or("");
    row.tagNo = checkPoint.tagNumber.value_or("");
    row.tagTime = tagTime;
    row.selectedDateAndTime = runTime;
    row.isComplete = false;
    return row;
}

QFuture<PatrolRun::Loaded> PatrolRun::loadCheckpointData(const PatrolDataList& patrol)
{
    return DatabaseHelper::run([patrol](SQLite::Database& db) {
        Loaded loaded;
        eachCopy(patrol, [&](const RouteDataList& route, const CheckPointDataList& checkPoint) {
            const auto rows = ps::isExistViewData(
                db, patrol.patrolName.value_or(""), route.routeName.value_or(""), checkPoint.tagNumber.value_or(""));
            // The key is entered even without rows, so the map also lists checkpoints that are not
            // scanned yet.
            if (rows.empty()) {
                loaded.stamps[stampKey(checkPoint)] = "";
                return;
            }
            // Each later copy with a start time replaces the earlier one, while a row with an
            // empty start never clears a time already found.
            if (!rows.back().selectedDateAndTime.empty())
                loaded.runTime = rows.back().selectedDateAndTime;
            loaded.stamps[stampKey(checkPoint)] = rows.back().tagTime;
        });
        return loaded;
    });
}

QFuture<void> PatrolRun::saveTagIdFromSelectedTimeCheckPoints(const PatrolDataList& patrol, const std::string& runTime)
{
    return DatabaseHelper::runInTransaction([patrol, runTime](SQLite::Database& db) {
        eachCopy(patrol, [&](const RouteDataList& route, const CheckPointDataList& checkPoint) {
            const ViewPatrolModal row = rowFor(patrol, route, checkPoint, runTime, "");
            // Makes the call repeatable: a second run with the same start time finds the rows and
            // adds nothing, so stamps already stored survive.
            if (ps::isExistViewData2(db, false, row.patrol, row.route, runTime, row.tagNo).empty())
                ps::saveViewData(db, row);
        });
    });
}

QFuture<PatrolRun::Scan> PatrolRun::createTagIdMapFromCheckPoints(
    const PatrolDataList& patrol, const std::string& runTime, const std::string& tagId)
{
    // The time is taken before the job is queued, so waiting for the store worker does not shift
    // it, and all copies get the same stamp. Fractions of a second are dropped. With stampPattern,
    // 3 February 2024 at 14:05:09 becomes "2024-03-02 14:05:09".
    const Clock::TimePoint now = std::chrono::time_point_cast<std::chrono::seconds>(Clock::instance().now());
    const std::string stamp = DatePattern(stampPattern).format(now);
    return DatabaseHelper::runInTransaction([patrol, runTime, tagId, stamp](SQLite::Database& db) {
        Scan scan;
        scan.stamp = stamp;
        eachCopy(patrol, [&](const RouteDataList& route, const CheckPointDataList& checkPoint) {
            // If no checkpoint carries the tag, nothing is written and both matched and
            // stampedKeys stay empty, although stamp is set.
            if (checkPoint.tagNumber.value_or("") != tagId)
                return;
            const ViewPatrolModal row = rowFor(patrol, route, checkPoint, runTime, stamp);
            const auto found = ps::isExistViewData2(db, false, row.patrol, row.route, runTime, row.tagNo);
            if (found.empty())
                ps::saveViewData(db, row);
            // Scanning a tag again overwrites the earlier stamp. When a row was just inserted,
            // found is empty and this loop does nothing.
            for (const ViewPatrolModal& existing : found)
                ps::updateViewData(db, existing.id, row);
            // Both values are dereferenced below, so they must be present. A copy lacking one of
            // them is still stamped in the store but not reported.
            if (checkPoint.tagNumber && checkPoint.location) {
                scan.matched[*checkPoint.tagNumber] = *checkPoint.tagNumber + *checkPoint.location;
                scan.stampedKeys.push_back(stampKey(checkPoint));
            }
        });
        return scan;
    });
}

QFuture<std::vector<ViewPatrolModal>> PatrolRun::mergeOngoing(
    const PatrolDataList& patrol, const std::string& runTime, std::vector<ViewPatrolModal> imported)
{
    return DatabaseHelper::runInTransaction([patrol, runTime, imported = std::move(imported)](SQLite::Database& db) {
        std::vector<ViewPatrolModal> unmatched;
        for (ViewPatrolModal row : imported) {
            bool matched = false;
            // A row belongs to the run only if patrol name and start time are equal; the route
            // name and a tag on that route are checked next. Rows failing any of these are given
            // back untouched.
            if (row.patrol == patrol.patrolName.value_or("") && row.selectedDateAndTime == runTime) {
                for (const RouteDataList& route : patrol.routeDataList) {
                    if (route.routeName.value_or("") != row.route)
                        continue;
                    const bool holdsTag = std::any_of(route.checkPointDataList.begin(), route.checkPointDataList.end(),
                        [&](const CheckPointDataList& c) { return c.tagNumber.value_or("") == row.tagNo; });
                    if (!holdsTag)
                        continue;
                    matched = true;
                    // The lookup uses the imported row's own completion flag, so an open row is
                    // merged with open rows only.
                    const auto found
                        = ps::isExistViewData2(db, row.isComplete, row.patrol, row.route, runTime, row.tagNo);
                    if (found.empty())
                        ps::saveViewData(db, row);
                    for (const ViewPatrolModal& existing : found) {
                        ViewPatrolModal merged = row;
                        // The id in the file need not be the one used in this store, so the stored
                        // row's id is kept.
                        merged.id = existing.id;
                        // An empty import must not erase a scan: stored "2024-03-02 14:05:09" with
                        // imported "" keeps the stored stamp. If both have one, the imported stamp
                        // wins.
                        if (merged.tagTime.empty())
                            merged.tagTime = existing.tagTime;
                        ps::updateViewData(db, existing.id, merged);
                    }
                }
            }
            if (!matched)
                unmatched.push_back(row);
        }
        return unmatched;
    });
}

QFuture<std::vector<ViewPatrolModal>> PatrolRun::openRows(const PatrolDataList& patrol, const std::string& runTime)
{
    return DatabaseHelper::instance().getViewDataByNameAndTime(patrol.patrolName.value_or(""), runTime);
}

// The start time is part of the deletion, so rows of the same patrol with another start stay.
QFuture<void> PatrolRun::resetPatrol(const PatrolDataList& patrol, const std::string& runTime)
{
    return DatabaseHelper::runInTransaction([patrol, runTime](SQLite::Database& db) {
        eachCopy(patrol, [&](const RouteDataList& route, const CheckPointDataList& checkPoint) {
            ps::deleteViewDataByCheckpoint(db, patrol.patrolName.value_or(""), route.routeName.value_or(""), runTime,
                checkPoint.tagNumber.value_or(""));
        });
    });
}

QFuture<void> PatrolRun::savePatrol(const PatrolDataList& patrol)
{
    return DatabaseHelper::runInTransaction([patrol](SQLite::Database& db) {
        eachCopy(patrol, [&](const RouteDataList& route, const CheckPointDataList& checkPoint) {
            // No start time is passed, so rows of other starts are completed as well. Only the
            // flag changes: unscanned checkpoints are completed with their empty tag time, which
            // ViewPatrolScreen then leaves out.
            for (ViewPatrolModal row : ps::isExistViewData(db, patrol.patrolName.value_or(""),
                     route.routeName.value_or(""), checkPoint.tagNumber.value_or(""))) {
                row.isComplete = true;
                ps::updateViewData(db, row.id, row);
            }
        });
    });
}

} // namespace ship
