#include "logic/stowage/baplie/baplie_input_list.h"
#include "logic/stowage/baplie/baplie_segments.h"
#include "logic/stowage/baplie/baplie_units.h"
#include "models/data_info.h"
#include "platform/core/huge_pages.h"
#include "platform/core/utf8_text.h"
#include "platform/workbooks/cell_address.h"

#include <QDebug>
#include <algorithm>
#include <optional>
#include <stdexcept>
#include <utility>

namespace {

class SegmentError : public std::runtime_error {
public:
    SegmentError(const std::string& what, std::string_view segment)
        : std::runtime_error(what + " in segment \"" + std::string(utf8Prefix(segment, 80)) + "\"")
    {
    }
};

std::string_view beforeFirst(std::string_view text, char separator)
{
    return text.substr(0, text.find(separator));
}

// Fields 0 and 1 of `text` split at "+"; field 1 is empty when it is missing.
std::pair<std::string_view, std::string_view> firstTwoFields(std::string_view text)
{
    const size_t plus = text.find('+');
    if (plus == std::string_view::npos)
        return { text, {} };
    return { text.substr(0, plus), beforeFirst(text.substr(plus + 1), '+') };
}

// A temperature or weight in a unit the reader knows, else the whole text is refused: a number in
// another unit is nothing to guess.
std::string inKnownUnit(std::optional<std::string> value, const std::string& why, std::string_view segment)
{
    if (!value)
        throw SegmentError(why, segment);
    return std::move(*value);
}

// The third "+" field of the whole segment, up to its first ":" (further "+" fields, such as a
// terminal, are not part of the port).
std::string_view portCode(std::string_view segment)
{
    size_t at = segment.find('+');
    at = segment.find('+', at + 1);
    return beforeFirst(beforeFirst(segment.substr(at + 1), '+'), ':');
}

// The last `count` characters (code points) of a UTF-8 text, or all of it when shorter.
std::string_view lastCharacters(std::string_view text, size_t count)
{
    size_t at = text.size();
    while (at > 0 && count > 0) {
        --at;
        if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80)
            --count;
    }
    return text.substr(at);
}

// A text longer than a workbook cell holds is no field of a stowage message: stored whole, it would
// make every list and export of the plan carry it (and the container list's workbook refuse it).
bool overlong(std::string_view text)
{
    return text.size() > maxCellTextLength && utf8CodePoints(text) > maxCellTextLength;
}

const char* const overlongText = "Text longer than 32,767 characters, more than any field can hold,";

// Only a segment that long can hold such an element, so the others cost a length test.
void refuseOverlongElement(std::string_view segment)
{
    if (segment.size() <= maxCellTextLength)
        return;
    for (size_t start = 0; start <= segment.size();) {
        const size_t plus = std::min(segment.find('+', start), segment.size());
        if (overlong(segment.substr(start, plus - start)))
            throw SegmentError(overlongText, segment);
        start = plus + 1;
    }
}

// The fields made of more than one element: the cargo text keeps its separators, and a temperature
// joins the limits of every range of its container.
void refuseOverlongField(const std::string& field, std::string_view segment)
{
    if (overlong(field))
        throw SegmentError(overlongText, segment);
}

} // namespace

InputList::InputList()
{
    resetWorkRecord();
}

InputList::~InputList() = default;

void InputList::resetWorkRecord()
{
    for (std::string& slot : slots_)
        slot.clear();
    groupOpen_ = false;
}

std::optional<std::vector<DataInfo>> InputList::readVBAMacroInputList(std::string_view text)
{
    list_.clear();
    lastError_.clear();
    resetWorkRecord();
    try {
        // Growing a list of large records step by step costs more than the reading itself, so the
        // positions are counted first; neither pass keeps a list of the segments.
        size_t positions = 0;
        forEachBaplieSegment(text, [&](std::string_view segment) {
            refuseOverlongElement(segment);
            positions += segment.starts_with("LOC+147+");
        });
        list_.reserve(positions);
        adviseHugePages(list_.data(), list_.capacity() * sizeof(DataInfo));
        forEachBaplieSegment(text, [this](std::string_view segment) { readSegment(segment); });
        if (groupOpen_)
            flush();
    } catch (const std::exception& e) {
        qWarning().noquote() << "Stowage file not read:" << e.what();
        lastError_ = e.what();
        list_.clear();
        resetWorkRecord();
        return std::nullopt;
    }
    std::vector<DataInfo> result;
    result.swap(list_);
    return result;
}

