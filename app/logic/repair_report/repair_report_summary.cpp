/*
 * Turns stored repair reports into a landscape fault list and returns the workbook as bytes.
 * workbookBytes writes the reports in the order it gets them, so sortNewestFirst has to run first
 * if the newest is to stand on top; that order also decides which report supplies the voyage
 * number in the heading. faultString builds the parts column, and dates that do not parse are
 * still shown as stored.
 */
#include "repair_report_summary.h"

#include "common/store/zevaruvu_repair_report_rules.h"
#include "platform/workbooks/workbook_writer.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <tuple>

namespace repair_summary {

namespace {

// (year, month, day) of a "dd/MM/yyyy" text; nothing for any other text.
std::optional<std::tuple<int, int, int>> reportDate(const std::string& text)
{
    if (text.size() != 10 || text[2] != '/' || text[5] != '/')
        return std::nullopt;
    int day = 0, month = 0, year = 0;
    auto read = [&](size_t at, size_t length, int& into) {
        // from_chars stops at the first character that is no digit, so "1a" gives 1 but ends
        // early; the check of the end rejects it.
        const auto [end, error] = std::from_chars(text.data() + at, text.data() + at + length, into);
        return error == std::errc() && end == text.data() + at + length;
    };
    if (!read(0, 2, day) || !read(3, 2, month) || !read(6, 4, year) || month < 1 || month > 12 || day < 1 || day > 31)
        return std::nullopt;
    // Year comes first because tuples compare from left to right, which makes the comparison
    // chronological.
    return std::tuple { year, month, day };
}

const CellStyle titleStyle { .fontSize = 13, .bold = true };

// The hours spent with their unit; no hours entered (or only blanks) leave the cell empty, not " hrs".
std::string hoursText(const std::string& hours)
{
    if (hours.find_first_not_of(" \t") == std::string::npos)
        return {};
    return hours + " hrs";
}

} // namespace

std::string faultString(const std::string& storedParts)
{
    // Older rows may still carry the brackets of a list around the names.
    std::string text;
    // The qualified faultString is another function of the same name, so this is no recursion.
    for (const std::string& name : zevaruvu_report::splitPartNames(zevaruvu_report::faultString(storedParts))) {
        if (!text.empty())
            text += ", ";
        text += name;
    }
    return text;
}

void sortNewestFirst(std::vector<RepairReportData>& reports)
{
    std::stable_sort(reports.begin(), reports.end(), [](const RepairReportData& a, const RepairReportData& b) {
        const auto left = reportDate(a.selectedDate.value_or(""));
        const auto right = reportDate(b.selectedDate.value_or(""));
        // A readable date goes before an unreadable one. Two unreadable dates compare as equal,
        // which the sort requires of its comparison and which lets the stable sort keep their
        // stored order.
        if (!left || !right)
            return left.has_value() && !right.has_value();
        return *left > *right;
    });
}

std::vector<char> workbookBytes(const std::vector<RepairReportData>& reports)
{
    WorkbookWriter book;
    Worksheet& sheet = book.sheet();
    sheet.printOnePageWide(PageOrientation::landscape);
    sheet.setText("C1", "Reefer Container Fault Report");
    sheet.setStyle("C1", titleStyle);
    sheet.setText("A3", "Ship");
    sheet.setStyle("A3", titleStyle);
    sheet.setText("A4", "Voyage");
    sheet.setText("B4", reports.empty() ? std::string() : reports.front().voyageNo.value_or(""));
    sheet.setStyle("A4:B4", titleStyle);

    const char* headers[] = { "Date", "Container Number", "Parts", "Fault", "Reported to chrs", "Hour spent in repair",
        "Successful", "Any part from Owner's inventory used" };
    for (std::uint32_t column = 0; column < 8; ++column)
        sheet.setText(CellAddress(5, column), headers[column]);
    sheet.setStyle("A6:G6", titleStyle);

    // Zero-based, so the first report lands in sheet row 7, right below the headings that row
    // index 5 puts in row 6.
    std::uint32_t row = 6;
    for (const RepairReportData& report : reports) {
        const std::string date = report.selectedDate.value_or("");
        // The order must match the headings. The Fault column stays blank, and the report date
        // also fills Reported to chrs.
        const std::string cells[] = { date, report.containerNo.value_or(""),
            faultString(report.partNumber.value_or("")), "", date, hoursText(report.spentHours.value_or("")),
            report.repairStatus.value_or(""), report.inventoryPart.value_or("") };
        for (std::uint32_t column = 0; column < 8; ++column)
            sheet.setText(CellAddress(row, column), cells[column]);
        ++row;
    }

    for (const char* column : { "B6", "D6", "E6", "G6" })
        sheet.autoFit(CellRange(column));
    // Without reports there is no text in row 7 to fit columns A and C to.
    if (!reports.empty())
        for (const char* column : { "A7", "C7" })
            sheet.autoFit(CellRange(column));
    sheet.setColumnWidth(5, 17);
    return book.saveToBytes();
}

std::string fileName(const std::string& todayDashedDate, long long epochMilliseconds)
{
    return "Repair_Report_Summary_" + todayDashedDate + "_" + std::to_string(epochMilliseconds) + ".xlsx";
}

} // namespace repair_summary
