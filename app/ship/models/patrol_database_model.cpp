/*
 * Defines the conversions that RECORD_CONVERSIONS declares for a raw patrolList row.
 */
#include "ship/models/patrol_database_model.h"

#include "models/record_json.h"

namespace ship {

DEFINE_RECORD_CONVERSIONS(PatrolDatabaseModel)

} // namespace ship
