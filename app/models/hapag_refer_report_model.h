/*
 * Holds one report as optional values and ties each to the key it is stored under. Generic code
 * reaches the values through the tuple from fields(): recordKeys takes the column list from it,
 * and each entry pairs a key with a member pointer. A member without an entry there is missing
 * from that column list. Since the members are optionals, an absent value and an empty text are
 * different states.
 */
#pragma once

#include "models/record_fields.h"

// One Hapag-Lloyd reefer trouble report, a row of hapag_Llyod_Report. The three request flags
// are 0 when the box is ticked and 1 when not; `partData` holds the part lines as a JSON array text.
struct HapagReferReportModel {
    using Text = std::optional<std::string>;

    // Stays absent until it is set, so a report can exist before it has an id.
    std::optional<int64_t> hapagLloydReportId;
    Text vesselName;
    Text vesselDate;
    Text unitNumber;
    // The underscore is needed because operator is a C++ keyword; the stored key goes without it.
    Text operator_; // key "operator"
    Text stowPosition;
    Text pol;
    Text dol;
    Text pod;
    Text dod;
    Text voyageNumber;
    Text nextPort;
    Text nextPortDate;
    Text commodity;
    Text freshAir;
    Text tempSet;
    // The stored key has this same spelling, so changing the string in fields() would no longer
    // match data written under it.
    Text dehumldificationSet;
    Text co2;
    Text o2;
    Text manufacturer;
    Text manufactureType;
    Text displayAlarms;
    Text supplyAirBefore;
    Text supplyAirAfter;
    Text returnAirBefore;
    Text returnAirAfter;
    Text ambientBefore;
    Text ambientAfter;
    Text suctionBefore;
    Text suctionAfter;
    Text dischargeBefore;
    Text dischargeAfter;
    Text dateOn;
    Text dateOff;
    Text timeOn;
    Text timeOff;
    // The numbered texts from here to condenser3 are separate columns and not an array, so a loop
    // over them needs a list of member pointers.
    Text eVap11;
    Text eVap12;
    Text eVap13;
    Text eVap21;
    Text eVap22;
    Text eVap23;
    Text eVap31;
    Text eVap32;
    Text eVap33;
    Text compressor1;
    Text compressor2;
    Text compressor3;
    Text condenser1;
    Text condenser2;
    Text condenser3;
    Text repairStatus;
    Text shoreSvc;
    Text description;
    // PartDataListModel::fromText reads this text and toText writes it. An absent value has to be
    // checked first, and an empty string is not a substitute for "[]", because parsing it throws.
    Text partData;
    Text signedBy;
    Text signedDate;
    // With 0 for ticked, testing the number as a boolean gives the opposite of the box. An absent
    // flag equals neither 0 nor 1.
    std::optional<int64_t> forAdviceRequired;
    std::optional<int64_t> forSpareParts;
    std::optional<int64_t> forInformation;
    // These four also close the tuple, so recordKeys lists them after forInformation and not
    // beside displayAlarms.
    Text displayAlarms2;
    Text displayAlarms3;
    Text displayAlarms4;
    Text displayAlarms5;

    // The order of the entries is the order recordKeys returns, so moving one changes the column
    // order.
    static constexpr auto fields()
    {
        using R = HapagReferReportModel;
        return std::tuple { field("hapagLloydReportId", &R::hapagLloydReportId), field("vesselName", &R::vesselName),
            field("vesselDate", &R::vesselDate), field("unitNumber", &R::unitNumber), field("operator", &R::operator_),
            field("stowPosition", &R::stowPosition), field("pol", &R::pol), field("dol", &R::dol),
            field("pod", &R::pod), field("dod", &R::dod), field("voyageNumber", &R::voyageNumber),
            field("nextPort", &R::nextPort), field("nextPortDate", &R::nextPortDate), field("commodity", &R::commodity),
            field("freshAir", &R::freshAir), field("tempSet", &R::tempSet),
            field("dehumldificationSet", &R::dehumldificationSet), field("co2", &R::co2), field("o2", &R::o2),
            field("manufacturer", &R::manufacturer), field("manufactureType", &R::manufactureType),
            field("displayAlarms", &R::displayAlarms), field("supplyAirBefore", &R::supplyAirBefore),
            field("supplyAirAfter", &R::supplyAirAfter), field("returnAirBefore", &R::returnAirBefore),
            field("returnAirAfter", &R::returnAirAfter), field("ambientBefore", &R::ambientBefore),
            field("ambientAfter", &R::ambientAfter), field("suctionBefore", &R::suctionBefore),
            field("suctionAfter", &R::suctionAfter), field("dischargeBefore", &R::dischargeBefore),
            field("dischargeAfter", &R::dischargeAfter), field("dateOn", &R::dateOn), field("dateOff", &R::dateOff),
            field("timeOn", &R::timeOn), field("timeOff", &R::timeOff), field("eVap11", &R::eVap11),
            field("eVap12", &R::eVap12), field("eVap13", &R::eVap13), field("eVap21", &R::eVap21),
            field("eVap22", &R::eVap22), field("eVap23", &R::eVap23), field("eVap31", &R::eVap31),
            field("eVap32", &R::eVap32), field("eVap33", &R::eVap33), field("compressor1", &R::compressor1),
            field("compressor2", &R::compressor2), field("compressor3", &R::compressor3),
            field("condenser1", &R::condenser1), field("condenser2", &R::condenser2),
            field("condenser3", &R::condenser3), field("repairStatus", &R::repairStatus),
            field("shoreSvc", &R::shoreSvc), field("description", &R::description), field("partData", &R::partData),
            field("signedBy", &R::signedBy), field("signedDate", &R::signedDate),
            field("forAdviceRequired", &R::forAdviceRequired), field("forSpareParts", &R::forSpareParts),
            field("forInformation", &R::forInformation), field("displayAlarms2", &R::displayAlarms2),
            field("displayAlarms3", &R::displayAlarms3), field("displayAlarms4", &R::displayAlarms4),
            field("displayAlarms5", &R::displayAlarms5) };
    }
    // Only declares the conversions; calls to them link because DEFINE_RECORD_CONVERSIONS is
    // expanded for this record in one source.
    RECORD_CONVERSIONS(HapagReferReportModel)
};
