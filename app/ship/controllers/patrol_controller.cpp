/*
 * Loads the stored patrols into patrolRows and patrols, and follows each successful write with a
 * full reload, so the lists come from the store and are not patched in place. Those reloads pass
 * 1, which clears loader2, while the first load passes 0.
 */
#include "ship/controllers/patrol_controller.h"

#include "ship/database/database_helper.h"

#include <QDebug>

namespace ship {

QFuture<void> PatrolController::getPatrolDataFromDatabase(int loaderFlag)
{
    return reloadStored(loaderFlag, &patrol_statements::getPatrolNames, &patrolDataListFromJson,
        &PatrolDatabaseModel::patrolId, &PatrolDataList::patrolId, patrolRows, patrols);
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
    // Without an id nothing is deleted, no reload runs and loader2 stays as it was.
    if (!patrolId)
        return QtFuture::makeReadyFuture();
    return thenReload(
        DatabaseHelper::instance().deletePatrols(*patrolId), [this] { return getPatrolDataFromDatabase(1); });
}

} // namespace ship

#include "moc_patrol_controller.cpp"
