/*
 * Reads the cells of a ZIP-packed workbook, either whole or row by row. readWorksheets opens the
 * archive, follows its relations to the workbook part, loads the shared texts and passes each
 * worksheet to a callback. There SheetParser turns XML events into cells and SheetBuilder files
 * them in the lists of a WorkbookSheet, ordered so that the look-ups can use binary search. Shared
 * texts must be loaded before the worksheets, as cells refer to them by index. A WorkbookError
 * from the archive or its parts goes through readerError on its way out.
 */
#include "platform/workbooks/workbook_reader.h"

#include "platform/core/huge_pages.h"
#include "platform/core/utf8_text.h"
#include "platform/workbooks/cell_address.h"
#include "platform/workbooks/cell_number_text.h"
#include "platform/workbooks/cell_text_check.h"
#include "platform/workbooks/workbook_error.h"
#include "platform/workbooks/xml_scanner.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>

namespace {

// By default pugixml drops text made of blanks alone; the added flag keeps it where it is the
// single child of its element.
constexpr unsigned xmlOptions = pugi::parse_default | pugi::parse_ws_pcdata_single;

// Puts the prefix in place at once; readerError recognises it and passes the error on unchanged.
[[noreturn]] void damaged(const std::string& what)
{
    throw WorkbookError(WorkbookError::Kind::damaged, WorkbookReader::damagedPrefix + what);
}

// Names are compared without their namespace prefix, as a file may choose its own: "x:sheet" and
// "sheet" are the same element here.
std::string_view localName(const char* name)
{
    const std::string_view text(name);
    const auto colon = text.rfind(':');
    return colon == std::string_view::npos ? text : text.substr(colon + 1);
}

// The first child element of that local name, or a null node. pugixml lets callers go on querying
// a null node, so a workbook without "sheets" just yields no children.
pugi::xml_node child(pugi::xml_node node, std::string_view name)
{
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && localName(c.name()) == name)
            return c;
    return {};
}

// A null attribute reads as an empty string through as_string, so callers see a missing attribute
// and an empty one alike.
pugi::xml_attribute attribute(pugi::xml_node node, std::string_view name)
{
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute())
        if (localName(a.name()) == name)
            return a;
    return {};
}

// The code unit of an "_xHHHH_" escape at `at`, if there is one.
std::optional<std::uint32_t> escapeAt(std::string_view text, std::size_t at)
{
    // The escape is seven characters long: "_x000D_" has underscores at 0 and 6 and four hex
    // digits at 2 to 5.
    if (at + 7 > text.size() || text[at] != '_' || text[at + 1] != 'x' || text[at + 6] != '_')
        return std::nullopt;
    std::uint32_t code = 0;
    const auto [end, error] = std::from_chars(text.data() + at + 2, text.data() + at + 6, code, 16);
    // from_chars stops at the first character that is no hex digit, so "_x00G0_" ends early and
    // stays in the text as written.
    if (error != std::errc() || end != text.data() + at + 6)
        return std::nullopt;
    return code;
}

// Decodes the "_xHHHH_" escapes spreadsheet programs write for characters XML cannot carry.
std::string decodeEscapes(std::string_view text)
{
    if (text.find("_x") == std::string_view::npos)
        return std::string(text);
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const auto code = escapeAt(text, at);
        if (!code) {
            // No escape starts here: one byte is copied and the search goes on at the next.
            out += text[at++];
            continue;
        }
        at += 7;
        std::uint32_t point = *code;
        // A character above U+FFFF is written as two escapes, a high and a low surrogate:
        // "_xD83D__xDE00_" gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
        if (point >= 0xD800 && point <= 0xDBFF) {
            const auto low = escapeAt(text, at);
            if (low && *low >= 0xDC00 && *low <= 0xDFFF) {
                point = 0x10000 + ((point - 0xD800) << 10) + (*low - 0xDC00);
                at += 7;
            } else {
                // Half a pair is no character and has no UTF-8 form, so the replacement character
                // takes its place. An escape that follows is not consumed and gets decoded on its
                // own.
                point = 0xFFFD;
            }
        } else if (point >= 0xDC00 && point <= 0xDFFF) {
            point = 0xFFFD;
        }
        appendUtf8(out, point);
    }
    return out;
}

// A part of the package by name, parsed into `document`; `buffer` must outlive it.
bool parsePart(ZipArchive& archive, const std::string& name, std::string& buffer, pugi::xml_document& document)
{
    const auto index = archive.find(name);
    // A missing part is left to the caller: readRelations takes it as no relations, readWorksheets
    // as no workbook.
    if (!index)
        return false;
    buffer = archive.read(*index);
    // Parsing in place leaves the document's names and values pointing into the buffer, hence the
    // rule on its lifetime.
    const pugi::xml_parse_result result = document.load_buffer_inplace(buffer.data(), buffer.size(), xmlOptions);
    if (!result)
        damaged(name + " is not well-formed XML (" + result.description() + " at byte " + std::to_string(result.offset)
            + ")");
    return true;
}

// One relationship of a part, kept in a map under the Id by which the part's XML refers to it.
struct Relation {
    std::string type;
    std::string target; // resolved part name
};

// Keeps the trailing slash so that a name can be appended directly: "xl/workbook.xml" gives "xl/",
// a part at the top gives an empty text.
std::string folderOf(const std::string& part)
{
    const auto slash = part.rfind('/');
    return slash == std::string::npos ? std::string() : part.substr(0, slash + 1);
}

// A relation target relative to the source part's folder, as a part name without a leading "/".
std::string resolveTarget(const std::string& sourcePart, std::string_view target)
{
    // A leading slash counts from the package root, anything else from the source's folder. From
    // "xl/workbook.xml" the target "../docs/a.xml" joins to "xl/../docs/a.xml" and comes out as
    // "docs/a.xml".
    std::string joined
        = target.starts_with('/') ? std::string(target.substr(1)) : folderOf(sourcePart) + std::string(target);
    std::vector<std::string> segments;
    std::size_t start = 0;
    while (start <= joined.size()) {
        auto end = joined.find('/', start);
        if (end == std::string::npos)
            end = joined.size();
        const std::string segment = joined.substr(start, end - start);
        if (segment == "..") {
            // At the root there is nothing left to pop, so a further ".." is ignored.
            if (!segments.empty())
                segments.pop_back();
        } else if (!segment.empty() && segment != ".") {
            segments.push_back(segment);
        }
        start = end + 1;
    }
    std::string out;
    for (const auto& segment : segments)
        out += (out.empty() ? "" : "/") + segment;
    return out;
}

