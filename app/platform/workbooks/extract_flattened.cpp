#include "platform/workbooks/workbook_error.h"
#include "platform/workbooks/zip_archive.h"

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The flattened file name of an entry, or nothing when the entry is skipped.
std::optional<std::string> flatName(const ZipEntry& entry)
{
    if (entry.isDirectory || entry.isLink)
        return std::nullopt;
    std::string name = entry.name;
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
    std::string temporary = (destination / ".extract-XXXXXX").string();
    const int descriptor = mkstemp(temporary.data());
    if (descriptor < 0)
        throw WorkbookError(WorkbookError::Kind::io, "Cannot write into " + destination.string());
    fchmod(descriptor, 0644); // mkstemp makes it private; the extracted files are ordinary ones
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t got = ::write(descriptor, bytes.data() + written, bytes.size() - written);
        if (got <= 0)
            break;
        written += static_cast<std::size_t>(got);
    }
    const bool closed = ::close(descriptor) == 0;
    std::error_code error;
    if (written != bytes.size() || !closed) {
        std::filesystem::remove(temporary, error);
        throw WorkbookError(WorkbookError::Kind::io, "Cannot write " + name);
    }
    // rename replaces a link of that name itself, never the file it points to.
    std::filesystem::rename(temporary, destination / name, error);
    if (error) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        throw WorkbookError(WorkbookError::Kind::io, "Cannot write " + name + ": " + error.message());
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
        if (std::find(written.begin(), written.end(), *name) == written.end())
            written.push_back(*name);
    }
    return written;
}
