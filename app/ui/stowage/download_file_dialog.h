#pragma once

#include "kit/dialogs/modal_dialog.h"

#include <QFuture>
#include <optional>
#include <string>

// The options by which the five screens' "Download File" dialogs differ.
struct DownloadFileDialogOptions {
    enum class ThirdButton { Open, Share };

    ThirdButton thirdButton = ThirdButton::Share;
    // Shown in a first row "Baplie File: " (stowage list viewer only).
    std::optional<std::string> baplieFileName;
    bool openClosesDialog = true;
    // "Ok" and "Open" also close the screen beneath (templates screen).
    bool closesScreen = false;
    // The title on a coloured strip instead of plain.
    bool headerStrip = false;
    std::string folderText = "Downloads Folder";

    static DownloadFileDialogOptions homeScreen();
    static DownloadFileDialogOptions stowageListViewer(const std::string& baplieFileName);
    static DownloadFileDialogOptions importTemplates();
    // "Open" for the workbooks, "Share" for the text report.
    static DownloadFileDialogOptions reportList(bool open);
    static DownloadFileDialogOptions syncTempData();
    // The repair forms: "Open", and "Ok"/"Open" close the repair-report entry screen too.
    static DownloadFileDialogOptions repairReport();
};

// Tells the user which file was written and where, and offers to open it with the system or share it
// (neither is awaited; a failure is told in a toast naming the file's folder). Only its buttons close
// it: neither Escape nor the window's close button do. It deletes itself once closed.
class DownloadFileDialog : public ModalDialog {
    Q_OBJECT
public:
    DownloadFileDialog(const std::string& path, DownloadFileDialogOptions options, QWidget* parent = nullptr);

    // Opens the dialog; completes when it has closed, with whether the screen beneath should close too.
    static QFuture<bool> present(const std::string& path, DownloadFileDialogOptions options, QWidget* parent);

    // The part of a path after its last "/", the whole path without one.
    static std::string fileNameOf(const std::string& path);

private:
    void openWrittenFile();
    void shareWrittenFile();

    std::string path_;
    DownloadFileDialogOptions options_;
};