// A part's relations lie in "_rels" beside it: "xl/workbook.xml" has "xl/_rels/workbook.xml.rels".
// The empty name stands for the package itself and gives "_rels/.rels". The map is empty when
// there is no such part.
std::map<std::string, Relation> readRelations(ZipArchive& archive, const std::string& sourcePart)
{
    const std::string relsName
        = folderOf(sourcePart) + "_rels/" + sourcePart.substr(folderOf(sourcePart).size()) + ".rels";
    std::string buffer;
    pugi::xml_document document;
    std::map<std::string, Relation> relations;
    if (!parsePart(archive, relsName, buffer, document))
        return relations;
    const pugi::xml_node root = document.document_element();
    for (pugi::xml_node r = root.first_child(); r; r = r.next_sibling()) {
        if (r.type() != pugi::node_element || localName(r.name()) != "Relationship")
            continue;
        // An external target lies outside the package, and resolveTarget would turn it into a part
        // name.
        if (std::string_view(attribute(r, "TargetMode").as_string()) == "External")
            continue;
        relations[attribute(r, "Id").as_string()] = Relation { attribute(r, "Type").as_string(),
            resolveTarget(sourcePart, attribute(r, "Target").as_string()) };
    }
    return relations;
}

// Compares the last segment of the type's URI, because what comes before it differs between the
// transitional and the strict form of the format. The slash test keeps a longer word that merely
// ends in the suffix from matching.
bool isType(const std::string& type, std::string_view suffix)
{
    return type.size() > suffix.size() && type.ends_with(suffix) && type[type.size() - suffix.size() - 1] == '/';
}

// "B3" into zero-based column and one-based row; nothing when it is not a cell reference.
bool parseReference(std::string_view text, std::uint32_t& column, std::uint32_t& row)
{
    std::size_t at = 0;
    std::uint32_t col = 0;
    // Three capital letters at most; a fourth letter is left for from_chars below, which refuses
    // it.
    while (at < text.size() && text[at] >= 'A' && text[at] <= 'Z' && at < 3)
        col = col * 26 + static_cast<std::uint32_t>(text[at++] - 'A' + 1);
    // col still counts from one here, so maxColumns itself passes: "XFD" is 24 * 676 + 6 * 26 + 4
    // = 16384 and becomes 16383.
    if (at == 0 || col > CellAddress::maxColumns)
        return false;
    std::uint32_t number = 0;
    const auto [end, error] = std::from_chars(text.data() + at, text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size() || at == text.size())
        return false;
    column = col - 1;
    row = number;
    return true;
}

// The large parts are scanned as they inflate, this much at a time, so that none is held whole.
constexpr std::size_t partPieceSize = 256 * 1024;

// A cell's text as written takes at most this many bytes: a character is at most two "_xHHHH_" escapes
// (a surrogate pair). A longer one is refused as it comes, before its text is held whole.
constexpr std::size_t longestWrittenCellText = maxCellTextLength * 14;

// Holds the stream by reference, so the stream must outlive the scanner that pulls from it.
XmlScanner::Source partSource(ZipEntryStream& part)
{
    return [&part](std::string& into) { return part.appendTo(into, partPieceSize); };
}

// The workbook's shared texts in order, each with what keeps it out of a cell (checked once, named by
// the cell that refers to it).
struct SharedTexts {
    // The two lists run in parallel: fault i belongs to text i, and readSharedTexts adds to both
    // together.
    std::vector<std::string> texts;
    std::vector<CellTextFault> faults;
};

} // namespace

// Files the cells of a worksheet part, row by row in document order, into the sheet's lists: valued
// cells one by one, cells without a value as runs of columns. Rows and cells out of order are rare; they
// are sorted, the later of two at one place kept. A builder with a visitor keeps one row at a time: it
// hands each row on when it ends and drops it; rows out of order stop it (RowsOutOfOrder), as a row
// handed on cannot be merged with a later one of its number.
class SheetBuilder {
public:
    using Visit = std::function<void(const WorkbookSheet&, std::uint32_t)>;
    // Not derived from std::runtime_error, so the parser's catch for broken XML lets it through to
    // visitRows, which starts over.
    struct RowsOutOfOrder { };

    SheetBuilder(WorkbookSheet& sheet, std::uint64_t xmlSize)
        : sheet_(sheet)
    {
        // No cell holding a value takes fewer than 32 bytes of XML in practice; room not used is never
        // touched, so it costs no memory.
        sheet_.cells_.reserve(static_cast<std::size_t>(xmlSize / 32));
        // The advice covers the block just reserved; cells that outgrow it move to another block
        // without it.
        adviseHugePages(sheet_.cells_.data(), sheet_.cells_.capacity() * sizeof(SheetCell));
    }
    // `visit` may be empty: the rows are then dropped unseen (a sheet read only for its refusals).
    SheetBuilder(WorkbookSheet& sheet, Visit visit)
        : sheet_(sheet)
        , visit_(std::move(visit))
        , rowByRow_(true)
    {
    }

    static void name(WorkbookSheet& sheet, const std::string& name) { sheet.name_ = name; }
    // Each row of a sheet read whole, in order.
    static void visitEach(const WorkbookSheet& sheet, const Visit& visit)
    {
        for (const WorkbookSheet::Row& row : sheet.rows_)
            visit(sheet, row.number);
    }

    void startRow(std::uint32_t number)
    {
        // The row notes where its cells and blank runs begin in the sheet's shared lists. Their
        // counts are known in endRow, and a length of 0 means that no cell has been filed yet.
        row_ = WorkbookSheet::Row { number, 0, static_cast<std::uint32_t>(sheet_.cells_.size()), 0,
            static_cast<std::uint32_t>(sheet_.blanks_.size()), 0 };
        sorted_ = true;
    }

