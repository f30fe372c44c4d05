#include "ship/models/check_point_data_list.h"

namespace ship {

OrderedJson CheckPointDataList::toJson() const
{
    OrderedJson map = recordToJson(*this);
    map.erase("checkPointId");
    return map;
}

} // namespace ship
