#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// A cell of a worksheet by zero-based row and column, or by its "B3" text (columns A to XFD, rows 1 to
// 1048576). The text form converts implicitly so calls read like the sheet: `sheet.setText("B3", "x")`.
// A bad text or an address beyond the sheet throws WorkbookError (invalidRequest).
struct CellAddress {
    static constexpr std::uint32_t maxRows = 1048576;
    static constexpr std::uint32_t maxColumns = 16384;

    std::uint32_t row = 0;
    std::uint32_t column = 0;

    CellAddress() = default;
    CellAddress(std::uint32_t row, std::uint32_t column);
    CellAddress(std::string_view a1);
    CellAddress(const char* a1)
        : CellAddress(std::string_view(a1))
    {
    }

    std::string text() const; // "B3"
    bool operator==(const CellAddress&) const = default;
};

// The most characters a cell's text may have, the limit of spreadsheet programs.
constexpr std::size_t maxCellTextLength = 32767;

// Column letters of a zero-based column: 0 is "A", 26 is "AA".
std::string columnLetters(std::uint32_t column);

// A rectangle of cells, corners included; "A1:C3", or "B2" for one cell. Corners given in any order are
// put in order.
struct CellRange {
    CellAddress first;
    CellAddress last;

    CellRange() = default;
    CellRange(CellAddress one);
    CellRange(CellAddress first, CellAddress last);
    CellRange(std::string_view text);
    CellRange(const char* text)
        : CellRange(std::string_view(text))
    {
    }

    bool contains(const CellAddress& cell) const;
    bool overlaps(const CellRange& other) const;
    std::string text() const; // "A1:C3"
    bool operator==(const CellRange&) const = default;
};
