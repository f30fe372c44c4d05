#pragma once

#include "models/login_user_detail.h"
#include "models/temp_data_model.h"
#include "models/voyage_model.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

struct DataInfo;

// What the home screen hands to the screen it opens; each target reads the fields it needs.
struct HomeRouteArguments {
    // ContainerInfoScreen: the stowage row, its reading in the open report, the report-closed flag
    // ("SaveReport" as the home screen holds it), the current voyage, the report's time and date. The row
    // is held as a copy that nothing changes, so the many routes that never read it need not know it.
    std::shared_ptr<const DataInfo> container;
    std::optional<TempDataModel> reading;
    std::optional<bool> reportSaved;
    std::optional<VoyageModel> voyage; // also AddContainerScreen and CreateVoyageScreen
    std::optional<std::string> reportTime;
    std::optional<std::string> reportDate;
    // CreateVoyageScreen: true asks for a new voyage, false edits `voyage`.
    bool newVoyage = false;
    // ReportListScreen: the plan's reefer count and the number of each of its placed containers, which the
    // list matches with the stored manifest.
    int reeferCount = 0;
    std::shared_ptr<const std::vector<std::string>> placedNumbers;
    // SyncTempDataScreen, PatrolHomeScreen, ContactUsScreen, ProfileScreen: the signed-in user's record.
    std::optional<LoginUserDetail> user;
    // ContactUsScreen.
    bool fromLogin = false;
};
