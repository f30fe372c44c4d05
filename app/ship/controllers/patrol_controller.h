#pragma once

#include "ship/controllers/list_holder.h"
#include "ship/models/patrol_data_list.h"
#include "ship/models/patrol_database_model.h"

#include <QFuture>

namespace ship {

// The patrol list of the patrol screens, each patrol's id taken from its row key.
class PatrolController : public ListHolder {
    Q_OBJECT
public:
    ~PatrolController() override { life_.end(); }
    std::vector<PatrolDataList> patrols;
    std::vector<PatrolDatabaseModel> patrolRows;

    static PatrolController& to() { return ServiceLocator::find<PatrolController>(); }
    void onInit() { getPatrolDataFromDatabase(0); }

    QFuture<void> getPatrolDataFromDatabase(int loaderFlag);
    QFuture<void> insertPatrolData(const PatrolDataList& patrol);
    QFuture<void> updatePatrolData(const PatrolDataList& patrol);
    QFuture<void> deletePatrol(std::optional<int64_t> patrolId);
};

} // namespace ship
