#pragma once

#include "models/record_fields.h"
#include "ship/models/view_patrol_modal.h"

#include <QFuture>
#include <QString>
#include <string>
#include <vector>

namespace ship {

// The patrol module's file exports, written to the Documents folder after the media-library permission.
class ExportToExcel {
public:
    // Documents + "/" + kind + "_" + epoch ms + "_" + "yyyy_MM_dd_HH_mm" + extension (clock of Clock::instance()).
    static std::string exportPath(const std::string& kind, const std::string& extension);

    // The records' JSON array as a text file; toasts where it went or why it did not.
    // Gives the written path, or "" when nothing was written.
    static QFuture<std::string> commonTextExcelData(const OrderedJson& list, const std::string& kind);

    // The run rows' workbook: one sheet "Sheet1", the eight headers, one text row per run row.
    static std::vector<char> viewDataWorkbook(const std::vector<ViewPatrolModal>& rows);
    // Builds the workbook off the UI thread, then writes it to exportPath(kind, ".xlsx").
    static QFuture<std::string> exportViewData(const std::vector<ViewPatrolModal>& rows, const std::string& kind);

    // Writes `contents` after asking for the permission; the shared end of every export.
    static QFuture<std::string> writeWithPermission(
        const std::string& path, std::string contents, const QString& savedToast = "Saved To Documents");
};

} // namespace ship
