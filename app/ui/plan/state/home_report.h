#pragma once

#include "common/store/reading_mark.h"
#include "models/maersk_reefer_malfunction_report_model.h"
#include "models/repair_report_data.h"
#include "ui/plan/state/home_state_group.h"

#include <optional>
#include <string>
#include <vector>

// The open report and the readings as the home screen's readers see them.
struct ReportView {
    // The open report's header (preference "NewReportData"); empty when no report is open.
    std::vector<std::string> reportHeader;
    std::optional<bool> reportSaved;
    // The readings as the marks need them (the work-data file reads the whole rows from the store).
    std::vector<ReadingMark> allReadings;
    std::vector<ReadingMark> reportReadings;
    // Newest first.
    std::vector<RepairReportData> repairReports;
    std::vector<MaerskReeferMalfunctionReportModel> maerskReports;
};

// The report group of the home screen's state: the one place its fields are assigned. Every operation
// that changes them announces `changed`, which the action panels redraw from.
class HomeReport : public HomeStateGroupOf<ReportView> {
public:
    using HomeStateGroupOf::HomeStateGroupOf;

    void takeHeader(std::vector<std::string> header);
    void closeReport();
    void takeReportSaved(bool saved);
    void takeReadings(std::vector<ReadingMark> readings);
    void takeReportReadings(std::vector<ReadingMark> readings);
    // Both kinds of repair report; the technical-assistance ones are put newest first.
    void takeRepairReports(
        std::vector<RepairReportData> reports, std::vector<MaerskReeferMalfunctionReportModel> maerskReports);
    // The voyage's data was cleared.
    void clear();
};
