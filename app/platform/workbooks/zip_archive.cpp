/*
 * Opens a ZIP archive held in memory through libzip, lists its entries and inflates them under
 * size limits. The constructor sorts failures into not a ZIP, damaged and too large, then fills
 * entries_ in libzip's own order, so an index from find() can be passed straight to stream() or
 * read(). Both inflate through ZipEntryStream::appendTo, which counts the bytes actually produced
 * for the entry and for the whole archive. A stream points back to its archive, which must outlive
 * it and stay at its address.
 */
#include "platform/workbooks/zip_archive.h"

#include "platform/core/ascii_case.h"
#include "platform/core/huge_pages.h"
#include "platform/workbooks/workbook_error.h"

#include <zip.h>

#include <algorithm>
#include <sys/stat.h>
#include <utility>

namespace {

// A ZIP file begins with the header of its first entry and ends with its directory: bytes that begin
// so but do not open are an archive cut short or broken, not some other kind of file.
bool beginsLikeZip(const std::string& bytes)
{
    return bytes.starts_with(std::string_view("PK\x03\x04", 4));
}

// A limit as a reader says it: "1 GB", "256 MB", "64 KB" or "100 bytes".
std::string limitText(std::uint64_t bytes)
{
    // A larger unit is used only when it divides the limit exactly: 1.5 GB is given as "1536 MB",
    // and 1000 as "1000 bytes".
    if (bytes >= 1ull << 30 && bytes % (1ull << 30) == 0)
        return std::to_string(bytes >> 30) + " GB";
    if (bytes >= 1ull << 20 && bytes % (1ull << 20) == 0)
        return std::to_string(bytes >> 20) + " MB";
    if (bytes >= 1ull << 10 && bytes % (1ull << 10) == 0)
        return std::to_string(bytes >> 10) + " KB";
    return std::to_string(bytes) + " bytes";
}

// The opening bytes are judged first, so a file of another kind is reported as unsupported even
// when libzip's complaint is a missing directory.
[[noreturn]] void notOpened(const std::string& bytes, const std::string& reason, bool noDirectory)
{
    if (!beginsLikeZip(bytes))
        throw WorkbookError(WorkbookError::Kind::unsupported, "Not a ZIP archive (" + reason + ")");
    if (noDirectory)
        throw WorkbookError(
            WorkbookError::Kind::damaged, "The file is cut short (the directory at the end of its archive is missing)");
    throw WorkbookError(WorkbookError::Kind::damaged, "The archive is broken (" + reason + ")");
}

} // namespace

struct ZipArchive::Handle {
    zip_t* archive = nullptr;
    // Discarding closes the archive without writing anything. As a member's destructor it also
    // runs when the ZipArchive constructor throws after a successful open.
    ~Handle()
    {
        if (archive)
            zip_discard(archive);
    }
};

ZipArchive::ZipArchive(std::string bytes, ZipLimits limits)
    : bytes_(std::move(bytes))
    , limits_(limits)
    , handle_(std::make_unique<Handle>())
{
    // libzip opens no bytes at all as an empty archive; the smallest real one is its 22-byte end record.
    constexpr std::size_t endRecordSize = 22;
    if (bytes_.size() < endRecordSize)
        notOpened(bytes_, "too short", true);
    zip_error_t error;
    zip_error_init(&error);
    // With 0 as the third argument libzip neither copies nor frees the buffer, so bytes_ must stay
    // unchanged and in place while the archive is open.
    zip_source_t* source = zip_source_buffer_create(bytes_.data(), bytes_.size(), 0, &error);
    if (!source) {
        zip_error_fini(&error);
        throw WorkbookError(WorkbookError::Kind::unsupported, "Not a ZIP archive");
    }
    handle_->archive = zip_open_from_source(source, ZIP_RDONLY, &error);
    if (!handle_->archive) {
        // After a failed open the source still belongs to the caller; after a successful one the
        // archive owns it.
        zip_source_free(source);
        // The message belongs to the error object, so it is copied before zip_error_fini releases
        // it.
        const std::string reason = zip_error_strerror(&error);
        const bool noDirectory = zip_error_code_zip(&error) == ZIP_ER_NOZIP;
        zip_error_fini(&error);
        notOpened(bytes_, reason, noDirectory);
    }
    zip_error_fini(&error);
    const zip_int64_t count = zip_get_num_entries(handle_->archive, 0);
    // Checked before anything is reserved or read for the entries.
    if (count < 0 || static_cast<std::uint64_t>(count) > limits_.maxEntries)
        throw WorkbookError(WorkbookError::Kind::tooLarge,
            "The archive holds more than " + std::to_string(limits_.maxEntries) + " entries");
    entries_.reserve(static_cast<std::size_t>(count));
    for (zip_int64_t i = 0; i < count; ++i) {
        ZipEntry entry;
        const char* name = zip_get_name(handle_->archive, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
        // An entry whose name cannot be read is still listed, with an empty name, because skipping
        // it would shift the indexes of those after it.
        entry.name = name ? name : "";
        entry.isDirectory = entry.name.ends_with('/');
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        // The upper 16 bits hold a file mode only if the entry was made on Unix. A link with mode
        // 0120777 has 0xA1FF there, and masking with S_IFMT leaves 0xA000, which is S_IFLNK.
        if (zip_file_get_external_attributes(handle_->archive, static_cast<zip_uint64_t>(i), 0, &system, &attributes)
                == 0
            && system == ZIP_OPSYS_UNIX)
            entry.isLink = ((attributes >> 16) & S_IFMT) == S_IFLNK;
        entries_.push_back(std::move(entry));
    }
}

ZipArchive::~ZipArchive() = default;

std::optional<std::size_t> ZipArchive::find(std::string_view name) const
{
    // An exact match anywhere in the archive wins over an earlier one that differs in case; among
    // equal matches the first entry is taken.
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].name == name)
            return i;
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (equalIgnoringAsciiCase(entries_[i].name, name))
            return i;
    return std::nullopt;
}

