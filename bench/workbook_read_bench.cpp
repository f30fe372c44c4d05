// The workbook reader against what it cannot go below and against openpyxl, on two workbooks: a small
// sheet with about 60,000 styled empty cells around its data (as officers' templates are saved) and a
// 100,000-row reefer manifest. Each iteration times, in the thread's processor time, the floor
// (inflating the sheet part and walking every element and attribute of it with pugixml), a stricter
// floor (inflating it and pulling it through the reader's own XML scanner, keeping nothing), then the
// reader reading every cell's text as an import does. `floor_ratio` and `scan_ratio` are reader / floor
// over the same iterations; openpyxl's read-only mode (bench/workbook_read_openpyxl.py, run once per
// workbook and process) gives `openpyxl_ratio`. Run alone, it ends within a minute also with
// --benchmark_repetitions=3.
#include "bench_arguments.h"
#include "every_cell_text.h"
#include "manifest_workbook.h"
#include "platform/workbooks/workbook_reader.h"
#include "platform/workbooks/workbook_writer.h"
#include "platform/workbooks/xml_scanner.h"
#include "platform/workbooks/zip_archive.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <pugixml.hpp>
#include <time.h>

// bench/, where the openpyxl comparison script lies (a generated source of the build).
const char* benchFolder();

namespace {

// The thread's own processor time: on a machine busy with other work, wall time says more about the
// others than about the reader.
double threadSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Data in A1:J51, and styled empty cells out to Z2296 (59,696 cells, 1.5 MB of sheet XML).
std::string styledEmptyWorkbook()
{
    WorkbookWriter book;
    Worksheet& sheet = book.sheet("Template");
    sheet.setStyle(CellRange({ 0, 0 }, { 2295, 25 }), CellStyle { .fillColor = 0xFFF2CC });
    char text[32];
    for (std::uint32_t row = 0; row <= 50; ++row)
        for (std::uint32_t column = 0; column < 10; ++column) {
            std::snprintf(text, sizeof text, "R%uC%u", row, column);
            sheet.setText({ row, column }, text);
        }
    const std::vector<char> bytes = book.saveToBytes();
    return std::string(bytes.begin(), bytes.end());
}

std::string manifest100k()
{
    const std::vector<char> bytes = manifestWorkbook(benchSize(100000, 2000), [](int i) {
        char text[16];
        std::snprintf(text, sizeof text, "ABCU %07d", i);
        return std::string(text);
    });
    return std::string(bytes.begin(), bytes.end());
}

const std::string& workbook(int which)
{
    static std::map<int, std::string> made;
    auto& bytes = made[which];
    if (bytes.empty())
        bytes = which == 0 ? styledEmptyWorkbook() : manifest100k();
    return bytes;
}

// Inflates the sheet part and visits every element and attribute.
std::size_t floorWalk(const std::string& bytes)
{
    ZipArchive archive(bytes);
    std::string xml = archive.read(*archive.find("xl/worksheets/sheet1.xml"));
    pugi::xml_document document;
    if (!document.load_buffer_inplace(xml.data(), xml.size()))
        throw std::runtime_error("the sheet is not XML");
    std::size_t seen = 0;
    struct Walker : pugi::xml_tree_walker {
        std::size_t* seen;
        bool for_each(pugi::xml_node& node) override
        {
            *seen += std::char_traits<char>::length(node.value());
            for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute())
                *seen += std::char_traits<char>::length(a.value());
            return true;
        }
    } walker;
    walker.seen = &seen;
    document.traverse(walker);
    return seen;
}

// Inflates the sheet part and pulls every element and attribute through the reader's own XML scanner,
// keeping nothing: what the reader costs before it makes any cell.
std::size_t scanWalk(const std::string& bytes)
{
    ZipArchive archive(bytes);
    const std::string xml = archive.read(*archive.find("xl/worksheets/sheet1.xml"));
    XmlScanner scanner(xml);
    std::size_t seen = 0;
    for (auto event = scanner.next(); event != XmlScanner::Event::done; event = scanner.next()) {
        if (event == XmlScanner::Event::start)
            seen += scanner.attribute("r").value_or("").size() + scanner.attribute("t").value_or("").size();
        else if (event == XmlScanner::Event::text)
            seen += scanner.text().size();
    }
    return seen;
}

// openpyxl's best read of the workbook in ms (one run), or 0 when it cannot be run.
double openpyxlMs(int which)
{
    static std::map<int, double> measured;
    if (const auto found = measured.find(which); found != measured.end())
        return found->second;
    const std::filesystem::path path = std::filesystem::temp_directory_path()
        / (which == 0 ? "workbook_read_styled.xlsx" : "workbook_read_manifest.xlsx");
    const std::string& bytes = workbook(which);
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    const std::string command
        = std::string("/usr/bin/python3 ") + benchFolder() + "/workbook_read_openpyxl.py '" + path.string() + "' 1";
    double ms = 0;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, pipe))
            std::sscanf(line, "openpyxl read-only: best of %*d %lf ms", &ms);
        pclose(pipe);
    }
    std::filesystem::remove(path);
    return measured[which] = ms;
}

void readerAgainstFloor(benchmark::State& state)
{
    const int which = static_cast<int>(state.range(0));
    const std::string& bytes = workbook(which);
    double floorSeconds = 0, scanSeconds = 0, readerSeconds = 0;
    for (auto _ : state) {
        const double start = threadSeconds();
        benchmark::DoNotOptimize(floorWalk(bytes));
        const double scanStart = threadSeconds();
        benchmark::DoNotOptimize(scanWalk(bytes));
        const double floorEnd = threadSeconds();
        scanSeconds += floorEnd - scanStart;
        benchmark::DoNotOptimize(readEveryCellText(bytes));
        const double reader = threadSeconds() - floorEnd;
        floorSeconds += scanStart - start;
        readerSeconds += reader;
        state.SetIterationTime(reader);
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["floor_ms"] = floorSeconds * 1000 / iterations;
    state.counters["floor_ratio"] = readerSeconds / floorSeconds;
    state.counters["scan_ms"] = scanSeconds * 1000 / iterations;
    state.counters["scan_ratio"] = readerSeconds / scanSeconds;
    const double openpyxl = openpyxlMs(which);
    state.counters["openpyxl_ms"] = openpyxl;
    state.counters["openpyxl_ratio"] = openpyxl / (readerSeconds * 1000 / iterations);
    state.SetLabel(which == 0 ? "60k styled empty cells" : "100k-row manifest");
}
BENCHMARK(readerAgainstFloor)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(benchSize(1.0, 0.01));

} // namespace

BENCHMARK_MAIN();
