#include "ship/controllers/patrol_controller.h"

#include "ship/database/database_helper.h"

#include <QDebug>

namespace ship {

QFuture<void> PatrolController::getPatrolDataFromDatabase(int loaderFlag)
{
    return applyLatest(DatabaseHelper::run([](SQLite::Database& db) {
        std::vector<PatrolDatabaseModel> rows = patrol_statements::getPatrolNames(db);
        std::vector<PatrolDataList> list = decodeRows<PatrolDataList>(rows, [](const PatrolDatabaseModel& row) {
            PatrolDataList patrol = patrolDataListFromJson(row.resource.value_or(""));
            patrol.patrolId = row.patrolId;
            return patrol;
        });
        return std::pair(std::move(rows), std::move(list));
    }),
        loaderFlag, [this](auto lists) {
            patrolRows = std::move(lists.first);
            patrols = std::move(lists.second);
        });
}

QFuture<void> PatrolController::insertPatrolData(const PatrolDataList& patrol)
{
    return thenReload(DatabaseHelper::instance().savePatrol(patrol), [this] { return getPatrolDataFromDatabase(1); });
}

QFuture<void> PatrolController::updatePatrolData(const PatrolDataList& patrol)
{
    return thenReload(DatabaseHelper::instance().updatePatrol(patrol), [this] { return getPatrolDataFromDatabase(1); });
}

QFuture<void> PatrolController::deletePatrol(std::optional<int64_t> patrolId)
{
    if (!patrolId)
        return QtFuture::makeReadyFuture();
    return thenReload(
        DatabaseHelper::instance().deletePatrols(*patrolId), [this] { return getPatrolDataFromDatabase(1); });
}

} // namespace ship