    void add(SheetCell&& cell)
    {
        // length is the last filed column plus one, so a cell at or left of that column is out of
        // order: after C the length is 3, and B, column 1, comes too late. The row is then
        // collected apart and sorted in endRow.
        if (sorted_ && row_.length > cell.column)
            keepInDocumentOrder();
        if (sorted_)
            put(std::move(cell));
        else
            unsorted_.push_back(std::move(cell));
    }

    void endRow()
    {
        if (!sorted_) {
            sorted_ = true;
            // Sorting and dropping doubles first gives put the left-to-right order it relies on.
            for (SheetCell& cell : lastOfEach(std::move(unsorted_)))
                put(std::move(cell));
            unsorted_.clear();
        }
        // No Row is kept for it, so the look-ups treat the row as absent.
        if (row_.length == 0)
            return; // a row without cells
        // The counts are what both lists have gained since startRow.
        row_.cellCount = static_cast<std::uint32_t>(sheet_.cells_.size()) - row_.firstCell;
        row_.blankCount = static_cast<std::uint32_t>(sheet_.blanks_.size()) - row_.firstBlank;
        if (rowByRow_) {
            handOn();
            return;
        }
        // Equal numbers count as out of order too, since the cells of a row given twice must be
        // merged.
        if (!sheet_.rows_.empty() && sheet_.rows_.back().number >= row_.number)
            rowsInOrder_ = false;
        sheet_.rows_.push_back(row_);
    }

    // Must follow the last row of a sheet that is read whole: it orders the rows and works out the
    // sheet's extents. The row-by-row way sets the extents in handOn and does not need this call.
    void finish()
    {
        if (!rowsInOrder_)
            sortRows();
        for (const auto& row : sheet_.rows_) {
            // columnCount_ covers blank cells, while rowCount_ and valueColumnCount_ stop at cells
            // with a value. Rows rise by now, so plain assignment leaves rowCount_ at the last
            // valued row, and a row's last cell is its rightmost.
            sheet_.columnCount_ = std::max(sheet_.columnCount_, row.length);
            if (row.cellCount > 0) {
                sheet_.rowCount_ = row.number + 1;
                sheet_.valueColumnCount_
                    = std::max(sheet_.valueColumnCount_, sheet_.cells_[row.firstCell + row.cellCount - 1].column + 1);
            }
        }
    }

private:
    void handOn()
    {
        // Without a visitor nothing depends on the order, so rows out of order do not stop a sheet
        // that is only checked.
        if (visit_) {
            if (lastRow_ && *lastRow_ >= row_.number)
                throw RowsOutOfOrder {};
            lastRow_ = row_.number;
            // Makes the sheet look like one that holds just this row, so that its look-ups work
            // for the visitor. The row's offsets are 0, as both lists were cleared after the row
            // before.
            sheet_.rows_.assign(1, row_);
            sheet_.rowCount_ = row_.cellCount > 0 ? row_.number + 1 : 0;
            sheet_.columnCount_ = row_.length;
            sheet_.valueColumnCount_ = row_.cellCount > 0 ? sheet_.cells_.back().column + 1 : 0;
            visit_(sheet_, row_.number);
        }
        // References the visitor took to cells or rows end here. The vectors keep their room,
        // which the next row fills again.
        sheet_.rows_.clear();
        sheet_.cells_.clear();
        sheet_.blanks_.clear();
    }

    // `cell` lies right of every cell of the row so far.
    void put(SheetCell&& cell)
    {
        const std::uint32_t column = cell.column;
        // A blank cell right after the last run extends it, so blanks at D, E and F become one run
        // from 3 to 5. The size test keeps a run of the row before from being extended.
        if (cell.kind != SheetCell::Kind::blank)
            sheet_.cells_.push_back(std::move(cell));
        else if (sheet_.blanks_.size() > row_.firstBlank && sheet_.blanks_.back().last + 1 == column)
            sheet_.blanks_.back().last = column;
        else
            sheet_.blanks_.push_back({ column, column });
        row_.length = column + 1;
    }

    // The row's cells so far, taken back out of the sheet's lists, in column order (which is their
    // document order, as they were in order).
    std::vector<SheetCell> takeRow(const WorkbookSheet::Row& row, std::uint32_t cellEnd, std::uint32_t blankEnd)
    {
        // Merges the row's valued cells and blank runs by column. The two never overlap within a
        // row, so comparing a run's first column with the next cell is enough.
        std::vector<SheetCell> cells;
        std::uint32_t blank = row.firstBlank;
        auto takeBlanksBefore = [&](std::uint32_t column) {
            for (; blank < blankEnd && sheet_.blanks_[blank].first < column; ++blank)
                for (std::uint32_t c = sheet_.blanks_[blank].first; c <= sheet_.blanks_[blank].last; ++c)
                    cells.push_back(SheetCell { c, SheetCell::Kind::blank });
        };
        for (std::uint32_t at = row.firstCell; at < cellEnd; ++at) {
            takeBlanksBefore(sheet_.cells_[at].column);
            // Moved, not copied: both callers discard these list entries right afterwards.
            cells.push_back(std::move(sheet_.cells_[at]));
        }
        // Takes the runs right of the last valued cell; maxColumns lies beyond any column the
        // parser lets through.
        takeBlanksBefore(CellAddress::maxColumns);
        return cells;
    }

    // Switches the current row to collecting: what was filed is taken back and the lists are cut
    // to where the row began, so that endRow can file it afresh. The cells keep their document
    // order, which decides later which of two at one column wins.
    void keepInDocumentOrder()
    {
        unsorted_ = takeRow(
            row_, static_cast<std::uint32_t>(sheet_.cells_.size()), static_cast<std::uint32_t>(sheet_.blanks_.size()));
        sheet_.cells_.resize(row_.firstCell);
        sheet_.blanks_.resize(row_.firstBlank);
        row_.length = 0;
        sorted_ = false;
    }

