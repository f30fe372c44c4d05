/*
 * Makes one reading in which only container number, position, date and time follow the arguments,
 * so a large set of readings has records of nearly equal size.
 */
#pragma once

#include "models/temp_data_model.h"

#include <string>

// A full reading of container `container` (MSCU1000000 onwards) as the readings exchange carries it.
inline TempDataModel exchangeReading(int container, const std::string& date, const std::string& time)
{
    TempDataModel r;
    r.containerNo = "MSCU" + std::to_string(1000000 + container);
    r.reportDate = date;
    r.reportTime = time;
    // The last two digits run from 10 to 89: container 85 gets "010415", the same as container 5.
    r.stowagePosition = "0104" + std::to_string(10 + container % 80);
    r.POL = "NLRTM";
    r.POD = "SGSIN";
    r.commodity = "Bananas";
    r.setTemp = "13.3";
    r.loadingTemp = "13.5";
    r.DAT = "13.1";
    r.RAT = "14.0";
    r.freshAir = "25";
    r.AmbientTemp = "28.00";
    r.SeaWaterTemp = "26.00";
    r.userName = "First Officer";
    r.userEmail = "first@ship.example";
    r.createdTempReportDate = "05-03-2024 09:05:00";
    r.haveInputAlerts = 1;
    r.haveDefrostMode = 1;
    return r;
}
