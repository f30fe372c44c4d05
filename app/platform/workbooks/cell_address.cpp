/*
 * Converts between sheet text such as "B3" or "A1:C3" and zero-based rows and columns, refusing
 * addresses beyond the sheet. Ranges parse their corners through CellAddress and put them in
 * order, so containment and overlap need only compare the first corner with the last.
 */
#include "platform/workbooks/cell_address.h"

#include "platform/workbooks/workbook_error.h"

#include <algorithm>

namespace {

[[noreturn]] void badAddress(std::string_view text)
{
    throw WorkbookError(WorkbookError::Kind::invalidRequest, "Not a cell address: \"" + std::string(text) + "\"");
}

void checkBounds(std::uint32_t row, std::uint32_t column)
{
    if (row >= CellAddress::maxRows || column >= CellAddress::maxColumns)
        throw WorkbookError(WorkbookError::Kind::invalidRequest,
            "Cell beyond the sheet: row " + std::to_string(row + 1) + ", column " + std::to_string(column + 1));
}

} // namespace

CellAddress::CellAddress(std::uint32_t row, std::uint32_t column)
    : row(row)
    , column(column)
{
    checkBounds(row, column);
}

CellAddress::CellAddress(std::string_view a1)
{
    std::size_t at = 0;
    std::uint64_t columnNumber = 0;
    // Reads up to four letters, one more than "XFD" has, so "ABCD1" reaches the maxColumns check
    // below as column 19010 and is refused there, while columnNumber stays small.
    while (at < a1.size() && at < 4) {
        char c = a1[at];
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        if (c < 'A' || c > 'Z')
            break;
        // Letters are digits from 1 to 26 with no zero: "AA" gives 1 * 26 + 1 = 27, which is
        // zero-based column 26.
        columnNumber = columnNumber * 26 + static_cast<std::uint64_t>(c - 'A' + 1);
        ++at;
    }
    if (at == 0 || at == a1.size())
        badAddress(a1);
    std::uint64_t rowNumber = 0;
    std::size_t digits = 0;
    for (; at < a1.size(); ++at, ++digits) {
        const char c = a1[at];
        // Eight digits hold any row of the sheet and keep rowNumber far from overflow.
        if (c < '0' || c > '9' || digits >= 8)
            badAddress(a1);
        rowNumber = rowNumber * 10 + static_cast<std::uint64_t>(c - '0');
    }
    if (rowNumber == 0 || rowNumber > maxRows || columnNumber > maxColumns)
        badAddress(a1);
    row = static_cast<std::uint32_t>(rowNumber - 1);
    column = static_cast<std::uint32_t>(columnNumber - 1);
}

std::string CellAddress::text() const
{
    return columnLetters(column) + std::to_string(row + 1);
}

std::string columnLetters(std::uint32_t column)
{
    std::string letters;
    std::uint64_t number = static_cast<std::uint64_t>(column) + 1;
    while (number > 0) {
        // Taking one off first maps 1 to 26 onto A to Z. Column 27 starts as 28: rest 1 gives "B",
        // then number 1 gives "A" before it, so "AB".
        const auto rest = (number - 1) % 26;
        letters.insert(letters.begin(), static_cast<char>('A' + rest));
        number = (number - 1) / 26;
    }
    return letters;
}

CellRange::CellRange(CellAddress one)
    : first(one)
    , last(one)
{
}

CellRange::CellRange(CellAddress a, CellAddress b)
    : first(std::min(a.row, b.row), std::min(a.column, b.column))
    , last(std::max(a.row, b.row), std::max(a.column, b.column))
{
}

CellRange::CellRange(std::string_view text)
{
    const auto colon = text.find(':');
    if (colon == std::string_view::npos) {
        *this = CellRange(CellAddress(text));
        return;
    }
    *this = CellRange(CellAddress(text.substr(0, colon)), CellAddress(text.substr(colon + 1)));
}

bool CellRange::contains(const CellAddress& cell) const
{
    return cell.row >= first.row && cell.row <= last.row && cell.column >= first.column && cell.column <= last.column;
}

bool CellRange::overlaps(const CellRange& other) const
{
    // Two ranges share a cell when each starts no later than the other ends, in rows and in
    // columns alike.
    return first.row <= other.last.row && other.first.row <= last.row && first.column <= other.last.column
        && other.first.column <= last.column;
}

std::string CellRange::text() const
{
    if (first == last)
        return first.text();
    return first.text() + ":" + last.text();
}
