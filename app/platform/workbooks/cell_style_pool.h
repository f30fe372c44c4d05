#pragma once

#include "platform/workbooks/cell_style.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

// The distinct styles of one workbook by number; 0 is the empty style. Laying a style over another is
// remembered, so cells written alike cost one look-up each.
class CellStylePool {
public:
    using Id = std::uint32_t;

    CellStylePool();
    Id intern(const CellStyle& style);
    Id layered(Id base, Id later);
    // `base` with wrapping on (texts holding a line break).
    Id wrapped(Id base);
    const CellStyle& style(Id id) const { return styles_[id]; }
    std::size_t size() const { return styles_.size(); }

private:
    std::vector<CellStyle> styles_;
    std::unordered_map<CellStyle, Id, CellStyleHash> ids_;
    std::unordered_map<std::uint64_t, Id> layers_;
    std::unordered_map<Id, Id> wrapped_;
};
