#pragma once

#include <QFuture>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// One picked file: where it is, its name, its size and (when asked for) its bytes.
struct PlatformFile {
    std::string path;
    std::string name;
    std::int64_t size = 0;
    std::optional<std::vector<char>> bytes;
};

struct FilePickerResult {
    std::vector<PlatformFile> files;
};

// The system's file dialogs. A cancelled dialog gives no result.
class FilePicker {
public:
    using ServiceKey = FilePicker;

    struct Options {
        std::string dialogTitle;
        std::vector<std::string> allowedExtensions; // without the dot; empty allows any file
        bool withData = false;
    };

    virtual ~FilePicker() = default;
    virtual QFuture<std::optional<FilePickerResult>> pickFile(const Options& options) = 0;
    // The path chosen to save a file under, or none when cancelled.
    virtual QFuture<std::optional<std::string>> saveFile(const std::string& dialogTitle, const std::string& fileName)
        = 0;
    virtual QFuture<std::optional<std::string>> pickDirectory(const std::string& dialogTitle) = 0;

    // Over the channel "vantrel/file_selector" (methods "openFile", "getSavePath", "getDirectoryPath").
    static FilePicker& instance();
};
