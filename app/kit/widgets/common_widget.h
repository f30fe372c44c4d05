#pragma once

#include "platform/services/connectivity_client.h"

#include <QColor>
#include <QFuture>
#include <QMargins>
#include <exception>
#include <optional>
#include <string>
#include <vector>

class QWidget;

// The small helpers every screen shares: toast, busy layer, width bounds, dialog inset, row colour,
// cell texts, numeric differences, stowage positions, dated file paths, file writing and opening,
// permissions, the no-internet dialog and the work-data file. It holds no state.
class CommonWidget {
public:
    struct WidthBounds {
        int minWidth = 300;
        int maxWidth = 600;
    };

    enum RowState { pressed = 1, hovered = 2, focused = 4, selected = 8 };

    static constexpr const char* saveFilePrefix = "Save_Work_Data_";

    // Screen helpers.
    static void commonToast(const QString& message);
    // Shows or hides the busy layer over `screen` (black at 50 %, a spinner, input shielded).
    static void loadingWidget(QWidget* screen, bool isLoading);
    static WidthBounds containerSize() { return {}; }
    // Keeps a page or dialog within the width bounds.
    static void applyContainerSize(QWidget* widget);
    static QMargins dialogPadding(int windowWidth, int windowHeight);
    static QColor getDataRowColor(int rowStates);
    // The modal "No internet connection" dialog naming `reason`; completes when it is closed.
    static QFuture<void> noInternetPopup(ConnectivityResult reason, QWidget* context);
    // The no-internet dialog's sentence for the connection last seen.
    static QString noInternetText(ConnectivityResult reason);

    // Data helpers (synchronous).
    // `cellText` is the text form of a cell's value; none for a missing cell or a cell without a value.
    static std::string convertValidStringFromCell(const std::optional<std::string>& cellText);
    static double checkDifference(const std::string& a, const std::string& b);
    static bool isValidBarotiValue(const std::optional<std::string>& position);
    // Why a text is no stowage position: missing, not six digits, or a tier from 30 to 69 (neither in the
    // hold nor on deck). isValidBarotiValue holds exactly when this gives `valid`.
    enum class BarotiFault { valid, missing, notSixDigits, tierBetweenHoldAndDeck };
    static BarotiFault barotiFault(const std::optional<std::string>& position);
    static std::string encodeString(const std::string& text);
    // Documents folder + "/" + prefix + "_" + "yyyy_MM_dd_HH_mm" + "_" + epoch ms + "." + extension.
    static std::string filePath(const std::string& prefix, const std::string& extension);
    // A file name part made from data: path separators and ".." are replaced so it stays in its folder.
    static std::string safeFileName(const std::string& name);

    // File helpers (asynchronous; errors reach the caller through the future).
    // Writes to the Downloads folder's path followed by `name` ("/report.xlsx"); gives the file's path.
    static QFuture<std::string> downLoadFile(const std::vector<char>& bytes, const std::string& name);
    // Writes to filePath(prefix, "xlsx") in the Documents folder; gives the file's path.
    static QFuture<std::string> downLoadFileFormat(const std::vector<char>& bytes, const std::string& prefix);
    // Opens the file with the system's default application; a failure is told in a toast that names
    // the file and its folder. Gives false when it failed.
    static QFuture<bool> commonOpenFile(const std::string& path);
    // Hands the file to the system's sharing; a failure is told as one of commonOpenFile is (a share
    // the user dismissed is none). Gives false when it failed.
    static QFuture<bool> shareFile(const std::string& path);
    // A failed write: a dialog titled `heading` naming the file, its folder and the system's reason
    // when the failure names a file, else a toast "<heading>: <reason>". Completes when it is closed.
    static QFuture<void> writeFailedPopup(QWidget* context, const QString& heading, const std::exception& error);
    static QFuture<bool> checkPermission();
    // Deletes the first work-data file found in the Documents folder.
    static QFuture<void> deleteSaveFile();
    static QFuture<bool> removeAlarmCodes();
};
