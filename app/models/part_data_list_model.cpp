/*
 * Converts part lines between their stored text, a JSON array and a vector, keeping their order.
 */
#include "models/part_data_list_model.h"
#include "models/record_json.h"

PartDataListModel PartDataListModel::fromJson(const OrderedJson& list)
{
    // Checked first because iterating a JSON object would also work and would take its values for
    // part lines.
    if (!list.is_array())
        throw RecordTypeError("partData", "List<dynamic>", record_detail::kindName(list));
    PartDataListModel model;
    model.partList.reserve(list.size());
    for (const OrderedJson& element : list)
        model.partList.push_back(PartData::fromJson(element));
    return model;
}

PartDataListModel PartDataListModel::fromText(std::string_view text)
{
    return fromJson(OrderedJson::parse(text));
}

OrderedJson PartDataListModel::toJson() const
{
    // Starting from an explicit array makes an empty list come out as "[]" and not as "null".
    OrderedJson list = OrderedJson::array();
    for (const PartData& part : partList)
        list.push_back(part.toJson());
    return list;
}

std::string PartDataListModel::toText() const
{
    // The indent of -1 gives compact text, and invalid UTF-8 is replaced instead of making dump
    // throw.
    return toJson().dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}