    // Rows in order of their numbers; the cells of rows given twice are merged.
    void sortRows()
    {
        // The cells are all taken out before the lists are cleared, because refiling writes into
        // the same lists.
        std::vector<std::pair<std::uint32_t, std::vector<SheetCell>>> rows;
        for (const auto& row : sheet_.rows_)
            rows.emplace_back(row.number, takeRow(row, row.firstCell + row.cellCount, row.firstBlank + row.blankCount));
        // Must be stable: rows of one number stay in document order, so the cells of the later row
        // win in lastOfEach.
        std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        sheet_.rows_.clear();
        sheet_.cells_.clear();
        sheet_.blanks_.clear();
        for (std::size_t at = 0; at < rows.size();) {
            // Rows that came as 5, 3, 5 now stand as 3, 5, 5; the cells of both fives are joined
            // and filed as one row.
            std::vector<SheetCell> cells = std::move(rows[at].second);
            std::size_t next = at + 1;
            for (; next < rows.size() && rows[next].first == rows[at].first; ++next)
                for (SheetCell& cell : rows[next].second)
                    cells.push_back(std::move(cell));
            startRow(rows[at].first);
            for (SheetCell& cell : lastOfEach(std::move(cells)))
                put(std::move(cell));
            endRow();
            at = next;
        }
    }

    // Cells in column order, the later of two at one column kept.
    static std::vector<SheetCell> lastOfEach(std::vector<SheetCell> cells)
    {
        // Stable, so cells of one column stay in document order and overwriting the one kept
        // leaves the latest. That holds for blanks as well: a blank after a value at the same
        // place replaces it.
        std::stable_sort(
            cells.begin(), cells.end(), [](const SheetCell& a, const SheetCell& b) { return a.column < b.column; });
        std::vector<SheetCell> out;
        for (auto& cell : cells) {
            if (!out.empty() && out.back().column == cell.column)
                out.back() = std::move(cell);
            else
                out.push_back(std::move(cell));
        }
        return out;
    }

    // Not owned; the sheet must outlive the builder.
    WorkbookSheet& sheet_;
    WorkbookSheet::Row row_ {};
    // Whether the current row's cells have come left to right so far; while false they wait in
    // unsorted_.
    bool sorted_ = true;
    bool rowsInOrder_ = true;
    std::vector<SheetCell> unsorted_;
    Visit visit_;
    // Kept apart from visit_, because rows are also dropped one by one when the visitor is empty.
    bool rowByRow_ = false;
    // The row handed on last; empty before the first, so row 0 can pass the order test.
    std::optional<std::uint32_t> lastRow_;
};

namespace {

// Reads a worksheet part front to back; only the cells are kept.
class SheetParser {
public:
    SheetParser(const SharedTexts& shared, const std::string& part, const std::string& sheetName)
        : shared_(shared)
        , part_(part)
        , sheetName_(sheetName)
    {
    }

