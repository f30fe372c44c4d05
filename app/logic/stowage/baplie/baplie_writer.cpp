#include "logic/stowage/baplie/baplie_writer.h"
#include "logic/stowage/baplie/baplie_number.h"
#include "logic/stowage/baplie/baplie_segments.h"
#include "models/data_info.h"
#include "platform/core/number_text.h"

#include <algorithm>
#include <cmath>

namespace {

struct Qualifiers {
    const char* portOfLoading = "9";
    const char* portOfDischarge = "11";
    const char* weight = "VGM";
};

// A field's text for a segment. Apostrophes end segments in our reader whatever precedes them, so a
// value keeps its other characters and loses those.
std::string value(const std::optional<std::string>& field)
{
    std::string text = field.value_or("");
    std::erase(text, '\'');
    return text;
}

std::string trimmed(std::string_view text)
{
    return std::string(trimBaplieWhiteSpace(text));
}

// The parts of a temperature text "first / second / ..." as the reader builds it.
std::vector<std::string> temperatureParts(const std::string& temp)
{
    std::vector<std::string> parts;
    size_t from = 0;
    for (size_t at = temp.find('/'); at != std::string::npos; at = temp.find('/', from)) {
        parts.push_back(trimmed(std::string_view(temp).substr(from, at - from)));
        from = at + 1;
    }
    parts.push_back(trimmed(std::string_view(temp).substr(from)));
    return parts;
}

void addTemperature(std::vector<std::string>& segments, const DataInfo& container, bool reusedHeader)
{
    const std::string temp = value(container.temp);
    const std::string kind = container.isTemp.value_or("");
    // A container without a temperature gets no temperature segment: a bare "TMP+2+:CEL" would make a
    // dry container come back as a reefer.
    if (!reusedHeader && temp.empty())
        return;
    if (kind == "1") {
        segments.push_back("RNG+5+CEL:" + temp);
    } else if (kind == "2") {
        // One range segment per further part, so that every part comes back as it was.
        const std::vector<std::string> parts = temperatureParts(temp);
        segments.push_back("TMP+2+" + parts.front() + ":CEL");
        if (parts.size() == 1)
            segments.push_back("RNG+5+CEL:" + parts.front());
        for (size_t i = 1; i < parts.size(); ++i)
            segments.push_back("RNG+5+CEL:" + parts[i]);
    } else if (kind == "0" || !reusedHeader) {
        segments.push_back("TMP+2+" + temp + ":CEL");
    }
}

constexpr size_t unNumberDigits = 4;

// The reader keeps "/" and the class and UN number run together ("/31203", "/2.21044"). A UN number
// is always four digits, so the last four digits are the number and what precedes them the class;
// the two go into elements of their own, as a receiving stowage program reads them. A text that does
// not end in four digits stays one element, followed by an empty one, so it still reads back unchanged.
std::optional<std::string> dangerousGoodsSegment(const DataInfo& container)
{
    std::string classun = value(container.classun);
    if (classun.starts_with('/'))
        classun.erase(0, 1);
    if (classun.empty() && value(container.imo).empty())
        return std::nullopt;
    const bool endsInUnNumber = classun.size() >= unNumberDigits
        && std::all_of(classun.end() - unNumberDigits, classun.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!endsInUnNumber)
        return "DGS+IMD+" + classun + "+";
    const size_t split = classun.size() - unNumberDigits;
    return "DGS+IMD+" + classun.substr(0, split) + "+" + classun.substr(split);
}

// The segments of one stowage position in the message's own order, so that a reader that follows the
// message structure keeps every segment with its container.
void addContainer(
    std::vector<std::string>& segments, const DataInfo& container, const Qualifiers& qualifiers, bool reusedHeader)
{
    const std::string baroti = value(container.baroti);
    segments.push_back("LOC+147+0" + baroti + "::5");
    if (const std::string cargo = value(container.nameOfCargo); !cargo.empty())
        segments.push_back("FTX+AAA+++" + cargo);
    // A weight segment without a number would make the whole file unreadable, so none is written.
    if (const auto kilograms = BaplieWriter::weightInKilograms(container.cargoWeightMt))
        segments.push_back(std::string("MEA+") + qualifiers.weight + "++KGM:" + *kilograms);
    addTemperature(segments, container, reusedHeader);
    segments.push_back(std::string("LOC+") + qualifiers.portOfLoading + "+" + value(container.portOfOrigin));
    segments.push_back(std::string("LOC+") + qualifiers.portOfDischarge + "+" + value(container.portOfDestination));
    segments.push_back("RFF+ET:" + baroti);
    segments.push_back("EQD+CN+" + value(container.containerNumber) + "+" + value(container.containerType) + "+++5");
    segments.emplace_back("NAD+CA+SOPH:172:20");
    if (const auto dangerousGoods = dangerousGoodsSegment(container))
        segments.push_back(*dangerousGoods);
}

// The service string advice is "UNA" and five characters (the terminator follows); the last ones may be
// white space that the trimming took away. They are taken back whole characters at a time, so a
// character beyond ASCII stays valid UTF-8.
std::string_view serviceStringAdvice(std::string_view piece, std::string_view storedText)
{
    const char* const limit = storedText.data() + storedText.size();
    const char* end = piece.data() + 3;
    for (int characters = 0; characters < 5 && end < limit && *end != '\''; ++characters) {
        ++end;
        while (end < limit && (static_cast<unsigned char>(*end) & 0xC0) == 0x80)
            ++end;
    }
    return { piece.data(), static_cast<size_t>(std::max(end, piece.data() + piece.size()) - piece.data()) };
}

// The data element at `index` (0 is the tag) of a segment, up to its first component separator.
std::string element(std::string_view segment, size_t index)
{
    size_t from = 0;
    for (size_t i = 0; i < index; ++i) {
        from = segment.find('+', from);
        if (from == std::string_view::npos)
            return {};
        ++from;
    }
    const std::string_view rest = segment.substr(from);
    return std::string(rest.substr(0, std::min(rest.find('+'), rest.find(':'))));
}

// The two closing segments of a message whose header is `header` and whose segments up to them number
// `count`. UNT counts the segments from UNH to UNT, both included, and carries UNH's reference; UNZ
// carries UNB's control reference. Only a header holds these service segments.
std::pair<std::string, std::string> trailer(const std::vector<std::string>& header, size_t count,
    const std::string& fallbackMessage, const std::string& fallbackInterchange)
{
    size_t messageStart = 0;
    std::string messageReference = fallbackMessage;
    std::string interchangeReference = fallbackInterchange;
    bool messageSeen = false;
    for (size_t i = 0; i < header.size(); ++i) {
        const std::string& segment = header[i];
        if (!messageSeen && segment.starts_with("UNH+")) {
            messageSeen = true;
            messageStart = i;
            if (const std::string reference = element(segment, 1); !reference.empty())
                messageReference = reference;
        } else if (segment.starts_with("UNB+")) {
            if (const std::string reference = element(segment, 5); !reference.empty())
                interchangeReference = reference;
        }
    }
    if (!messageSeen) {
        // A header without UNH: the message is everything after the service segments.
        while (messageStart < header.size()
            && (header[messageStart].starts_with("UNA") || header[messageStart].starts_with("UNB+")))
            ++messageStart;
    }
    return { "UNT+" + std::to_string(count - messageStart + 1) + "+" + messageReference,
        "UNZ+1+" + interchangeReference };
}

void addReusedHeader(std::vector<std::string>& segments, Qualifiers& qualifiers, const std::string& storedText)
{
    // Walked, not split into a list: the stored text of a large vessel has over a million segments.
    bool inHeader = true;
    forEachBaplieSegment(storedText, [&](std::string_view piece) {
        if (piece.find("LOC+147+") != std::string_view::npos)
            inHeader = false;
        if (inHeader) {
            if (piece.starts_with("UNA")) {
                segments.emplace_back(serviceStringAdvice(piece, storedText));
            } else {
                segments.emplace_back(piece);
            }
        }
        if (piece.find("LOC+6+") != std::string_view::npos)
            qualifiers.portOfLoading = "6";
        if (piece.find("LOC+12+") != std::string_view::npos)
            qualifiers.portOfDischarge = "12";
        if (piece.find("MEA+WT++") != std::string_view::npos)
            qualifiers.weight = "WT";
    });
}

void addNewHeader(std::vector<std::string>& segments, const std::string& d, const std::string& r)
{
    segments.push_back("UNB+UNOA:1++CBP+" + d + "+" + r + "+++++ELI");
    segments.push_back("UNH+" + r + "+BAPLIE:1:911:UN:SMDG15");
    segments.emplace_back("BGM++0001+9");
    segments.push_back("DTM+137:" + r + ":201");
    segments.emplace_back("TDT+20+++:103:::BA++ELI:172:20");
    segments.emplace_back("LOC+61+");
    segments.emplace_back("LOC+5+");
    segments.push_back("DTM+178:" + r + ":201");
    segments.push_back("DTM+133:" + r + ":201");
    segments.emplace_back("RFF+VON:");
}

} // namespace

