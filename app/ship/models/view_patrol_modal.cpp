/*
 * Reads and writes patrol run rows as JSON. savedKeys lists the text keys and textMember maps each
 * to its member, so the reader and both writers loop over the same list; id and isComplete are not
 * texts and are handled apart.
 */
#include "ship/models/view_patrol_modal.h"
#include "models/record_json.h"

#include <nlohmann/json.hpp>

namespace ship {

namespace {
constexpr const char* savedKeys[]
    = { "userName", "CPId", "location", "tagTime", "tagNo", "patrol", "route", "selectedDateAndTime" };

// Returns a pointer to member, so the caller can read or assign the field on its own row, as in
// row.*textMember(key).
std::string ViewPatrolModal::*textMember(std::string_view key)
{
    using V = ViewPatrolModal;
    if (key == "userName")
        return &V::userName;
    if (key == "CPId")
        return &V::CPId;
    if (key == "location")
        return &V::location;
    if (key == "tagTime")
        return &V::tagTime;
    if (key == "tagNo")
        return &V::tagNo;
    if (key == "patrol")
        return &V::patrol;
    if (key == "route")
        return &V::route;
    // Serves "selectedDateAndTime" and also a key that matched no branch, so a key added to
    // savedKeys needs its own branch above.
    return &V::selectedDateAndTime;
}
} // namespace

ViewPatrolModal ViewPatrolModal::fromJson(const OrderedJson& map)
{
    if (!map.is_object())
        throw RecordTypeError("", "Map<String, dynamic>", record_detail::kindName(map));
    ViewPatrolModal row;
    row.id = record_detail::read<int64_t>(map, "id").value_or(0);
    for (const char* key : savedKeys)
        row.*textMember(key) = record_detail::read<std::string>(map, key).value_or("");
    auto complete = map.find("isComplete");
    // The numbers 1 and 1.0 count as complete; 2 does not, and neither do true or "1", which
    // is_number rejects.
    row.isComplete = complete != map.end() && complete->is_number() && *complete == 1;
    return row;
}

OrderedJson ViewPatrolModal::toJsonForSave() const
{
    OrderedJson map = OrderedJson::object();
    for (const char* key : savedKeys)
        map[key] = this->*textMember(key);
    map["isComplete"] = isComplete ? 1 : 0;
    return map;
}

OrderedJson ViewPatrolModal::toJsonForUpdate() const
{
    OrderedJson map = OrderedJson::object();
    map["id"] = id;
    for (const char* key : savedKeys)
        map[key] = this->*textMember(key);
    map["isComplete"] = isComplete ? 1 : 0;
    return map;
}

} // namespace ship
