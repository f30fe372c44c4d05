#pragma once

#include "models/data_info.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// One reefer-manifest row as an import holds it: its ten file fields (container number to CA) in one
// buffer. A manifest may have a million rows, and a DataInfo for each (seventeen texts, most of them
// unused) would cost several times what the rows hold.
class ReeferManifestRow {
public:
    enum Field : std::uint8_t {
        containerNumber,
        nameOfCargo,
        portOfOrigin,
        portOfDestination,
        temp,
        ventCbm,
        rh,
        c02,
        o2,
        CA,
    };
    static constexpr std::size_t fieldCount = 10;
    using Fields = std::array<std::optional<std::string>, fieldCount>;

    ReeferManifestRow() = default;
    explicit ReeferManifestRow(const Fields& fields);

    // The field's text; nothing for a field the file did not give.
    std::optional<std::string_view> get(Field field) const;
    bool has(Field field) const { return (present_ >> field) & 1u; }

    // The row as a record: the ten fields set, the rest absent.
    DataInfo toDataInfo() const;
    static ReeferManifestRow of(const DataInfo& row);
    // The record fields in column order.
    static const std::array<std::optional<std::string> DataInfo::*, fieldCount>& dataInfoFields();

private:
    std::string text_;
    std::array<std::uint32_t, fieldCount> ends_ {};
    std::uint16_t present_ = 0;
};
