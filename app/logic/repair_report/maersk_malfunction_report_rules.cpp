/*
 * Finds the first gap in a malfunction report, picks the colour for a repair status and fills a
 * new report from the data at hand. The check walks the requiredEntries table, whose order decides
 * which message comes first. It works together with prefill, which writes "" where its source has
 * no value: such an entry still counts as missing, so the gap is reported until it is filled.
 * Apart from constant tables no state is kept.
 */
#include "maersk_malfunction_report_rules.h"

#include "common/catalogues/maersk_excel_drop_down.h"
#include "models/data_info.h"

#include <algorithm>

namespace maersk_report {

namespace {

using Report = MaerskReeferMalfunctionReportModel;

// option marks a value picked from a list, for which only absence counts as missing; for the
// others an empty text is missing as well.
struct RequiredEntry {
    std::optional<std::string> Report::*entry;
    bool option;
    const char* message;
};

const RequiredEntry requiredEntries[] = {
    { &Report::imoNo, false, "Please enter imo no" },
    { &Report::date, false, "Please select date" },
    { &Report::vesselCode, false, "Please enter vessel code" },
    { &Report::vesselName, false, "Please enter vessel name" },
    { &Report::vesselOperator, true, "Please select vessel operator" },
    { &Report::loadDate, false, "Please enter load date" },
    { &Report::loadPort, true, "Please select load port" },
    { &Report::dischargeDate, false, "Please enter discharge date" },
    { &Report::dischargePort, true, "Please select discharge port" },
    { &Report::nextPort, false, "Please enter next port" },
    { &Report::nextEta, true, "Please select next ETA" },
    { &Report::unitRepairStatus, false, "Please select unit repair status" }, // also refused when empty
    { &Report::unitNumber, false, "Please enter unit number" },
    { &Report::unitModelNumber, false, "Please enter unit model number" },
    { &Report::setPoint, false, "Please enter set point" },
    { &Report::humiditySet, false, "Please enter humidity set" },
    { &Report::unitOperator, true, "Please select unit operator" },
    { &Report::ventSet, false, "Please enter vent set" },
    { &Report::ambient, false, "Please enter ambient" },
    { &Report::reeferType, true, "Please enter reefer type" },
    { &Report::malfunctionDuration, false, "Please enter malfunction duration" },
    { &Report::commodity, false, "Please enter commodity" },
    { &Report::stowage, false, "Please enter stowage" },
    { &Report::errorDesc, true, "Please enter error description" },
    { &Report::supplyAirBefore, false, "Please enter supply Before Repair" },
    { &Report::supplyAirAfter, false, "Please enter supply After Repair" },
    { &Report::returnAirBefore, false, "Please enter return Before Repair" },
    { &Report::returnAirAfter, false, "Please enter return After Repair" },
    { &Report::evapBefore, false, "Please enter evap Before Repair" },
    { &Report::evapAfter, false, "Please enter evap After Repair" },
    { &Report::suctionBefore, false, "Please enter suction Before Repair" },
    { &Report::suctionAfter, false, "Please enter suction After Repair" },
    { &Report::dischargeBefore, false, "Please enter discharge Before Repair" },
    { &Report::dischargeAfter, false, "Please enter discharge After Repair" },
};

// Packed as alpha, red, green, blue; the leading FF is full opacity.
constexpr std::uint32_t yellow = 0xFFFFEB3B;
constexpr std::uint32_t sand = 0xFFEDD58E;
constexpr std::uint32_t red = 0xFFF44336;
constexpr std::uint32_t green = 0xFF4CAF50;

} // namespace

std::optional<std::string> firstMissingEntry(const MaerskReeferMalfunctionReportModel& report)
{
    for (const RequiredEntry& required : requiredEntries) {
        const std::optional<std::string>& value = report.*(required.entry);
        // An option holding "" passes, while a text field with "" does not. Blanks are not
        // trimmed, so " " counts as filled in. "Not available", which prefill may set for stowage
        // and commodity, passes too.
        const bool missing = required.option ? !value.has_value() : value.value_or("").empty();
        if (missing)
            return std::string(required.message);
    }
    return std::nullopt;
}

std::uint32_t statusColor(const std::string& status)
{
    const auto& states = MaerskDropDown::unitRepairStatusList();
    const auto at = std::find(states.begin(), states.end(), status);
    // The position of the status in the list picks the colour. A status not found gives the list's
    // size as index, and the default covers index 0 together with any index above 3.
    switch (at - states.begin()) {
    case 1:
        return yellow;
    case 2:
        return sand;
    case 3:
        return red;
    default:
        return green;
    }
}

MaerskReeferMalfunctionReportModel prefill(const std::optional<TempDataModel>& reading,
    const std::optional<DataInfo>& manifest, const VoyageModel& voyage, const std::string& containerNumber,
    const std::optional<std::string>& stowagePosition)
{
    Report report;
    report.unitNumber = containerNumber;
    report.stowage = stowagePosition.value_or("Not available");
    report.imoNo = voyage.IMONo.value_or("");
    report.vesselName = voyage.vesselName.value_or("");
    // The reading is preferred as a whole: when it is there but lacks a set point, the entry
    // becomes "" even if the manifest has one. With neither source, setPoint, ventSet and
    // commodity are not touched.
    if (reading) {
        report.setPoint = reading->loadingTemp.value_or("");
        report.ventSet = reading->freshAir.value_or("");
        report.commodity = reading->commodity.value_or("Not available");
    } else if (manifest) {
        report.setPoint = manifest->temp.value_or("");
        report.ventSet = manifest->ventCbm.value_or("");
        report.commodity = manifest->nameOfCargo.value_or("Not available");
    }
    return report;
}

} // namespace maersk_report
