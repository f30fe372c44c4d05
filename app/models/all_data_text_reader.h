#pragma once

#include "models/all_data_export_import_model.h"

#include <string_view>

// Reads the all-data document's text straight into its records, event by event, without building the
// JSON tree first: a voyage's readings make the text tens of megabytes, and the tree of it would cost
// more than the records themselves. It accepts exactly what
// AllDataExportImportModel::fromJson(OrderedJson::parse(text)) accepts, with the same values (a key
// given twice counts with its last value), and throws where those throw: the parser's error for text
// that is not one JSON value, RecordTypeError for a value of the wrong kind.
AllDataExportImportModel readAllDataText(std::string_view text);
