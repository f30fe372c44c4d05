/*
 * Unpacks an archive into one folder, dropping the folders of its entries. Each entry goes through
 * flatName, which gives a bare file name or skips it, and is then written under the destination.
 * The names written are returned once each, in the order they first appeared.
 */
#include "platform/workbooks/workbook_error.h"
#include "platform/workbooks/zip_archive.h"
#include "platform_base/whole_file.h"

#include <algorithm>

namespace {

// The flattened file name of an entry, or nothing when the entry is skipped.
std::optional<std::string> flatName(const ZipEntry& entry)
{
    if (entry.isDirectory || entry.isLink)
        return std::nullopt;
    std::string name = entry.name;
    // Both separators count, so "in\docs/my list.csv" becomes "my_list.csv".
    const auto slash = name.find_last_of("/\\");
    if (slash != std::string::npos)
        name = name.substr(slash + 1);
    std::replace(name.begin(), name.end(), ' ', '_');
    if (name.empty() || name == "." || name == ".." || name.find('\0') != std::string::npos)
        return std::nullopt;
    return name;
}

void writeInto(const std::filesystem::path& destination, const std::string& name, const std::string& bytes)
{
    const std::filesystem::path target = destination / name;
    // A link of that name is replaced itself, never the file it points to.
    std::error_code ignored;
    if (std::filesystem::is_symlink(target, ignored))
        std::filesystem::remove(target, ignored);
    try {
        whole_file::write(target.string(), bytes);
    } catch (const whole_file::WholeFileError& error) {
        // Turned into this layer's error type, so callers need not know whole_file.
        throw WorkbookError(WorkbookError::Kind::io, error.what());
    }
}

} // namespace

std::vector<std::string> extractFlattened(std::string bytes, const std::filesystem::path& destination, ZipLimits limits)
{
    ZipArchive archive(std::move(bytes), limits);
    std::vector<std::string> written;
    for (std::size_t i = 0; i < archive.entries().size(); ++i) {
        const auto name = flatName(archive.entries()[i]);
        if (!name)
            continue;
        writeInto(destination, *name, archive.read(i));
        // Two entries with one flat name go to the same file, where the later bytes stay; the name
        // is listed once.
        if (std::find(written.begin(), written.end(), *name) == written.end())
            written.push_back(*name);
    }
    return written;
}
