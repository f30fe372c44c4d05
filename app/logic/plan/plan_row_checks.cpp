/*
 * Applies two independent tests to each row, so one row can be copied into both lists, each in row
 * order.
 */
#include "logic/plan/plan_row_checks.h"
#include "logic/plan/bay_position.h"
#include "models/data_info.h"

PlanRowChecks PlanRowChecks::of(const std::vector<DataInfo>& rows)
{
    PlanRowChecks checks;
    for (const DataInfo& row : rows) {
        if (!BayPosition::isValid(row.baroti))
            checks.invalidPositions.push_back(row);
        if (row.containerNumber && row.containerNumber->starts_with("XXXX"))
            checks.invalidNumbers.push_back(row);
    }
    return checks;
}
