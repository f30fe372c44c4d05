#pragma once

#include "models/alarm_code_model.h"

#include <vector>

// The built-in alarm-code tables of the three unit makes, in the order the search lists them. Each
// holder is a fresh copy: a search constructs one, takes its matches and drops it.
class AlarmCodeDetails {
public:
    AlarmCodeDetails();

    std::vector<AlarmCodeModel> carrierAlarmCodes;
    std::vector<AlarmCodeModel> daikinAlarmCodes;
    std::vector<AlarmCodeModel> starcoolAlarmCodes;

private:
    // The constant tables (alarm_code_details_data.cpp), built on first use.
    static const std::vector<AlarmCodeModel>& carrierTable();
    static const std::vector<AlarmCodeModel>& daikinTable();
    static const std::vector<AlarmCodeModel>& starcoolTable();
};
