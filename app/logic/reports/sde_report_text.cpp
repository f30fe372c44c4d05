/*
 * Writes the open report as lines of markers and "~" separated fields, returned as single-byte
 * text. sdeReport appends a main record with the voyage and weather values, then one container
 * record per reading, to an SdeText. Optional values pass through valueText, which picks the word
 * for a missing one and sends the rest to fileBytesOf. The order of the marker and field calls is
 * the layout of the file, so they cannot be rearranged freely.
 */
#include "logic/reports/report_export_cells.h"
#include "logic/reports/report_exports.h"
#include "models/temp_data_model.h"
#include "models/voyage_model.h"

#include "platform/core/utf8_text.h"

#include <stdexcept>

namespace report_exports {

namespace {

constexpr char fieldMark = '~';
constexpr char32_t highestByteCharacter = 0xff;

// A value's characters as the file's single bytes. The marks and line breaks that shape the file become
// blanks, so a remark cannot end its line or field early; a character one byte cannot hold becomes "?".
std::string fileBytesOf(const std::string& value)
{
    // The loop below relies on complete sequences: it reads the bytes after a lead byte without
    // checking for the end of the text.
    const std::string text = toWellFormedUtf8(value);
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
        // The lead byte gives the length and the top bits, and each further byte adds six bits.
        // The bytes 0xC3 0xA9 start as 0x03, shift to 0xC0 and gain 0x29, which makes 0xE9, one
        // byte in the file.
        char32_t character = length == 1 ? lead : length == 2 ? lead & 0x1f : length == 3 ? lead & 0x0f : lead & 0x07;
        for (std::size_t k = 1; k < length; ++k)
            character = (character << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3f);
        i += length;
        if (character == '\r' && i < text.size() && text[i] == '\n')
            continue; // a CRLF is one line break: its LF gives the blank
        if (character == static_cast<char32_t>(fieldMark) || character == '\r' || character == '\n')
            bytes.push_back(' ');
        else if (character > highestByteCharacter)
            bytes.push_back('?');
        else
            bytes.push_back(static_cast<char>(static_cast<unsigned char>(character)));
    }
    return bytes;
}

enum class MissingRule {
    nullWords, // empty "NULL", absent null
    weather, // empty stays empty, absent "NULL"
    plain, // empty stays empty, absent null
};

// The rule matters only for missing values. Under nullWords an empty commodity becomes "NULL" and
// an absent one "null", so the two stay distinct in the file.
std::string valueText(const OptionalText& value, MissingRule rule)
{
    if (!value)
        return rule == MissingRule::weather ? "NULL" : "null";
    if (value->empty())
        return rule == MissingRule::nullWords ? "NULL" : "";
    return fileBytesOf(*value);
}

// Collects the file's text. Each marker or field adds one complete line with its line break, and
// bytes() counts on that when it drops the last character.
class SdeText {
public:
    void marker(const char* name) { text_ += std::string("~[") + name + "]~\n"; }
    void field(const char* name, const std::string& value, const char* type)
    {
        // POL with the value ABC gives "~POL~ABC~Text~". The value is added unchanged, so text
        // that may hold "~" or a line break has to go through fileBytesOf first, as the other
        // overload does by way of valueText.
        text_ += fieldMark;
        text_ += name;
        text_ += fieldMark;
        text_ += value;
        text_ += fieldMark;
        text_ += type;
        text_ += fieldMark;
        text_ += '\n';
    }
    void field(const char* name, const OptionalText& value, MissingRule rule, const char* type)
    {
        field(name, valueText(value, rule), type);
    }
    // The file ends without a line break.
    std::vector<char> bytes() const { return std::vector<char>(text_.begin(), text_.end() - 1); }

private:
    // Must hold at least one line before bytes() is called, since end() - 1 is not valid on an
    // empty string.
    std::string text_;
};

} // namespace

ExportFile sdeReport(const VoyageModel& voyage, const std::vector<TempDataModel>& openReportRows,
    const std::optional<std::string>& ediFileImportedDate, const ExportMoment& moment)
{
    if (openReportRows.empty())
        throw std::invalid_argument("No data found");
    // The message id keeps its shape with the hour of the whole day, so two reports of one day stay apart.
    static const DatePattern messageId("yyyyMMddHHmmss");
    // The report date and the weather values of the main record come from this row alone, which is
    // why the empty list is refused above.
    const TempDataModel& first = openReportRows.front();
    using R = MissingRule;
    using T = TempDataModel;

    SdeText sde;
    sde.marker("CONT_TEMP_RPT");
    sde.marker("TABLE_MAIN");
    sde.marker("NEWRECORD");
    sde.field("Vessel", voyage.vesselName, R::nullWords, "Text");
    sde.field("ImoNr", voyage.IMONo, R::nullWords, "Long");
    sde.field("VoyNr", voyage.voyageNo, R::nullWords, "Long");
    // The plain string overload keeps this value empty; under nullWords an empty text would become
    // "NULL".
    sde.field("VoyID", std::string(), "Long");
    // 7 March 2024 at 14:05:09 gives 20240307140509.
    sde.field("MssgID", messageId.format(moment.local), "Long");
    sde.field("ReportDate", first.reportDate, R::plain, "Date");
    sde.field("Ambient", first.AmbientTemp, R::weather, "Single");
    sde.field("Sea", first.SeaWaterTemp, R::weather, "Single");
    sde.field("Version", std::string("180628"), "Long");
    sde.marker("UPDATE");
    sde.marker("CLOSE");
    sde.marker("TABLE_CONT");

    // One field of a container record. The array order below is the order of the lines in the
    // file.
    struct Line {
        const char* name;
        OptionalText T::*member;
        const char* type;
    };
    static constexpr Line lines[] = {
        { "ContNr", &T::containerNo, "Text" },
        { "StowPos", &T::stowagePosition, "Text" },
        { "POL", &T::POL, "Text" },
        { "POD", &T::POD, "Text" },
        { "Commodity", &T::commodity, "Text" },
        { "Temp_Set", &T::setTemp, "Single" },
        { "DAT", &T::DAT, "Single" },
        { "RAT", &T::RAT, "Single" },
        { "FreshAir", &T::freshAir, "Text" },
        { "CO2_Set", &T::CO2set, "Single" },
        { "CO2_Act", &T::CO2actual, "Single" },
        { "O2_Set", &T::O2set, "Single" },
        { "O2_Act", &T::O2actual, "Single" },
        { "CA", &T::CA, "Text" },
        { "CT", &T::CT, "Text" },
        { "ErrorCode", &T::errorCode, "Text" },
        { "Remarks", &T::remark, "Text" },
    };
    // The same for every container, so it is converted once before the loop. An absent preference
    // is written as "null", an empty one as nothing.
    const std::string containerListId = valueText(ediFileImportedDate, R::plain);
    for (const TempDataModel& reading : openReportRows) {
        sde.marker("NEWRECORD");
        sde.field("ContLmId", containerListId, "Long");
        for (const Line& line : lines)
            sde.field(line.name, reading.*line.member, R::nullWords, line.type);
        // Each container record opens with NEWRECORD and ends with UPDATE; CLOSE follows once,
        // after the last container.
        sde.marker("UPDATE");
    }
    sde.marker("CLOSE");
    // The prefix is the one exportData uses, so the extension tells the two files of one moment
    // apart.
    return { sde.bytes(), exportFileName("TempExportContainers", moment.local, moment.epochMilliseconds, "sde") };
}

} // namespace report_exports
