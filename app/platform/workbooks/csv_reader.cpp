/*
 * Checks that the bytes are UTF-8, runs them through libcsv in one call and hands completed lines
 * to a callback. The C callbacks share one Collector: onField appends to the current line,
 * onLineEnd passes it on and clears it. Faults are stored there while the parse runs and thrown
 * after it: the line taker's own exception first, then a refused field, then a misplaced quote.
 */
#include "platform/workbooks/csv_reader.h"

#include "platform/core/utf8_text.h"
#include "platform/workbooks/cell_address.h"
#include "platform/workbooks/cell_text_check.h"
#include "platform/workbooks/workbook_error.h"

#include <csv.h>
#include <exception>
#include <optional>

namespace {

struct Collector {
    const std::function<void(const CsvReader::Line&)>& onLine;
    std::size_t lineCount = 0;
    CsvReader::Line current;
    // The first field no cell may hold; the parse goes on, but the file is refused after it.
    std::optional<std::string> refusal;
    // What the line's taker threw: no exception may cross the C parser's frames.
    std::exception_ptr failure;
};

void onField(void* data, std::size_t length, void* state)
{
    auto& collector = *static_cast<Collector*>(state);
    const std::string_view field(data ? static_cast<const char*>(data) : "", data ? length : 0);
    if (const CellTextFault fault = cellTextFault(field); fault != CellTextFault::none && !collector.refusal) {
        collector.refusal = "Line " + std::to_string(collector.lineCount + 1) + ", column "
            + columnLetters(static_cast<std::uint32_t>(collector.current.size())) + " of the CSV file "
            + cellTextFaultText(fault);
    }
    // A refused file is not kept, so neither is the text.
    collector.current.emplace_back(collector.refusal ? std::string_view() : field);
}

void onLineEnd(int, void* state)
{
    auto& collector = *static_cast<Collector*>(state);
    ++collector.lineCount;
    // After a fault later lines are still counted, but no longer handed over.
    if (!collector.refusal && !collector.failure) {
        try {
            collector.onLine(collector.current);
        } catch (...) {
            collector.failure = std::current_exception();
        }
    }
    collector.current.clear();
}

// Blanks are part of a field: no trimming around unquoted fields.
int noSpace(unsigned char)
{
    return 0;
}

} // namespace

std::vector<CsvReader::Line> CsvReader::parse(std::string_view bytes)
{
    std::vector<Line> lines;
    forEachLine(bytes, [&lines](const Line& line) { lines.push_back(line); });
    return lines;
}

void CsvReader::forEachLine(std::string_view bytes, const std::function<void(const Line&)>& onLine)
{
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    // Checked on the whole text first, so a file in another encoding fails before onLine sees a
    // line.
    if (!isWellFormedUtf8(bytes))
        throw WorkbookError(WorkbookError::Kind::unsupported, "The file is not UTF-8 text");
    csv_parser parser;
    // CSV_STRICT makes a misplaced quote an error; CSV_STRICT_FINI makes csv_fini fail on a quoted
    // field that is never closed.
    if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI) != 0)
        throw WorkbookError(WorkbookError::Kind::io, "Cannot start the CSV reader");
    // Releases the parser's buffer on the throwing paths below as well.
    struct Free {
        csv_parser* parser;
        ~Free() { csv_free(parser); }
    } free { &parser };
    csv_set_space_func(&parser, noSpace);
    Collector collector { onLine };
    const std::size_t used = csv_parse(&parser, bytes.data(), bytes.size(), onField, onLineEnd, &collector);
    // csv_parse stops short at an error, so a smaller count means a fault. csv_fini then hands
    // over a last line that has no line break.
    const bool parsed = used == bytes.size() && csv_fini(&parser, onField, onLineEnd, &collector) == 0;
    if (collector.failure)
        std::rethrow_exception(collector.failure);
    if (collector.refusal)
        throw WorkbookError(WorkbookError::Kind::unsupported, *collector.refusal);
    if (!parsed) {
        const std::size_t line = collector.lineCount + 1;
        throw WorkbookError(
            WorkbookError::Kind::unsupported, "The CSV file has a quote out of place on line " + std::to_string(line));
    }
}
