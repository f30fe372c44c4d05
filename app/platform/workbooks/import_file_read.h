#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

// Imported files are read whole: the one size limit and its message for every import. Far above any
// manifest, stowage list or exchange file: a manifest of a million rows is about 60 MB as CSV and less as
// a workbook (whose sheet, inflated, is within the archive limits of ZipLimits).
constexpr std::uintmax_t maximumImportFileSize = 64u * 1024 * 1024;

// A file refused before it is read because it is over maximumImportFileSize; `what()` may be shown.
class ImportFileTooLarge : public std::runtime_error {
public:
    static constexpr const char* text = "File is too large for an import: the limit is 64 MB";
    static_assert(maximumImportFileSize == 64u << 20, "the text names the limit");
    ImportFileTooLarge()
        : std::runtime_error(text)
    {
    }
};

// What an import whose one word for a file it cannot take is "Please select valid file" shows: that
// text, and on a second line `reason` when there is one, so the user learns what to mend (a password,
// a file cut short, one too large).
inline constexpr char pleaseSelectValidFileText[] = "Please select valid file";
std::string pleaseSelectValidFile(const std::string& reason);
// pleaseSelectValidFile for a picked file refused by its name's type. An old Excel workbook (".xls",
// any case) is named as the workbook reader names it, since its name looks like one the import takes;
// other types keep the bare text.
std::string wrongFileTypeText(const std::string& fileName);

// The file at `path` read whole for an import. Throws ImportFileTooLarge before reading a file over the
// limit, else runtime_error with `errorPrefix` and the file's error text when it cannot be read.
std::string readImportFile(const std::string& path, const std::string& errorPrefix = {});
