#pragma once

#include "models/data_info.h"
#include "platform/workbooks/workbook_reader.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The stowage records of a container-list workbook's sheet: one per data row (the first row is a
// header) whose column I holds a valid stowage position. Columns B to J: cargo, origin, destination,
// container number ("XXXX" + position when empty), weight, type, set temperature, position, class.
// `isTemp` is "0" with a set temperature and empty without one; a class makes `imo` "IMO".
struct ContainerListRows {
    // The narrowest sheet that carries every column up to J.
    static constexpr std::uint32_t columnsNeeded = 10;

    std::vector<DataInfo> records;
    // Data rows refused because the sheet has fewer than ten columns.
    int shortRows = 0;
    // Data rows holding something in columns B to J but no valid stowage position in column I, by why.
    struct LeftOut {
        int noPosition = 0;
        int notSixDigits = 0;
        int tierBetweenHoldAndDeck = 0;
        int total() const { return noPosition + notSixDigits + tierBetweenHoldAndDeck; }
        bool operator==(const LeftOut&) const = default;
    };
    LeftOut rowsWithoutPosition;

    // The position a cell gives: its value's text, with the leading zero a spreadsheet drops from a
    // position it took for a number restored (the number 10082 is the position 010082).
    static std::optional<std::string> positionText(const SheetCell& cell);

    // A row counts as wide enough when the sheet's widest row reaches column J: a row that leaves its
    // last cells empty is not short.
    static ContainerListRows read(const WorkbookSheet& sheet);
};