    // Walks the scanner's events with flags that say which element the scan is inside. An element
    // counts in its place alone, so a "t" outside "is" or a "row" outside "sheetData" is passed
    // over. A cell goes to the builder at its end tag, when its type and value are both known.
    void parse(XmlScanner& scanner, SheetBuilder& builder)
    {
        // nextRow counts from one as the XML does, rowNumber and nextColumn from zero as the sheet
        // does. The two next values place a row or cell that has no "r": after row 7 comes 8,
        // after column B comes C.
        std::uint32_t nextRow = 1;
        std::uint32_t nextColumn = 0;
        std::uint32_t rowNumber = 0;
        bool inData = false, inRow = false, inCell = false, inValue = false, inInline = false, inPhonetic = false,
             inText = false, sawValue = false;
        // Kept, not viewed: a part read piece by piece drops the bytes of the tag before the cell ends.
        std::string type;
        std::string value;
        SheetCell cell;
        try {
            for (auto event = scanner.next(); event != XmlScanner::Event::done; event = scanner.next()) {
                const std::string_view name = scanner.name();
                if (event == XmlScanner::Event::text) {
                    if (inValue || inText) {
                        // Appended, because a rich inline text is split over several "t" elements
                        // that together make the cell's text.
                        value += scanner.text();
                        if (value.size() > longestWrittenCellText)
                            refuseFault(CellTextFault::tooLong, cell, rowNumber);
                    }
                } else if (event == XmlScanner::Event::start) {
                    if (name == "sheetData") {
                        inData = true;
                    } else if (inData && !inRow && name == "row") {
                        inRow = true;
                        std::uint32_t number = nextRow;
                        if (const auto r = scanner.attribute("r")) {
                            const auto [end, error] = std::from_chars(r->data(), r->data() + r->size(), number);
                            // The whole attribute must be a number from one up: "3x" and "0" are
                            // both refused.
                            if (error != std::errc() || end != r->data() + r->size() || number == 0)
                                damaged(part_ + " has a row numbered \"" + std::string(*r) + "\"");
                        }
                        if (number > CellAddress::maxRows)
                            damaged(part_ + " has a row beyond the sheet's last");
                        nextRow = number + 1;
                        nextColumn = 0;
                        rowNumber = number - 1;
                        builder.startRow(rowNumber);
                    } else if (inRow && !inCell && name == "c") {
                        inCell = true;
                        cell = SheetCell {};
                        cell.column = nextColumn;
                        if (const auto r = scanner.attribute("r")) {
                            // The reference supplies the column; the row is that of the enclosing
                            // row element.
                            std::uint32_t ignoredRow = 0;
                            if (!parseReference(*r, cell.column, ignoredRow))
                                damaged(part_ + " has a cell at \"" + std::string(*r) + "\"");
                        }
                        // Reached by a cell without a reference that follows column XFD.
                        if (cell.column >= CellAddress::maxColumns)
                            damaged(part_ + " has a cell beyond the sheet's last column");
                        nextColumn = cell.column + 1;
                        // A missing type becomes an empty text, which finishCell treats as a
                        // number.
                        type.assign(scanner.attribute("t").value_or(std::string_view()));
                        value.clear();
                        // Tells a cell with an empty value from a cell with no value element: the
                        // first may be an empty text, the second is blank.
                        sawValue = false;
                    } else if (inCell && !inInline && name == "v") {
                        inValue = true;
                        sawValue = true;
                        value.clear();
                    } else if (inCell && name == "is") {
                        inInline = true;
                        sawValue = true;
                        value.clear();
                    } else if (inInline && name == "rPh") {
                        // Phonetic runs hold reading aids in "t" elements of their own, which must
                        // not be joined into the cell's text.
                        inPhonetic = true;
                    } else if (inInline && !inPhonetic && name == "t") {
                        inText = true;
                    }
                } else {
                    if (name == "sheetData") {
                        inData = false;
                    } else if (inRow && !inCell && name == "row") {
                        inRow = false;
                        builder.endRow();
                    } else if (inCell && name == "c") {
                        inCell = false;
                        finishCell(cell, rowNumber, type, sawValue, value);
                        builder.add(std::move(cell));
                    } else if (inValue && name == "v") {
                        inValue = false;
                    } else if (inInline && name == "is") {
                        inInline = false;
                    } else if (inPhonetic && name == "rPh") {
                        inPhonetic = false;
                    } else if (inText && name == "t") {
                        inText = false;
                    }
                }
            }
        } catch (const std::runtime_error& error) {
            // WorkbookError is a runtime_error too and is let through first, so the messages of
            // damaged and refuseFault stay as they are. Other runtime errors are told as broken
            // XML of this part.
            if (dynamic_cast<const WorkbookError*>(&error))
                throw;
            damaged(part_ + " is not well-formed XML (" + error.what() + ")");
        }
    }

private:
    // Sets kind and text from the type attribute and the collected value, and the number for
    // number cells. Texts are checked after decoding, since an escape can bring in a character the
    // written form does not show, and decoding shortens the text.
    void finishCell(SheetCell& cell, std::uint32_t row, std::string_view type, bool sawValue, std::string& value)
    {
        if (!sawValue) {
            cell.kind = SheetCell::Kind::blank;
            return;
        }
        if (type == "inlineStr") {
            cell.kind = SheetCell::Kind::text;
            cell.text = decodeEscapes(value);
            refuseFault(cellTextFault(cell.text), cell, row);
            return;
        }
        std::string_view text = value;
        if (type.empty() || type == "n") {
            while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\n'))
                text.remove_prefix(1);
            while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\n'))
                text.remove_suffix(1);
            // Nothing but blanks is no number, yet no damage either: the cell counts as blank.
            if (text.empty()) {
                cell.kind = SheetCell::Kind::blank;
                return;
            }
            // from_chars accepts no leading plus, so "+5" is cut to "5".
            if (text.front() == '+')
                text.remove_prefix(1);
            double number = 0;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
            // The whole text must be used up, so "1,5" fails at the comma; the finite test is
            // needed because from_chars also reads "inf" and "nan".
            if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(number))
                damaged(part_ + " has a number cell holding \"" + std::string(text) + "\"");
            cell.kind = SheetCell::Kind::number;
            cell.number = number;
            // The text is made anew from the number, so "1.50" in the file reads as "1.5".
            cell.text = cellNumberText(number);
        } else if (type == "s") {
            std::size_t index = 0;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), index);
            // Indexes count from zero, so one equal to the number of texts is already past the
            // end. A workbook without shared texts refuses any such cell here.
            if (error != std::errc() || end != text.data() + text.size() || index >= shared_.texts.size())
                damaged(part_ + " refers to shared text \"" + std::string(text) + "\" that the workbook does not hold");
            // Raised where the text is used, so a faulty shared text that no cell refers to does
            // not refuse the workbook.
            refuseFault(shared_.faults[index], cell, row);
            cell.kind = SheetCell::Kind::text;
            cell.text = shared_.texts[index];
        } else if (type == "b") {
            cell.kind = SheetCell::Kind::boolean;
            // Values other than "1" and "true" give FALSE, an empty one included.
            cell.text = text == "1" || text == "true" ? "TRUE" : "FALSE";
        } else if (type == "e") {
            cell.kind = SheetCell::Kind::error;
            cell.text = std::string(text);
            refuseFault(cellTextFault(cell.text), cell, row);
        } else {
            // "str" (a formula's text result), "d" (an ISO date text) and anything newer: the text as held.
            cell.kind = SheetCell::Kind::text;
            cell.text = decodeEscapes(text);
            refuseFault(cellTextFault(cell.text), cell, row);
        }
    }

    // A text no cell may hold refuses the whole workbook, naming the cell.
    void refuseFault(CellTextFault fault, const SheetCell& cell, std::uint32_t row) const
    {
        if (fault == CellTextFault::none)
            return;
        // CellAddress turns the zero-based place into sheet text: row 2, column 1 is named B3.
        throw WorkbookError(
            fault == CellTextFault::tooLong ? WorkbookError::Kind::tooLarge : WorkbookError::Kind::damaged,
            WorkbookReader::damagedPrefix + std::string("the cell ") + CellAddress(row, cell.column).text()
                + " of the sheet \"" + sheetName_ + "\" " + cellTextFaultText(fault));
    }

    // References, not copies: the texts and both names must outlive the parser.
    const SharedTexts& shared_;
    const std::string& part_;
    const std::string& sheetName_;
};

// The shared texts in order: plain or rich runs joined, phonetic runs left out.
SharedTexts readSharedTexts(ZipArchive& archive, const std::string& part)
{
    const auto index = archive.find(part);
    // The workbook has named this part in a relation, so its absence is damage. A workbook without
    // such a relation never comes here.
    if (!index)
        damaged("the shared texts part " + part + " is missing");
    ZipEntryStream xml = archive.stream(*index);
    SharedTexts shared;
    std::string text;
    bool inItem = false, inPhonetic = false, inText = false, tooLong = false;
    try {
        XmlScanner scanner(partSource(xml));
        for (auto event = scanner.next(); event != XmlScanner::Event::done; event = scanner.next()) {
            const std::string_view name = scanner.name();
            if (event == XmlScanner::Event::text) {
                // A text too long for any cell is not kept: only a cell that uses it refuses the workbook.
                if (inText && !tooLong) {
                    text += scanner.text();
                    // Once set, the flag holds until the next item starts, so the text grows past
                    // the limit by one piece at most.
                    tooLong = text.size() > longestWrittenCellText;
                }
            } else if (event == XmlScanner::Event::start) {
                if (name == "si") {
                    inItem = true;
                    tooLong = false;
                    text.clear();
                } else if (inItem && name == "rPh") {
                    inPhonetic = true;
                } else if (inItem && !inPhonetic && name == "t") {
                    inText = true;
                }
            } else if (name == "si") {
                inItem = false;
                // An empty or overlong item still adds its entry, because cells refer to texts by
                // position: leaving one out would shift every text after it.
                shared.texts.push_back(tooLong ? std::string() : decodeEscapes(text));
                shared.faults.push_back(tooLong ? CellTextFault::tooLong : cellTextFault(shared.texts.back()));
            } else if (name == "rPh") {
                inPhonetic = false;
            } else if (name == "t") {
                inText = false;
            }
        }
    } catch (const std::runtime_error& error) {
        if (dynamic_cast<const WorkbookError*>(&error))
            throw;
        damaged(part + " is not well-formed XML (" + error.what() + ")");
    }
    return shared;
}

