#include "logic/alarms_spares/spares_exchange_merge.h"

#include "common/store/sql_helper_voyage.h"
#include "common/store/sql_helper_voyage_support.h"
#include "logic/alarms_spares/spares_exchange.h"

#include <map>
#include <set>
#include <tuple>
#include <unordered_map>

namespace spares_exchange {

namespace {

using UseKey = std::tuple<std::string, std::string, std::string>;

const std::vector<std::string>& useColumns()
{
    static const std::vector<std::string> columns { "manufacturer", "containerNo", "partName", "lastPartNumber",
        "userId", "totalUsePart", "partUseDateAndTime" };
    return columns;
}

// The identity of a use across installations; a stored NULL matches no imported text.
std::optional<UseKey> keyOf(const InventoryPartUseByUserModel& use)
{
    if (!use.partUseDateAndTime || !use.lastPartNumber || !use.userId)
        return std::nullopt;
    return UseKey { *use.partUseDateAndTime, *use.lastPartNumber, *use.userId };
}

} // namespace

SparesMergeResult mergeInto(SQLite::Database& database, const std::vector<InventoryPartUseByUserModel>& uses,
    const std::vector<InventoryPartExcelDataModel>& parts)
{
    using voyage_store::readRecords;
    SparesMergeResult result;

    // Known uses are read once; each insert joins them, so a repeated triple in the workbook is
    // taken for the first.
    std::set<UseKey> known;
    for (const InventoryPartUseByUserModel& use :
        readRecords<InventoryPartUseByUserModel>(database, "SELECT * FROM user_wise_inventory_part_use_data")) {
        if (auto key = keyOf(use))
            known.insert(*key);
    }
    for (const InventoryPartUseByUserModel& use : uses) {
        const std::optional<UseKey> key = keyOf(use);
        if (key && known.count(*key))
            continue;
        voyage_store::insertValues(database, "user_wise_inventory_part_use_data", useColumns(),
            voyage_store::valuesOf(use.toJson(), useColumns(), true));
        if (key)
            known.insert(*key);
        ++result.insertedUses;
    }

    std::unordered_map<std::string, std::size_t> usesByPartNumber;
    for (const InventoryPartUseByUserModel& use : readRecords<InventoryPartUseByUserModel>(
             database, "SELECT * FROM user_wise_inventory_part_use_data ORDER BY partUseId")) {
        if (use.lastPartNumber)
            ++usesByPartNumber[*use.lastPartNumber];
    }
    // The first stock line of each part number, as the per-number lookup would find it.
    std::unordered_map<std::string, InventoryPartExcelDataModel> lineByPartNumber;
    for (InventoryPartExcelDataModel& line : readRecords<InventoryPartExcelDataModel>(
             database, "SELECT * FROM inventory_part_excel_file ORDER BY inventoryExcelId")) {
        if (line.lastPartNumber)
            lineByPartNumber.try_emplace(*line.lastPartNumber, std::move(line));
    }

    for (const InventoryPartExcelDataModel& part : parts) {
        if (!part.lastPartNumber)
            continue;
        auto line = lineByPartNumber.find(*part.lastPartNumber);
        if (line == lineByPartNumber.end())
            continue;
        auto used = usesByPartNumber.find(*part.lastPartNumber);
        if (used == usesByPartNumber.end())
            continue;
        InventoryPartExcelDataModel& local = line->second;
        const std::optional<Recount> counted = recount(local.actualQty, local.pricePerPiece, used->second);
        if (!counted) {
            result.skippedPartNumbers.push_back(*part.lastPartNumber);
            continue;
        }
        local.targetQty = counted->targetQty;
        local.totalPrice = counted->totalPrice;
        std::vector<OrderedJson> values = voyage_store::valuesOf(local.toJson(),
            { "manufacturer", "partName", "lastPartNumber", "previousPartNumber", "targetQty", "actualQty",
                "pricePerPiece", "totalPrice", "remark" },
            true);
        values.push_back(voyage_store::numberValue(local.inventoryExcelId));
        executeStatement(database,
            "UPDATE inventory_part_excel_file SET manufacturer = ?, partName = ?, lastPartNumber = ?, "
            "previousPartNumber = ?, targetQty = ?, actualQty = ?, pricePerPiece = ?, totalPrice = ?, remark = ? "
            "WHERE inventoryExcelId = ?",
            values);
        ++result.recountedLines;
    }

    result.stock = readRecords<InventoryPartExcelDataModel>(
        database, "SELECT * FROM inventory_part_excel_file ORDER BY inventoryExcelId");
    return result;
}

QFuture<SparesMergeResult> addInventoryDataIntoDatabase(
    std::vector<InventoryPartUseByUserModel> uses, std::vector<InventoryPartExcelDataModel> parts)
{
    return SqlHelperVoyage::runInTransaction(
        [uses = std::move(uses), parts = std::move(parts)](
            SQLite::Database& database) { return mergeInto(database, uses, parts); });
}

} // namespace spares_exchange
