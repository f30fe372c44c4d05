#pragma once

#include "platform/file_picker.h"

// Test double: gives the paths a test set (none means the user cancelled).
class FakeFilePicker final : public FilePicker {
public:
    std::optional<FilePickerResult> nextPick;
    std::optional<std::string> nextSavePath;
    std::optional<std::string> nextDirectory;
    std::vector<Options> pickRequests;

    QFuture<std::optional<FilePickerResult>> pickFile(const Options& options) override
    {
        pickRequests.push_back(options);
        return QtFuture::makeReadyValueFuture(nextPick);
    }
    QFuture<std::optional<std::string>> saveFile(const std::string&, const std::string&) override
    {
        return QtFuture::makeReadyValueFuture(nextSavePath);
    }
    QFuture<std::optional<std::string>> pickDirectory(const std::string&) override
    {
        return QtFuture::makeReadyValueFuture(nextDirectory);
    }
};
