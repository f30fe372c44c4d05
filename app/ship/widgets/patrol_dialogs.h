#pragma once

#include <QFuture>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <exception>
#include <functional>
#include <utility>
#include <vector>

class QWidget;
class QVBoxLayout;

namespace ship {

struct ViewPatrolModal;

// The patrol module's dialogs, all on the application's modal layer.
struct PatrolDialogs {
    // Title, message and buttons; the future gives the pressed button's index (invalid when dismissed).
    static QFuture<QVariant> message(QWidget* parent, const QString& title, const QString& message,
        const QStringList& buttons, bool dismissible = true);
    // The blue-headed "Conflict Data" dialog: the count line, then one row of left and right texts
    // (or a wrapped line when right is empty) per conflict, and "OK".
    static QFuture<QVariant> conflicts(QWidget* parent, const QString& countLine, const QString& heading,
        const std::vector<std::pair<QString, QString>>& rows);
    // The same for the records an import left out, when it left any: the count followed by
    // `countText`, then `rowOf(record)` per record.
    template <class Record, class RowOf>
    static void conflictsOf(QWidget* parent, const std::vector<Record>& leftOut, const QString& countText,
        const QString& heading, RowOf rowOf)
    {
        if (leftOut.empty())
            return;
        std::vector<std::pair<QString, QString>> rows;
        for (const Record& record : leftOut)
            rows.push_back(rowOf(record));
        conflicts(parent, QString::number(leftOut.size()) + countText, heading, rows);
    }
    // The one dialog of enrolment and run for a reader that is missing, off or gone.
    static QFuture<QVariant> noReader(QWidget* parent);
    // Tells how a scan ended without a tag: a time-out as one, a reader that went away by noReader(),
    // any other failure (a refused command, a failed store write) as a failed scan.
    static void scanFailed(QWidget* parent, const std::exception& error);
    // Why an import ended, as its toast says it: a file it cannot take (patrol_imports::RefusedFile,
    // a file over the size limit) as "Please select valid file" with the reason on a second line, any
    // other failure (a store that failed) as "The data could not be imported: " and its text.
    static QString importFailureText(const std::exception& error);
    // Logs `error` under `importName` and shows importFailureText().
    static void importFailed(const char* importName, const std::exception& error);
    // The "Clear Data" question before an import that replaces the module's data: `text`, "Cancel" and
    // "Ok". "Ok" hands the dialog, still open, to `onOk`, which closes it with close().
    static void clearDataQuestion(QWidget* parent, const QString& text, std::function<void(QWidget* dialog)> onOk);
    // "Import Excel File": what a sheet import clears and the picture of the sheet's layout, and "Cancel".
    static void excelFormat(QWidget* parent);
    // "No Data Match": the imported run rows whose time does not match the run's, and "OK".
    static void noDataMatch(QWidget* parent, const std::vector<ViewPatrolModal>& rows);
    // Closes `dialog` without a value when it is one of these dialogs; whether it was (false for nullptr).
    static bool close(QWidget* dialog);
    // The non-dismissible "Scanning..." dialog; close it with closeScanning().
    static void showScanning(QWidget* parent);
    static void closeScanning();
};

} // namespace ship
