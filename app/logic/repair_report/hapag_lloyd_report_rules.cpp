/*
 * Builds the entries of a new trouble report from voyage, reading and manifest data, and converts
 * a report to and from its stored record. A new form begins with prefill and fixedPartLines, a
 * saved one with fromStored, and both end in recordToStore, which folds the part lines back into
 * the partData text. Both starting paths run fillTextEntries, so an entry that is still absent
 * afterwards is a choice nobody has made. Nothing here keeps state between calls.
 */
#include "hapag_lloyd_report_rules.h"

#include "models/data_info.h"
#include "models/part_data_list_model.h"
#include "models/temp_data_model.h"
#include "models/voyage_model.h"

#include <algorithm>
#include <cctype>

namespace hapag_report {

namespace {

using Report = HapagReferReportModel;

// Tells choices from free text by comparing member pointers. A new choice field has to be named
// here, or fillTextEntries would turn its absence into an empty string.
bool isChoice(std::optional<std::string> Report::*member)
{
    return member == &Report::manufactureType || member == &Report::repairStatus || member == &Report::shoreSvc
        || member == &Report::partData;
}

// Every text entry shown as "" where the record has none; the choices stay absent until chosen.
void fillTextEntries(Report& report)
{
    std::apply(
        [&](const auto&... field) {
            (
                [&](const auto& entry) {
                    // Entries whose member is not an optional string are dropped at compile time;
                    // the assignment below would not compile for an optional integer.
                    if constexpr (std::is_same_v<decltype(entry.member), std::optional<std::string> Report::*>) {
                        if (!isChoice(entry.member) && !(report.*(entry.member)))
                            report.*(entry.member) = std::string();
                    }
                }(field),
                ...);
        },
        Report::fields());
}

} // namespace

std::vector<PartData> fixedPartLines()
{
    std::vector<PartData> lines;
    for (const char* name : fixedPartNames) {
        PartData line;
        line.partName = name;
        lines.push_back(line);
    }
    return lines;
}

bool isFixedPart(const PartData& line)
{
    return line.partName && std::any_of(fixedPartNames.begin(), fixedPartNames.end(), [&](const char* name) {
        return *line.partName == name;
    });
}

PartData lineFromCatalogue(const PartData& entry)
{
    PartData line;
    line.partNumber = entry.partNumber;
    line.partName = entry.partName;
    line.articleNumber = entry.articleNumber;
    line.partsModel = entry.partsModel;
    line.oldPartNumber = entry.oldPartNumber;
    line.newPartNumber = entry.newPartNumber;
    return line;
}

// Scans an optional minus, digits, one optional point and more digits, then cuts at the first
// character that does not fit: "-12.5C" gives "-12.5", "1.2.3" gives "1.2" and "abc" gives "". A
// lone "-" or "5." survives, so a number can be typed step by step.
std::string numberFilter(std::string_view typed)
{
    size_t end = 0;
    if (end < typed.size() && typed[end] == '-')
        ++end;
    auto digits = [&] {
        // isdigit is undefined for negative char values, hence the cast.
        while (end < typed.size() && std::isdigit(static_cast<unsigned char>(typed[end])))
            ++end;
    };
    digits();
    if (end < typed.size() && typed[end] == '.') {
        ++end;
        digits();
    }
    return std::string(typed.substr(0, end));
}

std::string timeText(int hour, int minute)
{
    return std::to_string(hour) + ":" + (minute < 10 ? "0" : "") + std::to_string(minute);
}

std::int64_t tickValue(bool ticked)
{
    return ticked ? 0 : 1;
}

bool isTicked(const std::optional<std::int64_t>& stored)
{
    // An absent value never equals 0, so a column without a value counts as not ticked.
    return stored == 0;
}

HapagReferReportModel prefill(const std::optional<TempDataModel>& reading, const std::optional<DataInfo>& manifest,
    const VoyageModel& voyage, const std::string& containerNumber, const std::optional<std::string>& stowagePosition)
{
    Report report;
    fillTextEntries(report);
    report.unitNumber = containerNumber;
    report.stowPosition = stowagePosition.value_or("Not available");
    report.vesselName = voyage.vesselName.value_or("");
    report.voyageNumber = voyage.voyageNo.value_or("");
    // A reading wins outright: its missing values become "" or "Not available" and are not looked
    // up in the manifest. The ports come from the manifest alone.
    if (reading) {
        report.tempSet = reading->loadingTemp.value_or("");
        report.freshAir = reading->freshAir.value_or("");
        report.commodity = reading->commodity.value_or("Not available");
    } else if (manifest) {
        report.tempSet = manifest->temp.value_or("");
        report.commodity = manifest->nameOfCargo.value_or("Not available");
        report.pol = manifest->portOfOrigin.value_or("");
        report.pod = manifest->portOfDestination.value_or("");
    }
    report.forAdviceRequired = report.forSpareParts = report.forInformation = tickValue(false);
    return report;
}

LoadedForm fromStored(const HapagReferReportModel& stored)
{
    // The fixed lines go in first and are replaced whole by a stored list, not merged with it.
    LoadedForm form { stored, fixedPartLines() };
    fillTextEntries(form.entries);
    if (stored.partData) {
        try {
            std::vector<PartData> lines = PartDataListModel::fromText(*stored.partData).partList;
            if (!lines.empty())
                form.lines = std::move(lines);
        } catch (const std::exception&) {
            // An unreadable list shows the fixed lines; the row itself is rewritten only on save.
        }
    }
    return form;
}

HapagReferReportModel recordToStore(
    HapagReferReportModel entries, const std::vector<PartData>& lines, const std::optional<std::int64_t>& loadedId)
{
    // Overwrites whatever id the entries carry, so a missing loadedId clears it.
    entries.hapagLloydReportId = loadedId;
    entries.partData = PartDataListModel { lines }.toText();
    for (auto tick : { &Report::forAdviceRequired, &Report::forSpareParts, &Report::forInformation })
        if (!(entries.*tick))
            entries.*tick = tickValue(false);
    return entries;
}

} // namespace hapag_report