// Spreadsheet programs save a workbook with a password as a compound file (the OLE2 container of old
// .xls files) holding the encrypted package beside a stream named "EncryptionInfo"; an old .xls workbook
// holds a "Workbook" (or "Book") stream, an old .doc document a "WordDocument" one. Directory entries
// are 128 bytes and start at multiples of 128 (sectors are 512 or 4096 bytes), so a scan of those slots
// finds a name without following the sector chains.
bool holdsCompoundStream(std::string_view bytes, std::u16string_view name)
{
    constexpr std::string_view compoundFileMagic("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    constexpr std::size_t headerSize = 512, entrySize = 128, nameLengthAt = 64, typeAt = 66;
    constexpr char streamType = 2;
    if (!bytes.starts_with(compoundFileMagic))
        return false;
    // The stored length is in bytes of UTF-16 and counts the terminating zero: "Workbook" takes (8
    // + 1) * 2 = 18.
    const std::size_t nameBytes = (name.size() + 1) * 2; // with its terminating zero
    // Slots that hold other data are tried as well, so length, type and name must all match. The
    // bound keeps each slot whole, which the fixed offsets below need.
    for (std::size_t at = headerSize; at + entrySize <= bytes.size(); at += entrySize) {
        const std::string_view entry = bytes.substr(at, entrySize);
        // The length is stored low byte first. Each byte goes through uint8_t because plain char
        // may be signed, and a byte from 0x80 up would then fill the upper bits of the sum.
        const auto length
            = std::size_t(std::uint8_t(entry[nameLengthAt])) | std::size_t(std::uint8_t(entry[nameLengthAt + 1])) << 8;
        if (length != nameBytes || entry[typeAt] != streamType)
            continue;
        bool same = true;
        for (std::size_t i = 0; i < name.size() && same; ++i)
            same = std::uint8_t(entry[2 * i]) == (name[i] & 0xFF) && std::uint8_t(entry[2 * i + 1]) == name[i] >> 8;
        if (same)
            return true;
    }
    return false;
}

// Null means that the bytes are no compound file or hold none of these streams; readWorksheets
// then goes on to open them as an archive.
const char* compoundFileKind(std::string_view bytes)
{
    if (holdsCompoundStream(bytes, u"Workbook") || holdsCompoundStream(bytes, u"Book"))
        return WorkbookReader::oldWorkbookKind;
    if (holdsCompoundStream(bytes, u"WordDocument"))
        return "a Word 97-2003 document (.doc)";
    return nullptr;
}

// What a ZIP package without a workbook is: Office documents by the folder of their main part,
// OpenDocument files by their "mimetype" entry.
const char* packageKind(ZipArchive& archive, const std::string& mainPart)
{
    if (mainPart.starts_with("word/"))
        return "a Word document (.docx)";
    if (mainPart.starts_with("ppt/"))
        return "a PowerPoint presentation (.pptx)";
    const auto mimetype = archive.find("mimetype");
    if (!mimetype)
        return nullptr;
    const std::string type = archive.read(*mimetype);
    // Tested before the shorter prefix below, which the type of a spreadsheet matches too.
    if (type.starts_with("application/vnd.oasis.opendocument.spreadsheet"))
        return "an OpenDocument spreadsheet (.ods)";
    if (type.starts_with("application/vnd.oasis.opendocument."))
        return "an OpenDocument file";
    return nullptr;
}

// An archive's or a part's error as the reader tells it: what a screen may show, opened by its kind.
WorkbookError readerError(const WorkbookError& error)
{
    const std::string text = error.what();
    // An error that already opens with one of the reader's own phrases must not be given a second
    // one.
    if (text.starts_with(WorkbookReader::unsupportedText) || text.starts_with(WorkbookReader::damagedPrefix)
        || text.starts_with(WorkbookReader::tooLargePrefix))
        return error;
    switch (error.kind()) {
    case WorkbookError::Kind::unsupported:
        // The archive's wording is replaced here, while the other cases keep it after a prefix.
        return WorkbookError(error.kind(), WorkbookReader::unsupportedText);
    case WorkbookError::Kind::tooLarge:
        return WorkbookError(error.kind(), WorkbookReader::tooLargePrefix + text);
    default:
        // The remaining kinds share the wording for damage, but the kind itself is kept, so
        // callers can still tell a failed read from a broken part.
        return WorkbookError(error.kind(), WorkbookReader::damagedPrefix + text);
    }
}

// A worksheet as the reader meets it, in the workbook's order.
struct WorksheetPart {
    // Refers to objects that readWorksheets holds, so it is good only during the call to take and
    // must not be kept.
    const std::string& name;
    const std::string& target;
    ZipArchive& archive;
    std::size_t index;
    const SharedTexts& shared;
    bool last; // the workbook's last worksheet

    std::uint64_t declaredSize() const { return archive.stream(index).declaredSize(); }
    // Scans the part as it inflates into `builder`.
    void parse(SheetBuilder& builder) const
    {
        // Each call opens its own stream, which lets visitRows parse the same part a second time.
        // The stream is declared before the scanner that reads from it and so outlives it.
        ZipEntryStream xml = archive.stream(index);
        XmlScanner scanner(partSource(xml));
        SheetParser(shared, target, name).parse(scanner, builder);
    }
};

// Opens the workbook and hands each worksheet to `take`, in the workbook's order (chartsheets are left
// out); errors as WorkbookReader tells them.
void readWorksheets(std::string bytes, ZipLimits limits, const std::function<void(const WorksheetPart&)>& take)
{
    // These tests need the raw bytes, so they come before the bytes are moved into the archive.
    // The password test is first, as such a file gets its own message.
    if (holdsCompoundStream(bytes, u"EncryptionInfo"))
        throw WorkbookError(WorkbookError::Kind::unsupported, WorkbookReader::passwordProtectedText);
    if (const char* kind = compoundFileKind(bytes))
        throw WorkbookError(WorkbookError::Kind::unsupported, WorkbookReader::notAWorkbookText(kind));
    std::optional<ZipArchive> archive;
    try {
        archive.emplace(std::move(bytes), limits);
    } catch (const WorkbookError& error) {
        throw readerError(error);
    }
    try {
        std::string workbookPart;
        for (const auto& [id, relation] : readRelations(*archive, ""))
            if (isType(relation.type, "officeDocument"))
                workbookPart = relation.target;
        // Falls back to the usual place when the package has no such relation or the relation
        // names a part the archive does not hold.
        if (workbookPart.empty() || !archive->find(workbookPart))
            workbookPart = "xl/workbook.xml";
        std::string workbookBuffer;
        pugi::xml_document workbook;
        // Another kind of package ends here: a .docx arrives with "word/document.xml", whose root
        // element is not "workbook", and packageKind names it by that folder.
        if (!parsePart(*archive, workbookPart, workbookBuffer, workbook)
            || localName(workbook.document_element().name()) != "workbook")
            throw WorkbookError(WorkbookError::Kind::unsupported,
                WorkbookReader::notAWorkbookText(packageKind(*archive, workbookPart)));
        const pugi::xml_node root = workbook.document_element();
        const auto relations = readRelations(*archive, workbookPart);

        // Filled before the first worksheet is handed on. It stays empty when the workbook has no
        // relation to shared texts.
        SharedTexts shared;
        for (const auto& [id, relation] : relations)
            if (isType(relation.type, "sharedStrings"))
                shared = readSharedTexts(*archive, relation.target);

        const pugi::xml_node sheets = child(root, "sheets");
        // Null stands for an unknown id as well as for a part of another type; the loop below
        // looks the id up first to tell damage from a chartsheet.
        const auto worksheetRelation = [&relations](pugi::xml_node s) {
            const auto relation = relations.find(attribute(s, "id").as_string());
            return relation != relations.end() && isType(relation->second.type, "worksheet") ? &relation->second
                                                                                             : nullptr;
        };
        // Found ahead of the main loop, so that each worksheet can be told on arrival whether it
        // is the last. A chartsheet at the end does not count.
        pugi::xml_node lastWorksheet;
        for (pugi::xml_node s = sheets.first_child(); s; s = s.next_sibling())
            if (s.type() == pugi::node_element && localName(s.name()) == "sheet" && worksheetRelation(s))
                lastWorksheet = s;
        bool anyWorksheet = false;
        for (pugi::xml_node s = sheets.first_child(); s; s = s.next_sibling()) {
            if (s.type() != pugi::node_element || localName(s.name()) != "sheet")
                continue;
            const std::string name = attribute(s, "name").as_string();
            if (relations.find(attribute(s, "id").as_string()) == relations.end())
                damaged("the sheet \"" + name + "\" has no part");
            const Relation* relation = worksheetRelation(s);
            if (!relation)
                continue; // a chartsheet or dialog sheet holds no cells
            const auto index = archive->find(relation->target);
            if (!index)
                damaged("the part " + relation->target + " of the sheet \"" + name + "\" is missing");
            anyWorksheet = true;
            take(WorksheetPart { name, relation->target, *archive, *index, shared, s == lastWorksheet });
        }
        if (!anyWorksheet)
            throw WorkbookError(WorkbookError::Kind::damaged, WorkbookReader::noSheetText);
    } catch (const WorkbookError& error) {
        // take runs inside this try, so a WorkbookError thrown by a visitor comes through here too
        // and may be reworded.
        throw readerError(error);
    }
}

} // namespace

