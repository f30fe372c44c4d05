/*
 * Holds the choices of the technical-assistance form and ties each make to its own lists. The
 * plain lists are function-local statics returned by reference. A form shows the makes, then
 * passes the chosen text to listsOfManufacturer(), which answers with pointers to the type and
 * display-alarm lists for that make. The make texts therefore appear twice, in the list and in the
 * lookup, and the two must stay equal letter for letter.
 */
#include "zevaruvu_repair_report_drop_down.h"

using List = ZevaruvuRepairReportDropDown::TextList;

const List& ZevaruvuRepairReportDropDown::listOfRepairStatus()
{
    // Index 0 is a prompt and not a state, so the real states start at index 1. A form that needs
    // an answer has to treat "Select status" as none given.
    static const List list { "Select status", "Repaired", "Temporary repaired", "Not repaired" };
    return list;
}

const List& ZevaruvuRepairReportDropDown::listOfContainerOperator()
{
    static const List list { "ZEVARUVU", "GEEST" };
    return list;
}

const List& ZevaruvuRepairReportDropDown::listOfVesselName()
{
    // Some names end in a blank, as "ALBEMARLE ISLAND " does. Trimming a stored name before
    // looking it up here would make the comparison fail, and removing the blank here would do the
    // same to names already stored.
    static const List list { "ALBEMARLE ISLAND ", "ATLANTIC ACANTHUS", "ATLANTIC KLIPPER ", "ATLANTIC REEFER",
        "AUTUMN STREAM", "BALTIC KLIPPER", "BARRINGTON ISLAND", "CHARLES ISLAND", "COLD STREAM", "COMOROS STREAM",
        "CS QUALITY", "CS SERVICE", "DUNCAN ISLAND", "EASTERN BAY", "ELVIRA", "EMERALD", "ESMERALDA", "FEGULUS",
        "HELLAS STREAM", "HOOD ISLAND", "ITALIA STREAM", "JUICE EXPRESS ", "LOMBOK STRAIT", "LUZON STRAIT",
        "NEDERLAND STREAM", "PACIFIC MERMAID", "PACIFIC REEFER", "REGAL BAY", "ROYAL KLIPPER", "SCHWEIZ STREAM",
        "SWEDISH STREAM", "PIA", "Vessel not in list (remarks)" };
    return list;
}

const List& ZevaruvuRepairReportDropDown::listOfManufacturer()
{
    // Each text here has a branch in listsOfManufacturer(). A make added without one would be
    // offered but get no type or alarm list.
    static const List list { "Carrier", "Daikin", "Starcool", "ThermoKing", "other" };
    return list;
}

const List& ZevaruvuRepairReportDropDown::listOfTrade()
{
    static const List list { "BLUE STREAM", "CARIBANEX", "GREEN SEA", "MED", "Non Schedule", "NZ", "RAYO", "SAF",
        "Trade not in list (remarks)" };
    return list;
}

const List& ZevaruvuRepairReportDropDown::listOfRefrigerant()
{
    static const List list { "R134A", "R134A + R23", "R404A", "R452A", "R513A", "R744 (CO2)" };
    return list;
}

const List& ZevaruvuRepairReportDropDown::listOfCarrierType()
{
    static const List list { "69NT40 541 Recip (Thinline)", "69NT40 489 Recip CA (Everfresh)",
        "69NT40 511 Recip (Thinline)", "69NT40 531 Scroll (Streamline)", "69NT40 551 Scroll (Eliteline)",
        "69NT40 561 Scroll (Primeline)", "69NT40 561 Scroll (Primeline Edge)", "69NT40 601 Scroll (Naturaline)",
        "NOT IN LIST" };
    return list;
}

const List& ZevaruvuRepairReportDropDown::listOfDaikinType()
{
    static const List list { "Zestia", "LXE10E", "NOT IN LIST" };
    return list;
}

const List& ZevaruvuRepairReportDropDown::listOfStarCoolType()
{
    static const List list { "SCI-40", "SCI-40 CA (Starcare)", "NOT IN LIST" };
    return list;
}

const List& ZevaruvuRepairReportDropDown::listOfThermokingType()
{
    static const List list { "CSR", "CRR", "Fan container", "Magnum (MP 3000)", "Magnum + (MP4000)", "Superfreezer",
        "NOT IN LIST" };
    return list;
}

const List& ZevaruvuRepairReportDropDown::listOfOtherType()
{
    static const List list { "Type in description" };
    return list;
}

std::optional<ZevaruvuRepairReportDropDown::MakeLists> ZevaruvuRepairReportDropDown::listsOfManufacturer(
    std::string_view manufacturer)
{
    // The comparison is exact: "Carrier" finds its lists, while "CARRIER" or "Carrier " falls
    // through to the empty result. The pointers lead to static vectors, so they stay valid for the
    // rest of the run and the caller must not delete them.
    if (manufacturer == "Carrier")
        return MakeLists { &listOfCarrierType(), &listOfCarrierDisplayAlarms() };
    if (manufacturer == "Daikin")
        return MakeLists { &listOfDaikinType(), &listOfDaikinDisplayAlarms() };
    if (manufacturer == "Starcool")
        return MakeLists { &listOfStarCoolType(), &listOfStarCoolDisplayAlarms() };
    if (manufacturer == "ThermoKing")
        return MakeLists { &listOfThermokingType(), &listOfThermokingDisplayAlarms() };
    if (manufacturer == "other")
        return MakeLists { &listOfOtherType(), &listOfOtherDisplayAlarms() };
    // An empty result lets the caller tell an unknown make from "other", which does have lists.
    return std::nullopt;
}
