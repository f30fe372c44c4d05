#pragma once

#include "logic/reports/reading_blocks.h"
#include "models/login_user_detail.h"
#include "models/temp_data_model.h"
#include "platform/workbooks/import_file_read.h"

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

struct VoyageModel;

// The workbook by which two installations exchange readings: sheets "Temp Report" (one row per
// reading), "UserData" (the sender) and "VoyageData" (the current voyage), every cell a text.
namespace readings_exchange {

inline constexpr const char* tempReportSheet = "Temp Report";
inline constexpr const char* userDataSheet = "UserData";
inline constexpr const char* voyageDataSheet = "VoyageData";

// File name prefixes: every stored reading, or the open report's readings changed today.
inline constexpr const char* allDaysPrefix = "SyncAllTempExportContainers";
inline constexpr const char* ongoingPrefix = "SyncOngoingTempExportContainers";

// The one message for a file that is not a readable exchange workbook.
inline constexpr const char* invalidFileText = pleaseSelectValidFileText;

// One sheet row as (header, value) pairs in column order; an absent value is the empty text.
using CellRow = std::vector<std::pair<std::string, std::string>>;

const std::vector<std::string>& tempReportHeaders();
const std::vector<std::string>& userDataHeaders();
const std::vector<std::string>& voyageDataHeaders();

std::vector<CellRow> dataRowsOfTempReport(const std::vector<TempDataModel>& readings);
std::vector<CellRow> userDataRow(const std::vector<LoginUserDetail>& users);
std::vector<CellRow> voyageDataRow(const std::vector<VoyageModel>& voyages);

// Whether the loading temperature is written in red: it and the DAT, each rounded to two decimals
// (empty or absent as 0.00), differ by more than 0.50. A text that is not a number is not compared.
bool loadingTempMarked(const TempDataModel& reading);

// The readings of "Temp Report" piece by piece, in row order: each call gives the next piece, an empty
// one once all are given. A piece is written before the next is asked for, so the rows of a large
// voyage never sit in memory together.
using ReadingPieces = std::function<std::vector<TempDataModel>()>;

// The three sheets as .xlsx bytes. `fillSwitches` is the screen's count of fill changes: it goes on
// across exports, so a second export continues with the colour where the first one stopped. Errors of
// `readings` pass through; `fillSwitches` then stays as it was.
std::vector<char> writeWorkbook(const ReadingPieces& readings, const std::optional<LoginUserDetail>& user,
    const std::vector<VoyageModel>& voyages, int& fillSwitches);
// The same for readings at hand.
std::vector<char> writeWorkbook(const std::vector<TempDataModel>& readings, const std::optional<LoginUserDetail>& user,
    const std::vector<VoyageModel>& voyages, int& fillSwitches);

// A workbook that cannot be read as an exchange file; what() is invalidFileText with the reader's
// reason on a second line.
class InvalidExchangeFile : public std::runtime_error {
public:
    explicit InvalidExchangeFile(const std::string& reason)
        : std::runtime_error(pleaseSelectValidFile(reason))
    {
    }
};

struct ImportedReadings {
    ReadingBlocks rows;
    std::optional<LoginUserDetail> sender;
};

// The rows of "Temp Report" that carry a container number, in sheet order, and the last "UserData" row
// as the sender. Sheets are found by their exact names; a missing one gives no rows. Throws
// InvalidExchangeFile for bytes that are not a workbook and for a read row with an absent cell.
ImportedReadings readWorkbook(std::string bytes);

} // namespace readings_exchange
