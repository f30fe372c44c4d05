/*
 * Lays out a repair report as a one-sheet assistance form and returns the workbook as bytes.
 * generateExcel creates the book and hands its sheet to layOut, which sets the grid, draws the
 * header band and then fills the sections, mostly from tables that tie cell ranges to report
 * fields. A required field without an entry turns its label yellow instead of stopping the export.
 * The alarm and part lists have fixed heights and share numberedLine. The ranges are literal
 * addresses, so tables and list rows must be kept from overlapping.
 */
#include "zevaruvu_repair_report_workbook.h"

#include "common/store/zevaruvu_repair_report_rules.h"
#include "logic/repair_report/repair_sheet_layout.h"

#include <array>

namespace zevaruvu_workbook {

namespace {

constexpr CellColor bandOrange = 0xE36C07;
constexpr CellColor inputBlue = 0xD9E2F3;
constexpr CellColor requiredYellow = 0xFBD965;
constexpr CellColor white = 0xFFFFFF;
// The line's border colour is black at 100/255 alpha; spreadsheet programs draw only the colour.
constexpr CellBorder thinBorder { BorderLine::thin, 0x000000 };
// The column limit is a zero-based index and is included in the loop, giving 49 columns; the row
// limit is a count, giving sheet rows 1 to 60.
constexpr std::uint32_t lastGridColumn = 48; // AW
constexpr std::uint32_t lastGridRow = 60;
// The form has room for 5 alarms and 6 parts; later entries of a longer list are not written, and
// a shorter list leaves numbered blank lines.
constexpr size_t shownAlarms = 5;
constexpr size_t shownParts = 6;

CellStyle bordered(CellStyle style)
{
    style.borders(thinBorder);
    return style;
}

const CellStyle headerStyle {
    .fontColor = white, .fillColor = bandOrange, .horizontal = HorizontalAlign::left, .vertical = VerticalAlign::center
};
const CellStyle mainTitleStyle
    = bordered({ .bold = true, .horizontal = HorizontalAlign::center, .vertical = VerticalAlign::center });
const CellStyle titleStyle = bordered({ .vertical = VerticalAlign::center });
const CellStyle inputStyle = bordered({ .fillColor = inputBlue, .vertical = VerticalAlign::center });
const CellStyle emptyCellStyle = bordered({ .fillColor = requiredYellow, .vertical = VerticalAlign::center });

// Absent and empty are the same here, but a text of blanks counts as filled and removes the
// highlight.
bool isEmpty(const std::optional<std::string>& value)
{
    return !value || value->empty();
}

class Layout : public RepairSheetLayout {
public:
    using RepairSheetLayout::RepairSheetLayout;

