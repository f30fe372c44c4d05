#pragma once

#include "models/all_data_export_import_model.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

// What the all-data document's tests compare the program with: a reader and a writer of the document's
// parsed JSON tree, whose values and errors the program's streamed reader and writer must match, and
// texts read through the program's own file reader.
namespace all_data_reference {

// From the document's top-level object. Throws RecordTypeError on a value of the wrong kind anywhere in
// it, the root's first, then each key in document order; a missing or null key gives an absent record or
// an empty list.
AllDataExportImportModel fromJson(const OrderedJson& map);
OrderedJson toJson(const AllDataExportImportModel& model);

// The document's whole text, as the program's writer writes it.
std::string textOf(const AllDataExportImportModel& model);

// The path of a file holding `text`: one file for the process, written anew by each call, so a path is
// read before the next call.
const std::string& fileOf(std::string_view text);

// `text` read as the program reads an all-data file; throws what readAllDataFile throws.
AllDataExportImportModel readText(std::string_view text);
// The file at `path` or `text` read as the program reads an all-data file; nothing where it is refused.
std::optional<AllDataExportImportModel> fromFile(const std::string& path);
std::optional<AllDataExportImportModel> fromText(std::string_view text);

} // namespace all_data_reference
