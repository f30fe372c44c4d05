#pragma once

#include "models/part_data.h"

#include <string>
#include <vector>

// The fixed choice lists of the repair forms: report formats, and the malfunction form's operators,
// quantities, repair states, catalogue, error descriptions, reefer types, makes and ports. Each list is
// built on its first read and then shared unchanged for the rest of the run; forms hold references and
// store the chosen text exactly as listed (odd blanks included).
class MaerskDropDown {
public:
    using TextList = std::vector<std::string>;

    static const TextList& createReportList();
    static const TextList& vesselOperatorList();
    static const TextList& quantityList();
    // The position carries meaning: the malfunction form colours the status by it.
    static const TextList& unitRepairStatusList();
    static const std::vector<PartData>& partDataList();
    static const TextList& errorDescList();
    static const TextList& reeferTypeList();
    static const TextList& unitOEMList();
    static const TextList& loadPortList();
};
