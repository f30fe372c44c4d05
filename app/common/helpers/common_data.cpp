/*
 * Gathers helpers for cell texts, container positions, file names, saved files, the storage
 * permission and stored alarm codes. The text helpers work at once on what they are given. The
 * file helpers find their folder on the calling thread, then write or delete in the background,
 * and a failed folder lookup comes back as a failed future and not as an exception. filePath()
 * builds the time-stamped names, and workDataFileName() recognises that shape again when work-data
 * files are deleted or tidied.
 */
#include "common/helpers/common_data.h"

#include "platform/core/clock.h"
#include "platform/core/date_patterns.h"
#include "platform/core/number_text.h"
#include "platform/services/permission_service.h"
#include "platform/settings/keys/alarm_code_keys.h"
#include "platform/settings/preferences_store.h"
#include "platform_base/background_task.h"
#include "platform_base/owner_only.h"
#include "platform_base/standard_folders.h"
#include "platform_base/whole_file.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <cmath>
#include <cstdio>
#include <optional>
#include <stdexcept>

namespace {

// Unreadable or out-of-range texts count as no number.
std::optional<double> readDecimal(const std::string& text)
{
    const std::optional<double> value = parseDecimal(text);
    // Infinity and not-a-number are refused as well, so later arithmetic sees finite inputs only.
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    return value;
}

// Dart-style white space: ASCII blanks and the Unicode spaces, no-break space included.
bool isUnicodeSpace(char32_t c)
{
    return c == 0x20 || (c >= 0x09 && c <= 0x0D) || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A)
        || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000 || c == 0xFEFF;
}

// The name the quit step gives a work-data file.
const QRegularExpression& workDataFileName()
{
    // Matches what filePath() builds from the work-data prefix and "txt": five groups of digits
    // for year to minute, then the milliseconds. If either changes alone, saved files are no
    // longer recognised.
    static const QRegularExpression name(
        QStringLiteral("^Save_Work_Data_\\d{4}_\\d{2}_\\d{2}_\\d{2}_\\d{2}_\\d+\\.txt$"));
    return name;
}

} // namespace

// Turns a missing cell, the word "null" and a cell of nothing but white space into the empty text.
// Any other text comes back untouched, with its outer blanks kept.
std::string CommonData::convertValidStringFromCell(const std::optional<std::string>& cellText)
{
    if (!cellText || *cellText == "null")
        return {};
    // Most cells start with a visible ASCII character; only the others are decoded to be looked at.
    if (const auto first = static_cast<unsigned char>(cellText->empty() ? ' ' : cellText->front());
        first < 0x80 && !isUnicodeSpace(first))
        return *cellText;
    const QString text = QString::fromStdString(*cellText);
    // Each space looked for fits in one UTF-16 unit, and neither half of a surrogate pair equals
    // one, so checking unit by unit is enough.
    for (QChar c : text) {
        if (!isUnicodeSpace(c.unicode()))
            return *cellText;
    }
    return {};
}

// Gives the distance between two numbers held as text, without sign and rounded to two decimals.
// "10.5" and "7.25" give 3.25 in either order. A text that is no number counts as 0, so "abc" and
// "5" give 5.
double CommonData::checkDifference(const std::string& a, const std::string& b)
{
    const double x = readDecimal(b).value_or(0.0);
    const double y = readDecimal(a).value_or(0.0);
    const double difference = x >= y ? x - y : y - x;
    char fixed[64];
    // Rounds by printing and reading back. Both calls use the same C locale, so they agree on the
    // decimal sign.
    std::snprintf(fixed, sizeof fixed, "%.2f", difference);
    return std::strtod(fixed, nullptr);
}

bool CommonData::isValidBarotiValue(const std::optional<std::string>& position)
{
    return barotiFault(position) == BarotiFault::valid;
}

// The checks run from coarse to fine, and the digits are read only once the length is known to be
// 6. The last two digits form the tier: "010282" gives 82 and is valid, while "120450" gives 50
// and is refused. The refused range is 30 to 69, both ends included.
CommonData::BarotiFault CommonData::barotiFault(const std::optional<std::string>& position)
{
    if (!position)
        return BarotiFault::missing;
    if (position->size() != 6)
        return BarotiFault::notSixDigits;
    for (char c : *position) {
        if (c < '0' || c > '9')
            return BarotiFault::notSixDigits;
    }
    const int tier = ((*position)[4] - '0') * 10 + ((*position)[5] - '0');
    return tier < 30 || tier > 69 ? BarotiFault::valid : BarotiFault::tierBetweenHoldAndDeck;
}

