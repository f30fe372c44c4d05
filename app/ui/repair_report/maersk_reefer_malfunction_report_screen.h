#pragma once

#include "models/maersk_reefer_malfunction_report_model.h"
#include "models/part_data.h"
#include "ui/repair_report/repair_form_columns.h"
#include "ui/repair_report/repair_form_unit.h"
#include "ui/repair_report/repair_part_lines.h"
#include "ui/repair_report/repair_report_form.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CommonWidgetTextField;
class QComboBox;

// The Maersk reefer malfunction form of one unit. It opens the unit's first stored report (any voyage)
// or prefills a new one, refuses a save while a required entry is missing, stores the report and writes
// its workbook.
class MaerskReeferMalfunctionReportScreen : public RepairReportForm {
    Q_OBJECT
public:
    using Report = MaerskReeferMalfunctionReportModel;
    using Field = RepairFormColumns<Report>::Field;

    explicit MaerskReeferMalfunctionReportScreen(RepairFormUnit unit, QWidget* parent = nullptr);

    CommonWidgetTextField* field(Field column) const { return columns_.field(column); }
    // The drop-down stored under `column` (the nine options; `cUnitOperator` gives the cannibalization
    // one, which shares the unit operator's value).
    QComboBox* choice(Field column) const { return columns_.choice(column); }
    QComboBox* partPicker() const { return partLines_->picker(); }
    const std::vector<PartData>& partLines() const { return partLines_->lines(); }
    std::optional<std::uint32_t> statusColor() const { return statusColor_; }

    // The record a save would store now.
    MaerskReeferMalfunctionReportModel entries() const;

private:
    void build();
    void showEntries(const MaerskReeferMalfunctionReportModel& report);
    void chooseStatus(const std::optional<std::string>& status);
    void save();
    void generateExcel(const MaerskReeferMalfunctionReportModel& record);

    RepairFormUnit unit_;

    RepairFormColumns<MaerskReeferMalfunctionReportModel> columns_;
    QComboBox* statusChoice_ = nullptr;
    QComboBox* unitOperator_ = nullptr;
    QComboBox* cannibalizationOperator_ = nullptr;
    std::unique_ptr<RepairPartLines> partLines_;
    std::optional<std::uint32_t> statusColor_;
};
