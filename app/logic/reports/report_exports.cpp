/*
 * Derives the local time and the epoch milliseconds from one instant, so both describe the same
 * moment.
 */
#include "logic/reports/report_exports.h"

namespace report_exports {

ExportMoment ExportMoment::at(std::chrono::system_clock::time_point instant)
{
    using namespace std::chrono;
    return { DatePattern::toLocal(instant), duration_cast<milliseconds>(instant.time_since_epoch()).count() };
}

} // namespace report_exports
