/*
 * Fills one worksheet with a reefer malfunction report and returns the workbook as bytes.
 * generateExcel creates the book, wraps its sheet in a RepairSheetLayout and writes the blocks
 * from top to bottom, many of them from tables that pair a cell range with a label or a report
 * field. Rows 1 to 46 are fixed; the part lines start at row 47, and their count decides where the
 * names row falls. The before and after halves share one table, with the after half moved 26
 * columns to the right. Nothing is kept between calls.
 */
#include "maersk_malfunction_workbook.h"

#include "logic/repair_report/repair_sheet_layout.h"

#include <cctype>

namespace maersk_workbook {

namespace {

using Report = MaerskReeferMalfunctionReportModel;
using Field = std::optional<std::string> Report::*;

// Zero-based, as setColumnWidth takes it: A is 0, Z is 25, AA is 26 and AZ is 51. The form's
// ranges end at AY, so one narrow column is left free on the right.
constexpr std::uint32_t lastColumn = 51; // AZ
// A row number as written in a range text, counted from 1, unlike the zero-based rows given to
// setRowHeight. It follows the part headings in rows 45 and 46.
constexpr std::uint32_t firstPartRow = 47;
constexpr size_t blankPartLines = 3;
// The line's border colour is black at 100/255 alpha; spreadsheet programs draw only the colour.
constexpr CellBorder formBorder { BorderLine::thin, 0x000000 };
constexpr CellBorder dividerBorder { BorderLine::thin, 0x000000 };

// Overrides the alignment of the style passed in and frames it with the form border. A caller that
// needs another alignment has to change it afterwards, as the observation style does.
CellStyle centred(CellStyle style)
{
    style.horizontal = HorizontalAlign::center;
    style.vertical = VerticalAlign::center;
    style.borders(formBorder);
    return style;
}

const CellStyle headerStyle = centred({ .fontSize = 20, .bold = true, .fillColor = 0x8EA9DB });
const CellStyle inputStyle = centred({ .bold = true, .fillColor = 0xD9E2F3 });
const CellStyle titleStyle = centred({});
const CellStyle mainTitleStyle = centred({ .bold = true });
const CellStyle redCStyle = centred({ .fontColor = 0xFF0000, .fillColor = 0xD9E2F3 });
const CellStyle greenCStyle = centred({ .fontColor = 0x39B050, .fillColor = 0xD9E2F3 });
const CellStyle plainCentred { .horizontal = HorizontalAlign::center, .vertical = VerticalAlign::center };

// Turns the status colour from 0xAARRGGBB into a cell fill of 0xRRGGBB: 0xFF39B050 gives 0x39B050.
// The status value and the Valid cell both use it, so they carry the same colour.
CellStyle validationStyle(std::optional<std::uint32_t> color)
{
    CellStyle style = centred({ .bold = true });
    // The top byte is the opacity. A colour with opacity 0 is treated like no colour, since
    // dropping the byte would otherwise turn a transparent 0x00000000 into a black fill.
    if (color && (*color >> 24) != 0)
        style.fillColor = *color & 0xFFFFFF;
    return style;
}

CellStyle withBold(CellStyle style)
{
    style.bold = true;
    return style;
}

// Column letters shifted 26 to the right: the after half of the malfunction block.
std::string shifted(const std::string& range, std::uint32_t by)
{
    // Rebuilds the range by moving runs of letters and copying digits and the colon as they are.
    // With 26, "A26:D26" becomes "AA26:AD26" (A is column 0, and 0 + 26 = 26 is AA); with 0 the
    // range comes back unchanged.
    std::string result;
    size_t i = 0;
    while (i < range.size()) {
        if (std::isalpha(static_cast<unsigned char>(range[i]))) {
            // A column name may have more than one letter, so the whole run is read before it is
            // converted; letter by letter, AB would be moved as A and B.
            size_t j = i;
            while (j < range.size() && std::isalpha(static_cast<unsigned char>(range[j])))
                ++j;
            // CellAddress is built here from a full address, so a row is added to the letters. The
            // 1 has no effect on the result because just the column is used.
            const CellAddress cell(range.substr(i, j - i) + "1");
            result += columnLetters(cell.column + by);
            i = j;
        } else {
            result += range[i++];
        }
    }
    return result;
}

// One entry of the malfunction block, with its range given for the before half. A value entry has
// no text and must have both field pointers set, since malfunctionHalf dereferences one of them
// without a check; the other kinds have a text and leave both pointers null.
struct HalfCell {
    const char* range;
    enum Kind { label, plain, unit, value } kind;
    const char* text; // label, plain or unit text
    Field before = nullptr;
    Field after = nullptr;
};

// The ranges stay within columns A to Y, so that moving them by 26 gives AA to AY and the halves
// do not overlap. Entries on one row must not share cells either, because ranges of several cells
// are merged.
const HalfCell halfCells[] = {
    { "A26:D26", HalfCell::plain, "Temp" },
    { "E26:F26", HalfCell::label, "Sup" },
    { "G26:I26", HalfCell::value, nullptr, &Report::supplyAirBefore, &Report::supplyAirAfter },
    { "J26", HalfCell::unit, " °C" },
    { "L26:M26", HalfCell::label, "Ret" },
    { "N26:P26", HalfCell::value, nullptr, &Report::returnAirBefore, &Report::returnAirAfter },
    { "Q26", HalfCell::unit, " °C" },
    { "S26:T26", HalfCell::label, "Evap" },
    { "U26:W26", HalfCell::value, nullptr, &Report::evapBefore, &Report::evapAfter },
    { "X26", HalfCell::unit, " °C" },
    { "A28:D28", HalfCell::plain, "Pressure" },
    { "E28:F28", HalfCell::label, "Suc" },
    { "G28:I28", HalfCell::value, nullptr, &Report::suctionBefore, &Report::suctionAfter },
    { "J28", HalfCell::unit, " B" },
    { "L28:M28", HalfCell::label, "Dis" },
    { "N28:P28", HalfCell::value, nullptr, &Report::dischargeBefore, &Report::dischargeAfter },
    { "Q28", HalfCell::unit, " B" },
    { "S28:T28", HalfCell::label, "Hum" },
    { "U28:W28", HalfCell::value, nullptr, &Report::humidityBefore, &Report::humidityAfter },
    { "X28", HalfCell::unit, " %" },
    { "C32:D32", HalfCell::label, "USDA1" },
    { "E32:G32", HalfCell::value, nullptr, &Report::usda1Before, &Report::usda1After },
    { "H32:I32", HalfCell::unit, " °C" },
    { "J32:N32", HalfCell::plain, "R23" },
    { "S32:U32", HalfCell::plain, "SET" },
    { "V32:X32", HalfCell::plain, "ACT" },
    { "C33:D33", HalfCell::label, "USDA2" },
    { "E33:G33", HalfCell::value, nullptr, &Report::usda2Before, &Report::usda2After },
    { "H33", HalfCell::unit, " °C" },
    { "J33:K33", HalfCell::label, "SUC" },
    { "L33:N33", HalfCell::value, nullptr, &Report::rSuctionBefore, &Report::rSuctionAfter },
    { "O33", HalfCell::unit, " B" },
    { "Q33:R33", HalfCell::label, "O2" },
    { "S33:U33", HalfCell::value, nullptr, &Report::o2SetBefore, &Report::o2SetAfter },
    { "V33:X33", HalfCell::value, nullptr, &Report::o2ActBefore, &Report::o2ActAfter },
    { "Y33", HalfCell::unit, " %" },
    { "C34:D34", HalfCell::label, "USDA3" },
    { "E34:G34", HalfCell::value, nullptr, &Report::usda3Before, &Report::usda3After },
    { "H34", HalfCell::unit, " °C" },
    { "J34:K34", HalfCell::label, "Dis" },
    { "L34:N34", HalfCell::value, nullptr, &Report::rDischargeBefore, &Report::rDischargeAfter },
    { "O34", HalfCell::unit, " B" },
    { "Q34:R34", HalfCell::label, "CO2" },
    { "S34:U34", HalfCell::value, nullptr, &Report::co2SetBefore, &Report::co2SetAfter },
    { "V34:X34", HalfCell::value, nullptr, &Report::co2ActBefore, &Report::co2ActAfter },
    { "Y34", HalfCell::unit, " %" },
};

// Writes one half of the block. Both calls walk the same table; `after` decides the column offset
// and which of the two fields is read, so a new reading needs just one table entry.
void malfunctionHalf(RepairSheetLayout& layout, const Report& report, bool after)
{
    const std::uint32_t by = after ? 26 : 0;
    for (const HalfCell& cell : halfCells) {
        const std::string range = shifted(cell.range, by);
        switch (cell.kind) {
        case HalfCell::label:
            layout.text(range, cell.text, titleStyle);
            break;
        case HalfCell::plain:
            layout.text(range, cell.text, plainCentred);
            break;
        case HalfCell::unit:
            layout.text(range, cell.text);
            break;
        case HalfCell::value:
            // Picks a pointer to member and reads it from the report: for G26:I26 the before half
            // shows supplyAirBefore there, and the after half shows supplyAirAfter in AG26:AI26. A
            // text that is no number is kept as typed.
            layout.number(range, report.*(after ? cell.after : cell.before), inputStyle);
            break;
        }
    }
    const CellStyle special {
        .underline = Underline::single, .horizontal = HorizontalAlign::center, .vertical = VerticalAlign::center
    };
    CellStyle specialBold = special;
    specialBold.bold = true;
    layout.text(shifted("J30:O30", by), "FOR SPECIAL REEFERS", specialBold);
    layout.text(shifted("F31:L31", by), "PROBE TEMP FOR CT/SF UNITS", special);
    layout.text(shifted("R31:X31", by), "O2 & CO2 PARA. FOR CA UNITS", special);
}

// Draws the line between the halves as the right border of column Z (index 25). Rows come in as
// sheet row numbers, both ends included, and are lowered by one for CellAddress: 25 to 35 styles
// Z25 to Z35.
void dividerDown(Worksheet& sheet, std::uint32_t firstRow, std::uint32_t lastRow)
{
    for (std::uint32_t row = firstRow; row <= lastRow; ++row)
        sheet.setStyle(CellRange(CellAddress(row - 1, 25)), CellStyle { .right = dividerBorder });
}

std::string textOf(const std::optional<std::string>& value)
{
    return value.value_or("");
}

} // namespace

std::vector<PartData> sheetPartLines(const std::vector<PartData>& formLines)
{
    if (!formLines.empty())
        return formLines;
    PartData blank;
    blank.partNumber = blank.partName = blank.quantity = blank.articleNumber = blank.partsTakenFrom
        = blank.oldPartNumber = blank.newPartNumber = std::string();
    return std::vector<PartData>(blankPartLines, blank);
}

// Absent entries leave their cells blank and do not stop the export. The colour comes from the
// caller and is not worked out from the status text here.
std::vector<char> generateExcel(const MaerskReeferMalfunctionReportModel& report,
    const std::vector<PartData>& formLines, std::optional<std::uint32_t> statusColor,
    const RepairContactSettings& contacts)
{
    WorkbookWriter book;
    Worksheet& sheet = book.sheet();
    RepairSheetLayout layout(sheet);
    const std::vector<PartData> parts = sheetPartLines(formLines);
    const std::uint32_t partCount = static_cast<std::uint32_t>(parts.size());

    sheet.hideGridlines();
    sheet.printOnePageWide(PageOrientation::portrait);
    for (std::uint32_t column = 0; column <= lastColumn; ++column)
        sheet.setColumnWidth(column, 3);
    // Rows are counted from 0 here. With the 3 blank lines this sets sheet rows 1 to 53: parts in
    // 47 to 49, an empty row 50, the names in 51 and two more.
    for (std::uint32_t row = 0; row < partCount + 50; ++row)
        sheet.setRowHeight(row, 18);

    // Title block and vessel information.
    layout.text("A4:E4", "IMO No.", inputStyle);
    layout.text("F4:J4", textOf(report.imoNo), titleStyle);
    layout.text("K1:AN4", "Maersk Reefer Malfunction report", headerStyle);
    layout.text("AO1:AY3",
        contacts.reeferHotline.empty() ? std::string("REFER HOTLINE NUMBER")
                                       : "REFER HOTLINE NUMBER\n" + contacts.reeferHotline,
        { .fontSize = 14,
            .bold = true,
            .horizontal = HorizontalAlign::center,
            .vertical = VerticalAlign::center,
            .right = dividerBorder });
    layout.text("AO4:AR4", "DATE", titleStyle);
    layout.text("AS4:AY4", textOf(report.date), titleStyle);
    layout.text("A5:AY5", "VESSEL INFORMATION", mainTitleStyle);
    const struct {
        const char* range;
        const char* label;
    } vesselLabels[] = { { "B7:H7", "Vessel Code & Name" }, { "AA7:AG7", "Vessel Operator" },
        { "B9:H9", "Load Date & Port" }, { "AA9:AG9", "Discharge Date & Port" }, { "B11:H11", "Next Port & ETA" },
        { "AA11:AG11", "Unit Repair Status" } };
    for (const auto& label : vesselLabels)
        layout.text(label.range, label.label, titleStyle);
    const std::pair<const char*, Field> vesselValues[] = { { "I7:M7", &Report::vesselCode },
        { "N7:Y7", &Report::vesselName }, { "AH7:AX7", &Report::vesselOperator }, { "I9:M9", &Report::loadDate },
        { "N9:Y9", &Report::loadPort }, { "AH9:AL9", &Report::dischargeDate }, { "AM9:AX9", &Report::dischargePort },
        { "I11:M11", &Report::nextPort }, { "N11:Y11", &Report::nextEta } };
    for (const auto& [range, field] : vesselValues)
        layout.text(range, textOf(report.*field), inputStyle);
    layout.text("AH11:AX11", textOf(report.unitRepairStatus), validationStyle(statusColor));

    // Reefer information.
    layout.text("A13:AY13", "REEFER INFORMATION", mainTitleStyle);
    layout.text("H14:L14", "Valid", validationStyle(statusColor));
    // asNumber decides between a numeric cell and plain text: set point, ambient and duration
    // become numbers where they parse, while the humidity and vent settings stay text as typed.
    // unitCell and unit are either both set or both null.
    const struct {
        const char* labelRange;
        const char* label;
        const char* valueRange;
        Field value;
        bool asNumber;
        const char* unitCell;
        const char* unit;
    } reeferLines[] = {
        { "B15:F15", "Unit Number", "G15:M15", &Report::unitNumber, false, nullptr, nullptr },
        { "O15:U15", "Unit Model Number", "V15:AC15", &Report::unitModelNumber, false, nullptr, nullptr },
        { "AE15:AH15", "Set Point", "AI15:AK15", &Report::setPoint, true, "AL15", " °C" },
        { "AO15:AS15", "Humidity Set", "AT15:AV15", &Report::humiditySet, false, "AW15", " %" },
        { "B17:F17", "Unit OEM", "G17:M17", &Report::unitOem, false, nullptr, nullptr },
        { "O17:U17", "Unit Operator", "V17:AC17", &Report::unitOperator, false, nullptr, nullptr },
        { "AE17:AH17", "Vent Set", "AI17:AK17", &Report::ventSet, false, "AL17", " cbm" },
        { "AO17:AS17", "Ambient", "AT17:AV17", &Report::ambient, true, "AW17", " °C" },
        { "B19:F19", "Reefer Type", "G19:M19", &Report::reeferType, false, nullptr, nullptr },
        { "O19:U19", "Malfunction Duration", "V19:Y19", &Report::malfunctionDuration, true, "Z19", "Hrs" },
        { "AE19:AH19", "Commodity", "AI19:AV19", &Report::commodity, false, nullptr, nullptr },
        { "B21:F21", "Stowage", "G21:M21", &Report::stowage, false, nullptr, nullptr },
        { "O21:U21", "Error Description", "V21:AV21", &Report::errorDesc, false, nullptr, nullptr },
    };
    for (const auto& line : reeferLines) {
        layout.text(line.labelRange, line.label, titleStyle);
        if (line.asNumber)
            layout.number(line.valueRange, report.*(line.value), inputStyle);
        else
            layout.text(line.valueRange, textOf(report.*(line.value)), inputStyle);
        // Lines without a unit hold null pointers here, and building a std::string from a null
        // pointer is undefined behaviour, so the check cannot be dropped.
        if (line.unitCell)
            layout.text(line.unitCell, line.unit);
    }

    // Malfunction description: before repair on the left, after repair on the right.
    layout.text("A23:AY23", "MALFUNCTION DESCRIPTION", mainTitleStyle);
    layout.text("A24:Z24", "Unit Condition Before Repair", withBold(redCStyle));
    layout.text("AA24:AY24", "Unit Condition After Repair", withBold(greenCStyle));
    dividerDown(sheet, 25, 35);
    malfunctionHalf(layout, report, false);
    malfunctionHalf(layout, report, true);

    // Observations and cannibalization.
    layout.text("A36:Z36", "VESSEL OBSERVATION", withBold(titleStyle));
    layout.text("AA36:AY36", "ACTION TAKEN BY VESSEL TEAM", withBold(titleStyle));
    dividerDown(sheet, 37, 41);
    CellStyle observation = centred({ .fillColor = 0xD9E2F3 });
    // centred would put long texts in the middle of the box. The horizontal setting is removed,
    // and the text starts at the top and wraps within rows 37 to 41.
    observation.horizontal.reset();
    observation.vertical = VerticalAlign::top;
    observation.wrap = true;
    layout.text("A37:Z41", textOf(report.descBefore), observation);
    layout.text("AA37:AY41", textOf(report.descAfter), observation);
    CellStyle cannibalization = withBold(titleStyle);
    cannibalization.fillColor = 0xEDD58E;
    layout.text("A42:I42", "CANNIBALIZATION ➨", cannibalization);
    layout.text("J42:O42", "Unit Number", titleStyle);
    layout.text("P42:Z42", textOf(report.cUnitNum), titleStyle);
    layout.text("AA42:AF42", "Part Number", titleStyle);
    layout.text("AG42:AM42", textOf(report.cPartNumber), titleStyle);
    layout.text("AN42:AS42", "Quantity", titleStyle);
    layout.number("AT42:AY42", report.cQuantity, titleStyle);
    // An empty text still merges and frames A43:I43, so the space under the cannibalization
    // heading is one closed cell.
    layout.text("A43:I43", "", titleStyle);
    layout.text("J43:O43", "Unit Operator", titleStyle);
    layout.text("P43:Z43", textOf(report.cUnitOperator), titleStyle);
    layout.text("AA43:AF43", "Part Description", titleStyle);
    layout.text("AG43:AY43", textOf(report.cPartDesc), titleStyle);

    // Spare parts.
    layout.text("A44:AY44", "SPARE PARTS DETAILS", mainTitleStyle);
    const std::pair<const char*, const char*> partHeads[]
        = { { "A45:F46", "PART NUMBER" }, { "G45:O46", "PART Details" }, { "P45:S46", "QUANTITY" },
              { "T45:Z46", "ARTICLE NUMBER" }, { "AA45:AG46", "PARTS TAKEN FROM" } };
    for (const auto& [range, head] : partHeads)
        layout.text(range, head, inputStyle);
    layout.text("AH45:AY45", "FOR WARRANTY", centred({ .bold = true, .fillColor = 0xF69934 }));
    layout.text("AH46:AQ46", "Old Part Serial Number", redCStyle);
    layout.text("AR46:AY46", "New Part Serial Number", greenCStyle);
    // One sheet row per line, with seven ranges that together cover A to AY without gaps. Their
    // columns must match the headings above; i = 0 gives row 47 and i = 2 gives row 49.
    for (std::uint32_t i = 0; i < partCount; ++i) {
        const PartData& part = parts[i];
        const std::string row = std::to_string(firstPartRow + i);
        // Joins column letters and the row number into a range: with row 47, span("A", "F") gives
        // "A47:F47".
        auto span = [&](const char* from, const char* to) { return from + row + ":" + to + row; };
        layout.text(span("A", "F"), textOf(part.partNumber), titleStyle);
        layout.text(span("G", "O"), textOf(part.partName), inputStyle);
        layout.text(span("P", "S"), textOf(part.quantity), titleStyle);
        layout.text(span("T", "Z"), textOf(part.articleNumber), titleStyle);
        layout.text(span("AA", "AG"), textOf(part.partsTakenFrom), titleStyle);
        layout.text(span("AH", "AQ"), textOf(part.oldPartNumber), titleStyle);
        layout.text(span("AR", "AY"), textOf(part.newPartNumber), titleStyle);
    }

    // Names, one empty row below the last part line.
    const std::string namesRow = std::to_string(partCount + 48);
    // The offset is 48 because the parts fill rows 47 to 46 + count: 3 lines end at 49, row 50
    // stays empty and the names stand in 51.
    const CellStyle nameLabel { .bold = true,
        .underline = Underline::single,
        .horizontal = HorizontalAlign::center,
        .vertical = VerticalAlign::center };
    layout.text("E" + namesRow + ":I" + namesRow, "Master's Name  :-", nameLabel);
    layout.text("J" + namesRow + ":U" + namesRow, textOf(report.masterName), inputStyle);
    layout.text("AG" + namesRow + ":AK" + namesRow, "Electrician's Name  :-", nameLabel);
    layout.text("AL" + namesRow + ":AW" + namesRow, textOf(report.electricianName), inputStyle);

    return book.saveToBytes();
}

std::string fileName(const std::string& todayDashedDate, std::int64_t epochMilliseconds)
{
    return "/RefMalfunction_Report_" + todayDashedDate + "_" + std::to_string(epochMilliseconds) + ".xlsx";
}

} // namespace maersk_workbook
