#include "logic/stowage/reefer_manifest_rows.h"
#include "logic/stowage/import_sheet_text.h"

#include <array>
#include <functional>

namespace {

using Text = DataInfo::Text;
using Rule = std::string (*)(const std::string&);

std::string asWritten(const std::string& text)
{
    return text;
}

struct ColumnRule {
    Text DataInfo::*field;
    Rule rule;
};

const std::array<ColumnRule, ReeferManifestRows::columns>& columnRules()
{
    static const std::array<ColumnRule, ReeferManifestRows::columns> rules { {
        { &DataInfo::containerNumber, ImportSheetText::normalisedNumber },
        { &DataInfo::nameOfCargo, asWritten },
        { &DataInfo::portOfOrigin, asWritten },
        { &DataInfo::portOfDestination, asWritten },
        { &DataInfo::temp, asWritten },
        { &DataInfo::ventCbm, asWritten },
        { &DataInfo::rh, ImportSheetText::digitsAndDots },
        { &DataInfo::c02, ImportSheetText::digitsAndDots },
        { &DataInfo::o2, ImportSheetText::digitsAndDots },
        { &DataInfo::CA, asWritten },
    } };
    return rules;
}

// Reads the fields a line gives; `textAt` gives none for a field the line does not hold.
DataInfo manifestRow(const std::function<Text(std::size_t)>& textAt)
{
    DataInfo row;
    for (std::size_t column = 0; column < ReeferManifestRows::columns; ++column) {
        const ColumnRule& rule = columnRules()[column];
        if (const Text text = textAt(column))
            row.*rule.field = rule.rule(*text);
    }
    return row;
}

bool hasNumber(const DataInfo& row)
{
    return row.containerNumber && !row.containerNumber->empty();
}

} // namespace

std::vector<DataInfo> ReeferManifestRows::fromSheet(const WorkbookSheet& sheet)
{
    std::vector<DataInfo> rows;
    rows.reserve(sheet.rowCount());
    for (std::uint32_t line = 1; line < sheet.rowCount(); ++line) {
        if (!sheet.cell(line, 0).hasValue())
            continue;
        DataInfo row = manifestRow([&](std::size_t column) -> Text {
            const SheetCell& cell = sheet.cell(line, static_cast<std::uint32_t>(column));
            if (!cell.hasValue())
                return std::nullopt;
            return ImportSheetText::cellText(cell);
        });
        if (hasNumber(row))
            rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<DataInfo> ReeferManifestRows::fromCsv(const std::vector<CsvReader::Line>& lines)
{
    std::vector<DataInfo> rows;
    for (std::size_t line = 1; line < lines.size(); ++line) {
        const CsvReader::Line& fields = lines[line];
        DataInfo row = manifestRow([&](std::size_t column) -> Text {
            if (column >= fields.size())
                return std::nullopt;
            return fields[column];
        });
        if (hasNumber(row))
            rows.push_back(std::move(row));
    }
    return rows;
}
