/*
 * Draws the trouble report range by range onto one worksheet and returns the finished workbook as
 * bytes. generateExcel sets column widths and row heights first, then passes one HapagSheet
 * through the section functions from top to bottom. Down to row 80 the positions are fixed; below
 * that they shift with the number of part lines, which partsBox and signatureAndFooter must be
 * given alike. Many values are read from the record through member pointers held in small tables,
 * so adding such a row means adding a table entry. An absent value written through
 * HapagSheet::value still gets its grey input box.
 */
#include "hapag_lloyd_workbook.h"

#include "common/catalogues/zevaruvu_repair_report_drop_down.h"
#include "logic/repair_report/hapag_lloyd_report_rules.h"
#include "logic/repair_report/repair_sheet_layout.h"

#include <algorithm>
#include <cctype>

namespace hapag_workbook {

namespace {

using Report = HapagReferReportModel;
using Field = std::optional<std::string> Report::*;

constexpr CellColor orange = 0xF46604;
constexpr CellColor inputFill = 0xE8E8E8;
constexpr CellColor inputFont = 0x1D14FF;
constexpr CellColor white = 0xFFFFFF;
// The form's line colour is black at 100/255 alpha; spreadsheet programs draw only the colour.
constexpr CellBorder thin { BorderLine::thin, 0x000000 };
constexpr CellBorder dotted { BorderLine::dotted, 0x000000 };

// Works on a copy and overwrites its alignment, so alignment passed in by the caller is lost.
// Font, fill, wrap and rotation pass through.
CellStyle boxed(CellStyle style)
{
    style.borders(thin);
    style.horizontal = HorizontalAlign::center;
    style.vertical = VerticalAlign::center;
    return style;
}

const CellStyle inputStyle = boxed({ .fontColor = inputFont, .fillColor = inputFill });
const CellStyle titleStyle { .horizontal = HorizontalAlign::right, .vertical = VerticalAlign::center, .wrap = true };
const CellStyle rotationStyle
    = boxed({ .fontSize = 14, .bold = true, .fontColor = white, .fillColor = inputFont, .rotation = 90 });
const CellStyle centredBoth { .horizontal = HorizontalAlign::center, .vertical = VerticalAlign::center };
const CellStyle bannerStyle { .fontSize = 16,
    .bold = true,
    .fontColor = white,
    .fillColor = orange,
    .horizontal = HorizontalAlign::center,
    .vertical = VerticalAlign::center };

// The lambda takes unsigned char because tolower is undefined for negative char values; upper
// follows the same pattern.
std::string lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string upper(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

// Returns an empty string rather than nothing, so an unmarked box goes through the text branch of
// HapagSheet::value, just as a marked one does.
std::string mark(bool condition)
{
    return condition ? "X" : "";
}

// Couples the layout helper with this form's styles, so that the section functions mainly name
// ranges and contents. text, value and styled go through layout_, while border writes to the
// worksheet directly; use border for ranges that overlap cells already placed.
class HapagSheet {
public:
    explicit HapagSheet(Worksheet& sheet)
        : layout_(sheet)
    {
    }

    Worksheet& sheet() { return layout_.sheet(); }
    void text(const std::string& range, const std::string& value, const CellStyle& style = {})
    {
        layout_.text(range, value, style);
    }
    void label(const std::string& range, const std::string& value) { text(range, value, titleStyle); }
    // A value that is none keeps only its format.
    void value(const std::string& range, const std::optional<std::string>& value)
    {
        if (value)
            layout_.text(range, *value, inputStyle);
        else
            layout_.styled(range, inputStyle);
    }
    void styled(const std::string& range, const CellStyle& style) { layout_.styled(range, style); }
    // Borders laid over cells that may be merged already: no merge of their own.
    void border(const std::string& range, const CellStyle& style) { sheet().setStyle(CellRange(range), style); }
    // Draws three sides only, since the tab on the left has a box of its own. The corner cell lies
    // in two ranges, as AG10 does in "C10:AG10" and "AG10:AG18", and so is styled once for each
    // side.
    void outline(const std::string& top, const std::string& right, const std::string& bottom)
    {
        border(top, { .top = thin });
        border(right, { .right = thin });
        border(bottom, { .bottom = thin });
    }
    void tab(const std::string& range, const std::string& name) { text(range, name, rotationStyle); }

private:
    RepairSheetLayout layout_;
};

// Builds a one-row range: "C", "F" and 40 give "C40:F40".
std::string span(const char* from, const char* to, std::uint32_t row)
{
    const std::string r = std::to_string(row);
    return std::string(from) + r + ":" + to + r;
}

// Fills rows 1 to 4. The texts are placed one by one and the gaps between them are painted
// afterwards, so moving a text means adjusting the list of filler ranges too.
void titleBand(HapagSheet& sheet, const Report& report)
{
    sheet.text("A1:R4", "HAPAG - LIOYD ",
        { .fontSize = 40,
            .bold = true,
            .fillColor = orange,
            .horizontal = HorizontalAlign::center,
            .vertical = VerticalAlign::center });
    sheet.text(
        "S1:AH4", "Reefer Trouble Report ", { .fontSize = 30, .fillColor = orange, .vertical = VerticalAlign::center });
    sheet.text("AJ1:AL4", "No:", { .fontSize = 28, .fillColor = orange, .vertical = VerticalAlign::center });
    sheet.text("AM2:AO3", "", boxed({ .fontSize = 20, .bold = true, .fontColor = inputFont, .fillColor = inputFill }));
    const CellStyle dateStyle { .fontSize = 16, .fillColor = orange, .vertical = VerticalAlign::center };
    sheet.text("AS3:AT4", "Date:", dateStyle);
    if (report.vesselDate)
        sheet.text("AU3:AW4", *report.vesselDate, dateStyle);
    else
        sheet.styled("AU3:AW4", dateStyle);
    sheet.sheet().addValidation(CellRange("AU3:AW4"),
        WholeNumberValidation { .minimum = std::nullopt,
            .maximum = std::nullopt,
            .promptTitle = "",
            .prompt = "Allow numbers only,",
            .errorTitle = "Alert!",
            .error = "Please enter only numbers" });
    // Together with the texts above, these ranges cover A1:AZ4; one left out would show as an
    // unpainted hole in the orange band.
    for (const char* range : { "AI1:AI4", "AM1:AQ1", "AM4:AQ4", "AP2:AQ3", "AR1:AR4", "AS1:AW2", "AX1:AZ4" })
        sheet.styled(range, { .fillColor = orange });
    sheet.border("AZ1:AZ4", { .right = thin });
}

void requestRows(HapagSheet& sheet, const Report& report, const RepairContactSettings& contacts)
{
    const CellStyle request { .bold = true,
        .fontColor = orange,
        .horizontal = HorizontalAlign::right,
        .vertical = VerticalAlign::center,
        .wrap = true };
    // A mailbox not set up leaves its line out rather than an empty "()".
    auto mailboxLine
        = [](const std::string& mailbox) { return mailbox.empty() ? std::string() : "\n(" + lower(mailbox) + ")"; };
    // Spare part orders and information go to the same mailbox, so the line is built once and used
    // in both captions.
    const std::string reportMailbox = mailboxLine(contacts.lineReportMailbox);
    sheet.label("A6:E7", "Vessel\nName");
    sheet.value("F6:U7", report.vesselName);
    sheet.text("V6:AC7", "Advice required" + mailboxLine(contacts.lineTechnicalAdviceMailbox), request);
    sheet.value("AD6:AE7", mark(hapag_report::isTicked(report.forAdviceRequired)));
    sheet.text("AF6:AN7", "Spare Part Order" + reportMailbox, request);
    sheet.value("AO6:AP7", mark(hapag_report::isTicked(report.forSpareParts)));
    sheet.text("AQ6:AW7", "For Information" + reportMailbox, request);
    sheet.value("AX6:AY7", mark(hapag_report::isTicked(report.forInformation)));
    sheet.border("AZ5:AZ8", { .right = thin });
    sheet.border("A8:AZ8", { .bottom = thin });
}

// One caption with the value beside it. Holding the member rather than the value keeps the tables
// independent of the report being printed.
struct Pair {
    const char* labelRange;
    const char* label;
    const char* valueRange;
    Field value;
};

void pairs(HapagSheet& sheet, const Report& report, std::initializer_list<Pair> list)
{
    for (const Pair& pair : list) {
        sheet.label(pair.labelRange, pair.label);
        sheet.value(pair.valueRange, report.*(pair.value));
    }
}

// Draws rows 10 to 45, from the unit block to the emergency block. The framed blocks follow the
// same steps: tab, outline, then captions and values. The rows skipped between entries are low
// spacer rows set in generateExcel, so an entry moved to another row needs that list changed as
// well.
void blocks(HapagSheet& sheet, const Report& report)
{
    sheet.tab("A10:B18", "Unit");
    sheet.outline("C10:AG10", "AG10:AG18", "C18:AG18");
    pairs(sheet, report,
        { { "C11:J11", "Unit Number", "K11:P11", &Report::unitNumber },
            { "C13:J13", "Stow Position", "K13:P13", &Report::stowPosition },
            { "C15:J15", "Port of Loading", "K15:P15", &Report::pol },
            { "C17:J17", "Port Of Discharge", "K17:P17", &Report::pod },
            { "Q11:X11", "Operator", "Y11:AD11", &Report::operator_ },
            { "Q15:X15", "Date of Loading", "Y15:AD15", &Report::dol },
            { "Q17:X17", "Date of Discharge", "Y17:AD17", &Report::dod } });

    sheet.tab("AI10:AJ18", "Voyage");
    sheet.outline("AI10:AZ10", "AZ10:AZ18", "AI18:AZ18");
    pairs(sheet, report,
        { { "AK11:AQ11", "Voyage Number", "AR11:AW11", &Report::voyageNumber },
            { "AK13:AQ13", "Next Port", "AR13:AW13", &Report::nextPort },
            { "AK15:AQ15", "Next Port Date", "AR15:AW15", &Report::nextPortDate } });

    sheet.tab("A20:B28", "Settings");
    sheet.outline("C20:AG20", "AG20:AG28", "C28:AG28");
    pairs(sheet, report,
        { { "C21:J21", "Commodity", "K21:AB21", &Report::commodity },
            { "C23:J23", "Fresh Air vent", "K23:N23", &Report::freshAir },
            { "U23:Z23", "Temperature Set Point", "AA23:AB23", &Report::tempSet },
            { "C25:J25", "Co2", "K25:N25", &Report::co2 },
            { "U25:Z25", "Dehumidification Set Point", "AA25:AB25", &Report::dehumldificationSet },
            { "C27:J27", "O2", "K27:N27", &Report::o2 } });
    sheet.text("O23:P23", "CM/h");
    sheet.text("AC23", "°C");
    sheet.text("O25", "%");
    sheet.text("AC25", "%");
    sheet.text("O27", "%");

    sheet.tab("AI20:AJ28", "Machinery");
    sheet.outline("AI20:AZ20", "AZ20:AZ28", "AI28:AZ28");
    pairs(sheet, report,
        { { "AK23:AQ23", "Manufacture", "AR23:AW23", &Report::manufacturer },
            { "AK25:AQ25", "Type", "AR25:AW25", &Report::manufactureType } });

    sheet.text("A30:AZ31", "For Failure and/or Repair Description", bannerStyle);

    sheet.tab("A33:B36", "Alarm");
    sheet.outline("C33:AZ33", "AZ33:AZ36", "C36:AZ36");
    sheet.label("G34:M35", "Displayed Alarms");
    sheet.value("N34:T35", report.displayAlarms);
    sheet.value("U34:AA35", report.displayAlarms2);
    sheet.value("AB34:AH35", report.displayAlarms3);
    sheet.value("AI34:AO35", report.displayAlarms4);
    sheet.value("AP34:AV35", report.displayAlarms5);

    sheet.tab("A38:B45", "Temperature");
    sheet.outline("C38:P38", "P38:P45", "C45:P45");
    sheet.text("G39:J39", "Before Repair");
    sheet.text("L39:O39", "After Repair");
    // Row 40 gives C40:F40 for the caption, G40:I40 for the value before repair with its unit in
    // J40, and L40:N40 for the value after repair with its unit in O40.
    const struct {
        std::uint32_t row;
        const char* label;
        Field before;
        Field after;
    } temperatures[] = { { 40, "Supply Air", &Report::supplyAirBefore, &Report::supplyAirAfter },
        { 42, "Return Air", &Report::returnAirBefore, &Report::returnAirAfter },
        { 44, "Ambient", &Report::ambientBefore, &Report::ambientAfter } };
    for (const auto& line : temperatures) {
        sheet.label(span("C", "F", line.row), line.label);
        sheet.value(span("G", "I", line.row), report.*(line.before));
        sheet.text(std::string("J") + std::to_string(line.row), "°C");
        sheet.value(span("L", "N", line.row), report.*(line.after));
        sheet.text(std::string("O") + std::to_string(line.row), "°C");
    }
    // Column K is left empty between the two halves and carries the divider on its left edge.
    sheet.border("K38:K45", { .left = dotted });

    sheet.tab("R38:S45", "Pressure");
    sheet.outline("R38:AG38", "AG38:AG45", "R45:AG45");
    sheet.text("W39:AA39", "Before Repair");
    sheet.text("AC39:AG39", "After Repair");
    // Same scheme as the temperatures, but the unit text takes two columns: Z and AA before
    // repair, AF and AG after.
    const struct {
        std::uint32_t row;
        const char* label;
        Field before;
        Field after;
    } pressures[] = { { 40, "Suction", &Report::suctionBefore, &Report::suctionAfter },
        { 42, "Discharge Air", &Report::dischargeBefore, &Report::dischargeAfter } };
    for (const auto& line : pressures) {
        sheet.label(span("T", "V", line.row), line.label);
        sheet.value(span("W", "Y", line.row), report.*(line.before));
        sheet.text(span("Z", "AA", line.row), "BAR");
        sheet.value(span("AC", "AE", line.row), report.*(line.after));
        sheet.text(span("AF", "AG", line.row), "BAR");
    }
    sheet.border("AB38:AB45", { .left = dotted });

    sheet.tab("AI38:AJ45", "Emergency Mode");
    sheet.outline("AI38:AZ38", "AZ38:AZ45", "AI45:AZ45");
    sheet.text("AN39:AY39", "Emergency Bypass Switched:");
    sheet.text("AN40:AS40", "On", centredBoth);
    sheet.text("AU40:AY40", "Off", centredBoth);
    sheet.label("AK42:AM42", "Date");
    sheet.value("AN42:AR42", report.dateOn);
    sheet.value("AU42:AY42", report.dateOff);
    sheet.label("AK44:AM44", "Time");
    sheet.value("AN44:AR44", report.timeOn);
    sheet.value("AU44:AY44", report.timeOff);
    sheet.border("AS40:AS45", { .right = dotted });
}

// Draws rows 47 to 76, ending with the banner above the parts. The status and shore service rows
// compare the stored text exactly, so a different spelling leaves their boxes unmarked.
void drawAndStatus(HapagSheet& sheet, const Report& report)
{
    sheet.tab("A47:B53", "Current Draw");
    sheet.outline("A47:AG47", "AG47:AG53", "A53:AG53");
    // Each entry has three readings. columns holds the first and last column letters of each in
    // pairs, so reading i uses columns[2 * i] and columns[2 * i + 1], and values[i] is its field.
    const struct {
        const char* labelFrom;
        const char* labelTo;
        std::uint32_t row;
        const char* label;
        const char* columns[6];
        Field values[3];
    } draws[] = {
        { "C", "G", 48, "Evaporator 1", { "H", "I", "K", "L", "N", "O" },
            { &Report::eVap11, &Report::eVap12, &Report::eVap13 } },
        { "C", "G", 50, "Evaporator 2", { "H", "I", "K", "L", "N", "O" },
            { &Report::eVap21, &Report::eVap22, &Report::eVap23 } },
        { "C", "G", 52, "Evaporator 3", { "H", "I", "K", "L", "N", "O" },
            { &Report::eVap31, &Report::eVap32, &Report::eVap33 } },
        { "S", "W", 48, "Compressor", { "X", "Y", "AA", "AB", "AD", "AE" },
            { &Report::compressor1, &Report::compressor2, &Report::compressor3 } },
        { "S", "W", 52, "Condenser", { "X", "Y", "AA", "AB", "AD", "AE" },
            { &Report::condenser1, &Report::condenser2, &Report::condenser3 } },
    };
    for (const auto& line : draws) {
        sheet.label(span(line.labelFrom, line.labelTo, line.row), line.label);
        for (int i = 0; i < 3; ++i) {
            sheet.value(span(line.columns[2 * i], line.columns[2 * i + 1], line.row), report.*(line.values[i]));
            // The ampere unit stands right after each value's two columns.
            const CellAddress unit(std::string(line.columns[2 * i + 1]) + std::to_string(line.row));
            // The step to the next column goes through a number because letters such as AB cannot
            // simply be incremented. For Evaporator 1 the first value fills H48:I48 and its unit
            // lands in J48.
            sheet.text(columnLetters(unit.column + 1) + std::to_string(line.row), "A");
        }
    }

    sheet.tab("AI47:AJ53", "Status");
    sheet.outline("AI47:AZ47", "AZ47:AZ53", "AI53:AZ53");
    const auto& statuses = ZevaruvuRepairReportDropDown::listOfRepairStatus();
    // The printed captions are matched to the catalogue by position: caption i belongs to list
    // entry i + 1, and entry 0 has no row. Reordering either list would put the X on the wrong
    // line.
    const char* statusRows[] = { "Repaired", "Temporary Repaired", "Not Repaired" };
    for (std::uint32_t i = 0; i < 3; ++i) {
        const std::uint32_t row = 48 + 2 * i;
        sheet.label(span("AK", "AU", row), statusRows[i]);
        sheet.value(span("AV", "AW", row), mark(report.repairStatus && *report.repairStatus == statuses.at(i + 1)));
    }

    sheet.tab("A55:B61", "Shore Svc.");
    sheet.outline("A55:P55", "P55:P61", "A61:P61");
    // These captions differ in capitals from the stored options, so the comparison uses
    // shoreServiceOptions at the same index; the two orders must agree.
    const char* shoreRows[] = { "Shore Service Has Been Called", "Container Given Ashore", "Loaded Back OnBoard" };
    for (std::uint32_t i = 0; i < 3; ++i) {
        const std::uint32_t row = 56 + 2 * i;
        sheet.label(span("C", "M", row), shoreRows[i]);
        sheet.value(
            span("N", "O", row), mark(report.shoreSvc && *report.shoreSvc == hapag_report::shoreServiceOptions[i]));
    }

    sheet.tab("A63:B73", "Description");
    sheet.value("C63:AZ73", report.description);
    sheet.outline("A63:AZ63", "AZ63:AZ73", "A73:AZ73");

    sheet.text("A75:AZ76", "For Spare Part Order", bannerStyle);
}

// The part rows start at 81 and the refrigerant row follows them at 81 + n. Five lines fill rows
// 81 to 85 and put the refrigerant on 86; an empty list puts it on 81, right under the headings.
void partsBox(HapagSheet& sheet, const std::vector<PartData>& lines)
{
    const std::uint32_t n = static_cast<std::uint32_t>(lines.size());
    const std::uint32_t last = 81 + n;
    sheet.tab("A78:B" + std::to_string(last), "Used Spare Parts");
    sheet.text("C78:L80", "Part Name", centredBoth);
    const CellStyle head = boxed({});
    CellStyle wrappedHead = head;
    wrappedHead.wrap = true;
    sheet.text("M78:N80", "Qty", head);
    sheet.text("O78:T80", "Part number", head);
    sheet.text("U78:AA80", "Serial Number of old part", wrappedHead);
    sheet.text("AB78:AH80", "Serial Number of new part", wrappedHead);
    sheet.text("AI78:AR80", "Spares taken from kit", wrappedHead);
    sheet.text("AS78:AZ80", "Remarks", head);
    for (std::uint32_t i = 0; i < n; ++i) {
        const PartData& line = lines[i];
        const std::uint32_t row = 81 + i;
        sheet.value(span("C", "L", row), line.partName);
        sheet.value(span("M", "N", row), line.quantity);
        sheet.value(span("O", "T", row), line.partNumber);
        sheet.value(span("U", "AA", row), line.oldPartNumber);
        sheet.value(span("AB", "AH", row), line.newPartNumber);
        sheet.value(span("AI", "AR", row), line.partsTakenFrom);
        // No part field feeds the remarks column; it is printed as an empty box.
        sheet.value(span("AS", "AZ", row), std::string());
    }
    const std::string r = std::to_string(last);
    // The refrigerant caption gets only a top border of its own; the tab closes the row on the
    // left, the outline on the right and below.
    CellStyle refrigerant = centredBoth;
    refrigerant.top = thin;
    sheet.text(span("C", "L", last), "Refrigerant", refrigerant);
    sheet.text(span("M", "N", last), "", boxed({}));
    sheet.text("O" + r, "Kg", { .horizontal = HorizontalAlign::left, .top = thin });
    sheet.text("Q" + r, "R", { .horizontal = HorizontalAlign::right, .top = thin });
    sheet.value(span("R", "T", last), std::string("kgr1"));
    // The right and bottom edges follow the refrigerant row: five lines give AZ78:AZ86 and
    // A86:AZ86.
    sheet.outline("A78:AZ78", "AZ78:AZ" + r, span("A", "AZ", last));
}

// n must be the number of lines given to partsBox. Rows 82 + n and 83 + n stay empty, the
// signature stands at 84 + n and the footer takes 86 + n to 89 + n. With five lines that is row 89
// and rows 91 to 94.
void signatureAndFooter(HapagSheet& sheet, const Report& report, std::uint32_t n, const RepairContactSettings& contacts)
{
    const std::uint32_t s = 84 + n;
    sheet.label(span("AC", "AF", s), "Signed by");
    sheet.value(span("AG", "AP", s), report.signedBy);
    sheet.label(span("AQ", "AT", s), "Date");
    sheet.value(span("AU", "AY", s), report.signedDate);

    CellStyle footer = titleStyle;
    footer.horizontal = HorizontalAlign::left;
    CellStyle underlined = footer;
    underlined.underline = Underline::single;
    const CellStyle mailbox { .fontSize = 14, .bold = true, .fontColor = white, .fillColor = orange };
    sheet.text(span("A", "N", 86 + n), "Please send ALL Reefer Trouble Reports / Spare Part Orders to:", footer);
    // The footer prints mailboxes in capitals, whereas the request captions use small letters. An
    // unset mailbox leaves an orange strip without text.
    sheet.text(span("O", "W", 86 + n), upper(contacts.lineReportMailbox), mailbox);
    sheet.text(span("A", "Q", 87 + n), "24 hours / 7 days service only for Hapag-Lloyd operated units", underlined);
    sheet.text(span("A", "N", 88 + n), "In addition, if advice is required please send report also to:", footer);
    sheet.text(span("O", "W", 88 + n), upper(contacts.lineTechnicalAdviceMailbox), mailbox);
    sheet.text(
        span("A", "N", 89 + n), contacts.contactMobile.empty() ? "" : "Mobile: " + contacts.contactMobile, footer);
}

} // namespace

// Coordinates come in two forms: texts such as "A10:B18" count rows from 1, whereas the width and
// height calls count from 0. The sections write to one worksheet that belongs to book, so book has
// to outlive the HapagSheet.
std::vector<char> generateExcel(
    const HapagReferReportModel& report, const std::vector<PartData>& lines, const RepairContactSettings& contacts)
{
    WorkbookWriter book;
    Worksheet& worksheet = book.sheet();
    worksheet.hideGridlines();
    worksheet.printOnePageWide(PageOrientation::portrait);
    // Indexes 0 to 51 are columns A to AZ. The narrow ones are A, B, AI and AJ, where the outer
    // tabs stand, so such a tab is as wide as one normal column.
    for (std::uint32_t column = 0; column <= 51; ++column)
        worksheet.setColumnWidth(column, (column <= 1 || column == 34 || column == 35) ? 1.5 : 3);
    // The list holds row numbers as seen in the sheet, hence row - 1. They are the thin gaps
    // between entries and blocks, and they stop at 77 because the rows of the parts box and below
    // move with the part count.
    for (std::uint32_t row : { 5, 8, 9, 12, 14, 16, 19, 22, 24, 26, 29, 32, 37, 41, 43, 46, 49, 51, 54, 62, 74, 77 })
        worksheet.setRowHeight(row - 1, 6.75);
    worksheet.setRowHeight(33, 9);
    worksheet.setRowHeight(34, 9);

    HapagSheet sheet(worksheet);
    titleBand(sheet, report);
    requestRows(sheet, report, contacts);
    blocks(sheet, report);
    drawAndStatus(sheet, report);
    partsBox(sheet, lines);
    signatureAndFooter(sheet, report, static_cast<std::uint32_t>(lines.size()), contacts);
    return book.saveToBytes();
}

// The leading slash lets the name be appended to a directory path. The milliseconds keep two
// reports of the same day apart.
std::string fileName(const std::string& todayDashedDate, std::int64_t epochMilliseconds)
{
    return "/HapagLloyd_Report_" + todayDashedDate + "_" + std::to_string(epochMilliseconds) + ".xlsx";
}

} // namespace hapag_workbook
