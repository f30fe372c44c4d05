// Writing and reading a workbook shaped like the readings exchange: 20,000 rows of 24 texts, a styled
// header, fills on some rows and red fonts on alert cells. Run each benchmark alone
// (--benchmark_filter=<name>) for a meaningful peak_rss_MiB. bench/workbook_read_openpyxl.py reads the
// same workbook with openpyxl's read-only mode for comparison.
#include "bench_arguments.h"
#include "every_cell_text.h"
#include "platform/workbooks/workbook_reader.h"
#include "platform/workbooks/workbook_writer.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sys/resource.h>
#include <xlsxwriter.h>

namespace {

// Counts data rows only: the header takes row 0, so the writers loop from 1 up to and including
// rowCount.
const std::uint32_t rowCount = benchSize<std::uint32_t>(20000, 1000);
constexpr std::uint32_t columnCount = 24;

// The text depends on row and column alone, so both writers fill their workbooks with equal
// content and every run repeats it. Column 0 differs in each row, while the other columns repeat:
// row 7, column 5 gives "R5 value 7.5", from 7 % 997 and 35 % 10.
std::string cellText(std::uint32_t row, std::uint32_t column)
{
    char text[64];
    switch (column) {
    case 0:
        std::snprintf(text, sizeof text, "MSKU%07u", row);
        break;
    case 1:
        // Row 100 gives "0010022": a fixed 0, then 01 (100 % 99), 00 (100 % 20) and 22 (2 + 100 %
        // 40).
        std::snprintf(text, sizeof text, "0%02u%02u%02u", row % 99, row % 20, 2 + row % 40);
        break;
    case 2:
        // Cycles through thirty values, from -18.0 at row 30 to 11.0 at row 59, and stores them as
        // text like the rest.
        std::snprintf(text, sizeof text, "%.1f", -18.0 + static_cast<double>(row % 30));
        break;
    default:
        std::snprintf(text, sizeof text, "R%u value %u.%u", column, row % 997, (row * column) % 10);
    }
    return text;
}

// Alerts and fills meet where the row divides by both 7 and 5, so at row 35 the cell in column 5
// is red on a filled background. writeRaw needs a format of its own for that case.
bool isAlert(std::uint32_t row, std::uint32_t column)
{
    return column == 5 && row % 7 == 0;
}

bool isFilled(std::uint32_t row)
{
    return row % 5 == 0;
}

const CellStyle headerStyle { .bold = true, .fillColor = 0xD9D9D9, .horizontal = HorizontalAlign::center };
const CellStyle fillStyle { .fillColor = 0xFFF2CC };
const CellStyle redStyle { .fontColor = 0xFF0000 };

// Styles are laid over texts already set, and a row's fill comes after its alert cell's red font.
// Ranges include both corners, hence columnCount - 1.
std::vector<char> writeWithWrapper()
{
    WorkbookWriter writer;
    Worksheet& sheet = writer.sheet("Readings");
    for (std::uint32_t column = 0; column < columnCount; ++column)
        sheet.setText({ 0, column }, "Header " + std::to_string(column));
    sheet.setStyle(CellRange({ 0, 0 }, { 0, columnCount - 1 }), headerStyle);
    for (std::uint32_t row = 1; row <= rowCount; ++row) {
        for (std::uint32_t column = 0; column < columnCount; ++column) {
            sheet.setText({ row, column }, cellText(row, column));
            if (isAlert(row, column))
                sheet.setStyle(CellAddress(row, column), redStyle);
        }
        if (isFilled(row))
            sheet.setStyle(CellRange({ row, 0 }, { row, columnCount - 1 }), fillStyle);
    }
    // Only the header row is given as the range to fit, not the data below it.
    sheet.autoFit(CellRange({ 0, 0 }, { 0, columnCount - 1 }));
    return writer.saveToBytes();
}

// The same workbook straight through the library, formats made by hand up front.
void writeRaw(const std::string& path)
{
    // The workbook owns the sheet and formats made from it, so the pointers below are valid only
    // until workbook_close.
    lxw_workbook* workbook = workbook_new(path.c_str());
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, "Readings");
    lxw_format* header = workbook_add_format(workbook);
    format_set_bold(header);
    format_set_pattern(header, LXW_PATTERN_SOLID);
    format_set_bg_color(header, 0xD9D9D9);
    format_set_align(header, LXW_ALIGN_CENTER);
    lxw_format* fill = workbook_add_format(workbook);
    format_set_pattern(fill, LXW_PATTERN_SOLID);
    format_set_bg_color(fill, 0xFFF2CC);
    lxw_format* red = workbook_add_format(workbook);
    format_set_font_color(red, 0xFF0000);
    // A cell takes exactly one format here, so red font and fill together need a third format that
    // repeats both settings.
    lxw_format* redFill = workbook_add_format(workbook);
    format_set_font_color(redFill, 0xFF0000);
    format_set_pattern(redFill, LXW_PATTERN_SOLID);
    format_set_bg_color(redFill, 0xFFF2CC);
    for (std::uint32_t column = 0; column < columnCount; ++column)
        worksheet_write_string(
            sheet, 0, static_cast<lxw_col_t>(column), ("Header " + std::to_string(column)).c_str(), header);
    for (std::uint32_t row = 1; row <= rowCount; ++row)
        for (std::uint32_t column = 0; column < columnCount; ++column) {
            // With column 5, row 35 picks redFill, row 7 red, row 5 fill, and row 1 nullptr, which
            // means the default format.
            lxw_format* format
                = isAlert(row, column) ? (isFilled(row) ? redFill : red) : (isFilled(row) ? fill : nullptr);
            worksheet_write_string(sheet, row, static_cast<lxw_col_t>(column), cellText(row, column).c_str(), format);
        }
    // Closing is what assembles and writes the file, then frees the workbook, so it belongs to the
    // measured work.
    workbook_close(workbook);
}

