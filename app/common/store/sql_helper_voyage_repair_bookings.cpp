/*
 * Saves a repair report together with the parts it used, in one transaction, so stock, use records
 * and report are committed together. bookParts runs first: it records each part name, takes pieces
 * off the matching stock lines and collects the lines that fall below zero. The report is then
 * updated under its key or inserted as a new row, and the caller gets the key along with the list
 * of short lines.
 */
#include "common/store/spare_part_key.h"
#include "common/store/sql_helper_voyage.h"
#include "common/store/sql_helper_voyage_support.h"
#include "common/store/zevaruvu_repair_report_rules.h"
#include "models/inventory_part_use_by_user_model.h"
#include "models/inventory_part_used_data.h"

#include <nlohmann/json.hpp>

using namespace voyage_store;

namespace {

// Returns the lines taken below zero.
std::vector<std::string> bookParts(SQLite::Database& database, const SqlHelperVoyage::PartBookings& parts)
{
    std::vector<std::string> belowZero;
    // The stock is read once; bookings of one save count down the same copies, so two added parts of
    // one name take two pieces.
    std::vector<InventoryPartExcelDataModel> stock = readStockLines(database);
    // Without a make the form offers no part choices, so nothing is taken off the stock.
    const std::vector<InventoryPartExcelDataModel> choices = parts.make.empty()
        ? std::vector<InventoryPartExcelDataModel> {}
        : zevaruvu_report::partChoices(stock, parts.make);
    // The choices are separate copies, so their ids are used to find the positions in stock.
    // Counting down has to happen in stock itself, or a second part of the same name would start
    // from the old quantity.
    std::vector<size_t> choiceRows;
    for (const auto& choice : choices)
        for (size_t i = 0; i < stock.size(); ++i)
            if (stock[i].inventoryExcelId == choice.inventoryExcelId)
                choiceRows.push_back(i);

    for (const std::string& name : parts.names) {
        InventoryPartUsedData use;
        use.voyageNo = parts.voyageNo;
        use.containerNo = parts.containerNoField;
        use.manufacturer = parts.make;
        use.partName = name;
        // The use is recorded for every name, even if no stock line matches it or no make was
        // given.
        insertPartUse(database, use);

        // The loop does not stop at the first match: each choice line with this name is booked.
        for (size_t row : choiceRows) {
            InventoryPartExcelDataModel& line = stock[row];
            if (line.partName.value_or("") != name)
                continue;
            // Without a booked line nothing is written for this stock line, neither a use by user
            // nor a new quantity.
            const std::optional<InventoryPartExcelDataModel> booked = zevaruvu_report::takeOnePiece(line);
            if (!booked)
                continue;
            InventoryPartUseByUserModel byUser;
            byUser.manufacturer = line.manufacturer;
            byUser.partName = line.partName;
            byUser.lastPartNumber = line.lastPartNumber;
            byUser.containerNo = parts.containerNumber;
            byUser.userId = std::string();
            byUser.totalUsePart = std::string("1");
            byUser.partUseDateAndTime = parts.useStamp;
            insertPartUseByUser(database, byUser);
            // line refers into stock, so the next equal name sees this quantity: from "1", two
            // bookings lead to "0" and then "-1", and only the second is reported.
            line = *booked;
            updateStockLine(database, line);
            // A quantity that is missing or not a whole number counts as 0 here and is not
            // reported.
            if (spares_exchange::wholeNumber(line.targetQty.value_or("")).value_or(0) < 0)
                belowZero.push_back(spares_exchange::partLabel(line) + ": " + *line.targetQty);
        }
    }
    return belowZero;
}

} // namespace

QFuture<SqlHelperVoyage::SavedRepairReport> SqlHelperVoyage::saveRepairReportWithBookings(
    const RepairReportData& report, const PartBookings& parts)
{
    return runInTransaction([report, parts](SQLite::Database& database) {
        SavedRepairReport saved;
        saved.belowZero = bookParts(database, parts);
        const OrderedJson row = report.toJson();
        // An update that changes no row, for instance because the report was deleted meanwhile,
        // falls through to the insert below, so the report is still saved.
        if (report.repairReportId
            && updateRow(database, "repair_report_data", "repairReportId", row, recordKeys<RepairReportData>()) > 0) {
            saved.repairReportId = *report.repairReportId;
            return saved;
        }
        RepairReportData fresh = report;
        // The old key is dropped so that the insert gets a new one; the caller must go on with the
        // returned key.
        fresh.repairReportId.reset();
        saved.repairReportId
            = insertRow(database, "repair_report_data", fresh.toJson(), recordKeys<RepairReportData>());
        return saved;
    });
}
