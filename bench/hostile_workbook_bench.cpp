// Two workbooks of about a megabyte that no spreadsheet program writes, read as the manifest import
// reads a workbook (row by row, WorkbookReader::forEachRowOfLastSheet): a sheet that inflates to 1.1 GB
// through 1,100 XML comments of 1 MiB each, refused by the size limit of 1 GB, and a sheet with one cell
// of 100 MB, refused as longer than a cell may be. Each reports the time until the refusal (`refused_s`)
// and the peak resident size above the size before the read (`grown_MB`). Both workbooks are made here,
// streamed into the package so that their inflated sheets are never held. Iterations are fixed at one:
// run alone, it ends within a minute also with --benchmark_repetitions=3.
#include "platform/workbooks/workbook_error.h"
#include "platform/workbooks/workbook_reader.h"
#include "process_memory.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <zip.h>

namespace {

constexpr const char* mainNs = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr const char* relationships = "http://schemas.openxmlformats.org/package/2006/relationships";
constexpr const char* relationType = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

// A package entry whose bytes come piece by piece from `next` (which appends to its argument and says
// false once it has no more), deflated as libzip reads it.
struct StreamedEntry {
    std::function<bool(std::string&)> next;
    std::string piece;
    std::size_t at = 0;
    bool ended = false;
};

zip_int64_t streamEntry(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command)
{
    auto& entry = *static_cast<StreamedEntry*>(state);
    switch (command) {
    case ZIP_SOURCE_OPEN:
    case ZIP_SOURCE_CLOSE:
        return 0;
    case ZIP_SOURCE_READ: {
        while (entry.at == entry.piece.size() && !entry.ended) {
            entry.piece.clear();
            entry.at = 0;
            entry.ended = !entry.next(entry.piece);
        }
        const std::size_t count = std::min<std::size_t>(length, entry.piece.size() - entry.at);
        std::memcpy(data, entry.piece.data() + entry.at, count);
        entry.at += count;
        return static_cast<zip_int64_t>(count);
    }
    case ZIP_SOURCE_STAT: {
        auto* stat = static_cast<zip_stat_t*>(data);
        zip_stat_init(stat);
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
        std::memset(data, 0, 2 * sizeof(int));
        return 2 * sizeof(int);
    case ZIP_SOURCE_FREE:
        delete &entry;
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(
            ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default:
        return -1;
    }
}

// The parts one after the other. (GCC 12 raises a false -Warray-bounds alarm on `std::string + "text"` chains
// here once it inlines them.)
std::string joined(std::initializer_list<std::string_view> parts)
{
    std::string text;
    for (std::string_view part : parts)
        text += part;
    return text;
}

// A one-sheet workbook package whose sheet part is `<worksheet><sheetData>`, then what `sheetData`
// gives, then the closing tags; the package's bytes.
std::string workbookWithSheet(std::function<bool(std::string&)> sheetData)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* archive = zip_open_from_source(target, ZIP_TRUNCATE, &error);
    zip_source_keep(target);
    const auto add = [&](const char* name, const std::string& text) {
        char* copy = static_cast<char*>(std::malloc(text.size()));
        std::memcpy(copy, text.data(), text.size());
        zip_file_add(archive, name, zip_source_buffer(archive, copy, text.size(), 1), ZIP_FL_OVERWRITE);
    };
    add("[Content_Types].xml", "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>");
    add("_rels/.rels",
        joined({ "<Relationships xmlns=\"", relationships, "\"><Relationship Id=\"rId1\" Type=\"", relationType,
            "officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>" }));
    add("xl/workbook.xml",
        joined({ "<workbook xmlns=\"", mainNs, "\" xmlns:r=\"", relationType,
            "\"><sheets><sheet name=\"Manifest\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>" }));
    add("xl/_rels/workbook.xml.rels",
        joined({ "<Relationships xmlns=\"", relationships, "\"><Relationship Id=\"rId1\" Type=\"", relationType,
            "worksheet\" Target=\"worksheets/sheet1.xml\"/></Relationships>" }));
    int stage = 0;
    auto* sheet = new StreamedEntry { [stage, sheetData = std::move(sheetData)](std::string& into) mutable {
        if (stage == 0) {
            into = joined({ "<worksheet xmlns=\"", mainNs, "\"><sheetData>" });
            stage = 1;
            return true;
        }
        if (stage == 1 && sheetData(into))
            return true;
        if (stage <= 1) {
            into = "</sheetData></worksheet>";
            stage = 2;
            return true;
        }
        return false;
    } };
    zip_file_add(archive, "xl/worksheets/sheet1.xml", zip_source_function(archive, streamEntry, sheet), 0);
    zip_close(archive);
    zip_source_open(target);
    zip_source_seek(target, 0, SEEK_END);
    const zip_int64_t size = zip_source_tell(target);
    zip_source_seek(target, 0, SEEK_SET);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    zip_source_read(target, bytes.data(), bytes.size());
    zip_source_close(target);
    zip_source_free(target);
    return bytes;
}

// A row with a number, then 1,100 comments of 1 MiB: 1.1 GB inflated.
std::string commentsWorkbook()
{
    const std::string comment = "<!--" + std::string((1 << 20) - 7, 'c') + "-->";
    int made = 0;
    return workbookWithSheet([&comment, made](std::string& into) mutable {
        if (made == 1100)
            return false;
        into = made++ == 0 ? "<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>" + comment : comment;
        return true;
    });
}

// A header row, then a row whose cell B2 holds 100 MB of text.
std::string longCellWorkbook()
{
    const std::string mebibyte(1 << 20, 'z');
    int made = 0;
    return workbookWithSheet([&mebibyte, made](std::string& into) mutable {
        if (made == 0)
            into = "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Container</t></is></c></row>"
                   "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>MSKU1234567</t></is></c>"
                   "<c r=\"B2\" t=\"inlineStr\"><is><t>";
        else if (made <= 100)
            into = mebibyte;
        else if (made == 101)
            into = "</t></is></c></row>";
        else
            return false;
        ++made;
        return true;
    });
}

void refusal(benchmark::State& state, const std::string& bytes, const std::string& expected)
{
    for (auto _ : state) {
        process_memory::resetPeak();
        const double before = process_memory::residentMb();
        const auto start = std::chrono::steady_clock::now();
        std::string text = "read";
        try {
            WorkbookReader::forEachRowOfLastSheet(
                bytes, [](const WorkbookSheet&, std::uint32_t) {}, [] {});
        } catch (const WorkbookError& error) {
            text = error.what();
        }
        state.counters["refused_s"] = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.counters["grown_MB"] = process_memory::peakMb() - before;
        state.counters["package_MB"] = static_cast<double>(bytes.size()) / (1 << 20);
        if (text.find(expected) == std::string::npos)
            state.SkipWithError(("not refused as expected: " + text.substr(0, 200)).c_str());
    }
}

void BM_SheetOfCommentsBeyondTheSizeLimit(benchmark::State& state)
{
    static const std::string bytes = commentsWorkbook();
    refusal(state, bytes, "inflates beyond the size limit of 1 GB");
}
BENCHMARK(BM_SheetOfCommentsBeyondTheSizeLimit)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void BM_CellOf100Megabytes(benchmark::State& state)
{
    static const std::string bytes = longCellWorkbook();
    refusal(state, bytes, "holds more than 32,767 characters");
}
BENCHMARK(BM_CellOf100Megabytes)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
