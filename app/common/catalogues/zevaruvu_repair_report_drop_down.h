#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The fixed choice lists of the technical-assistance form (the trouble form reuses the repair states).
// Each list is built on its first read and then shared unchanged for the rest of the run; forms hold
// references and store the chosen text exactly as listed (trailing blanks and tabs included).
class ZevaruvuRepairReportDropDown {
public:
    using TextList = std::vector<std::string>;

    static const TextList& listOfRepairStatus();
    static const TextList& listOfContainerOperator();
    static const TextList& listOfVesselName();
    static const TextList& listOfManufacturer();
    static const TextList& listOfTrade();
    static const TextList& listOfRefrigerant();

    static const TextList& listOfCarrierType();
    static const TextList& listOfDaikinType();
    static const TextList& listOfStarCoolType();
    static const TextList& listOfThermokingType();
    static const TextList& listOfOtherType();

    static const TextList& listOfCarrierDisplayAlarms();
    static const TextList& listOfDaikinDisplayAlarms();
    static const TextList& listOfStarCoolDisplayAlarms();
    static const TextList& listOfThermokingDisplayAlarms();
    static const TextList& listOfOtherDisplayAlarms();

    // The type and display-alarm lists of the make whose text equals `manufacturer` exactly;
    // nothing for a text that names no make.
    struct MakeLists {
        const TextList* types;
        const TextList* displayAlarms;
    };
    static std::optional<MakeLists> listsOfManufacturer(std::string_view manufacturer);
};
