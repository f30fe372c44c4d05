/*
 * Turns a container-list sheet into stowage records. Each data row passes three gates in turn: an
 * empty line is skipped, a sheet that is too narrow makes the row a short one, and a row without a
 * valid position is left out. Only what passes all three is read cell by cell into a DataInfo. The
 * tallies of refused rows travel back with the records in one result, so the caller can report
 * both.
 */
#include "logic/stowage/container_list_rows.h"
#include "common/helpers/common_data.h"
#include "logic/stowage/import_sheet_text.h"
#include "models/data_info.h"

#include <cmath>

namespace {

// Columns B to J of the list.
enum Column : std::uint32_t {
    // Indexes count from zero, so column A is 0 and is not read, and classColumn comes out as 9,
    // one below columnsNeeded. The later names take their values by counting on, so their order
    // must follow the sheet's.
    cargoColumn = 1,
    originColumn,
    destinationColumn,
    containerNumberColumn,
    weightColumn,
    typeColumn,
    temperatureColumn,
    positionColumn,
    classColumn,
};

// Positions of bays 01 to 09 lose their leading zero when a spreadsheet reads them as numbers.
constexpr double smallestFiveDigitNumber = 10000;
// With one zero in front, 10000 to 99999 becomes 010000 to 099999, which is exactly bays 01 to 09.
constexpr double largestFiveDigitNumber = 99999;

bool holdsData(const WorkbookSheet& sheet, std::uint32_t row)
{
    // Column A is outside the loop, so a row with only a running count in it is not reported as
    // left out.
    for (std::uint32_t column = cargoColumn; column <= classColumn; ++column)
        if (sheet.cell(row, column).hasValue())
            return true;
    return false;
}

void countLeftOut(ContainerListRows::LeftOut& leftOut, CommonData::BarotiFault fault)
{
    switch (fault) {
    case CommonData::BarotiFault::missing:
        ++leftOut.noPosition;
        break;
    case CommonData::BarotiFault::notSixDigits:
        ++leftOut.notSixDigits;
        break;
    case CommonData::BarotiFault::tierBetweenHoldAndDeck:
        ++leftOut.tierBetweenHoldAndDeck;
        break;
    case CommonData::BarotiFault::valid:
        break;
    }
}

} // namespace

std::optional<std::string> ContainerListRows::positionText(const SheetCell& cell)
{
    if (!cell.hasValue())
        return std::nullopt;
    // Only a whole number in the range is padded; a cell holding the text 10082 comes back
    // unchanged.
    if (cell.kind == SheetCell::Kind::number && cell.number >= smallestFiveDigitNumber
        && cell.number <= largestFiveDigitNumber && cell.number == std::floor(cell.number)) {
        std::string padded = "0";
        padded += cell.text;
        return padded;
    }
    return cell.text;
}

ContainerListRows ContainerListRows::read(const WorkbookSheet& sheet)
{
    using ImportSheetText::cellText;
    ContainerListRows result;
    const std::uint32_t width = sheet.columnCount();
    // Row 0 is the header.
    for (std::uint32_t row = 1; row < sheet.rowCount(); ++row) {
        if (sheet.rowLength(row) == 0)
            continue; // an empty line between the data is no format mistake
        // The width belongs to the whole sheet, so a narrow one refuses every data row that isn't
        // empty and yields no records.
        if (width < columnsNeeded) {
            ++result.shortRows;
            continue;
        }
        const std::optional<std::string> position = positionText(sheet.cell(row, positionColumn));
        // The uses of *position further down rely on this check turning away a missing position.
        if (const auto fault = CommonData::barotiFault(position); fault != CommonData::BarotiFault::valid) {
            if (holdsData(sheet, row))
                countLeftOut(result.rowsWithoutPosition, fault);
            continue;
        }

        DataInfo record;
        record.nameOfCargo = cellText(sheet.cell(row, cargoColumn));
        record.portOfOrigin = cellText(sheet.cell(row, originColumn));
        record.portOfDestination = cellText(sheet.cell(row, destinationColumn));
        const std::string number = cellText(sheet.cell(row, containerNumberColumn));
        // The padded text is used, so a number cell 10082 without a container number gives
        // XXXX010082.
        record.containerNumber = number.empty() ? "XXXX" + *position : number;
        record.cargoWeightMt = cellText(sheet.cell(row, weightColumn));
        record.containerType = cellText(sheet.cell(row, typeColumn));
        record.temp = ImportSheetText::signedDigitsAndDots(cellText(sheet.cell(row, temperatureColumn)));
        record.baroti = ImportSheetText::digitsAndDots(*position);
        record.classun = ImportSheetText::digitsAndDots(cellText(sheet.cell(row, classColumn)));
        // The plan tells reefers and dangerous goods apart by these two, as for a stowage file: a set
        // temperature is kind "0", none the empty kind; a class and UN number marks the box "IMO".
        record.isTemp = record.temp->empty() ? "" : "0";
        if (!record.classun->empty())
            record.imo = "IMO";
        result.records.push_back(std::move(record));
    }
    return result;
}