// Shrinks each run of white space, line breaks included, to one blank, and writes a tab as the two
// characters backslash and t. Blanks at both ends disappear. It works on whole code points, so
// characters outside the basic plane are not split.
std::string CommonData::encodeString(const std::string& text)
{
    const std::u32string input = QString::fromStdString(text).toStdU32String();
    std::u32string output;
    bool inSpace = false;
    for (char32_t c : input) {
        // Must come before the white-space test, which also accepts a tab and would swallow it. A
        // blank run waiting before the tab is written first.
        if (c == U'\t') {
            if (inSpace)
                output.push_back(U' ');
            inSpace = false;
            output += U"\\t";
            continue;
        }
        if (isUnicodeSpace(c)) {
            inSpace = true;
            continue;
        }
        if (inSpace)
            output.push_back(U' ');
        inSpace = false;
        output.push_back(c);
    }
    // A run is written only when something follows it, so trailing blanks are already gone; a
    // leading run has left one blank, which is skipped here.
    std::size_t begin = 0;
    while (begin < output.size() && output[begin] == U' ')
        ++begin;
    return QString::fromStdU32String(output.substr(begin)).toStdString();
}

// Replaces slashes, backslashes, zero bytes and pairs of dots by underscores, so the result stays
// a single name. "../a" becomes "___a", while the single dot in "a.txt" stays. The length in bytes
// does not change.
std::string CommonData::safeFileName(const std::string& name)
{
    std::string safe;
    safe.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (c == '.' && i + 1 < name.size() && name[i + 1] == '.') {
            safe += "__";
            // Skips the second dot of the pair, so "..." becomes "__.".
            ++i;
        } else {
            safe.push_back(c == '/' || c == '\\' || c == '\0' ? '_' : c);
        }
    }
    return safe;
}

// The milliseconds keep apart files made within the same minute. The folder lookup can throw,
// which is why downLoadFileFormat() calls this inside a try block.
std::string CommonData::filePath(const std::string& prefix, const std::string& extension)
{
    const Clock::TimePoint now = Clock::instance().now();
    const std::string stamp = DatePattern("yyyy_MM_dd_HH_mm").format(now);
    const long long millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    return StandardFolders::instance().documents() + "/" + safeFileName(prefix) + "_" + stamp + "_"
        + std::to_string(millis) + "." + safeFileName(extension);
}

QFuture<std::string> CommonData::downLoadFile(const std::vector<char>& bytes, const std::string& name)
{
    std::string downloads;
    try {
        downloads = StandardFolders::instance().downloads();
    } catch (...) {
        return QtFuture::makeExceptionalFuture<std::string>(std::current_exception());
    }
    // With an empty folder the path would begin with "/" and point at the root of the file system,
    // so this counts as a failure.
    if (downloads.empty())
        return QtFuture::makeExceptionalFuture<std::string>(
            std::make_exception_ptr(std::runtime_error("no Downloads folder")));
    // Callers pass "/name"; the rest must not climb out of the folder.
    const std::string fileName = name.starts_with("/") ? name.substr(1) : name;
    const std::string path = downloads + "/" + safeFileName(fileName);
    // The job holds its own copy of the bytes, so the caller may change or free the vector at
    // once. A name such as "/a/b.pdf" arrives here as "a_b.pdf" in the folder.
    return runInBackground([bytes, path] {
        whole_file::write(path, std::string_view(bytes.data(), bytes.size()));
        qInfo() << "file written:" << QString::fromStdString(path);
        return path;
    });
}

// Writes to the documents folder under a stamped name. The bytes are shared, not copied: the
// pointer must not be null, and the job keeps them alive until the write ends.
QFuture<std::string> CommonData::downLoadFileFormat(
    std::shared_ptr<const std::vector<char>> bytes, const std::string& prefix)
{
    std::string path;
    try {
        path = filePath(prefix, "xlsx");
    } catch (...) {
        return QtFuture::makeExceptionalFuture<std::string>(std::current_exception());
    }
    return runInBackground([bytes = std::move(bytes), path] {
        whole_file::write(path, std::string_view(bytes->data(), bytes->size()));
        return path;
    });
}

