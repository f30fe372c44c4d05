/*
 * Swaps stowage rows inside one transaction, so a failed write also brings back the rows deleted
 * before it.
 */
#include "common/store/sql_helper_voyage.h"
#include "common/store/sql_helper_voyage_support.h"
#include "models/data_info.h"

#include <nlohmann/json.hpp>

using namespace voyage_store;

QFuture<int64_t> SqlHelperVoyage::replaceBaplieContainers(
    const std::vector<int64_t>& deleteIds, const DataInfo& container)
{
    return runInTransaction([deleteIds, container](SQLite::Database& database) -> int64_t {
        for (int64_t id : deleteIds)
            executeStatement(database, "DELETE FROM baplie_container_data WHERE id = ?", { OrderedJson(id) });
        // The deletes have already run, so the container's own id must not be among deleteIds:
        // with {4, 7} and id 7, row 7 is gone and the update finds nothing to change.
        if (!container.id)
            return insertStowageRow(database, container);
        static const std::vector<std::string> keys { "isTemp", "nameOfCargo", "portOfOrigin", "portOfDestination",
            "containerNumber", "cargoWeightMt", "containerType", "temp", "baroti", "classun", "imo", "ventCbm", "rh",
            "c02", "o2", "id" };
        return updateRow(database, "baplie_container_data", "id", container.toJson(), keys);
    });
}
