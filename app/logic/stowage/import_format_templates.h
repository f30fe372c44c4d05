#pragma once

#include <chrono>
#include <string>
#include <vector>

// The templates the spreadsheet imports expect and the example archive, as the templates screen offers
// them: each tile's texts, its asset and the name it is written under in the Documents folder.
namespace import_format_templates {

struct Tile {
    std::string title;
    std::string description;
    std::string icon; // a Material Icons name
    std::string asset;
    // The file's name before "_<dd-MM-yyyy>_<epoch ms>.xlsx"; empty for the archive.
    std::string prefix;
};

// The five tiles in screen order; the first is the example archive.
const std::vector<Tile>& tiles();

constexpr const char* exampleArchive = "assets/Quenmarl example import files.zip";
constexpr const char* exampleFolder = "Quenmarl_Example_import_Files";

// "<prefix>_<dd-MM-yyyy>_<epoch ms>.xlsx" for the local date of `now`.
std::string destinationName(const Tile& tile, std::chrono::system_clock::time_point now);

} // namespace import_format_templates
