#pragma once

#include "logic/baplie_file_picker.h"

class QWidget;

// The desktop's open-file dialog for the stowage import.
class BaplieSystemFilePicker final : public BaplieFilePicker {
public:
    explicit BaplieSystemFilePicker(QWidget* parent = nullptr)
        : parent_(parent)
    {
    }
    FilePickResult pickFile(const std::vector<std::string>& extensions) override;

private:
    QWidget* parent_;
};
