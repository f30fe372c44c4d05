/*
 * Builds the workbook of set-temperature differences in memory and makes the name it is saved
 * under; writing the file is left to the caller. The listed rows are first turned into plain text
 * rows, which are then written below the headings. Headings and row texts are matched by position
 * alone, so a column added to one must be added to the other.
 */
#include "logic/stowage/manifest_differences_workbook.h"
#include "models/data_info.h"
#include "platform/workbooks/workbook_writer.h"

#include <map>

const std::vector<std::string>& ManifestDifferencesWorkbook::headings()
{
    static const std::vector<std::string> texts { "No", "CONTAINER NUMBER", "NAME OF CARGO", "PORT OF ORIGIN",
        "PORT OF DESTINATION", "CARGO WEIGHT (MT)", "CONTAINER TYPE", "Set Temp (reefer)", "Set Temp (baplie)",
        "Set point diff.", "BAROTI", "IMO", "CLASS & UN" };
    return texts;
}

std::vector<ManifestDifferencesWorkbook::Row> ManifestDifferencesWorkbook::buildDifferencesDataRow(
    const std::vector<DataInfo>& differences)
{
    std::vector<Row> rows;
    rows.reserve(differences.size());
    std::map<std::string, int> firstPositions;
    for (const DataInfo& entry : differences) {
        // try_emplace leaves an existing entry alone, so a repeated number gets its first position
        // back: A, B, A gives 1, 2, 1. Rows without a number share the empty key and so one
        // position.
        const int first
            = firstPositions.try_emplace(entry.containerNumber.value_or(""), static_cast<int>(rows.size()) + 1)
                  .first->second;
        // The texts follow the headings from the second one on; the number fills column A.
        rows.push_back({ first,
            { entry.containerNumber.value_or(""), entry.nameOfCargo.value_or(""), entry.portOfOrigin.value_or(""),
                entry.portOfDestination.value_or(""), entry.cargoWeightMt.value_or(""),
                entry.containerType.value_or(""), entry.temp.value_or(""), entry.setTempBaplie.value_or(""),
                entry.setPointDiff, entry.baroti.value_or(""), entry.imo.value_or(""), std::string() } });
    }
    return rows;
}

std::vector<char> ManifestDifferencesWorkbook::bytes(const std::vector<DataInfo>& differences)
{
    WorkbookWriter book;
    Worksheet& sheet = book.sheet();
    for (std::uint32_t column = 0; column < headings().size(); ++column)
        sheet.setText(CellAddress(0, column), headings()[column]);
    // Sheet rows count from 0 and the headings take row 0.
    std::uint32_t line = 1;
    for (const Row& row : buildDifferencesDataRow(differences)) {
        sheet.setNumber(CellAddress(line, 0), row.number);
        for (std::uint32_t column = 0; column < row.texts.size(); ++column)
            sheet.setText(CellAddress(line, column + 1), row.texts[column]);
        ++line;
    }
    // M is the 13th column, the last heading; the range has to grow with the headings.
    sheet.autoFit(CellRange("A1:M1"));
    return book.saveToBytes();
}

std::string ManifestDifferencesWorkbook::fileName(const LocalDateTime& date, std::int64_t epochMilliseconds)
{
    // The milliseconds keep apart the names of two exports made on the same day.
    return "/Temp_Difference_excel_" + DatePattern("dd-MM-yyyy").format(date) + "_" + std::to_string(epochMilliseconds)
        + ".xlsx";
}
