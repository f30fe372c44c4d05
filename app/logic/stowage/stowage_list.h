#pragma once

#include "models/data_info.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

// The stowage list viewer's rules, without a window: which rows it lists and in what order, its pages,
// its temperature text and its workbook.
namespace stowage_list {

// Rows with a container number, ordered by stowage position as text (character codes from the left);
// rows without a position come last, in store order, as do rows of equal position.
std::vector<DataInfo> listedRows(std::vector<DataInfo> rows);

// The page sizes offered, in order.
const std::vector<int>& pageSizes();

// One page of a list: a page number counted from 0 and a page size.
struct Paging {
    int page = 0;
    int size = 50;
    int rowCount = 0;

    enum class Move { next, previous, first, stay };
    // Moves and tells whether the move was kept; a move that would show no row is undone.
    bool move(Move step);
    // The first row of the page and the number of rows on it.
    int firstRow() const { return page * size; }
    int rowsOnPage() const;
    // Whether a previous or a next page holds rows (the footer's buttons follow these).
    bool hasPrevious() const { return page > 0 && rowCount > 0; }
    bool hasNext() const { return (page + 1) * size < rowCount; }
    // "<page + 1>/<pages>", pages rounded up (an empty list reads 1/0).
    std::string rangeText() const;
};

// The stored temperature as the table shows it: parts split at ":" and "/" that are all one number
// show as the first part, trimmed; any other text shows unchanged.
std::string showOneTimeTemp(const std::optional<std::string>& temp);

// The workbook of every listed row (stored temperatures, an empty "CLASS & UN" column).
std::vector<char> workbook(const std::vector<DataInfo>& rows);

// "baplie_excel_<dd-MM-yyyy>_<epoch ms>.xlsx" for the local date of `now`.
std::string exportFileName(std::chrono::system_clock::time_point now);

} // namespace stowage_list