    void cell(const std::string& range, const std::string& value, const CellStyle& style) { text(range, value, style); }
    // Yellow goes on the label, not on the entry cells, which keep their blue fill whether they
    // are filled or not.
    void label(const char* range, const char* label, bool highlighted)
    {
        text(range, label, highlighted ? emptyCellStyle : titleStyle);
    }
};

struct TextLine {
    const char* labelCells;
    const char* label;
    bool required;
    const char* valueCells;
    std::optional<std::string> RepairReportData::*value;
};

// There is no required flag because layOut highlights each of these labels whenever its value is
// empty.
struct NumberLine {
    const char* labelCells;
    const char* label;
    const char* valueCells;
    std::optional<std::string> RepairReportData::*value;
    const char* unitCells;
    const char* unit;
};

// One measurement with its values before and after repair. The unit is printed twice, once beside
// each value, while one label serves both.
struct MachineryLine {
    const char* labelCells;
    const char* label;
    const char* beforeCells;
    std::optional<std::string> RepairReportData::*before;
    const char* afterCells;
    std::optional<std::string> RepairReportData::*after;
    const char* beforeUnitCells;
    const char* afterUnitCells;
    const char* unit;
    bool required;
};

using R = RepairReportData;

// The flag says whether an empty value is highlighted; Trade and Commodity are the two that may
// stay blank unmarked. Labels and value ranges on one row must not overlap, since ranges of
// several cells are merged.
const TextLine textLines[] = {
    { "B9:H9", "Container Operator", true, "I9:P9", &R::containerOperator },
    { "R9:X9", "Vessel Name", true, "Y9:AV9", &R::vesselName },
    { "B10:H10", "Container Number", true, "I10:P10", &R::containerNo },
    { "B12:H12", "Manufacturer", true, "I12:P12", &R::manufacturer },
    { "R12:X12", "Trade", false, "Y12:AF12", &R::trade },
    { "AH12:AN12", "Port of loading", true, "AO12:AV12", &R::pol },
    { "B13:H13", "Type", true, "I13:P13", &R::containerType },
    { "R13:X13", "Incident date", true, "Y13:AF13", &R::incidentDate },
    { "AH13:AN13", "Date of loading", true, "AO13:AV13", &R::dateOfLoading },
    { "B15:H15", "Type of refrigerator", true, "I15:P15", &R::refrigerant },
    { "R15:X15", "Next port", true, "Y15:AF15", &R::nextPort },
    { "AH15:AN15", "Port of discharge", true, "AO15:AV15", &R::pod },
    { "R16:X16", "Next port date", true, "Y16:AF16", &R::nextPOrtDate },
    { "AH16:AN16", "Date of discharge", true, "AO16:AV16", &R::dateOfDischarge },
    { "B20:H20", "Commodity", false, "I20:P20", &R::commodity },
    { "AH28:AN28", "Repair date", true, "AO28:AV28", &R::repairDate },
    { "AH29:AN29", "Shore service req?", true, "AO29:AV29", &R::serviceReq },
    { "B58:F58", "Name Master", true, "G58:X58", &R::nameMaster },
    { "Y58:AA58", "Date", true, "AB58:AJ58", &R::selectedDate },
};

const NumberLine settingLines[] = {
    { "R20:X20", "Humidity set", "Y20:AD20", &R::humidity, "AE20:AF20", "%" },
    { "AH20:AN20", "O2 set", "AO20:AT20", &R::o2set, "AU20:AV20", "%" },
    { "B21:H21", "Temperature set", "I21:N21", &R::temp, "O21:P21", "°C" },
    { "R21:X21", "Fresh air vent set", "Y21:AD21", &R::freshAir, "AE21:AF21", "%" },
    { "AH21:AN21", "Co2 set", "AO21:AT21", &R::co2set, "AU21:AV21", "%" },
};

// The three atmosphere lines are not required, so their labels stay unmarked when empty. The
// columns form three groups under the block titles of row 34: B to P, R to AF and AH to AV.
const MachineryLine machineryLines[] = {
    { "B35:F35", "Supply Air", "G35:I35", &R::supplyAirBefore, "L35:N35", &R::supplyAirAfter, "J35:K35", "O35:P35",
        "°C", true },
    { "B36:F36", "Return Air", "G36:I36", &R::returnAirBefore, "L36:N36", &R::returnAirAfter, "J36:K36", "O36:P36",
        "°C", true },
    { "B37:F37", "Ambient", "G37:I37", &R::ambientBefore, "L37:N37", &R::ambientAfter, "J37:K37", "O37:P37", "°C",
        true },
    { "R35:V35", "Suction", "W35:Y35", &R::suctionBefore, "AB35:AD35", &R::suctionAfter, "Z35:AA35", "AE35:AF35", "bar",
        true },
    { "R36:V36", "Discharge", "W36:Y36", &R::dischargeBefore, "AB36:AD36", &R::dischargeAfter, "Z36:AA36", "AE36:AF36",
        "bar", true },
    { "AH35:AL35", "Humidity", "AM35:AO35", &R::humidityBefore, "AR35:AT35", &R::humidityAfter, "AP35:AQ35",
        "AU35:AV35", "%", false },
    { "AH36:AL36", "O2", "AM36:AO36", &R::o2Before, "AR36:AT36", &R::o2After, "AP36:AQ36", "AU36:AV36", "%", false },
    { "AH37:AL37", "Co2", "AM37:AO37", &R::co2Before, "AR37:AT37", &R::co2After, "AP37:AQ37", "AU37:AV37", "%", false },
};

void headerBand(Worksheet& sheet, Layout& layout, const RepairContactSettings& contacts)
{
    const CellStyle band { .fillColor = bandOrange };
    // This fill covers the gaps between the cells written below, which bring the same orange in
    // their own styles, except for the yellow answer box.
    sheet.setStyle(CellRange("A1:AW5"), band);
    const CellStyle bandCentred { .fontColor = white,
        .fillColor = bandOrange,
        .horizontal = HorizontalAlign::center,
        .vertical = VerticalAlign::center };
    CellStyle bandTitle = bandCentred;
    bandTitle.fontSize = 22;
    layout.cell("A1", "7", band);
    layout.cell("B1:AV1", "Version: 03012025", bandCentred);
    layout.cell("B2:N2", "Always use the following mail address:", headerStyle);
    layout.cell("B3:N3", contacts.serviceMailbox,
        { .underline = Underline::single,
            .fontColor = white,
            .fillColor = bandOrange,
            .horizontal = HorizontalAlign::left,
            .vertical = VerticalAlign::center });
    // Without a telephone number the prefix is dropped too, so no bare "Tel: " is printed.
    layout.cell("B4:N4", contacts.serviceTelephone.empty() ? "" : "Tel: " + contacts.serviceTelephone, headerStyle);
    layout.cell("Q2:AI3", "Technical Assistant Form", bandTitle);
    layout.cell("Q4:AI5", "ZEVARUVU", bandTitle);
    layout.cell("AK2:AN2", "Technical", headerStyle);
    layout.cell("AK3:AN3", "Assistance", headerStyle);
    layout.cell("AK4:AN4", "Required?", headerStyle);
    // The answer box gets its merge and yellow fill but no text; no report field is written here.
    layout.styled("AP3:AT3", emptyCellStyle);
}

// Line `index` of a numbered list whose first line is `firstRow`: its number in column B (marked
// required on the first line of an empty list) and its entry from column C to `lastColumn`. Gives the
// line's row.
std::string numberedLine(Worksheet& sheet, Layout& layout, const std::vector<std::string>& entries, size_t index,
    size_t firstRow, const char* lastColumn)
{
    const std::string row = std::to_string(firstRow + index);
    const std::string numberCell = "B" + row;
    sheet.setNumber(CellAddress(numberCell), static_cast<double>(index + 1));
    sheet.setStyle(CellRange(numberCell), index == 0 && entries.empty() ? emptyCellStyle : titleStyle);
    const std::string entryCells = "C" + row + ":" + lastColumn + row;
    // Lines past the end of the list get an empty text, so they keep frame and fill. For index 2
    // of the alarms, which start in row 26, the entry cells are C28:AF28.
    layout.cell(entryCells, index < entries.size() ? entries[index] : std::string(), inputStyle);
    return row;
}

} // namespace

// Writes into a sheet the caller owns and expects it to be empty, as ranges are merged and cells
// filled without looking at what is there.
void layOut(Worksheet& sheet, const RepairReportData& report, const RepairContactSettings& contacts)
{
    Layout layout(sheet);
    sheet.hideGridlines();
    sheet.printOnePageWide(PageOrientation::portrait);
    for (std::uint32_t column = 0; column <= lastGridColumn; ++column)
        sheet.setColumnWidth(column, 2);
    for (std::uint32_t row = 0; row < lastGridRow; ++row)
        sheet.setRowHeight(row, 18);

    headerBand(sheet, layout, contacts);

    // These separator rows are merged without a style or a text.
    for (const char* range : { "B8:AV8", "B11:AV11", "B14:AV14" })
        sheet.merge(CellRange(range));
    const std::pair<const char*, const char*> sections[]
        = { { "B7:AV7", "Reefer and vessel information" }, { "B18:AV18", "Settings" }, { "B23:AV23", "Status" },
              { "B25:AF25", "Displayed Alarms" }, { "AH25:AV25", "Repair status" },
              { "B32:AV32", "Machinery parameters" }, { "B39:AV39", "Description" }, { "B48:AV48", "Parts used" } };
    for (const auto& [range, title] : sections)
        layout.cell(range, title, mainTitleStyle);

    for (const TextLine& line : textLines) {
        const std::optional<std::string>& value = report.*(line.value);
        layout.label(line.labelCells, line.label, line.required && isEmpty(value));
        layout.cell(line.valueCells, value.value_or(""), inputStyle);
    }
    // Has no label of its own: the Repair status title in row 25 stands above it.
    layout.cell("AH26:AV26", report.repairStatus.value_or(""), inputStyle);

    for (const NumberLine& line : settingLines) {
        const std::optional<std::string>& value = report.*(line.value);
        layout.label(line.labelCells, line.label, isEmpty(value));
        layout.number(line.valueCells, value, inputStyle);
        layout.cell(line.unitCells, line.unit, titleStyle);
    }

    const std::vector<std::string> alarms = zevaruvu_report::splitDisplayAlarms(report.displayAlarms.value_or(""));
    // Fills rows 26 to 30 in columns B to AF, beside the repair lines in AH to AV.
    for (size_t i = 0; i < shownAlarms; ++i)
        numberedLine(sheet, layout, alarms, i, 26, "AF");

    const std::pair<const char*, const char*> blockTitles[]
        = { { "B34:F34", "Temperature" }, { "G34:K34", "Before repair" }, { "L34:P34", "After repair" },
              { "R34:V34", "Pressure" }, { "W34:AA34", "Before repair" }, { "AB34:AF34", "After repair" },
              { "AH34:AL34", "Atmosphere" }, { "AM34:AQ34", "Before repair" }, { "AR34:AV34", "After repair" } };
    for (const auto& [range, title] : blockTitles)
        layout.cell(range, title, mainTitleStyle);
    for (const MachineryLine& line : machineryLines) {
        const auto& before = report.*(line.before);
        const auto& after = report.*(line.after);
        // Both readings have to be present: a supply air of 5.2 before repair and nothing after it
        // still turns the label yellow.
        layout.label(line.labelCells, line.label, line.required && (isEmpty(before) || isEmpty(after)));
        layout.number(line.beforeCells, before, inputStyle);
        layout.number(line.afterCells, after, inputStyle);
        layout.cell(line.beforeUnitCells, line.unit, titleStyle);
        layout.cell(line.afterUnitCells, line.unit, titleStyle);
    }

    CellStyle descriptionStyle = bordered({ .fillColor = inputBlue, .vertical = VerticalAlign::top, .wrap = true });
    layout.cell("B41:AV46", report.description.value_or(""), descriptionStyle);

    const std::pair<const char*, const char*> partTitles[] = { { "C50:P50", "Part number" }, { "Q50:T50", "Amount" },
        { "U50:X50", "Shipkit No" }, { "Y50:AB50", "High Value" }, { "AC50:AG50", "Serial old" },
        { "AH50:AL50", "Serial new" }, { "AM50:AV50", "Remarks" } };
    layout.cell("B50", "", titleStyle);
    for (const auto& [range, title] : partTitles)
        layout.cell(range, title, titleStyle);
    // The stored text is split into part names, which go under the Part number title in columns C
    // to P.
    const std::vector<std::string> parts = zevaruvu_report::splitPartNames(report.partNumber.value_or(""));
    for (size_t i = 0; i < shownParts; ++i) {
        const std::string row = numberedLine(sheet, layout, parts, i, 51, "P");
        // Blank input cells for the amount, the shipkit number and the rest; nothing from the
        // report goes into them. The pair is split at the colon and the row put behind both
        // halves: "Q:T" in row 51 becomes "Q51:T51".
        for (const char* columns : { "Q:T", "U:X", "Y:AB", "AC:AG", "AH:AL", "AM:AV" }) {
            const std::string span(columns);
            const size_t colon = span.find(':');
            const std::string range = span.substr(0, colon) + row + ":" + span.substr(colon + 1) + row;
            layout.cell(range.c_str(), "", inputStyle);
        }
    }

    layout.cell("AL58:AV58", "Required fields are this color", emptyCellStyle);
}

std::vector<char> generateExcel(const RepairReportData& report, const RepairContactSettings& contacts)
{
    WorkbookWriter book;
    // The sheet belongs to the book, so it has to be filled before saveToBytes is called and while
    // the book exists.
    layOut(book.sheet("Blad1"), report, contacts);
    return book.saveToBytes();
}

std::string fileName(const RepairReportData& report, const std::string& todayDottedDate)
{
    // A missing container number leaves its place empty, as in "/TA form _03.01.2025.xlsx".
    return "/TA form " + report.containerNo.value_or("") + "_" + todayDottedDate + ".xlsx";
}

} // namespace zevaruvu_workbook