std::string WorkbookReader::notAWorkbookText(const char* kind)
{
    // Null is allowed and gives the bare text; packageKind returns it for a package it cannot
    // name.
    return kind ? unsupportedText + std::string(". The file is ") + kind : unsupportedText;
}

std::optional<std::string> SheetCell::value() const
{
    if (!hasValue())
        return std::nullopt;
    return text;
}

const WorkbookSheet::Row* WorkbookSheet::findRow(std::uint32_t row) const
{
    // Relies on rising row numbers, which finish and handOn see to. Rows without cells are left
    // out, so the row found may be a later one and its number must still be compared.
    const auto at
        = std::lower_bound(rows_.begin(), rows_.end(), row, [](const Row& r, std::uint32_t n) { return r.number < n; });
    return at != rows_.end() && at->number == row ? &*at : nullptr;
}

std::uint32_t WorkbookSheet::rowLength(std::uint32_t row) const
{
    const Row* found = findRow(row);
    return found ? found->length : 0;
}

const SheetCell& WorkbookSheet::cell(std::uint32_t row, std::uint32_t column) const
{
    // Shared cells returned by reference, so a look-up copies nothing. The blank one has column 0,
    // whatever column was asked for.
    static const SheetCell missing;
    static const SheetCell blank { 0, SheetCell::Kind::blank };
    const Row* found = findRow(row);
    // The length reaches past the row's last cell, valued or blank, so nothing is stored from
    // there on.
    if (!found || column >= found->length)
        return missing;
    const auto first = cells_.begin() + found->firstCell;
    const auto last = first + found->cellCount;
    const auto at
        = std::lower_bound(first, last, column, [](const SheetCell& c, std::uint32_t n) { return c.column < n; });
    if (at != last && at->column == column)
        return *at;
    const auto firstRun = blanks_.begin() + found->firstBlank;
    // Finds the first run that starts right of the column; the run before it is the one that can
    // hold the column. With runs 1 to 2 and 5 to 6, column 6 falls in the second, while for column
    // 3 the first run ends too early and the cell is missing.
    const auto run = std::upper_bound(
        firstRun, firstRun + found->blankCount, column, [](std::uint32_t n, const BlankRun& r) { return n < r.first; });
    return run != firstRun && std::prev(run)->last >= column ? blank : missing;
}