bool BaplieWriter::reusesHeader(std::string_view importedFileName)
{
    return importedFileName.find(".edi") != std::string_view::npos
        || importedFileName.find(".bap") != std::string_view::npos;
}

bool BaplieWriter::forEachSegment(const std::vector<DataInfo>& containers, std::string_view importedFileName,
    const std::optional<std::string>& storedText, const LocalDateTime& now,
    const std::function<void(std::string_view)>& segment)
{
    std::vector<std::string> header;
    Qualifiers qualifiers { "6", "12", "WT" };
    const bool reusedHeader = reusesHeader(importedFileName);
    std::string fallbackMessage = "APP";
    std::string fallbackInterchange = "31035358";
    if (reusedHeader) {
        if (!storedText)
            return false;
        qualifiers = Qualifiers {};
        addReusedHeader(header, qualifiers, *storedText);
    } else {
        // The hour of the day 00-23: a 12-hour hour without a day-half mark would be ambiguous.
        const std::string d = DatePattern("yyMMdd:HHmm").format(now);
        const std::string r = DatePattern("yyMMddHHmm").format(now);
        addNewHeader(header, d, r);
        fallbackMessage = fallbackInterchange = r;
    }
    for (const std::string& text : header)
        segment(text);
    size_t count = header.size();
    // One container's segments at a time, so the message is never held as a list.
    std::vector<std::string> group;
    for (const DataInfo& container : containers) {
        group.clear();
        addContainer(group, container, qualifiers, reusedHeader);
        for (const std::string& text : group)
            segment(text);
        count += group.size();
    }
    const auto [unt, unz] = trailer(header, count, fallbackMessage, fallbackInterchange);
    segment(unt);
    segment(unz);
    return true;
}

