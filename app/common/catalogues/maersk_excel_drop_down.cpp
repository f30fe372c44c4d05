/*
 * Supplies the choices of the repair forms as vectors of text held in function-local statics. Each
 * method returns a reference to its own vector, so a form can keep the reference without copying,
 * and the methods can be called in any order. C++ builds such a static once even if two threads
 * ask for it at the same moment. An entry's text is also the value a form stores, so rewording an
 * entry leaves texts stored earlier without an equal in the list.
 */
#include "maersk_excel_drop_down.h"

const MaerskDropDown::TextList& MaerskDropDown::createReportList()
{
    static const TextList list { "Zevaruvu Technical Assistance", "Maersk Reefer Malfunction Report",
        "Hapag Lloyd Reefer Trouble Report" };
    return list;
}

const MaerskDropDown::TextList& MaerskDropDown::vesselOperatorList()
{
    static const TextList list { "MAERSK", "HAMBURG SUD", "ACL", "ANL", "APL", "ARK", "BOR", "CCNI", "CMA-CGM", "CNC",
        "COSCON", "CP-SHIPS/CANMAR", "CSAV/CSA", "CSC", "CSCL", "DAL", "DOLE", "ESL", "EVERGREEN", "GSL", "HLAG",
        "HMM-Hyundai", "KMTC", "MISC", "MSC", "Neptune Pacific Line", "ONE", "OOCL", "PCS", "PIL", "SEALAND",
        "EPRESS Feeders", "ZIM/GSL", "Others" };
    return list;
}

const MaerskDropDown::TextList& MaerskDropDown::quantityList()
{
    // These are texts, not numbers: they rise by a half up to 5 and by one from there to 10, so
    // 5.5 cannot be picked.
    static const TextList list { "0.5", "1", "1.5", "2", "2.5", "3", "3.5", "4", "4.5", "5", "6", "7", "8", "9", "10" };
    return list;
}

const MaerskDropDown::TextList& MaerskDropDown::unitRepairStatusList()
{
    // Add a new state at the end. Put before "Need Advice", it would move that state from index 2
    // to 3, and code that goes by position would take it for another one.
    static const TextList list { "Repaired", "Temporary Repaired", "Need Advice", "Next Port Assistance",
        "Cannibalized Spares" };
    return list;
}

const MaerskDropDown::TextList& MaerskDropDown::errorDescList()
{
    static const TextList list { "Air/Leakage/frequent charging", "CA vacuum pump/Membrane/Oil recharge",
        "Cannibalized Spares", "Compressor/Compressor valve plates/Terminal block",
        "Condenser Motor / Evaporator Motor defective", "Condenser Coil / Evaporator Coil Damage/ Leakage",
        "Contactors/MCB/Aux contactors/Aux relays defective", "Controller/MRB", "Display/Keypad",
        "DPRV/Strainer/System block", "Evaporator icing", "Expansion valve (EEV/TXV)", "FC defective / FC Bypassed",
        "Filter-drier Blocked", "Fuse/loose connection/defective wiring", "Heater coils", "High Ambient", "Hot Stuff",
        "HPS/ LPS/ Pressure transmitters defective", "Improper cargo stacking", "Informed Next / Discharge Port",
        "ISV / ESV / LIV / HGV / LSV / KVQ malfunction", "O2 and CO2 sensors out of range",
        "Power Measuring PCB/PT -CT board", "Power plug", "SMV/SSV Malfunction", "Splice cable",
        "Temp. Sensors defective", "T-floor/Air way channel icing", "Transformer defective",
        "Unable to assess further info requested", "Unit Not in range", "Unit Short of Refrigerant", "Unit trip",
        "Container Body Damage", "Water ingress due to Adverse weather", "Multiple Parts replaced", "Other" };
    return list;
}

const MaerskDropDown::TextList& MaerskDropDown::reeferTypeList()
{
    static const TextList list { "Standard", "CA", "CT", "SF" };
    return list;
}

const MaerskDropDown::TextList& MaerskDropDown::unitOEMList()
{
    // The makes are in capitals here, so "CARRIER" does not equal the "Carrier" of
    // ZevaruvuRepairReportDropDown, whose lookup by make is case-sensitive.
    static const TextList list { "STARCOOL", "CARRIER", "DAIKIN", "THERMOKING" };
    return list;
}
