/*
 * Writes patrol records to the Documents folder as JSON text or as a workbook. Both exports fix
 * their path first and end in writeWithPermission, which settles the media-library permission,
 * writes the file on a background task and reports by toast. Workbook bytes are also built in the
 * background. The steps between are bound to the application object, so they run on its thread,
 * where toasts can be shown. An empty path tells the caller that nothing was written.
 */
#include "ship/utils/export_to_excel.h"

#include "kit/widgets/common_widget.h"
#include "platform/core/clock.h"
#include "platform/core/date_patterns.h"
#include "platform/services/permission_service.h"
#include "platform/workbooks/workbook_writer.h"
#include "platform_base/background_task.h"
#include "platform_base/standard_folders.h"
#include "platform_base/whole_file.h"

#include <QCoreApplication>
#include <QFile>
#include <nlohmann/json.hpp>

namespace ship {

std::string ExportToExcel::exportPath(const std::string& kind, const std::string& extension)
{
    // One reading of the clock serves both parts of the name, so the milliseconds and the readable
    // date cannot disagree. For kind "ViewPatrols" the result ends like
    // "/ViewPatrols_1700000000000_2023_11_14_22_13.xlsx" when the clock's date is formatted in
    // UTC.
    const Clock::TimePoint now = Clock::instance().now();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    return StandardFolders::instance().documents() + "/" + kind + "_" + std::to_string(ms) + "_"
        + DatePattern("yyyy_MM_dd_HH_mm").format(now) + extension;
}

QFuture<std::string> ExportToExcel::commonTextExcelData(const OrderedJson& list, const std::string& kind)
{
    return writeWithPermission(exportPath(kind, ".txt"), list.dump());
}

std::vector<char> ExportToExcel::viewDataWorkbook(const std::vector<ViewPatrolModal>& rows)
{
    WorkbookWriter book;
    std::vector<std::vector<std::optional<std::string>>> records;
    records.reserve(rows.size());
    // The order of the fields must match the order of the headers below, since values and headers
    // are paired by position alone.
    for (const ViewPatrolModal& row : rows)
        records.push_back({ row.userName, row.patrol, row.route, row.CPId, row.location, row.tagTime, row.tagNo,
            row.selectedDateAndTime });
    book.sheet("Sheet1").writeRecords(CellAddress(0, 0),
        { "User Name", "Patrol", "Route", "Checkpoints", "Location", "Tag Time", "Tag Number", "Start Time" }, records);
    return book.saveToBytes();
}

QFuture<std::string> ExportToExcel::exportViewData(const std::vector<ViewPatrolModal>& rows, const std::string& kind)
{
    // Taken before the background work, so the name carries the time the export was asked for, not
    // the time the workbook was ready.
    const std::string path = exportPath(kind, ".xlsx");
    // The rows are captured by value because the caller's vector may change or be gone before the
    // task runs.
    return runInBackground([rows] { return viewDataWorkbook(rows); })
        .then(QCoreApplication::instance(),
            [path](
                std::vector<char> bytes) { return writeWithPermission(path, std::string(bytes.begin(), bytes.end())); })
        .unwrap()
        .onFailed(QCoreApplication::instance(), [](const std::exception& e) {
            ::CommonWidget::commonToast(QString("File not saved: ") + QString::fromUtf8(e.what()));
            // Reached when building the workbook or settling the permission throws. A failed write
            // has already been turned into an empty path by writeWithPermission.
            return std::string();
        });
}

namespace {
QFuture<std::string> write(const std::string& path, std::string contents)
{
    // The path is given back only after the write has returned, so a path in the future means the
    // file was written.
    return runInBackground([path, contents = std::move(contents)] {
        whole_file::write(path, contents);
        return path;
    });
}
} // namespace

QFuture<std::string> ExportToExcel::writeWithPermission(
    const std::string& path, std::string contents, const QString& savedToast)
{
    PermissionService& permissions = PermissionService::instance();
    QObject* context = QCoreApplication::instance();
    return permissions.status(Permission::mediaLibrary)
        .then(context,
            [&permissions](PermissionStatus status) {
                // Only a plain denial is worth a question. A granted or any other status goes on
                // unchanged, wrapped in a ready future so that both branches return the same type.
                if (status == PermissionStatus::denied)
                    return permissions.request(Permission::mediaLibrary);
                return QtFuture::makeReadyFuture(status);
            })
        .unwrap()
        .then(context,
            [&permissions, path, contents = std::move(contents), savedToast](PermissionStatus status) mutable {
                if (status == PermissionStatus::granted) {
                    // The contents can be moved out because a continuation runs once; the lambda
                    // is mutable for this reason.
                    return write(path, std::move(contents))
                        .then(QCoreApplication::instance(),
                            [savedToast](std::string written) {
                                ::CommonWidget::commonToast(savedToast);
                                return written;
                            })
                        .onFailed(QCoreApplication::instance(), [](const std::exception& e) {
                            ::CommonWidget::commonToast(QString("File not saved: ") + QString::fromUtf8(e.what()));
                            return std::string();
                        });
                }
                if (status == PermissionStatus::denied) {
                    ::CommonWidget::commonToast("allowed permission to save the file");
                    // The answer to this request is not awaited: the current export ends with an
                    // empty path, and a grant given now counts for a later one.
                    permissions.request(Permission::mediaLibrary);
                } else {
                    ::CommonWidget::commonToast("Permission permanently denied");
                }
                return QtFuture::makeReadyFuture(std::string());
            })
        .unwrap();
}

} // namespace ship
