/*
 * Defines the conversions that RECORD_CONVERSIONS declares for a raw routesList row.
 */
#include "ship/models/route_database_model.h"

#include "models/record_json.h"

namespace ship {

DEFINE_RECORD_CONVERSIONS(RouteDatabaseModel)

} // namespace ship