// Asks the user only if the permission is not yet granted. A refusal gives false, not a failed
// future.
QFuture<bool> CommonData::checkPermission()
{
    PermissionService& permissions = PermissionService::instance();
    return permissions.status(Permission::storage)
        .then([&permissions](PermissionStatus status) {
            // Both paths of this step must return the same future type, so the known answer is
            // wrapped in a ready future. unwrap() then flattens the nested futures into one.
            if (status == PermissionStatus::granted)
                return QtFuture::makeReadyFuture(true);
            return permissions.request(Permission::storage)
                .then([&permissions](PermissionStatus) {
                    // The answer of the request is dropped and the status read again, so the
                    // result comes from the same source as the first check.
                    return permissions.status(Permission::storage).then([](PermissionStatus now) {
                        return now == PermissionStatus::granted;
                    });
                })
                .unwrap();
        })
        .unwrap();
}

namespace {

// Runs `job(documents folder)` in the background; a folder that cannot be had fails the future.
template <class Job> QFuture<void> inDocuments(Job job)
{
    // Looked up before the job starts, so the background thread receives only a finished path.
    std::string documents;
    try {
        documents = StandardFolders::instance().documents();
    } catch (...) {
        return QtFuture::makeExceptionalFuture(std::current_exception());
    }
    return runInBackground([documents = std::move(documents), job = std::move(job)] { job(documents); });
}

} // namespace

QFuture<void> CommonData::deleteSaveFile()
{
    return inDocuments([](const std::string& documents) {
        // Only a regular file named as the quit step names work-data files; nothing else in the
        // folder may be removed because its name happens to contain the prefix.
        const QRegularExpression& workDataName = workDataFileName();
        const QDir folder(QString::fromStdString(documents));
        // Sorted by name, which for these fixed-width stamps puts the earliest file first.
        const QFileInfoList entries
            = folder.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
        for (const QFileInfo& entry : entries) {
            if (!entry.fileName().contains(saveFilePrefix))
                continue;
            // isFile() follows links, so a link to a regular file would pass it; isSymLink() keeps
            // such links out.
            if (!entry.isFile() || entry.isSymLink() || !workDataName.match(entry.fileName()).hasMatch())
                continue;
            if (!QFile::remove(entry.filePath()))
                qWarning() << "cannot delete" << entry.filePath();
            // One call removes at most one file. It stops after the first match, even if that
            // could not be deleted, and finding none is no error.
            return;
        }
    });
}

// Leaves finished work-data files in place and only narrows access to them; what it removes are
// leftovers of interrupted writes.
QFuture<void> CommonData::tidyEarlierWorkDataFiles()
{
    return inDocuments([](const std::string& documents) {
        const QDir folder(QString::fromStdString(documents));
        // By name only (no entry is followed): narrowing and the sweep look at each entry itself, and the
        // sweep takes only the program's marked temporary files, none that a write (of any copy) holds.
        for (const QString& name :
            folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
            if (!name.startsWith(saveFilePrefix))
                continue;
            const std::string path = folder.filePath(name).toStdString();
            // A full work-data name is narrowed. Any other name is removed only if
            // replacedFileName() finds the file it was meant to replace and that one is a
            // work-data file, so other files with the same prefix stay.
            if (workDataFileName().match(name).hasMatch())
                owner_only::narrowIfPresent(path); // regular files only, never through a link
            else if (const std::optional<std::string> replaced = whole_file::replacedFileName(name.toStdString());
                     replaced && workDataFileName().match(QString::fromStdString(*replaced)).hasMatch())
                whole_file::removeLeftover(path);
        }
    });
}

// Works at once on the calling thread, and the future is already finished on return. An exception
// from the store becomes a failed future, so the caller never sees false.
QFuture<bool> CommonData::removeAlarmCodes()
{
    try {
        PreferencesStore::instance().remove(PreferenceKeys::alarmCodeData);
        return QtFuture::makeReadyFuture(true);
    } catch (...) {
        return QtFuture::makeExceptionalFuture<bool>(std::current_exception());
    }
}
