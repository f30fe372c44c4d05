#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Why a text read from a workbook or CSV file cannot become a cell's text: it is not UTF-8, it holds a
// NUL character (which cuts the text wherever it goes next), or it has more characters than a cell
// holds (maxCellTextLength).
enum class CellTextFault : std::uint8_t { none, notUtf8, nul, tooLong };

CellTextFault cellTextFault(std::string_view text);

// The words that follow the place of the text in a refusal: "holds text that is not UTF-8", ...
std::string cellTextFaultText(CellTextFault fault);
