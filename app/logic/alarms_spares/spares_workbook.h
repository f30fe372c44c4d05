#pragma once

#include "logic/alarms_spares/spares_exchange.h"

#include <string>
#include <vector>

// The spares sheets to and from .xlsx bytes.
namespace spares_workbook {

// One sheet per entry, in order: the headers in row 1 (wrapping where they break), a row per record,
// and the header row's columns auto-fitted. A sheet without records still gets its headers.
std::vector<char> write(const std::vector<spares_exchange::WrittenSheet>& sheets);

// Every worksheet in the workbook's order, each row padded to the sheet's widest row. Throws the
// layer's WorkbookError with its own text for a file that is not a workbook or has no sheet.
std::vector<spares_exchange::ReadSheet> read(std::string bytes);

} // namespace spares_workbook
