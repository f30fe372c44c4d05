#pragma once

#include "models/all_data_export_import_model.h"
#include "models/report_data.h"
#include "models/voyage_model.h"
#include "platform/settings/preference_key.h"

#include <QFuture>
#include <chrono>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

class PreferencesStore;

// The rules of the all-data exchange between a master user and sub-users, without a window: what an
// export needs, the file's name, the checks a file must pass before anything is changed, and the
// preferences an import leaves behind.
namespace all_data_transfer {

using TimePoint = std::chrono::system_clock::time_point;

// The preferences the clearing step removes, in this order.
std::span<const PreferenceKey> clearedPreferences();

// What the all-data screen knows of the store: enough for the export's refusals and the import's
// question, and the two small records the export writes as they are. The lists stay in the store until
// the export writes them.
struct StoreSummary {
    bool hasStowage = false;
    bool hasManifest = false;
    // The current voyage, without its row id.
    std::optional<VoyageModel> voyage;
    std::optional<ReportData> report;
};

// Whether stowage and manifest rows are stored, the first voyage named `voyageNo` and the report header
// from the first four texts of `header`.
QFuture<StoreSummary> readStoreSummary(
    const std::optional<std::string>& voyageNo, const std::vector<std::string>& header);

// The first reason the export is refused, as the toast says it; nothing when it can go ahead.
std::optional<std::string> exportRefusal(const StoreSummary& summary);

// The export's document streamed from the store into the file at `path`: "loginUserData" null, the
// summary's voyage and report header, every stored list in the order of its whole-table read, the patrol
// lists empty. Fails with whole_file::WholeFileError when the file cannot be written (before any row is
// read when it cannot even be opened); an older file of its name stays.
QFuture<void> writeExport(std::string path, const StoreSummary& summary);

// "All-Data_<yyyy_MM_dd_HH_mm>_<epoch ms>.txt" for the local time of `now`.
std::string exportFileName(TimePoint now);

// Whether a picked name ends in ".txt" (any case) after its last full stop.
bool isAllDataFileName(const std::string& name);
// The refusal of a picked name that is not one: "Please select valid file", and below it, for an old
// Excel workbook (".xls", whose name looks like an import's), why it is not taken.
std::string wrongFileNameText(const std::string& name);

// Why a text is no all-data document, as the import shows it below "Please select valid file".
class NotAnAllDataFile : public std::runtime_error {
public:
    static constexpr const char* notJsonText = "the file is not an all-data file, as its text is not JSON";
    static constexpr const char* holdsNoDataText = "the file holds no data";
    using std::runtime_error::runtime_error;
};

// The file at `path` read whole as an all-data document, a piece at a time, whatever its size. Throws
// NotAnAllDataFile when it is not one (not JSON, a value of the wrong kind, a text with a NUL character,
// a number too large), when it holds nothing the import would store (an empty object or list, only
// other keys, only the patrol lists: it would clear the data for nothing), or when its voyage lacks one
// of the six values the voyage row needs (such a file would otherwise fail halfway);
// AllDataFileReadError when it cannot be read.
AllDataExportImportModel readDocumentFile(const std::string& path);

// After a committed import: the clearing step's preferences removed (when it ran), the voyage's
// "VesselName", "VoyageNo" and "IMONo.", and "NewReportData" from the report header and `now`.
void storeImportedPreferences(
    PreferencesStore& preferences, const AllDataExportImportModel& document, bool cleared, TimePoint now);

} // namespace all_data_transfer
