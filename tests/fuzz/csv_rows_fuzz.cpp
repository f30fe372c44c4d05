// Any CSV given to the manifest or spares import ends in rows or a refusal, never more rows than
// the file has lines.
#include "logic/stowage/reefer_manifest_rows.h"
#include "logic/alarms_spares/spares_inventory_rows.h"
#include "platform/workbooks/csv_reader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<CsvReader::Line> lines;
    try {
        lines = CsvReader::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const std::exception&) {
        return 0;
    }
    try {
        if (ReeferManifestRows::fromCsv(lines).size() > lines.size())
            std::abort();
    } catch (const std::exception&) {
    }
    try {
        if (SparesInventoryRows::fromCsv(lines).size() > lines.size())
            std::abort();
    } catch (const std::exception&) {
    }
    return 0;
}
