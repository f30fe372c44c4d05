#pragma once

#include "platform/services/file_picker.h"

#include <exception>

// Test double: gives the paths a test set (none means the user cancelled).
class FakeFilePicker final : public FilePicker {
public:
    std::optional<FilePickerResult> nextPick;
    // When set, the open-file dialog cannot be shown: the pick fails with it.
    std::exception_ptr pickFailure;
    std::optional<std::string> nextSavePath;
    std::optional<std::string> nextDirectory;
    std::vector<Options> pickRequests;

    QFuture<std::optional<FilePickerResult>> pickFile(const Options& options) override
    {
        pickRequests.push_back(options);
        if (pickFailure)
            return QtFuture::makeExceptionalFuture<std::optional<FilePickerResult>>(pickFailure);
        return QtFuture::makeReadyFuture(nextPick);
    }
    QFuture<std::optional<std::string>> saveFile(const std::string&, const std::string&) override
    {
        return QtFuture::makeReadyFuture(nextSavePath);
    }
    QFuture<std::optional<std::string>> pickDirectory(const std::string&) override
    {
        return QtFuture::makeReadyFuture(nextDirectory);
    }
};
