#pragma once

#include <optional>
#include <string>
#include <vector>

// One picked file: its name with extension and its full path.
struct PickedFile {
    std::string name;
    std::string path;
};

// What the system's open-file dialog gave: the picked files (none when cancelled), or the failure's
// text with whether the platform reported it.
struct FilePickResult {
    std::vector<PickedFile> files;
    std::optional<std::string> failure;
    bool platformFailure = false;
};

// The open-file dialog behind the stowage import; tests give a scripted one.
class BaplieFilePicker {
public:
    virtual ~BaplieFilePicker() = default;
    // Lets the user pick one file; the extension list is offered as a filter, any file may be chosen.
    virtual FilePickResult pickFile(const std::vector<std::string>& extensions) = 0;
};
