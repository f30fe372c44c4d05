/*
 * Converts checkpoints to and from JSON through their shared field list; toJson drops the id so
 * that an insert gets a new key, while the other forms keep it.
 */
#include "ship/models/check_point_data_list.h"

#include "models/record_json.h"

namespace ship {

CheckPointDataList CheckPointDataList::fromJson(const OrderedJson& map)
{
    return recordFromJson<CheckPointDataList>(map);
}

OrderedJson CheckPointDataList::toJson() const
{
    OrderedJson map = recordToJson(*this);
    map.erase("checkPointId");
    return map;
}

OrderedJson CheckPointDataList::toJsonUpdate() const
{
    return recordToJson(*this);
}

OrderedJson CheckPointDataList::toJsonLocal() const
{
    return recordToJson(*this);
}

} // namespace ship
