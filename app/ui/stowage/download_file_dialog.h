#pragma once

#include "kit/dialogs/modal_dialog.h"
#include "ui/stowage/download_file_dialog_options.h"

#include <string>

// Tells the user which file was written and where, and offers to open it with the system or share it
// (neither is awaited; a failure is told in a toast naming the file's folder). Only its buttons close
// it: neither Escape nor the window's close button do. It deletes itself once closed.
class DownloadFileDialog : public ModalDialog {
    Q_OBJECT
public:
    DownloadFileDialog(const std::string& path, DownloadFileDialogOptions options, QWidget* parent = nullptr);

    // The part of a path after its last "/", the whole path without one.
    static std::string fileNameOf(const std::string& path);

private:
    void openWrittenFile();
    void shareWrittenFile();

    std::string path_;
    DownloadFileDialogOptions options_;
};
