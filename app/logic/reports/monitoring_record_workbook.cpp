/*
 * Fills in the monitoring form for either the open report or the history. Both entry points
 * prepare reading slots of a date and time, place each matching DAT value in its slot, and write
 * the rows through the same helpers. The title block comes first and the footer's position follows
 * from the number of data rows. They differ in matching: the open report compares the date alone,
 * the history both date and time.
 */
#include "logic/reports/report_export_cells.h"
#include "logic/reports/report_exports.h"
#include "models/temp_data.h"
#include "models/temp_data_model.h"
#include "models/voyage_model.h"

#include <algorithm>
#include <array>
#include <map>
#include <stdexcept>

namespace report_exports {

namespace {

// Tied to the two columns below: nine slots from column 9 end at 9 + 9 - 1 = 17. Changing one
// means changing the others and the column widths.
constexpr std::size_t slotCount = 9; // reading columns J to R
constexpr std::uint32_t firstSlotColumn = 9; // J
constexpr std::uint32_t lastFormColumn = 17; // R, the last reading slot
// Row and column numbers count from 0, whereas the "A5:A6" style ranges count rows from 1.
constexpr std::uint32_t slotDateRow = 4; // row 5
constexpr std::uint32_t slotTimeRow = 5; // row 6
constexpr std::uint32_t firstContainerRow = 6; // row 7
constexpr int noonMinutes = 12 * 60;
constexpr CellColor formBorderColor = 0x000000; // the form's ARGB 64000000, drawn as its colour
constexpr CellColor labelFill = 0xd9e2f3;
constexpr CellColor white = 0xffffff;

const std::array<const char*, 5> checkItems { "Manifest set temp VS Actual set temp",
    "Manifest vent posn VS Actual vent posn", "Actual posn o/b VS Loadicator bayplan",
    "Manifest commodity VS Temp sheet commodity", "Loadicator total count VS Actual total count o/b" };

CellStyle titleStyle()
{
    // Wrapping is needed for the labels that contain a line break, such as "Container\nnumber".
    CellStyle style { .horizontal = HorizontalAlign::center, .vertical = VerticalAlign::center, .wrap = true };
    style.borders(CellBorder { BorderLine::thin, formBorderColor });
    return style;
}

CellStyle inputStyle()
{
    CellStyle style = titleStyle();
    style.fillColor = labelFill;
    return style;
}

const CellStyle whiteFill { .fillColor = white };
const CellStyle leftAligned { .horizontal = HorizontalAlign::left };

// The form's cells: every one carries a label or a value style.
class Form {
public:
    explicit Form(Worksheet& sheet)
        : sheet_(sheet)
        , label_(inputStyle())
        , value_(titleStyle())
        , whiteValue_(CellStyle(value_).layer(whiteFill))
    {
    }

    void label(CellRange range, const std::string& text) { put(range, text, label_); }
    void value(CellRange range, const std::string& text) { put(range, text, value_); }
    void whiteValue(CellRange range, const std::string& text) { put(range, text, whiteValue_); }
    void whiteNumber(CellAddress cell, const OptionalText& stored)
    {
        // An absent reading leaves the cell empty, but it still gets its border and white fill, so
        // the grid has no gaps.
        setNumberCell(sheet_, cell, stored);
        sheet_.setStyle(cell, whiteValue_);
    }
    void style(CellRange range, const CellStyle& style) { sheet_.setStyle(range, style); }

private:
    void put(CellRange range, const std::string& text, const CellStyle& style)
    {
        // The text belongs to the first cell, while the style covers the whole range so that a
        // merged block is bordered all round. A single cell is not merged.
        sheet_.setText(range.first, text);
        sheet_.setStyle(range, style);
        if (range.first != range.last)
            sheet_.merge(range);
    }

