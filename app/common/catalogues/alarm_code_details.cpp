/*
 * Copies the shared tables, so callers may change their own.
 */
#include "common/catalogues/alarm_code_details.h"

AlarmCodeDetails::AlarmCodeDetails()
    : carrierAlarmCodes(carrierTable())
    , daikinAlarmCodes(daikinTable())
    , starcoolAlarmCodes(starcoolTable())
{
}
