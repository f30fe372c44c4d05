#pragma once

#include <QFuture>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The helpers that screens and logic share and that show nothing: cell texts, numeric differences,
// stowage positions, dated file paths, file writing, permissions, the work-data file and the stored alarm
// codes. It holds no state.
class CommonData {
public:
    static constexpr const char* saveFilePrefix = "Save_Work_Data_";

    // `cellText` is the text form of a cell's value; none for a missing cell or a cell without a value.
    static std::string convertValidStringFromCell(const std::optional<std::string>& cellText);
    static double checkDifference(const std::string& a, const std::string& b);
    static bool isValidBarotiValue(const std::optional<std::string>& position);
    // Why a text is no stowage position: missing, not six digits, or a tier from 30 to 69 (neither in the
    // hold nor on deck). isValidBarotiValue holds exactly when this gives `valid`.
    enum class BarotiFault { valid, missing, notSixDigits, tierBetweenHoldAndDeck };
    static BarotiFault barotiFault(const std::optional<std::string>& position);
    static std::string encodeString(const std::string& text);
    // Documents folder + "/" + prefix + "_" + "yyyy_MM_dd_HH_mm" + "_" + epoch ms + "." + extension.
    static std::string filePath(const std::string& prefix, const std::string& extension);
    // A file name part made from data: path separators and ".." are replaced so it stays in its folder.
    static std::string safeFileName(const std::string& name);

    // Writes to the Downloads folder's path followed by `name` ("/report.xlsx"); gives the file's path.
    // Errors reach the caller through the future.
    static QFuture<std::string> downLoadFile(const std::vector<char>& bytes, const std::string& name);
    // Writes to filePath(prefix, "xlsx") in the Documents folder; gives the file's path. The bytes come
    // shared from the worker that made them: a workbook of every reading is tens of megabytes.
    static QFuture<std::string> downLoadFileFormat(
        std::shared_ptr<const std::vector<char>> bytes, const std::string& prefix);
    static QFuture<bool> checkPermission();
    // Deletes the first work-data file found in the Documents folder.
    static QFuture<void> deleteSaveFile();
    // At the start: the work-data files an earlier version left readable by others become the user's
    // alone, and what a write cut short by a crash left beside one is removed.
    static QFuture<void> tidyEarlierWorkDataFiles();
    static QFuture<bool> removeAlarmCodes();
};
