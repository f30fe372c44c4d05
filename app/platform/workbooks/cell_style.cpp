/*
 * Parses hex colours, lays partial styles over each other and hashes a style for use as a map key.
 * Layering and hashing name the same properties one by one, so a property added to CellStyle needs
 * a line in both; without one in layer it is lost when styles are combined.
 */
#include "platform/workbooks/cell_style.h"

#include <functional>

std::optional<CellColor> cellColorFromHex(std::string_view hex)
{
    if (hex.starts_with('#'))
        hex.remove_prefix(1);
    // With eight digits the alpha byte comes first: "FF336699" leaves "336699".
    if (hex.size() == 8)
        hex.remove_prefix(2);
    if (hex.size() != 6)
        return std::nullopt;
    CellColor color = 0;
    for (const char c : hex) {
        int digit = 0;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return std::nullopt;
        color = color * 16 + static_cast<CellColor>(digit);
    }
    return color;
}

CellStyle& CellStyle::borders(CellBorder border)
{
    top = bottom = left = right = border;
    return *this;
}

CellStyle& CellStyle::layer(const CellStyle& later)
{
    auto take = [](auto& mine, const auto& theirs) {
        if (theirs)
            mine = theirs;
    };
    take(fontName, later.fontName);
    take(fontSize, later.fontSize);
    take(bold, later.bold);
    take(italic, later.italic);
    take(underline, later.underline);
    take(fontColor, later.fontColor);
    take(fillColor, later.fillColor);
    take(horizontal, later.horizontal);
    take(vertical, later.vertical);
    take(wrap, later.wrap);
    take(rotation, later.rotation);
    take(top, later.top);
    take(bottom, later.bottom);
    take(left, later.left);
    take(right, later.right);
    take(numberFormat, later.numberFormat);
    return *this;
}

namespace {

// Folds one property into the seed. An unset property mixes in a fixed number, and the shifts of
// the seed make the order count, so one colour as font or as fill normally hashes differently.
template <class T> void mix(std::size_t& seed, const std::optional<T>& value)
{
    std::size_t h = 0x9e3779b9;
    if (value) {
        // CellBorder has no std::hash of its own, so line and colour are combined by hand.
        if constexpr (std::is_same_v<T, CellBorder>)
            h = std::hash<int>()(static_cast<int>(value->line)) * 31 + value->color;
        else if constexpr (std::is_enum_v<T>)
            h = std::hash<int>()(static_cast<int>(*value));
        else
            h = std::hash<T>()(*value);
    }
    seed ^= h + 0x9e3779b9 + (seed << 6) + (seed >> 2);
}

} // namespace

// Equal styles must hash equally for the map to find them. A property left out here would cost
// collisions, not wrong matches, since equality still compares it.
std::size_t CellStyleHash::operator()(const CellStyle& s) const
{
    std::size_t seed = 0;
    mix(seed, s.fontName);
    mix(seed, s.fontSize);
    mix(seed, s.bold);
    mix(seed, s.italic);
    mix(seed, s.underline);
    mix(seed, s.fontColor);
    mix(seed, s.fillColor);
    mix(seed, s.horizontal);
    mix(seed, s.vertical);
    mix(seed, s.wrap);
    mix(seed, s.rotation);
    mix(seed, s.top);
    mix(seed, s.bottom);
    mix(seed, s.left);
    mix(seed, s.right);
    mix(seed, s.numberFormat);
    return seed;
}
