/*
 * Builds one manifest record from a decoded JSON map, reading each value through a text form so
 * that numbers and strings are accepted alike.
 */
#include "models/data_info.h"

#include "models/record_json.h"

#include <charconv>

namespace {

std::string textForm(const OrderedJson& map, const char* key)
{
    auto it = map.find(key);
    // A missing key and an explicit null give the same text, so the value fields filled by fromMap
    // are never absent.
    if (it == map.end() || it->is_null())
        return "null";
    if (it->is_string())
        return it->get<std::string>();
    return it->dump();
}

} // namespace

DataInfo DataInfo::fromMap(const OrderedJson& map)
{
    DataInfo info;
    const std::string idText = textForm(map, "id");
    int64_t id = 0;
    auto [end, error] = std::from_chars(idText.data(), idText.data() + idText.size(), id);
    // The whole text must be a number: 7 and "7" pass, while "7a", 7.0, an empty text, the "null"
    // of a missing id and an overflowing value throw.
    if (error != std::errc() || end != idText.data() + idText.size())
        throw std::invalid_argument("Invalid radix-10 number (at character 1)\n" + idText);
    info.id = id;
    info.nameOfCargo = textForm(map, "nameOfCargo");
    info.portOfOrigin = textForm(map, "portOfOrigin");
    info.portOfDestination = textForm(map, "portOfDestination");
    info.containerNumber = textForm(map, "containerNumber");
    info.temp = textForm(map, "temp");
    info.ventCbm = textForm(map, "ventCbm");
    info.rh = textForm(map, "rh");
    info.c02 = textForm(map, "c02");
    info.o2 = textForm(map, "o2");
    info.CA = textForm(map, "CA");
    return info;
}

DEFINE_RECORD_CONVERSIONS(DataInfo)
