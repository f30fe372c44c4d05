// Any archive extracts into its folder only: after extraction the folder holds only plain files
// named as reported, and nothing appears beside it.
#include "platform/workbooks/workbook_error.h"
#include "platform/workbooks/zip_archive.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    namespace fs = std::filesystem;
    std::string root = (fs::temp_directory_path() / "extract-fuzz-XXXXXX").string();
    if (!mkdtemp(root.data()))
        return 0;
    const fs::path destination = fs::path(root) / "out";
    fs::create_directory(destination);
    std::vector<std::string> written;
    bool refused = false;
    try {
        written = extractFlattened(std::string(reinterpret_cast<const char*>(data), size), destination,
            ZipLimits { .maxEntryBytes = 4 << 20, .maxTotalBytes = 16 << 20, .maxEntries = 500 });
    } catch (const WorkbookError&) {
        refused = true; // what was written before the refusal stays, so only the names are checked
    }
    std::size_t besideOut = 0;
    for (const auto& entry : fs::directory_iterator(root))
        besideOut += entry.path().filename() != "out";
    for (const auto& entry : fs::directory_iterator(destination)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_symlink() || !entry.is_regular_file() || name.find_first_of("/\\ ") != std::string::npos)
            std::abort();
        // A file not reported is a temporary one left behind (or one written under another name).
        if (!refused && std::find(written.begin(), written.end(), name) == written.end())
            std::abort();
    }
    fs::remove_all(root);
    if (besideOut != 0)
        std::abort();
    return 0;
}
