#include "ship/controllers/patrol_controller.h"

#include "ship/database/database_helper.h"

#include <QDebug>

namespace ship {

namespace {
struct PatrolLists {
    std::vector<PatrolDatabaseModel> rows;
    std::vector<PatrolDataList> patrols;
    std::string failure;
};
} // namespace

QFuture<void> PatrolController::getPatrolDataFromDatabase(int loaderFlag)
{
    const int ticket = takeTicket();
    return DatabaseHelper::run([](SQLite::Database& db) {
        PatrolLists lists;
        lists.rows = patrol_statements::getPatrolNames(db);
        try {
            for (const PatrolDatabaseModel& row : lists.rows) {
                PatrolDataList patrol = patrolDataListFromJson(row.resource.value_or(""));
                patrol.patrolId = row.patrolId;
                lists.patrols.push_back(std::move(patrol));
            }
        } catch (const std::exception& e) {
            lists.failure = e.what();
        }
        return lists;
    })
        .then(this,
            [this, ticket, loaderFlag](PatrolLists lists) {
                if (!lists.failure.empty())
                    qDebug() << "e____" << lists.failure.c_str();
                if (isLatest(ticket)) {
                    patrolRows = std::move(lists.rows);
                    patrols = std::move(lists.patrols);
                }
                clearLoader(loaderFlag);
            })
        .onFailed(this, [this, loaderFlag](const std::exception& e) {
            qDebug() << "e____" << e.what();
            clearLoader(loaderFlag);
        });
}

QFuture<void> PatrolController::insertPatrolData(const PatrolDataList& patrol)
{
    return DatabaseHelper::instance()
        .savePatrol(patrol)
        .then(this, [this](int64_t) { return getPatrolDataFromDatabase(1); })
        .unwrap()
        .onFailed(this, [this](const std::exception& e) {
            qDebug() << "e____" << e.what();
            closeLoader2();
        });
}

QFuture<void> PatrolController::updatePatrolData(const PatrolDataList& patrol)
{
    return DatabaseHelper::instance()
        .updatePatrol(patrol)
        .then(this, [this](int) { return getPatrolDataFromDatabase(1); })
        .unwrap()
        .onFailed(this, [this](const std::exception& e) {
            qDebug() << "e____" << e.what();
            closeLoader2();
        });
}

QFuture<void> PatrolController::deletePatrol(std::optional<int64_t> patrolId)
{
    if (!patrolId)
        return QtFuture::makeReadyFuture();
    return DatabaseHelper::instance()
        .deletePatrols(*patrolId)
        .then(this, [this](int) { return getPatrolDataFromDatabase(1); })
        .unwrap()
        .onFailed(this, [](const std::exception& e) { qDebug() << "Error deleting checkpoint: " << e.what(); });
}

} // namespace ship
