// The history workbook of 20,000 readings against libxlsxwriter writing the same cells and formats by
// hand: header row, a text date, texts and numbers, two alternating row fills and red alert fonts. Both
// end with the file's bytes in memory, as the export hands them to the file write.
#include "bench_arguments.h"
#include "logic/reports/report_exports.h"
#include "models/temp_data_model.h"
#include "support/export_moment.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <xlsxwriter.h>

namespace {

// At the full 20,000 rows the sheet holds 2,500 containers of eight readings; at 1,000 rows it
// holds 125.
const int readingCount = benchSize(20000, 1000);
constexpr int readingsPerContainer = 8;

// The pattern must take exactly one double. Text longer than 31 characters would be cut to fit the
// buffer.
std::string formatted(const char* pattern, double value)
{
    char text[32];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

// The eight readings of a container stand next to each other, which the change of row fill in
// writeRaw relies on. Nothing here is random, so both benchmarks write equal rows.
std::vector<TempDataModel> history()
{
    std::vector<TempDataModel> rows;
    rows.reserve(readingCount);
    for (int n = 0; n < readingCount; ++n) {
        const int container = n / readingsPerContainer;
        char number[16];
        std::snprintf(number, sizeof number, "MSKU%07d", container);
        // Seven digits and the terminator fill the eight bytes exactly, so each of the three parts
        // must stay below 100. Container 2499 gives "0241921"; writeRaw stores it as the number
        // 241921, without the leading zero.
        char position[8];
        std::snprintf(position, sizeof position, "0%02d%02d%02d", container % 99, container % 20, 2 + container % 40);
        TempDataModel r;
        r.containerNo = number;
        r.reportDate = "2024-03-" + formatted("%02.0f", 1 + n % readingsPerContainer);
        r.reportTime = "9:5";
        r.stowagePosition = position;
        r.POL = "NLRTM";
        r.POD = "SGSIN";
        r.commodity = "Bananas";
        r.setTemp = "-18.00";
        r.loadingTemp = "-17.50";
        // The offsets run from 0.0 to 0.8 below the set point. Remainders 6, 7 and 8 (-18.60 to
        // -18.80) pass the half-degree limit, while 5 gives -18.50, just on it.
        r.DAT = formatted("%.2f", -18.0 - 0.1 * (n % 9)); // every ninth off by more than half a degree
        // Only remainder 6, -17.40, lies more than half a degree above the set point.
        r.RAT = formatted("%.2f", -18.0 + 0.1 * (n % 7));
        r.freshAir = "Closed";
        r.CO2set = "5.00";
        r.CO2actual = "4.50";
        r.O2set = "2.00";
        r.O2actual = "2.50";
        r.CA = "No";
        r.CT = "Yes";
        r.AmbientTemp = "21.50";
        r.SeaWaterTemp = "19.25";
        r.remark = "checked";
        r.errorCode = n % 11 == 0 ? "AL05" : "";
        rows.push_back(std::move(r));
    }
    return rows;
}

// Binary mode and stream buffer iterators keep every byte, whitespace included. A file that cannot
// be opened gives an empty vector.
std::vector<char> bytesOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The sheet's columns after the report date: heading, the reading's value and whether the cell is a number.
struct RawColumn {
    const char* header;
    // A pointer to the member, not a value: the table serves every row, and writeRaw can tell the
    // DAT and RAT columns by comparing it.
    TempDataModel::Text TempDataModel::*value;
    bool number;
};
// The order here is the order in the sheet. Entry i goes to sheet column i + 1, because column 0
// holds the report date: DAT, entry 7, lands in column 8.
const RawColumn columns[] = { { "ContainerNo", &TempDataModel::containerNo, false },
    { "stowagePosition", &TempDataModel::stowagePosition, true }, { "POL", &TempDataModel::POL, false },
    { "POD", &TempDataModel::POD, false }, { "commodity", &TempDataModel::commodity, false },
    { "Set Temp", &TempDataModel::setTemp, true }, { "Loading Temp", &TempDataModel::loadingTemp, true },
    { "DAT", &TempDataModel::DAT, true }, { "RAT", &TempDataModel::RAT, true },
    { "Fresh Air", &TempDataModel::freshAir, false }, { "CO2(set)", &TempDataModel::CO2set, true },
    { "CO2(actual)", &TempDataModel::CO2actual, true }, { "O2(set)", &TempDataModel::O2set, true },
    { "O2(actual)", &TempDataModel::O2actual, true }, { "CA", &TempDataModel::CA, false },
    { "CT", &TempDataModel::CT, false }, { "Ambient", &TempDataModel::AmbientTemp, true },
    { "Sea", &TempDataModel::SeaWaterTemp, true }, { "Remark", &TempDataModel::remark, false },
    { "Error code", &TempDataModel::errorCode, false } };

// The same sheet straight through the library, every format made once up front.
std::vector<char> writeRaw(const std::vector<TempDataModel>& rows, const std::string& path)
{
    // The workbook owns its sheet and formats; workbook_close frees them all, so none of these
    // pointers may be used after it.
    lxw_workbook* workbook = workbook_new(path.c_str());
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);
    lxw_format* header = workbook_add_format(workbook);
    format_set_font_color(header, 0xffffff);
    format_set_pattern(header, LXW_PATTERN_SOLID);
    format_set_bg_color(header, 0x3366ff);
    format_set_align(header, LXW_ALIGN_CENTER);
    // Indexed by row fill: an alert format has the same background as the plain one and differs
    // only in its font colour, so a marked cell keeps its row's fill.
    lxw_format* fills[2];
    lxw_format* alerts[2];
    const lxw_color_t colors[2] = { 0xccffcc, 0xfefe99 };
    for (int i = 0; i < 2; ++i) {
        fills[i] = workbook_add_format(workbook);
        format_set_pattern(fills[i], LXW_PATTERN_SOLID);
        format_set_bg_color(fills[i], colors[i]);
        format_set_align(fills[i], LXW_ALIGN_LEFT);
        alerts[i] = workbook_add_format(workbook);
        format_set_pattern(alerts[i], LXW_PATTERN_SOLID);
        format_set_bg_color(alerts[i], colors[i]);
        format_set_align(alerts[i], LXW_ALIGN_LEFT);
        format_set_font_color(alerts[i], 0xf30104);
    }
    worksheet_write_string(sheet, 0, 0, "Report date", header);
    for (lxw_col_t column = 1; column <= std::size(columns); ++column)
        worksheet_write_string(sheet, 0, column, columns[column - 1].header, header);
    int counter = 0;
    for (std::size_t n = 0; n < rows.size(); ++n) {
        const TempDataModel& r = rows[n];
        // Counts changes of container between neighbouring rows. Rows 0 to 7 have counter 0 and
        // the first fill, row 8 raises it to 1 and the second fill, row 16 to 2 and the first
        // again.
        if (n > 0 && r.containerNo != rows[n - 1].containerNo)
            ++counter;
        const int fill = counter % 2;
        const auto row = static_cast<lxw_row_t>(n + 1);
        // A missing value becomes an empty string, which the library writes as a blank cell with
        // the format, so the row's fill has no gaps.
        const auto text = [&](lxw_col_t column, const std::optional<std::string>& value, lxw_format* format) {
            worksheet_write_string(sheet, row, column, value.value_or("").c_str(), format);
        };
        // std::stod throws on an empty string, so a missing or empty value is written as a
        // formatted blank instead.
        const auto number = [&](lxw_col_t column, const std::optional<std::string>& value, lxw_format* format) {
            if (value && !value->empty())
                worksheet_write_number(sheet, row, column, std::stod(*value), format);
            else
                worksheet_write_blank(sheet, row, column, format);
        };
        // These three are read without a check: each row must hold a set temperature, DAT and RAT
        // that parse as numbers, as history() provides.
        const double set = std::stod(*r.setTemp);
        const double dat = std::stod(*r.DAT);
        // Exactly half a degree is not marked: with -18.00 set, a DAT of -18.50 stays plain and
        // -18.60 turns red.
        const bool datMarked = dat > set + 0.5 || dat < set - 0.5;
        const bool ratMarked = std::abs(set - std::stod(*r.RAT)) > 0.5;
        text(0, *r.reportDate + " " + *r.reportTime, fills[fill]);
        for (lxw_col_t column = 1; column <= std::size(columns); ++column) {
            const RawColumn& c = columns[column - 1];
            const bool marked
                = (c.value == &TempDataModel::DAT && datMarked) || (c.value == &TempDataModel::RAT && ratMarked);
            lxw_format* format = marked ? alerts[fill] : fills[fill];
            if (c.number)
                number(column, r.*c.value, format);
            else
                text(column, r.*c.value, format);
        }
    }
    // The library assembles and writes the file only on closing, so this must come before the
    // bytes are read back.
    workbook_close(workbook);
    return bytesOf(path);
}

void historyWorkbook(benchmark::State& state)
{
    const std::vector<TempDataModel> rows = history();
    // Declared outside the loop so that the last iteration's size is still there for the counter.
    std::size_t size = 0;
    for (auto _ : state) {
        const auto out
            = report_exports::exportAllData(rows, report_exports::HistoryLayout::data, 0, sampleExportMoment);
        size = out.file.bytes.size();
        benchmark::DoNotOptimize(out.file.bytes.data());
    }
    state.counters["file_KiB"] = static_cast<double>(size) / 1024.0;
}
BENCHMARK(historyWorkbook)->Unit(benchmark::kMillisecond)->MinTime(benchSize(3.0, 0.01));

void rawLibxlsxwriter(benchmark::State& state)
{
    const std::vector<TempDataModel> rows = history();
    // One fixed name: each iteration overwrites the file of the one before, and a single remove at
    // the end clears it. The measured time includes writing this file and reading it back.
    const std::string path = (std::filesystem::temp_directory_path() / "report_history_bench_raw.xlsx").string();
    std::size_t size = 0;
    for (auto _ : state) {
        const auto bytes = writeRaw(rows, path);
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.data());
    }
    state.counters["file_KiB"] = static_cast<double>(size) / 1024.0;
    std::filesystem::remove(path);
}
BENCHMARK(rawLibxlsxwriter)->Unit(benchmark::kMillisecond)->MinTime(benchSize(3.0, 0.01));

} // namespace

BENCHMARK_MAIN();
