/*
 * Holds one assistance report as optional values and pairs each with its stored key. Generic code
 * does not name the members but walks the tuple from fields(), from which recordKeys builds the
 * column list. Everything except the id is a text, so dates, readings and hours arrive unchecked
 * and have to be parsed where they are used.
 */
#pragma once

#include "models/record_fields.h"

// One Zevaruvu technical-assistance report, a row of repair_report_data.
struct RepairReportData {
    using Text = std::optional<std::string>;

    // Absent for a report that has not been given an id; check it before dereferencing.
    std::optional<int64_t> repairReportId;
    Text containerOperator;
    Text containerNo;
    Text voyageNo;
    Text vesselName;
    Text trade;
    Text incidentDate;
    Text manufacturer;
    Text pol;
    Text dateOfLoading;
    Text containerType;
    Text pod;
    Text dateOfDischarge;
    Text refrigerant;
    Text nextPort;
    // The capital O is part of the stored key as well, and JSON keys are case-sensitive, so
    // "nextPortDate" would not find this value.
    Text nextPOrtDate;
    Text commodity;
    Text temp;
    Text freshAir;
    // This key and co2set have a small s, unlike o2SetBefore in the Maersk record, so keys cannot
    // be shared between the two.
    Text o2set;
    Text co2set;
    Text humidity;
    Text repairStatus;
    Text repairDate;
    Text serviceReq;
    // The readings down to co2After form Before and After pairs whose halves can be absent
    // independently.
    Text supplyAirBefore;
    Text supplyAirAfter;
    Text returnAirBefore;
    Text returnAirAfter;
    Text ambientBefore;
    Text ambientAfter;
    Text humidityBefore;
    Text humidityAfter;
    Text suctionBefore;
    Text suctionAfter;
    Text dischargeBefore;
    Text dischargeAfter;
    Text o2Before;
    Text o2After;
    Text co2Before;
    Text co2After;
    Text description;
    Text spentHours;
    // A plain text to this record, with no structure of its own declared here.
    Text inventoryPart;
    Text nameMaster;
    Text selectedDate;
    Text partNumber;
    Text displayAlarms;

    // Entries follow the declaration order, and recordKeys returns them in that order, from
    // repairReportId to displayAlarms.
    static constexpr auto fields()
    {
        using R = RepairReportData;
        return std::tuple { field("repairReportId", &R::repairReportId),
            field("containerOperator", &R::containerOperator), field("containerNo", &R::containerNo),
            field("voyageNo", &R::voyageNo), field("vesselName", &R::vesselName), field("trade", &R::trade),
            field("incidentDate", &R::incidentDate), field("manufacturer", &R::manufacturer), field("pol", &R::pol),
            field("dateOfLoading", &R::dateOfLoading), field("containerType", &R::containerType), field("pod", &R::pod),
            field("dateOfDischarge", &R::dateOfDischarge), field("refrigerant", &R::refrigerant),
            field("nextPort", &R::nextPort), field("nextPOrtDate", &R::nextPOrtDate), field("commodity", &R::commodity),
            field("temp", &R::temp), field("freshAir", &R::freshAir), field("o2set", &R::o2set),
            field("co2set", &R::co2set), field("humidity", &R::humidity), field("repairStatus", &R::repairStatus),
            field("repairDate", &R::repairDate), field("serviceReq", &R::serviceReq),
            field("supplyAirBefore", &R::supplyAirBefore), field("supplyAirAfter", &R::supplyAirAfter),
            field("returnAirBefore", &R::returnAirBefore), field("returnAirAfter", &R::returnAirAfter),
            field("ambientBefore", &R::ambientBefore), field("ambientAfter", &R::ambientAfter),
            field("humidityBefore", &R::humidityBefore), field("humidityAfter", &R::humidityAfter),
            field("suctionBefore", &R::suctionBefore), field("suctionAfter", &R::suctionAfter),
            field("dischargeBefore", &R::dischargeBefore), field("dischargeAfter", &R::dischargeAfter),
            field("o2Before", &R::o2Before), field("o2After", &R::o2After), field("co2Before", &R::co2Before),
            field("co2After", &R::co2After), field("description", &R::description), field("spentHours", &R::spentHours),
            field("inventoryPart", &R::inventoryPart), field("nameMaster", &R::nameMaster),
            field("selectedDate", &R::selectedDate), field("partNumber", &R::partNumber),
            field("displayAlarms", &R::displayAlarms) };
    }
    RECORD_CONVERSIONS(RepairReportData)
};
