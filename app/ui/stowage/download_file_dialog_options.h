#pragma once

#include <QFuture>
#include <optional>
#include <string>

class QWidget;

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

// Opens the "Download File" dialog (DownloadFileDialog) for the file written at `path`; completes when it
// has closed, with whether the screen beneath should close too. The screens that only offer a written
// file need no more than this.
QFuture<bool> presentDownloadFileDialog(const std::string& path, DownloadFileDialogOptions options, QWidget* parent);