// On Linux ru_maxrss is in KiB, so 204800 becomes 200.0. It is the high-water mark of the whole
// process and never falls, so whatever ran earlier counts too.
double peakMiB()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void wrapperToBytes(benchmark::State& state)
{
    // Kept outside the loop because the bytes die with each iteration; the counter reports the
    // last one's size.
    std::size_t size = 0;
    for (auto _ : state) {
        const auto bytes = writeWithWrapper();
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.data());
    }
    state.counters["file_KiB"] = static_cast<double>(size) / 1024.0;
    state.counters["peak_rss_MiB"] = peakMiB();
}
BENCHMARK(wrapperToBytes)->Unit(benchmark::kMillisecond)->MinTime(benchSize(3.0, 0.01));

void rawLibxlsxwriterToFile(benchmark::State& state)
{
    // Each iteration overwrites this one file, so disk output is part of the time, whereas
    // wrapperToBytes ends in memory.
    const std::string path = (std::filesystem::temp_directory_path() / "workbook_bench_raw.xlsx").string();
    for (auto _ : state)
        writeRaw(path);
    // The size has to be taken before the file is removed below.
    state.counters["file_KiB"] = static_cast<double>(std::filesystem::file_size(path)) / 1024.0;
    state.counters["peak_rss_MiB"] = peakMiB();
    std::filesystem::remove(path);
}
BENCHMARK(rawLibxlsxwriterToFile)->Unit(benchmark::kMillisecond)->MinTime(benchSize(3.0, 0.01));

// Reads every cell's text, as an import does. The workbook is written once and kept in the temporary
// folder, for the openpyxl comparison and so that a later run's peak_rss_MiB is the reader's own.
void readerReadsEveryCell(benchmark::State& state)
{
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "workbook_bench_read.xlsx";
    // A file already there is read as it stands, so a changed cellText or rowCount shows here only
    // after that file is deleted.
    if (!std::filesystem::exists(path)) {
        const auto bytes = writeWithWrapper();
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before it is opened for reading.
        std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Taken with the file's bytes already in memory, so the rise from here to the final peak comes
    // from reading. When this run also wrote the workbook, the writer's peak is already included
    // and can hide that rise.
    const double before = peakMiB();
    for (auto _ : state) {
        benchmark::DoNotOptimize(readEveryCellText(data));
    }
    state.counters["peak_rss_MiB"] = peakMiB();
    state.counters["rss_before_MiB"] = before;
}
BENCHMARK(readerReadsEveryCell)->Unit(benchmark::kMillisecond)->MinTime(benchSize(3.0, 0.01));

} // namespace

BENCHMARK_MAIN();
