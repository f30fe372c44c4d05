#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Bounds on what an archive may inflate to, counted while inflating (declared sizes are not trusted).
// A sheet of a million manifest rows inflates to about 560 MB; the entry limit leaves it room, and the
// refusal names the limit.
struct ZipLimits {
    std::uint64_t maxEntryBytes = 1ull << 30;
    std::uint64_t maxTotalBytes = 2ull << 30;
    std::size_t maxEntries = 10000;
};

struct ZipEntry {
    std::string name; // as stored, UTF-8
    bool isDirectory = false;
    bool isLink = false; // a symbolic link recorded by a Unix archiver
};

// A ZIP archive read from bytes, entries in their stored order. Errors are WorkbookError: unsupported
// (not a ZIP archive), tooLarge (limits), damaged (an archive cut short or broken, an entry that does not
// inflate or fails its check).
class ZipArchive;

// The inflated bytes of one entry, piece by piece, for parts too large to hold whole (a sheet of a
// million rows). Every piece counts toward the archive's limits as ZipArchive::read does. Lives no
// longer than its archive.
class ZipEntryStream {
public:
    ZipEntryStream(ZipEntryStream&& other) noexcept;
    ZipEntryStream& operator=(ZipEntryStream&&) = delete;
    ~ZipEntryStream();

    // The size the archive declares for the entry (bounded by the limit), to size what is made of it;
    // only the count while inflating is trusted.
    std::uint64_t declaredSize() const { return declared_; }
    // Appends up to `most` next bytes to `out`; false once the entry has none left.
    bool appendTo(std::string& out, std::size_t most);

private:
    friend class ZipArchive;
    ZipEntryStream(ZipArchive& archive, std::size_t index);

    ZipArchive* archive_;
    std::string name_;
    void* file_ = nullptr; // zip_file_t
    std::uint64_t declared_ = 0;
    std::uint64_t inflated_ = 0;
};

class ZipArchive {
public:
    explicit ZipArchive(std::string bytes, ZipLimits limits = {});
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    const std::vector<ZipEntry>& entries() const { return entries_; }
    // The index of the entry of that exact name, else of the first whose name matches without regard
    // to ASCII case.
    std::optional<std::size_t> find(std::string_view name) const;
    // The entry's inflated bytes. Every read counts toward the archive's total.
    std::string read(std::size_t index);
    // The same, piece by piece.
    ZipEntryStream stream(std::size_t index);

private:
    friend class ZipEntryStream;
    struct Handle;
    std::string bytes_;
    ZipLimits limits_;
    std::unique_ptr<Handle> handle_;
    std::vector<ZipEntry> entries_;
    std::uint64_t inflated_ = 0;
};

// Writes every file entry of the archive straight into `destination` (which must exist), in stored
// order: directories and links are skipped; a name keeps only the part after its last "/" or "\",
// blanks become "_"; an empty name, "." and ".." are skipped; a later entry of the same name replaces the
// earlier one. Files are written through a temporary file and renamed, so nothing is written through a
// link already in the folder and nothing outside it. Gives the names written, in first-written order.
std::vector<std::string> extractFlattened(
    std::string bytes, const std::filesystem::path& destination, ZipLimits limits = {});
