#pragma once

#include "models/input_alert_model.h"
#include "platform/cell_style.h"
#include "platform/date_patterns.h"
#include "platform/workbook_writer.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the report exports share: the readings' header style, the alert font, the number cells and the
// three red-mark rules of the report tables.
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

// The supply air is out of range for the set temperature (each trimmed, absent or empty as 0.0).
bool checkInputAlertToDat(const OptionalText& dat, const OptionalText& setTemp);
// The return air is more than 0.5 from the set temperature, both rounded to two decimals.
bool returnAirMarked(const OptionalText& setTemp, const OptionalText& rat);
// |first - second| exceeds the limit of the first rule of that exact title (5 without a limit); the
// rule's on/off flag does not count. No rule of the title: false.
bool checkInputAlertColor(const OptionalText& first, const OptionalText& second, const std::string& title,
    const std::vector<InputAlertModel>& rules);

// "/<prefix>_<dd-MM-yyyy>_<epoch ms>.<extension>".
std::string exportFileName(const std::string& prefix, const LocalDateTime& today, std::int64_t epochMilliseconds,
    const std::string& extension);

} // namespace report_exports
