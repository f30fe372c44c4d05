// Any workbook given to an import ends in rows or a refusal: the container list, the reefer
// manifest, the spares stock, the readings exchange and the spares exchange all read it without a
// crash, and their row counts follow the rows present.
#include "fuzz_reads.h"
#include "logic/alarms_spares/spares_exchange.h"
#include "logic/alarms_spares/spares_inventory_rows.h"
#include "logic/alarms_spares/spares_workbook.h"
#include "logic/reports/readings_exchange_workbook.h"
#include "logic/stowage/container_list_rows.h"
#include "logic/stowage/reefer_manifest_rows.h"
#include "platform/workbooks/workbook_error.h"
#include "platform/workbooks/workbook_reader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <optional>
#include <vector>

namespace {

constexpr ZipLimits fuzzLimits { .maxEntryBytes = 8 << 20, .maxTotalBytes = 32 << 20, .maxEntries = 1000 };

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    tryRead([&] {
        const WorkbookReader reader = WorkbookReader::fromBytes(bytes, fuzzLimits);
        for (std::size_t i = 0; i < reader.sheetCount(); ++i) {
            const WorkbookSheet& sheet = reader.sheet(i);
            tryRead([&] {
                if (ContainerListRows::read(sheet).records.size() > sheet.rowCount())
                    std::abort();
            });
            tryRead([&] {
                if (ReeferManifestRows::fromSheet(sheet).size() > sheet.rowCount())
                    std::abort();
            });
            tryRead([&] {
                if (SparesInventoryRows::fromSheet(sheet).size() > sheet.rowCount())
                    std::abort();
            });
        }
    });
    // Made as the last sheet is read, the manifest's rows are those of the whole sheet, and a workbook
    // refused one way is refused the other.
    std::optional<std::vector<ReeferManifestRow>> whole;
    std::optional<std::vector<ReeferManifestRow>> rowByRow;
    tryRead([&] { whole = ReeferManifestRows::fromSheet(WorkbookReader::fromBytes(bytes, fuzzLimits).lastSheet()); });
    tryRead([&] { rowByRow = ReeferManifestRows::fromWorkbookBytes(bytes, fuzzLimits); });
    if (whole.has_value() != rowByRow.has_value() || (whole && whole->size() != rowByRow->size()))
        std::abort();
    for (std::size_t i = 0; whole && i < whole->size(); ++i)
        for (std::size_t field = 0; field < ReeferManifestRow::fieldCount; ++field)
            if ((*whole)[i].get(static_cast<ReeferManifestRow::Field>(field))
                != (*rowByRow)[i].get(static_cast<ReeferManifestRow::Field>(field)))
                std::abort();
    tryRead([&] { (void)readings_exchange::readWorkbook(bytes); });
    tryRead([&] { (void)spares_exchange::parseSparesExchange(spares_workbook::read(bytes)); });
    return 0;
}