void InputList::readSegment(std::string_view segment)
{
    if (segment.starts_with("LOC+147+")) {
        // Every position segment starts a container of its own, even one with an empty position: the
        // bay plan then lists it as invalid instead of its fields sliding onto the next container.
        if (groupOpen_)
            flush();
        const std::string rest = removeEveryTag(segment, "LOC+147+");
        slots_[Baroti] = lastCharacters(beforeFirst(rest, ':'), 6);
        groupOpen_ = true;
    }
    if (segment.starts_with("TMP+2+") && slots_[Temp].empty()) {
        std::string why;
        const std::string rest = removeEveryTag(segment, "TMP+2+");
        slots_[Temp] = inKnownUnit(BaplieUnits::setTemperature(rest, why), why, segment);
        slots_[IsTemp].assign(1, '0');
    }
    if (segment.starts_with("RNG+")) {
        std::string why;
        const std::string rest = removeEveryTag(segment, "RNG+");
        std::string limit = inKnownUnit(BaplieUnits::rangeUpperLimit(rest, why), why, segment);
        if (slots_[Temp].empty()) {
            slots_[Temp] = std::move(limit);
            slots_[IsTemp].assign(1, '1');
        } else {
            slots_[Temp].append(" / ").append(limit);
            slots_[IsTemp].assign(1, '2');
            refuseOverlongField(slots_[Temp], segment);
        }
    }
    if (segment.starts_with("EQD+CN+") && slots_[ContainerNumber].empty()) {
        // Other systems leave the type out or give it as the number's second component
        // ("EQD+CN+MSKU1234567:22G1"); the container then keeps its place with what there is.
        const std::string rest = removeEveryTag(segment, "EQD+CN+");
        const auto [numberElement, type] = firstTwoFields(rest);
        const size_t colon = numberElement.find(':');
        slots_[ContainerNumber] = numberElement.substr(0, colon);
        slots_[ContainerType] = !type.empty() || colon == std::string_view::npos
            ? type
            : beforeFirst(numberElement.substr(colon + 1), ':');
    }
    if (segment.starts_with("MEA+WT++")) {
        if (slots_[CargoWeightMt].empty())
            readWeight(segment, "MEA+WT++");
    } else if (segment.starts_with("MEA+VGM++") && slots_[CargoWeightMt].empty()) {
        readWeight(segment, "MEA+VGM++");
    }
    if (segment.starts_with("FTX+AAA+++") && slots_[NameOfCargo].empty()) {
        slots_[NameOfCargo] = removeEveryTag(segment, "FTX+AAA+++");
        refuseOverlongField(slots_[NameOfCargo], segment);
    }
    if (segment.starts_with("LOC+6+") || (segment.starts_with("LOC+9+") && slots_[PortOfOrigin].empty()))
        slots_[PortOfOrigin] = portCode(segment);
    if (segment.starts_with("LOC+12+") || (segment.starts_with("LOC+11+") && slots_[PortOfDestination].empty()))
        slots_[PortOfDestination] = portCode(segment);
    if (segment.starts_with("DGS+IMD+") && slots_[Classun].empty()) {
        // A class may come alone or with components (a page number, "3:1203"): the class is the first.
        const std::string rest = removeEveryTag(segment, "DGS+IMD+");
        const auto [hazardClass, unNumber] = firstTwoFields(rest);
        slots_[Classun].assign("/").append(beforeFirst(hazardClass, ':')).append(unNumber);
        slots_[Imo] = "IMO";
    }
}

void InputList::readWeight(std::string_view segment, std::string_view tag)
{
    // An empty value or one that is no number leaves the weight empty, and a later weight segment of
    // the container may still give it.
    std::string why;
    slots_[CargoWeightMt] = inKnownUnit(BaplieUnits::weightInTonnes(removeEveryTag(segment, tag), why), why, segment);
}

void InputList::flush()
{
    if (slots_[ContainerNumber].empty())
        slots_[ContainerNumber] = "XXXX" + slots_[Baroti];
    // Filled where it stays: a record moved into the list would be written twice, and at a large
    // vessel's size the list is far beyond the caches.
    DataInfo& info = list_.emplace_back();
    info.nameOfCargo = std::move(slots_[NameOfCargo]);
    info.portOfOrigin = std::move(slots_[PortOfOrigin]);
    info.portOfDestination = std::move(slots_[PortOfDestination]);
    info.containerNumber = std::move(slots_[ContainerNumber]);
    info.cargoWeightMt = std::move(slots_[CargoWeightMt]);
    info.containerType = std::move(slots_[ContainerType]);
    info.temp = std::move(slots_[Temp]);
    info.baroti = std::move(slots_[Baroti]);
    info.imo = std::move(slots_[Imo]);
    info.classun = std::move(slots_[Classun]);
    info.ventCbm = std::move(slots_[VentCbm]);
    info.rh = std::move(slots_[Rh]);
    info.c02 = std::move(slots_[C02]);
    info.o2 = std::move(slots_[O2]);
    info.isTemp = std::move(slots_[IsTemp]);
    resetWorkRecord();
}
