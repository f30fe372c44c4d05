#pragma once

#include "models/inventory_part_excel_data_model.h"
#include "models/repair_report_data.h"
#include "models/temp_data_model.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct DataInfo;

// The rules of the technical-assistance form that do not need a window: number texts, the stored
// forms of its two lists, the prefill of a new report, the make's part choices and the stock booking.
namespace zevaruvu_report {

// A number field's stored text: empty (or one blank) stays empty; a number gets exactly two
// decimals (5 -> 5.00, -18.5 -> -18.50). A text that is no number ("12,5", "25%") is kept as typed:
// writing 0.00 in its place would store a value the officer never entered.
std::string doubleParse(std::string_view text);

// Square brackets would break the stored list forms; everything else stays.
std::string faultString(std::string_view text);

// `displayAlarms`: the alarms joined with ", ", brackets removed; "" for none.
std::string joinDisplayAlarms(const std::vector<std::string>& alarms);
// Split at every ", " (an alarm whose own text holds ", " comes back as two entries).
std::vector<std::string> splitDisplayAlarms(std::string_view stored);

// `partNumber`: each name followed by "+", joined with ", ", brackets removed ("Fan+, Fuse+").
std::string joinPartNames(const std::vector<std::string>& parts);
std::vector<std::string> splitPartNames(std::string_view stored);

// The names in `current` that `booked` does not account for, as a multiset difference in `current`'s
// order: a re-save books only what was added since the last booking; a removal gives nothing back.
std::vector<std::string> namesAddedSince(
    const std::vector<std::string>& current, const std::vector<std::string>& booked);

// Stock rows whose manufacturer contains the make (both in lower case), in stock order.
std::vector<InventoryPartExcelDataModel> partChoices(
    const std::vector<InventoryPartExcelDataModel>& stock, std::string_view make);

// One piece taken off a stock row: the count one lower, the total price lowered by the piece price
// while pieces are left, else 0, with two decimals ("4802.00" less 1200.5 gives "3601.50"). Nothing
// when the count is no whole number or a non-empty price is no number: such a row is not booked at all.
std::optional<InventoryPartExcelDataModel> takeOnePiece(const InventoryPartExcelDataModel& row);

// The fields a new report takes from the container's reading row, else its manifest row.
struct Prefill {
    std::string containerNo;
    std::string pol;
    std::string pod;
    std::string commodity;
    std::string temp;
    std::string freshAir;
    std::string o2set;
    std::string co2set;
};
Prefill prefill(const std::optional<TempDataModel>& reading, const std::optional<DataInfo>& manifest,
    const std::string& containerNumber);

} // namespace zevaruvu_report
