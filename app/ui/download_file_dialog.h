#pragma once

#include <QDialog>
#include <optional>
#include <string>

class QLabel;
class QPushButton;
class DownloadFileActions;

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
};

// Tells the user which file was written and where, and offers to open or share it. Only its buttons
// close it: neither Escape nor the window's close button do.
class DownloadFileDialog : public QDialog {
    Q_OBJECT
public:
    DownloadFileDialog(const std::string& path, DownloadFileDialogOptions options, QWidget* parent = nullptr);

    // After the dialog closed: whether the screen that opened it should close too.
    bool screenShouldClose() const { return screenShouldClose_; }

    // The part of a path after its last "/", the whole path without one.
    static std::string fileNameOf(const std::string& path);

    // Opens the dialog modally; gives whether the screen beneath should close.
    static bool showModal(const std::string& path, DownloadFileDialogOptions options, QWidget* parent);

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void openWrittenFile();
    void shareWrittenFile();

    std::string path_;
    DownloadFileDialogOptions options_;
    bool screenShouldClose_ = false;
};
