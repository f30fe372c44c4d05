/*
 * Holds one malfunction report as a flat set of optional values and names the stored key of each.
 * Apart from the integer id, every value is a text, so the record itself checks no dates, numbers
 * or units. The tuple from fields() is the single list that generic code such as recordKeys walks,
 * which means a new member needs both a declaration and an entry there. The part lines are nested
 * data, but they travel as one text that PartDataListModel converts.
 */
#pragma once

#include "models/record_fields.h"

// One Maersk reefer malfunction report, a row of maersk_reefer_repair_report.
// `partData` holds the part lines as a JSON array text (see PartDataListModel).
struct MaerskReeferMalfunctionReportModel {
    using Text = std::optional<std::string>;

    // The only member that is not a text; absent until it is set, which differs from holding 0.
    std::optional<int64_t> maerskReeferReportId;
    Text imoNo;
    // The type accepts any string here, so code that sorts or compares dates has to know the
    // format in which they were written.
    Text date;
    Text vesselCode;
    Text vesselName;
    Text vesselOperator;
    Text loadDate;
    Text loadPort;
    Text dischargeDate;
    Text dischargePort;
    Text nextPort;
    Text nextEta;
    Text unitRepairStatus;
    Text unitNumber;
    Text unitModelNumber;
    // Code that computes with this or with the readings below has to parse the text first and
    // handle an absent or non-numeric value.
    Text setPoint;
    Text humiditySet;
    Text unitOem;
    Text unitOperator;
    Text ventSet;
    Text ambient;
    Text reeferType;
    Text malfunctionDuration;
    Text commodity;
    Text stowage;
    Text errorDesc;
    // From here to descAfter the values come in Before and After pairs. The two halves are
    // independent: one may be present while the other is absent, so a comparison has to check
    // both.
    Text supplyAirBefore;
    Text supplyAirAfter;
    Text returnAirBefore;
    Text returnAirAfter;
    Text evapBefore;
    Text evapAfter;
    Text suctionBefore;
    Text suctionAfter;
    Text dischargeBefore;
    Text dischargeAfter;
    Text humidityBefore;
    Text humidityAfter;
    Text usda1Before;
    Text usda1After;
    Text usda2Before;
    Text usda2After;
    Text usda3Before;
    Text usda3After;
    Text rSuctionBefore;
    Text rSuctionAfter;
    Text rDischargeBefore;
    Text rDischargeAfter;
    // The Set pairs and the Act pairs further down have separate keys, so filling one leaves the
    // other absent.
    Text o2SetBefore;
    Text o2SetAfter;
    Text co2SetBefore;
    Text co2SetAfter;
    Text o2ActBefore;
    Text o2ActAfter;
    Text co2ActBefore;
    Text co2ActAfter;
    Text descBefore;
    Text descAfter;
    Text cUnitNum;
    Text cUnitOperator;
    // This text and the two after it hold one value each, whereas partData can carry any number of
    // lines; nothing in the record keeps the two in step.
    Text cPartDesc;
    Text cPartNumber;
    Text cQuantity;
    Text masterName;
    Text electricianName;
    // To change a line, decode the text with PartDataListModel::fromText, edit partList and store
    // the result of toText. Skip the decoding when the value is absent, since there is no text to
    // parse.
    Text partData;

    // The position of an entry sets its place in recordKeys: maerskReeferReportId comes first and
    // partData last.
    static constexpr auto fields()
    {
        using R = MaerskReeferMalfunctionReportModel;
        // The element types are deduced because the integer id and the texts give different
        // RecordField types, which one array could not hold.
        return std::tuple { field("maerskReeferReportId", &R::maerskReeferReportId), field("imoNo", &R::imoNo),
            field("date", &R::date), field("vesselCode", &R::vesselCode), field("vesselName", &R::vesselName),
            field("vesselOperator", &R::vesselOperator), field("loadDate", &R::loadDate),
            field("loadPort", &R::loadPort), field("dischargeDate", &R::dischargeDate),
            field("dischargePort", &R::dischargePort), field("nextPort", &R::nextPort), field("nextEta", &R::nextEta),
            field("unitRepairStatus", &R::unitRepairStatus), field("unitNumber", &R::unitNumber),
            field("unitModelNumber", &R::unitModelNumber), field("setPoint", &R::setPoint),
            field("humiditySet", &R::humiditySet), field("unitOem", &R::unitOem),
            field("unitOperator", &R::unitOperator), field("ventSet", &R::ventSet), field("ambient", &R::ambient),
            field("reeferType", &R::reeferType), field("malfunctionDuration", &R::malfunctionDuration),
            field("commodity", &R::commodity), field("stowage", &R::stowage), field("errorDesc", &R::errorDesc),
            field("supplyAirBefore", &R::supplyAirBefore), field("supplyAirAfter", &R::supplyAirAfter),
            field("returnAirBefore", &R::returnAirBefore), field("returnAirAfter", &R::returnAirAfter),
            field("evapBefore", &R::evapBefore), field("evapAfter", &R::evapAfter),
            field("suctionBefore", &R::suctionBefore), field("suctionAfter", &R::suctionAfter),
            field("dischargeBefore", &R::dischargeBefore), field("dischargeAfter", &R::dischargeAfter),
            field("humidityBefore", &R::humidityBefore), field("humidityAfter", &R::humidityAfter),
            field("usda1Before", &R::usda1Before), field("usda1After", &R::usda1After),
            field("usda2Before", &R::usda2Before), field("usda2After", &R::usda2After),
            field("usda3Before", &R::usda3Before), field("usda3After", &R::usda3After),
            field("rSuctionBefore", &R::rSuctionBefore), field("rSuctionAfter", &R::rSuctionAfter),
            field("rDischargeBefore", &R::rDischargeBefore), field("rDischargeAfter", &R::rDischargeAfter),
            field("o2SetBefore", &R::o2SetBefore), field("o2SetAfter", &R::o2SetAfter),
            field("co2SetBefore", &R::co2SetBefore), field("co2SetAfter", &R::co2SetAfter),
            field("o2ActBefore", &R::o2ActBefore), field("o2ActAfter", &R::o2ActAfter),
            field("co2ActBefore", &R::co2ActBefore), field("co2ActAfter", &R::co2ActAfter),
            field("descBefore", &R::descBefore), field("descAfter", &R::descAfter), field("cUnitNum", &R::cUnitNum),
            field("cUnitOperator", &R::cUnitOperator), field("cPartDesc", &R::cPartDesc),
            field("cPartNumber", &R::cPartNumber), field("cQuantity", &R::cQuantity),
            field("masterName", &R::masterName), field("electricianName", &R::electricianName),
            field("partData", &R::partData) };
    }
    RECORD_CONVERSIONS(MaerskReeferMalfunctionReportModel)
};