std::optional<std::vector<std::string>> BaplieWriter::buildSegments(const std::vector<DataInfo>& containers,
    std::string_view importedFileName, const std::optional<std::string>& storedText, const LocalDateTime& now)
{
    std::vector<std::string> segments;
    segments.reserve(12 + containers.size() * 10);
    if (!forEachSegment(containers, importedFileName, storedText, now,
            [&segments](std::string_view text) { segments.emplace_back(text); }))
        return std::nullopt;
    return segments;
}

std::string BaplieWriter::joinSegments(const std::vector<std::string>& segments)
{
    size_t size = 0;
    for (const std::string& segment : segments)
        size += segment.size() + 2;
    std::string text;
    text.reserve(size);
    for (const std::string& segment : segments)
        text.append(segment).append("'\n");
    return text;
}

std::string BaplieWriter::fileName(const LocalDateTime& now, int64_t epochMilliseconds)
{
    return "AddedContainersBaplie_" + DatePattern("dd-MM-yyyy").format(now) + "_" + std::to_string(epochMilliseconds)
        + ".edi";
}

std::optional<std::string> BaplieWriter::weightInKilograms(const std::optional<std::string>& tonnes)
{
    if (!tonnes)
        return std::nullopt;
    const std::optional<double> weight = readBaplieNumber(*tonnes);
    if (!weight)
        return std::nullopt;
    const double kilograms = roundHalfAwayFromZero(*weight * 1000);
    if (std::isnan(kilograms) || std::isinf(kilograms) || std::fabs(kilograms) >= 1e21)
        return shortestDecimalText(kilograms);
    if (kilograms == 0)
        return "0";
    return fixedDecimalText(kilograms, 0);
}
