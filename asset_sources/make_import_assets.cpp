// Turns one tab-separated sheet source into a workbook or a CSV file for the asset folder.
//
//   make_import_assets xlsx <source.tsv> <target.xlsx>
//   make_import_assets csv  <source.tsv> <target.csv>
//
// Source: one row a line, cells split by tabs, the first row the header. A cell written "#12.5" is a
// number; every other cell is text as written (so positions such as 010284 keep their leading zero).
// An optional first line "!sheet <name>" names the sheet (default "Sheet1").
#include "platform/workbooks/workbook_writer.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Rows may differ in length; the sheet name matters to the workbook only.
struct Source {
    std::string sheetName = "Sheet1";
    std::vector<std::vector<std::string>> rows;
};

// Keeps empty cells, so columns stay in place: "a", two tabs and "b" give three cells, the middle
// one empty. Even a line without tabs gives one cell, so a row is never without cells.
std::vector<std::string> splitTabs(const std::string& line)
{
    std::vector<std::string> cells;
    std::string::size_type start = 0;
    while (true) {
        const auto tab = line.find('\t', start);
        cells.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos)
            return cells;
        start = tab + 1;
    }
}

// Throws when the file cannot be opened or holds no rows; writeWorkbook() relies on at least one
// row when it subtracts 1 for its last index.
Source readSource(const std::string& path)
{
    // Binary mode leaves line ends alone on every platform; a trailing CR is removed by hand
    // below.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    Source source;
    std::string line;
    bool first = true;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // The marker with its blank is 7 characters, so "!sheet Stores" names the sheet "Stores".
        // Further down the same text would be an ordinary row.
        if (first && line.starts_with("!sheet ")) {
            source.sheetName = line.substr(7);
            first = false;
            continue;
        }
        first = false;
        // Blank lines are dropped, so later rows move up in the sheet.
        if (!line.empty())
            source.rows.push_back(splitTabs(line));
    }
    if (source.rows.empty())
        throw std::runtime_error(path + " holds no rows");
    return source;
}

bool isNumberCell(const std::string& cell, double* value)
{
    // A lone "#" is text, not a number.
    if (cell.size() < 2 || cell.front() != '#')
        return false;
    std::size_t used = 0;
    *value = std::stod(cell.substr(1), &used);
    // The whole rest must be a number: "#12.5" uses 4 of 4 characters and passes, "#12x" uses 2 of
    // 3 and stops the run instead of ending up as 12.
    if (used != cell.size() - 1)
        throw std::runtime_error("not a number: " + cell);
    return true;
}

// Writes each cell as number or text and finds the widest row on the way, because the header style
// and the column fitting have to span all columns.
void writeWorkbook(const Source& source, const std::string& target)
{
    WorkbookWriter book;
    Worksheet& sheet = book.sheet(source.sheetName);
    std::uint32_t widest = 0;
    for (std::uint32_t r = 0; r < source.rows.size(); ++r) {
        const auto& row = source.rows[r];
        widest = std::max<std::uint32_t>(widest, static_cast<std::uint32_t>(row.size()));
        for (std::uint32_t c = 0; c < row.size(); ++c) {
            double number = 0;
            if (isNumberCell(row[c], &number))
                sheet.setNumber(CellAddress(r, c), number);
            else
                sheet.setText(CellAddress(r, c), row[c]);
        }
    }
    // Indexes start at 0, so a widest row of 5 cells ends at column 4.
    const CellRange header(CellAddress(0, 0), CellAddress(0, widest - 1));
    sheet.setStyle(header, CellStyle { .bold = true });
    sheet.autoFit(
        CellRange(CellAddress(0, 0), CellAddress(static_cast<std::uint32_t>(source.rows.size() - 1), widest - 1)));
    book.saveToFile(target);
}

// Drops the number mark and keeps the digits as written, so "#12.50" stays 12.50. A field with a
// comma, quote or line break is quoted and its inner quotes doubled: a"b becomes "a""b".
std::string csvField(const std::string& cell)
{
    const std::string text = cell.size() > 1 && cell.front() == '#' ? cell.substr(1) : cell;
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (char ch : text) {
        if (ch == '"')
            quoted += '"';
        quoted += ch;
    }
    return quoted + "\"";
}

// Lines end in CR LF, as spreadsheet programs write CSV.
void writeCsv(const Source& source, const std::string& target)
{
    std::ostringstream text;
    for (const auto& row : source.rows) {
        for (std::size_t c = 0; c < row.size(); ++c)
            text << (c ? "," : "") << csvField(row[c]);
        text << "\r\n";
    }
    // Binary mode, or Windows would turn the CR LF written above into CR CR LF.
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out << text.str();
    // Flushing here brings a failed open or a full disk to light; the stream's destructor would
    // drop the error silently.
    if (!out.flush())
        throw std::runtime_error("cannot write " + target);
}

} // namespace

// Returns 2 for a wrong argument count, 1 for any standard exception thrown while reading or
// writing, and 0 on success, so a build step can stop on failure.
int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: make_import_assets xlsx|csv <source.tsv> <target>\n");
        return 2;
    }
    try {
        const std::string kind = argv[1];
        const Source source = readSource(argv[2]);
        if (kind == "xlsx")
            writeWorkbook(source, argv[3]);
        else if (kind == "csv")
            writeCsv(source, argv[3]);
        else
            throw std::runtime_error("unknown kind " + kind);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_import_assets: %s\n", e.what());
        return 1;
    }
    return 0;
}
