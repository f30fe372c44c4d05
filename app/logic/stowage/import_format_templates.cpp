/*
 * Supplies the fixed list of downloadable import templates and builds the dated file name for a
 * saved one.
 */
#include "logic/stowage/import_format_templates.h"

#include "platform/core/date_patterns.h"

namespace import_format_templates {

const std::vector<Tile>& tiles()
{
    // Built on the first call and kept, so the returned reference stays valid. The values fill
    // Tile by position, so a new field in the struct means going through every entry.
    static const std::vector<Tile> list {
        { "Import Example Formats", "Download all example import files (ZIP)", "folder", exampleArchive, "" },
        { "Container List Format", "Download Excel template for container list", "table_chart",
            "assets/Import container list format.xlsx", "container_list" },
        { "Reefer Manifest Format", "Download Excel template for reefer manifest", "ac_unit",
            "assets/Import reefer manifest format.xlsx", "reefer_manifest" },
        { "Reefer Spares Inventory Format", "Download Excel template for spares inventory", "build",
            "assets/Import reefer spares inventory format.xlsx", "reefer_spares_inventory" },
        { "NFC Checkpoints Excel Format", "Download example format for NFC checkpoints", "nfc",
            "assets/NFC_Checkpoints_routes_patrols_example_format.xlsx", "Checkpoints_routes_patrols" },
    };
    return list;
}

std::string destinationName(const Tile& tile, std::chrono::system_clock::time_point now)
{
    // The milliseconds keep apart two copies saved on the same day. The ending is fixed to .xlsx,
    // so the name suits the workbook tiles and not the archive, which has no prefix.
    const long long millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    return tile.prefix + "_" + DatePattern("dd-MM-yyyy").format(now) + "_" + std::to_string(millis) + ".xlsx";
}

} // namespace import_format_templates
