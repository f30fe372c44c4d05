#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Reads CSV text strictly: fields separated by ",", quoted with '"' ("" inside quotes is one '"'), line
// breaks inside quotes kept. A line ends at CRLF, LF or CR. Fields stay texts as written (007 keeps its
// zeros); a leading byte-order mark is dropped; blank lines are skipped. Errors are WorkbookError
// (unsupported): not UTF-8 text, a quote out of place (the message names the line), a field holding a
// NUL character or more characters than a cell holds (the message names the line and column).
// Built on libcsv's strict mode, which settles quoting; numbers are not converted because a converted
// field loses what the user typed (container and part numbers with leading zeros, "5.50").
class CsvReader {
public:
    using Line = std::vector<std::string>;
    static std::vector<Line> parse(std::string_view bytes);
    // The same lines handed over one at a time, none kept: for files of a million lines. A refused
    // file throws once it is read to its end, after the lines before the fault were handed over.
    static void forEachLine(std::string_view bytes, const std::function<void(const Line&)>& onLine);
};
