/*
 * Turns stored container rows into what the stowage list shows and exports. Paging works from
 * counts alone, so rowCount has to hold the length of the list being shown before a move or a
 * count means anything. Temperatures are collapsed for display only, while the workbook writes the
 * stored text. The workbook numbers rows in the order it receives them and does not filter or
 * sort, so rows go through listedRows first if the sheet is to match the list.
 */
#include "logic/stowage/stowage_list.h"

#include "models/data_info.h"
#include "platform/core/date_patterns.h"
#include "platform/workbooks/workbook_writer.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace stowage_list {

std::vector<DataInfo> listedRows(std::vector<DataInfo> rows)
{
    // Absence is tested before the text is read. Afterwards each remaining row has a non-empty
    // container number.
    std::erase_if(rows, [](const DataInfo& row) { return !row.containerNumber || row.containerNumber->empty(); });
    // Positions compare as byte strings; a row without one sorts after every row that has one.
    std::stable_sort(rows.begin(), rows.end(), [](const DataInfo& a, const DataInfo& b) {
        // Two rows without a position give false both ways, so they count as equal and the stable
        // sort keeps their order. A present but empty position sorts first. As text, "10" comes
        // before "9".
        if (!a.baroti || !b.baroti)
            return a.baroti.has_value() && !b.baroti.has_value();
        return *a.baroti < *b.baroti;
    });
    return rows;
}

const std::vector<int>& pageSizes()
{
    static const std::vector<int> sizes { 20, 50, 100, 200, 300 };
    return sizes;
}

bool Paging::move(Move step)
{
    const int before = page;
    switch (step) {
    case Move::next:
        ++page;
        break;
    case Move::previous:
        --page;
        break;
    case Move::first:
        page = 0;
        break;
    case Move::stay:
        break;
    }
    // With 120 rows of 50, page 2 starts at row 100 and is kept, while page 3 would start at 150
    // and is undone. An empty list fails both tests at a positive size, so even stay returns
    // false.
    if (page >= 0 && (rowCount >= (page + 1) * size || page * size < rowCount))
        return true;
    page = before;
    return false;
}

int Paging::rowsOnPage() const
{
    // 120 rows of 50 leave 20 on page 2, and a page past the end gives 0. size must not be
    // negative, since std::clamp needs its bounds in order.
    return std::clamp(rowCount - page * size, 0, size);
}

std::string Paging::rangeText() const
{
    // Adding size - 1 rounds up: 120 rows of 50 give 169 / 50 = 3. The test keeps a size of 0 from
    // dividing.
    const int pages = size > 0 ? (rowCount + size - 1) / size : 0;
    return std::to_string(page + 1) + "/" + std::to_string(pages);
}

namespace {

std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

std::optional<double> decimal(const std::string& text)
{
    if (text.empty())
        return std::nullopt;
    // strtod reports overflow through errno but does not clear it on success, so an older error
    // would look like this call's.
    errno = 0;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // The whole text must be consumed, which refuses "5C"; isfinite refuses "inf" and "nan", which
    // strtod accepts.
    if (end != text.c_str() + text.size() || errno == ERANGE || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

std::string showOneTimeTemp(const std::optional<std::string>& temp)
{
    if (!temp || temp->empty())
        return {};
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    while (true) {
        const auto cut = temp->find_first_of(":/", start);
        parts.push_back(trimmed(temp->substr(start, cut == std::string::npos ? std::string::npos : cut - start)));
        if (cut == std::string::npos)
            break;
        start = cut + 1;
    }
    // "-18.0/-18" is equal as numbers and shows "-18.0", while "-18/-20" stays as stored. An empty
    // part is no number, so "5/" stays whole too.
    const std::optional<double> first = decimal(parts.front());
    if (!first)
        return *temp;
    for (const std::string& part : parts) {
        const std::optional<double> value = decimal(part);
        if (!value || *value != *first)
            return *temp;
    }
    return parts.front();
}

std::vector<char> workbook(const std::vector<DataInfo>& rows)
{
    WorkbookWriter book;
    Worksheet& sheet = book.sheet();
    const std::vector<std::string> headers { "No", "NAME OF CARGO", "PORT OF ORIGIN", "PORT OF DESTINATION",
        "CONTAINER NUMBER", "CARGO WEIGHT (MT)", "CONTAINER TYPE", "TEMP", "BAROTI", "IMO", "CLASS & UN" };
    for (std::uint32_t column = 0; column < headers.size(); ++column)
        sheet.setText(CellAddress(0, column), headers[column]);
    for (std::uint32_t index = 0; index < rows.size(); ++index) {
        const DataInfo& row = rows[index];
        const std::uint32_t line = index + 1;
        sheet.setNumber(CellAddress(line, 0), index + 1);
        const std::optional<std::string>* values[] = { &row.nameOfCargo, &row.portOfOrigin, &row.portOfDestination,
            &row.containerNumber, &row.cargoWeightMt, &row.containerType, &row.temp, &row.baroti, &row.imo };
        // The nine values must keep the order of the headers: they fill columns 1 to 9 and leave
        // column at 10, the last heading, for the empty text after the loop.
        std::uint32_t column = 1;
        for (const auto* value : values)
            sheet.setText(CellAddress(line, column++), value->value_or(""));
        sheet.setText(CellAddress(line, column), "");
    }
    sheet.autoFit("A1:K1");
    return book.saveToBytes();
}

std::string exportFileName(std::chrono::system_clock::time_point now)
{
    const long long millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    return "baplie_excel_" + DatePattern("dd-MM-yyyy").format(now) + "_" + std::to_string(millis) + ".xlsx";
}

} // namespace stowage_list
