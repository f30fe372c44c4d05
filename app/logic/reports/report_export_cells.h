#pragma once

#include "platform/core/date_patterns.h"
#include "platform/workbooks/cell_style.h"
#include "platform/workbooks/workbook_writer.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the report exports share: the readings' header style, the alert font, the number cells and the
// workbooks' return-air rule (the other marks are the report tables' own, logic/report_alert_rules.h).
namespace report_exports {

using OptionalText = std::optional<std::string>;

// Centred white text on blue, the readings' column headers.
CellStyle headerStyle();
// The red font of a reading an alert rule marks; nothing else of the cell changes.
CellStyle alertFont();

std::string textOf(const OptionalText& value);

// A stored reading as a number cell; a value that is absent, blank or not a number gives an empty
// cell (a reading never taken must not show as 0).
void setNumberCell(Worksheet& sheet, CellAddress cell, const OptionalText& value);

// The return air is more than 0.5 from the set temperature, each rounded to two decimals first (absent,
// empty or not a number as 0).
bool returnAirMarked(const OptionalText& setTemp, const OptionalText& rat);

// "/<prefix>_<dd-MM-yyyy>_<epoch ms>.<extension>".
std::string exportFileName(const std::string& prefix, const LocalDateTime& today, std::int64_t epochMilliseconds,
    const std::string& extension);

} // namespace report_exports
