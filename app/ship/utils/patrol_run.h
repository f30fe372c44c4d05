#pragma once

#include "ship/models/patrol_data_list.h"
#include "ship/models/view_patrol_modal.h"

#include <QFuture>
#include <map>
#include <string>
#include <vector>

namespace ship {

// The store work of one patrol run, each operation one job on the store worker. A run is the patrol's
// rows with one start text ("yyyy-MM-dd HH:mm", empty when none was picked).
class PatrolRun {
public:
    // "yyyy-dd-MM HH:mm:ss": the day before the month, as stored rows carry it.
    static constexpr const char* stampPattern = "yyyy-dd-MM HH:mm:ss";

    // The stamp map's key of a checkpoint copy.
    static std::string stampKey(const CheckPointDataList& checkPoint);
    // A run row of a checkpoint copy.
    static ViewPatrolModal rowFor(const PatrolDataList& patrol, const RouteDataList& route,
        const CheckPointDataList& checkPoint, const std::string& runTime, const std::string& tagTime);

    struct Loaded {
        std::string runTime; // of the last checkpoint with open rows; empty when none
        std::map<std::string, std::string> stamps;
    };
    // The open rows of every checkpoint copy, in any run.
    static QFuture<Loaded> loadCheckpointData(const PatrolDataList& patrol);
    // Rows for every checkpoint copy of the run that has none yet; rows already there keep their stamps.
    static QFuture<void> saveTagIdFromSelectedTimeCheckPoints(const PatrolDataList& patrol, const std::string& runTime);

    struct Scan {
        std::string stamp;
        // Tag to tag + location, for every stamped copy that has both.
        std::map<std::string, std::string> matched;
        std::vector<std::string> stampedKeys;
    };
    // Stamps every copy of the tag in every route of the patrol, now.
    static QFuture<Scan> createTagIdMapFromCheckPoints(
        const PatrolDataList& patrol, const std::string& runTime, const std::string& tagId);

    // Merges an ongoing-run file into the run; gives the rows that match nothing.
    static QFuture<std::vector<ViewPatrolModal>> mergeOngoing(
        const PatrolDataList& patrol, const std::string& runTime, std::vector<ViewPatrolModal> imported);

    static QFuture<std::vector<ViewPatrolModal>> openRows(const PatrolDataList& patrol, const std::string& runTime);
    // Deletes the run's open rows.
    static QFuture<void> resetPatrol(const PatrolDataList& patrol, const std::string& runTime);
    // Completes the open rows of every checkpoint copy, of any run.
    static QFuture<void> savePatrol(const PatrolDataList& patrol);
};

} // namespace ship
