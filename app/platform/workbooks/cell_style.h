#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A colour as 0xRRGGBB.
using CellColor = std::uint32_t;

// Reads "RRGGBB", "#RRGGBB" or "AARRGGBB" (the alpha byte is dropped: spreadsheet programs draw only the
// colour). Anything else gives nothing.
std::optional<CellColor> cellColorFromHex(std::string_view hex);

enum class BorderLine { none, thin, medium, thick, dotted, dashed, doubleLine, hair };
enum class Underline { none, single, doubleLine };
enum class HorizontalAlign { general, left, center, right, justify };
enum class VerticalAlign { top, center, bottom };

struct CellBorder {
    BorderLine line = BorderLine::thin;
    CellColor color = 0x000000;
    bool operator==(const CellBorder&) const = default;
};

// The look of a cell. Every property is optional: an unset one keeps the cell's current value, so styles
// can be laid over each other (texts first, then fonts, fills and outlines). Equal styles share one
// format in the saved file.
struct CellStyle {
    std::optional<std::string> fontName;
    std::optional<double> fontSize;
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<Underline> underline;
    std::optional<CellColor> fontColor;
    std::optional<CellColor> fillColor; // a solid fill
    std::optional<HorizontalAlign> horizontal;
    std::optional<VerticalAlign> vertical;
    std::optional<bool> wrap;
    std::optional<int> rotation; // degrees, -90 to 90
    std::optional<CellBorder> top;
    std::optional<CellBorder> bottom;
    std::optional<CellBorder> left;
    std::optional<CellBorder> right;
    std::optional<std::string> numberFormat; // "0.00", "yyyy-mm-dd", ...

    // The four sides at once.
    CellStyle& borders(CellBorder border);
    // Takes every property `later` sets; the others stay.
    CellStyle& layer(const CellStyle& later);
    bool empty() const { return *this == CellStyle {}; }
    bool operator==(const CellStyle&) const = default;
};

struct CellStyleHash {
    std::size_t operator()(const CellStyle& style) const;
};
