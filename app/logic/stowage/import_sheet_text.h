#pragma once

#include "platform/workbooks/workbook_reader.h"

#include <exception>
#include <optional>
#include <string>

// The small text rules the workbook and CSV imports of the home screen share.
namespace ImportSheetText {

// A workbook cell's text: empty for a missing cell, one without a value, "null" or blanks only.
std::string cellText(const SheetCell& cell);
// Only the digits 0-9 and ".": positions ("01-02-82" gives 010282), class marks, percentages.
std::string digitsAndDots(const std::string& text);
// As digitsAndDots, but a "-" before the first digit stays, so a set temperature keeps its sign.
std::string signedDigitsAndDots(const std::string& text);
// Every blank and every "-" removed: the form in which manifest numbers are stored and compared.
std::string normalisedNumber(const std::string& number);
// The part of a file name after its last ".", lower-cased; empty without a ".".
std::string fileType(const std::string& fileName);
// For the imports that read a workbook or a CSV file: whether the file is the CSV one; nothing when
// its type is neither "xlsx", "xlsm" nor "csv".
std::optional<bool> sheetFileIsCsv(const std::string& fileName);
// The toast of a failed open-file dialog (every home-screen import, the stowage import too): a failure
// of the platform is named as such.
std::string pickFailureText(std::exception_ptr error);

} // namespace ImportSheetText