ZipEntryStream::ZipEntryStream(ZipArchive& archive, std::size_t index)
    : archive_(&archive)
{
    if (index >= archive.entries_.size())
        throw WorkbookError(WorkbookError::Kind::damaged, "No archive entry " + std::to_string(index));
    name_ = archive.entries_[index].name;
    zip_file_t* file = zip_fopen_index(archive.handle_->archive, index, 0);
    if (!file)
        throw WorkbookError(WorkbookError::Kind::damaged,
            "The entry \"" + name_ + "\" cannot be opened (" + zip_strerror(archive.handle_->archive) + ")");
    file_ = file;
    zip_stat_t stat;
    // The size comes from the archive's own directory and may be absent or wrong, so it serves
    // only as a hint and is capped at the entry limit.
    if (zip_stat_index(archive.handle_->archive, index, 0, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE))
        declared_ = std::min<std::uint64_t>(stat.size, archive.limits_.maxEntryBytes);
}

ZipEntryStream::ZipEntryStream(ZipEntryStream&& other) noexcept
    : archive_(other.archive_)
    , name_(std::move(other.name_))
    , file_(std::exchange(other.file_, nullptr))
    , declared_(other.declared_)
    , inflated_(other.inflated_)
{
}

ZipEntryStream::~ZipEntryStream()
{
    if (file_)
        zip_fclose(static_cast<zip_file_t*>(file_));
}

// Appends up to `most` bytes and returns false at the end of the entry. `out` is grown first so
// libzip can write straight into it, then cut back to what arrived; after a read error it has its
// old size again.
bool ZipEntryStream::appendTo(std::string& out, std::size_t most)
{
    const ZipLimits& limits = archive_->limits_;
    const std::size_t size = out.size();
    out.resize(size + most);
    const zip_int64_t got = zip_fread(static_cast<zip_file_t*>(file_), out.data() + size, most);
    out.resize(size + static_cast<std::size_t>(std::max<zip_int64_t>(got, 0)));
    if (got < 0)
        throw WorkbookError(WorkbookError::Kind::damaged,
            "The entry \"" + name_ + "\" does not inflate (" + zip_file_strerror(static_cast<zip_file_t*>(file_))
                + ")");
    inflated_ += static_cast<std::uint64_t>(got);
    // This total is shared by the archive's streams, so reading the same entry twice counts twice.
    // A count equal to a limit still passes.
    archive_->inflated_ += static_cast<std::uint64_t>(got);
    if (inflated_ > limits.maxEntryBytes)
        throw WorkbookError(WorkbookError::Kind::tooLarge,
            "The entry \"" + name_ + "\" inflates beyond the size limit of " + limitText(limits.maxEntryBytes));
    if (archive_->inflated_ > limits.maxTotalBytes)
        throw WorkbookError(WorkbookError::Kind::tooLarge,
            "The archive inflates beyond the size limit of " + limitText(limits.maxTotalBytes));
    return got > 0;
}

ZipEntryStream ZipArchive::stream(std::size_t index)
{
    return ZipEntryStream(*this, index);
}

std::string ZipArchive::read(std::size_t index)
{
    ZipEntryStream entry = stream(index);
    // Inflated straight into the bytes that are returned: the declared size sizes the first block, the
    // count while inflating decides.
    std::string out;
    // The extra byte leaves room to notice the end: an entry of 100000 bytes in a block of 100001
    // gets its final, empty read without growing the block again.
    std::size_t room = std::max<std::size_t>(static_cast<std::size_t>(entry.declaredSize()) + 1, 1 << 16);
    for (;;) {
        if (out.size() == out.capacity()) {
            // Capacity at least doubles up to one byte over the limit. That byte lets an oversized
            // entry exceed the limit and throw in appendTo; without it the block would be full
            // exactly at the limit, and the next read would ask for 0 bytes and look like the end.
            out.reserve(std::min<std::uint64_t>(std::max(room, out.size() * 2), limits_.maxEntryBytes + 1));
            adviseHugePages(out.data(), out.capacity()); // before the bytes are first touched
        }
        // Asks for just the free capacity, so the resize in appendTo does not reallocate.
        if (!entry.appendTo(out, out.capacity() - out.size()))
            break;
    }
    return out;
}
