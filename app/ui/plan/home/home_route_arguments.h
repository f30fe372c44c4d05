#pragma once

#include "models/data_info.h"
#include "models/login_user_detail.h"
#include "models/temp_data_model.h"
#include "models/voyage_model.h"

#include <optional>
#include <string>

// What the home screen hands to the screen it opens; each target reads the fields it needs.
struct HomeRouteArguments {
    // ContainerInfoScreen: the stowage row, its reading in the open report, the report-closed flag
    // ("SaveReport" as the home screen holds it), the current voyage, the report's time and date.
    std::optional<DataInfo> container;
    std::optional<TempDataModel> reading;
    std::optional<bool> reportSaved;
    std::optional<VoyageModel> voyage; // also AddContainerScreen and CreateVoyageScreen
    std::optional<std::string> reportTime;
    std::optional<std::string> reportDate;
    // CreateVoyageScreen: true asks for a new voyage, false edits `voyage`.
    bool newVoyage = false;
    // ReportListScreen.
    int reeferCount = 0;
    int manifestMatchCount = 0;
    // SyncTempDataScreen, PatrolHomeScreen, ContactUsScreen, ProfileScreen: the signed-in user's record.
    std::optional<LoginUserDetail> user;
    // ContactUsScreen.
    bool fromLogin = false;
};
