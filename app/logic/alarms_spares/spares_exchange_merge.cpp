#include "logic/alarms_spares/spares_exchange_merge.h"

#include "common/store/sql_helper_voyage.h"
#include "common/store/sql_helper_voyage_support.h"
#include "logic/alarms_spares/spares_exchange.h"

#include <map>
#include <set>

namespace spares_exchange {

namespace {

// A use is known by everything the exchange carries of it. Two parts booked in one save share stamp
// and user id but differ in part or number; the same part booked twice in one save is told apart by
// how often the record occurs, so such twins are counted, not collapsed.
using UseIdentity = std::vector<std::string>;

UseIdentity identityOf(const InventoryPartUseByUserModel& use)
{
    UseIdentity identity;
    for (const auto* field : { &use.manufacturer, &use.containerNo, &use.partName, &use.lastPartNumber, &use.userId,
             &use.totalUsePart, &use.partUseDateAndTime })
        identity.push_back(field->value_or(""));
    return identity;
}

} // namespace

SparesMergeResult mergeInto(SQLite::Database& database, const std::vector<InventoryPartUseByUserModel>& uses,
    const std::vector<InventoryPartExcelDataModel>& parts)
{
    SparesMergeResult result;

    // A use in the workbook is new when this installation holds fewer records like it than the
    // workbook has listed so far; importing the same workbook again so adds nothing.
    std::map<UseIdentity, std::size_t> stored;
    for (const InventoryPartUseByUserModel& use : voyage_store::readPartUsesByUser(database))
        ++stored[identityOf(use)];
    std::map<UseIdentity, std::size_t> listed;
    for (const InventoryPartUseByUserModel& use : uses) {
        const UseIdentity identity = identityOf(use);
        if (++listed[identity] <= stored[identity])
            continue;
        voyage_store::insertPartUseByUser(database, use);
        ++result.insertedUses;
    }

    std::map<PartKey, std::size_t> usesByPart;
    for (const InventoryPartUseByUserModel& use : voyage_store::readPartUsesByUser(database)) {
        if (auto key = partKey(use.manufacturer, use.partName, use.lastPartNumber))
            ++usesByPart[*key];
    }
    // The first stock line of each part, as the per-part lookup would find it.
    std::map<PartKey, InventoryPartExcelDataModel> lineByPart;
    for (InventoryPartExcelDataModel& line : voyage_store::readStockLines(database)) {
        if (auto key = partKey(line.manufacturer, line.partName, line.lastPartNumber))
            lineByPart.try_emplace(*key, std::move(line));
    }

    std::set<PartKey> done;
    for (const InventoryPartExcelDataModel& part : parts) {
        const std::optional<PartKey> key = partKey(part.manufacturer, part.partName, part.lastPartNumber);
        if (!key || !done.insert(*key).second)
            continue;
        auto line = lineByPart.find(*key);
        if (line == lineByPart.end())
            continue;
        auto used = usesByPart.find(*key);
        if (used == usesByPart.end())
            continue;
        InventoryPartExcelDataModel& local = line->second;
        const std::optional<Recount> counted = recount(local.actualQty, local.pricePerPiece, used->second);
        if (!counted) {
            result.skippedParts.push_back(partLabel(local));
            continue;
        }
        local.targetQty = counted->targetQty;
        local.totalPrice = counted->totalPrice;
        voyage_store::updateStockLine(database, local);
        ++result.recountedLines;
        if (wholeNumber(counted->targetQty).value_or(0) < 0)
            result.belowZero.push_back(partLabel(local) + ": " + counted->targetQty);
    }

    result.stock = voyage_store::readStockLines(database);
    return result;
}

QFuture<std::shared_ptr<SparesMergeResult>> addInventoryDataIntoDatabase(
    SharedRows<InventoryPartUseByUserModel> uses, SharedRows<InventoryPartExcelDataModel> parts)
{
    return SqlHelperVoyage::runInTransaction(
        [uses = uses.shared(), parts = parts.shared()](SQLite::Database& database) {
            return std::make_shared<SparesMergeResult>(mergeInto(database, *uses, *parts));
        });
}

} // namespace spares_exchange
