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

// The small helpers every screen shares: toast, busy layer, width bounds, dialog inset, row colour, the
// no-internet dialog, handing files to the system and telling a failed write. It holds no state. The
// helpers that show nothing (cell texts, numeric differences, stowage positions, file paths and writes)
// are CommonData's, below the logic.
class CommonWidget {
public:
    struct WidthBounds {
        int minWidth = 300;
        int maxWidth = 600;
    };

    enum RowState { pressed = 1, hovered = 2, focused = 4, selected = 8 };

    // Screen helpers.
    static void commonToast(const QString& message);
    // Takes a toast still shown off the screen.
    static void withdrawToast(const QString& message);
    // Shows or hides the busy layer over `screen` (black at 50 %, a spinner, input shielded), with
    // `message` on a card under the spinner when one is given.
    static void loadingWidget(QWidget* screen, bool isLoading, const QString& message = {});
    static WidthBounds containerSize() { return {}; }
    // Keeps a page or dialog within the width bounds.
    static void applyContainerSize(QWidget* widget);
    static QMargins dialogPadding(int windowWidth, int windowHeight);
    static QColor getDataRowColor(int rowStates);
    // The modal "No internet connection" dialog naming `reason`; completes when it is closed.
    static QFuture<void> noInternetPopup(ConnectivityResult reason, QWidget* context);
    // The no-internet dialog's sentence for the connection last seen.
    static QString noInternetText(ConnectivityResult reason);

    // Handing files to the system and telling a failed write (asynchronous; errors reach the caller
    // through the future). Writing and naming files is CommonData's.
    // Opens the file with the system's default application; a failure is told in a toast that names
    // the file and its folder. Gives false when it failed.
    static QFuture<bool> commonOpenFile(const std::string& path);
    // Hands the file to the system's sharing; a failure is told as one of commonOpenFile is (a share
    // the user dismissed is none). Gives false when it failed.
    static QFuture<bool> shareFile(const std::string& path);
    // A failed write: a dialog titled `heading` naming the file, its folder and the system's reason
    // when the failure names a file, else a toast "<heading>: <reason>". Completes when it is closed.
    static QFuture<void> writeFailedPopup(QWidget* context, const QString& heading, const std::exception& error);
};