const SheetCell& WorkbookSheet::requireCell(std::uint32_t row, std::uint32_t column) const
{
    const SheetCell& found = cell(row, column);
    if (!found.present())
        throw missingCell(name_, row, column);
    return found;
}

WorkbookError WorkbookSheet::missingCell(const std::string& sheet, std::uint32_t row, std::uint32_t column)
{
    return WorkbookError(WorkbookError::Kind::damaged,
        std::string(WorkbookReader::damagedPrefix) + "the sheet \"" + sheet + "\" has no cell " + columnLetters(column)
            + std::to_string(row + 1));
}

std::vector<SheetCell> WorkbookSheet::paddedRow(std::uint32_t row, std::optional<std::uint32_t> width) const
{
    // Without a width the row is as wide as the sheet's widest valued row, so blank cells at the
    // end do not widen it. Inside a row-by-row visit that width is the current row's own.
    const std::uint32_t length = width.value_or(valueColumnCount_);
    std::vector<SheetCell> out(length);
    // Padding cells get their column too, so each slot knows its place.
    for (std::uint32_t i = 0; i < length; ++i)
        out[i].column = i;
    if (const Row* found = findRow(row)) {
        for (std::uint32_t at = found->firstCell; at < found->firstCell + found->cellCount; ++at) {
            // Cells rise by column, so the first one beyond the width ends the copying.
            if (cells_[at].column >= length)
                break;
            out[cells_[at].column] = cells_[at];
        }
        // Slots that neither loop reaches keep the default kind, which sets a cell absent from the
        // file apart from a blank one.
        for (std::uint32_t at = found->firstBlank; at < found->firstBlank + found->blankCount; ++at)
            for (std::uint32_t column = blanks_[at].first; column <= blanks_[at].last && column < length; ++column)
                out[column].kind = SheetCell::Kind::blank;
    }
    return out;
}

std::vector<std::string> WorkbookReader::sheetNames() const
{
    std::vector<std::string> names;
    for (const auto& sheet : sheets_)
        names.push_back(sheet.name());
    return names;
}

const WorkbookSheet& WorkbookReader::sheet(std::size_t index) const
{
    // The index counts from zero, the message from one: index 3 in a workbook of three sheets is
    // reported as sheet 4.
    if (index >= sheets_.size())
        throw WorkbookError(
            WorkbookError::Kind::invalidRequest, "The workbook has no sheet " + std::to_string(index + 1));
    return sheets_[index];
}

// The match is exact, case included, and the first of two equal names wins. Null means that there
// is no such sheet.
const WorkbookSheet* WorkbookReader::findSheet(std::string_view name) const
{
    for (const auto& sheet : sheets_)
        if (sheet.name() == name)
            return &sheet;
    return nullptr;
}

WorkbookReader WorkbookReader::fromBytes(std::string bytes, ZipLimits limits)
{
    WorkbookReader reader;
    readWorksheets(std::move(bytes), limits, [&reader](const WorksheetPart& part) {
        // The builder holds a reference to this element. It is done with it before the next
        // worksheet is added, which may move the sheets already in the vector.
        WorkbookSheet& sheet = reader.sheets_.emplace_back();
        sheet.name_ = part.name;
        SheetBuilder builder(sheet, part.declaredSize());
        part.parse(builder);
        builder.finish();
    });
    return reader;
}

namespace {

// The part's rows handed to `visit` one by one, or, when they are out of order, the whole sheet put in
// order after `restart`.
void visitRows(const WorksheetPart& part, const WorkbookReader::RowVisit& visit, const std::function<void()>& restart)
{
    WorkbookSheet sheet;
    SheetBuilder::name(sheet, part.name);
    try {
        // Tried first, as it holds one row at a time. With rows numbered 1, 2, 5, 3 the visitor
        // has already seen three of them when it stops, so restart must make it forget those
        // before the sheet comes again in order.
        SheetBuilder rowByRow(sheet, visit);
        part.parse(rowByRow);
        return;
    } catch (const SheetBuilder::RowsOutOfOrder&) {
    }
    // Rows out of order are put in order (and rows given twice merged) only on the whole sheet.
    restart();
    // A fresh sheet, because the first may still hold cells of the row at which it stopped.
    WorkbookSheet whole;
    SheetBuilder::name(whole, part.name);
    SheetBuilder builder(whole, part.declaredSize());
    part.parse(builder);
    builder.finish();
    SheetBuilder::visitEach(whole, visit);
}

// A sheet read only for its refusals.
void dropRows(const WorksheetPart& part)
{
    // The parser still runs its checks on every cell, so damage in a sheet that nobody asked for
    // refuses the workbook just as it does when read whole.
    WorkbookSheet sheet;
    SheetBuilder dropping(sheet, SheetBuilder::Visit());
    part.parse(dropping);
}

} // namespace

void WorkbookReader::forEachRowOfLastSheet(
    std::string bytes, const RowVisit& visit, const std::function<void()>& restart, ZipLimits limits)
{
    // Sheets before the last are checked before its rows are visited. A fault in the last one
    // shows only after the rows ahead of it were handed on, so the visitor's result counts once
    // this call has returned.
    readWorksheets(std::move(bytes), limits, [&visit, &restart](const WorksheetPart& part) {
        if (part.last)
            visitRows(part, visit, restart);
        else
            dropRows(part);
    });
}

void WorkbookReader::forEachRowOfSheets(std::string bytes, const std::function<bool(const std::string&)>& wanted,
    const RowVisit& visit, const std::function<void(const std::string&)>& restart, ZipLimits limits)
{
    // Names of the sheets visited so far. A fault in a later sheet throws after these were handed
    // on, so what was gathered from them is final only when the call returns.
    std::vector<std::string> visited;
    readWorksheets(std::move(bytes), limits, [&](const WorksheetPart& part) {
        // Of two sheets of one name, the first is the sheet findSheet finds.
        if (!wanted(part.name) || std::find(visited.begin(), visited.end(), part.name) != visited.end()) {
            dropRows(part);
            return;
        }
        visited.push_back(part.name);
        // restart is given the sheet's name, so that rows gathered from other sheets can be kept.
        visitRows(part, visit, [&restart, &part] { restart(part.name); });
    });
}