    Worksheet& sheet_;
    CellStyle label_;
    CellStyle value_;
    // Must stay declared after value_: members are initialised in declaration order and this one
    // is built from value_.
    CellStyle whiteValue_;
};

std::optional<LocalDateTime> storedDate(const std::string& text)
{
    static const DatePattern pattern("yyyy-MM-dd");
    return pattern.parse(text);
}

std::string dateText(const std::optional<LocalDateTime>& date, const char* patternText)
{
    // A missing date becomes an empty text, so a form without a readable date is still written,
    // with that field blank.
    if (!date)
        return {};
    return DatePattern(patternText).format(*date);
}

// A report time "H:m" in minutes after midnight; absent or unreadable as 00:00.
int minutesOf(const OptionalText& time)
{
    if (!time)
        return 0;
    // Both sides of the colon need at least one character; ":30" and "12:" count as 00:00.
    const std::size_t colon = time->find(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 == time->size())
        return 0;
    try {
        std::size_t used = 0;
        const int hour = std::stoi(time->substr(0, colon), &used);
        // std::stoi stops at the first character it cannot use, so the count of characters read is
        // compared with the length. "7x:30" is rejected here, and "12:30:15" by the same test on
        // the minutes.
        if (used != colon)
            return 0;
        const std::string minuteText = time->substr(colon + 1);
        const int minute = std::stoi(minuteText, &used);
        if (used != minuteText.size() || hour < 0 || hour > 23 || minute < 0 || minute > 59)
            return 0;
        // "13:05" gives 13 * 60 + 5 = 785.
        return hour * 60 + minute;
    } catch (const std::exception&) {
        // std::stoi throws when there is no number or it does not fit an int; that counts as
        // midnight like the other unreadable times.
        return 0;
    }
}

void writeTitleBlock(Form& form, const std::optional<VoyageModel>& voyage, const std::string& formDate)
{
    // Without a voyage an empty model stands in, so the form keeps its layout and the export does
    // not fail.
    const VoyageModel shown = voyage.value_or(VoyageModel {});
    form.value("A1:N1", "REEFER CONTAINERS MONITORING RECORD");
    form.value("O1:R1", "Distribution Record\nFile 2CO_18");
    form.label("A3", "M.V");
    form.value("B3:D3", textOf(shown.vesselName));
    form.label("E3", "Voy no");
    form.whiteValue("F3", textOf(shown.voyageNo));
    form.label("G3", "From");
    form.value("H3:J3", textOf(shown.myFrom));
    form.label("K3", "TO");
    form.value("L3:N3", textOf(shown.myTo));
    form.label("O3", "DATE");
    form.value("P3:R3", formDate);

    // These headings span rows 5 and 6 because the slot heads use both rows, the date above the
    // time.
    form.label("A5:A6", "Container\nnumber");
    form.label("B5:B6", "Stowage\nPosition");
    form.label("C5:D5", "Port");
    form.label("C6", "Load");
    form.label("D6", "Disch");
    form.label("E5:E6", "Commodity");
    form.label("F5:F6", "Vent");
    form.label("G5:G6", "Set\nTemp");
    form.label("H5:H6", "Loading\nTemp");
    form.label("I5:I6", "Remark");
}

void writeSlotHeads(Form& form, const std::vector<TempData>& readingSlots)
{
    for (std::size_t k = 0; k < readingSlots.size(); ++k) {
        const std::uint32_t column = firstSlotColumn + static_cast<std::uint32_t>(k);
        // The stored date is shortened for the narrow column: 2024-03-07 appears as 07-03. The
        // time below it is written as stored.
        form.whiteValue(CellAddress(slotDateRow, column), dateText(storedDate(readingSlots[k].reportDate), "dd-MM"));
        form.label(CellAddress(slotTimeRow, column), readingSlots[k].reportTime);
    }
}

// Columns A to I of a data row and the slots' readings.
void writeDataRow(
    Form& form, std::uint32_t row, const TempDataModel& container, const std::vector<TempData>& readingSlots)
{
    // The column numbers here must match the headings in writeTitleBlock, and slot k must go to
    // the same column as in writeSlotHeads.
    form.whiteValue(CellAddress(row, 0), textOf(container.containerNo));
    form.whiteNumber({ row, 1 }, container.stowagePosition);
    form.whiteValue(CellAddress(row, 2), textOf(container.POL));
    form.whiteValue(CellAddress(row, 3), textOf(container.POD));
    form.whiteValue(CellAddress(row, 4), textOf(container.commodity));
    form.whiteValue(CellAddress(row, 5), textOf(container.freshAir));
    form.whiteNumber({ row, 6 }, container.setTemp);
    form.whiteNumber({ row, 7 }, container.loadingTemp);
    form.whiteValue(CellAddress(row, 8), textOf(container.remark));
    for (std::size_t k = 0; k < readingSlots.size(); ++k)
        form.whiteNumber({ row, firstSlotColumn + static_cast<std::uint32_t>(k) }, readingSlots[k].shownReading());
}

void writeFooter(Form& form, std::uint32_t dataRows)
{
    // One empty row between the last reading and the confirmation.
    const std::uint32_t footer = firstContainerRow + dataRows + 1;
    // Builds a range within one row from its first and last column, both included.
    const auto across = [](std::uint32_t row, std::uint32_t first, std::uint32_t last) {
        return CellRange({ row, first }, { row, last });
    };
    form.label(across(footer, 0, 4), "WE CONFIRM THE FOLLOWING VERIFIED");
    // Laid over the label afterwards, because the label style centres its text.
    form.style(across(footer, 0, 4), leftAligned);
    form.label(CellAddress(footer, 5), "TICK");
    form.label(across(footer, 7, 10), "Recorded by");
    form.value(across(footer, 11, lastFormColumn), "");
    // The check items take the five rows below the heading, in columns A to E with a tick box in
    // F. The signature boxes stand beside them from column H, in the heading row and the third and
    // fifth rows below it, so a change in the number of items affects both halves.
    for (std::uint32_t i = 1; i <= checkItems.size(); ++i) {
        form.whiteValue(across(footer + i, 0, 4), checkItems[i - 1]);
        form.style(across(footer + i, 0, 4), leftAligned);
        form.whiteValue(CellAddress(footer + i, 5), "");
    }
    form.label(across(footer + 3, 7, 10), "Chief Officer");
    form.value(across(footer + 3, 11, lastFormColumn), "");
    form.label(across(footer + 5, 7, 10), "Master:");
    form.value(across(footer + 5, 11, lastFormColumn), "");
}

void layOutColumns(Worksheet& sheet)
{
    // One width per column A to R. Too few values would still compile and leave the remaining
    // widths at 0.
    const std::array<double, lastFormColumn + 1> widths { 13, 9, 7, 7, 13, 6, 7, 8, 14, 7, 7, 7, 7, 7, 7, 7, 7, 7 };
    for (std::uint32_t column = 0; column < widths.size(); ++column)
        sheet.setColumnWidth(column, widths[column]);
    // The first row holds the two-line distribution text and needs the extra height.
    sheet.setRowHeight(0, 32);
    sheet.printOnePageWide(PageOrientation::landscape);
}

ExportFile finish(WorkbookWriter& book, const ExportMoment& moment)
{
    return { book.saveToBytes(),
        exportFileName("RefContMonitoringRecord_Report", moment.local, moment.epochMilliseconds, "xlsx") };
}

} // namespace

ExportFile generateExcelRecent(const std::vector<TempDataModel>& openReportRows,
    const std::optional<VoyageModel>& voyage, const ExportMoment& moment)
{
    // Checked before front() is called, which is undefined on an empty list.
    if (openReportRows.empty())
        throw std::invalid_argument("No data found");
    const TempDataModel& first = openReportRows.front();
    // Only the first slot gets a date and time, those of the first row; the other eight stay blank
    // and print as empty columns.
    std::vector<TempData> readingSlots(slotCount);
    readingSlots[0].reportDate = textOf(first.reportDate);
    readingSlots[0].reportTime = textOf(first.reportTime);

    WorkbookWriter book;
    Worksheet& sheet = book.sheet();
    Form form(sheet);
    writeTitleBlock(form, voyage, dateText(storedDate(textOf(first.reportDate)), "dd-MM-yyyy"));
    for (std::size_t n = 0; n < openReportRows.size(); ++n) {
        const TempDataModel& reading = openReportRows[n];
        // Each row shows its own readings only: a row of another date must not show the previous one's.
        for (TempData& slot : readingSlots)
            slot.morningReading = slot.afternoonReading = std::string();
        for (TempData& slot : readingSlots) {
            // A blank slot belongs to no report, even to a reading without a date.
            if (slot.reportDate.empty() && slot.reportTime.empty())
                continue;
            // Only the date has to match. A row of another date is still written, with its reading
            // columns empty.
            if (slot.reportDate != textOf(reading.reportDate))
                continue;
            // Noon itself counts as morning: 12:00 is 720 minutes and goes to the morning reading,
            // 12:01 to the afternoon one. An absent or unreadable time counts as 0 and so as
            // morning. The slot also takes over this row's time.
            slot = TempData { .reportDate = textOf(reading.reportDate), .reportTime = textOf(reading.reportTime) };
            (minutesOf(reading.reportTime) <= noonMinutes ? slot.morningReading : slot.afternoonReading)
                = textOf(reading.DAT);
        }
        writeDataRow(form, firstContainerRow + static_cast<std::uint32_t>(n), reading, readingSlots);
    }
    // Written after the rows because matching rows replace the slot's time; the head shows the
    // time of the last match.
    writeSlotHeads(form, readingSlots);
    writeFooter(form, static_cast<std::uint32_t>(openReportRows.size()));
    layOutColumns(sheet);
    return finish(book, moment);
}

ExportFile generateExcelHistory(const std::vector<TempDataModel>& history,
    const std::vector<TempDataModel>& distinctContainers, const std::vector<TempData>& latestDateTimes,
    const std::optional<VoyageModel>& voyage, const ExportMoment& moment)
{
    // Both lists are needed: distinctContainers decides the rows and history supplies the
    // readings.
    if (history.empty() || distinctContainers.empty())
        throw std::invalid_argument("No data found");
    std::vector<TempData> slotTemplate;
    // Keeps the last nine entries, which are the newest in a list sorted oldest first. Ten entries
    // give skipped = 1 and use indexes 1 to 9; with fewer than nine the remaining slot columns are
    // not written.
    const std::size_t skipped = latestDateTimes.size() > slotCount ? latestDateTimes.size() - slotCount : 0;
    for (std::size_t k = skipped; k < latestDateTimes.size(); ++k)
        slotTemplate.push_back(
            TempData { .reportDate = latestDateTimes[k].reportDate, .reportTime = latestDateTimes[k].reportTime });

    // The form's date is the latest readable slot date. Unreadable ones are passed over, and if
    // none can be read the field stays blank.
    std::optional<LocalDateTime> newest;
    for (const TempData& slot : slotTemplate)
        if (const auto date = storedDate(slot.reportDate); date && (!newest || *date > *newest))
            newest = date;

    // Each container's readings in list order, gathered once rather than scanned per container.
    std::map<OptionalText, std::vector<const TempDataModel*>> byContainer;
    // The map holds pointers into history, which must not change while they are in use. Readings
    // without a container number form a group of their own.
    for (const TempDataModel& reading : history)
        byContainer[reading.containerNo].push_back(&reading);

    WorkbookWriter book;
    Worksheet& sheet = book.sheet();
    Form form(sheet);
    writeTitleBlock(form, voyage, dateText(newest, "dd-MM-yyyy"));
    for (std::size_t n = 0; n < distinctContainers.size(); ++n) {
        const TempDataModel& container = distinctContainers[n];
        // A fresh copy for each container, so that no reading carries over from the previous row.
        std::vector<TempData> readingSlots = slotTemplate;
        // A reading enters a slot only when date and time text are both identical; one outside the
        // slots is not shown. If two readings of a container share a slot, the later in the list
        // wins. The morning field is used whatever the hour, as each slot here stands for a single
        // report time.
        if (const auto readings = byContainer.find(container.containerNo); readings != byContainer.end())
            for (const TempDataModel* reading : readings->second)
                for (TempData& slot : readingSlots)
                    if (slot.reportDate == textOf(reading->reportDate)
                        && slot.reportTime == textOf(reading->reportTime))
                        slot.morningReading = textOf(reading->DAT);
        writeDataRow(form, firstContainerRow + static_cast<std::uint32_t>(n), container, readingSlots);
    }
    // The template has no readings, but the heads need only its dates and times.
    writeSlotHeads(form, slotTemplate);
    // Counts the containers, not the history readings, since each container takes one row.
    writeFooter(form, static_cast<std::uint32_t>(distinctContainers.size()));
    layOutColumns(sheet);
    return finish(book, moment);
}

} // namespace report_exports
