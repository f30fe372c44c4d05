#include "logic/stowage/container_list_rows.h"
#include "common/widgets/common_widget.h"
#include "logic/stowage/import_sheet_text.h"

namespace {

enum Column : std::uint32_t { B = 1, C, D, E, F, G, H, I, J };

} // namespace

ContainerListRows ContainerListRows::read(const WorkbookSheet& sheet)
{
    using ImportSheetText::cellText;
    ContainerListRows result;
    const std::uint32_t width = sheet.columnCount();
    for (std::uint32_t row = 1; row < sheet.rowCount(); ++row) {
        if (sheet.rowLength(row) == 0)
            continue; // an empty line between the data is no format mistake
        if (width < columnsNeeded) {
            ++result.shortRows;
            continue;
        }
        // The position is tested on the value's own text: a number cell 10082 has five characters.
        const SheetCell& position = sheet.cell(row, I);
        if (!position.hasValue() || !CommonWidget::isValidBarotiValue(position.text))
            continue;

        DataInfo record;
        record.isTemp = "0";
        record.nameOfCargo = cellText(sheet.cell(row, B));
        record.portOfOrigin = cellText(sheet.cell(row, C));
        record.portOfDestination = cellText(sheet.cell(row, D));
        const std::string number = cellText(sheet.cell(row, E));
        record.containerNumber = number.empty() ? "XXXX" + cellText(position) : number;
        record.cargoWeightMt = cellText(sheet.cell(row, F));
        record.containerType = cellText(sheet.cell(row, G));
        record.temp = ImportSheetText::signedDigitsAndDots(cellText(sheet.cell(row, H)));
        record.baroti = ImportSheetText::digitsAndDots(cellText(position));
        record.classun = ImportSheetText::digitsAndDots(cellText(sheet.cell(row, J)));
        result.records.push_back(std::move(record));
    }
    return result;
}
