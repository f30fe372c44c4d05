#pragma once

#include "ship/database/patrol_imports.h"

#include <functional>
#include <stdexcept>
#include <string>

namespace ship {

// Reads the rows of a workbook's last sheet as cell texts (numbers as their shortest text, so a tag
// typed as 12345 stays "12345"). Throws Unreadable on a file that is not a readable workbook.
class SheetRowsReader {
public:
    // Why the file gave no rows: the reader's text (a password, a file cut short) or the file's error.
    class Unreadable : public patrol_imports::RefusedFile {
    public:
        using patrol_imports::RefusedFile::RefusedFile;
    };

    using Reader = std::function<patrol_imports::SheetRows(const std::string& path)>;

    static patrol_imports::SheetRows readLastSheet(const std::string& path);
    // Whether a picked file's name ends in a workbook's extension ("xlsx" or "xlsm", any case).
    static bool isWorkbookName(const std::string& name);
    // The workbook reader unless a test installed another.
    static void setReader(Reader reader);
};

} // namespace ship
