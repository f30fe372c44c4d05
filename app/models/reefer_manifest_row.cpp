/*
 * Packs ten optional texts into one buffer with end offsets and presence bits, and converts to and
 * from DataInfo.
 */
#include "models/reefer_manifest_row.h"

#include "models/data_info.h"

ReeferManifestRow::ReeferManifestRow(const Fields& fields)
{
    std::size_t length = 0;
    for (const auto& field : fields)
        length += field ? field->size() : 0;
    // Adding up the lengths first lets the buffer be allocated once.
    text_.reserve(length);
    for (std::size_t i = 0; i < fieldCount; ++i) {
        if (fields[i]) {
            text_ += *fields[i];
            present_ = static_cast<std::uint16_t>(present_ | (1u << i));
        }
        // Set for absent fields too, since the next field begins here: "AB", absent, "C" gives
        // ends 2, 2, 3.
        ends_[i] = static_cast<std::uint32_t>(text_.size());
    }
}

std::optional<std::string_view> ReeferManifestRow::get(Field field) const
{
    // The presence bit separates an absent field from an empty one, as both have zero length. The
    // returned view points into this row's buffer.
    if (!has(field))
        return std::nullopt;
    const std::uint32_t begin = field == 0 ? 0 : ends_[field - 1];
    return std::string_view(text_).substr(begin, ends_[field] - begin);
}

const std::array<DataInfo::Text DataInfo::*, ReeferManifestRow::fieldCount>& ReeferManifestRow::dataInfoFields()
{
    // The order must match the Field enum, which supplies the indexes.
    static const std::array<DataInfo::Text DataInfo::*, fieldCount> fields { &DataInfo::containerNumber,
        &DataInfo::nameOfCargo, &DataInfo::portOfOrigin, &DataInfo::portOfDestination, &DataInfo::temp,
        &DataInfo::ventCbm, &DataInfo::rh, &DataInfo::c02, &DataInfo::o2, &DataInfo::CA };
    return fields;
}

DataInfo ReeferManifestRow::toDataInfo() const
{
    DataInfo row;
    for (std::size_t i = 0; i < fieldCount; ++i) {
        if (const auto text = get(static_cast<Field>(i)))
            row.*dataInfoFields()[i] = std::string(*text);
    }
    return row;
}

// Keeps just the ten listed fields; others, such as id, are lost on a round trip.
ReeferManifestRow ReeferManifestRow::of(const DataInfo& row)
{
    Fields fields;
    for (std::size_t i = 0; i < fieldCount; ++i)
        fields[i] = row.*dataInfoFields()[i];
    return ReeferManifestRow(fields);
}
