#pragma once

#include <string>
#include <vector>

// The help texts of the four imports, as their information buttons show them.
namespace import_help_texts {

struct Help {
    std::string title;
    // Shown one below the other; lines split at "\n".
    std::vector<std::string> texts;
    // The template whose first rows the dialog draws below the texts; empty for none.
    std::string pictureAsset;
};

const Help& ediFormat();
const Help& containerListFormat();
const Help& excelFormat();
const Help& inventoryExcelFormat();

} // namespace import_help_texts
