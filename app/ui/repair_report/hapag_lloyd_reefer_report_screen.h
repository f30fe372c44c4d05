#pragma once

#include "logic/repair_report/hapag_lloyd_report_rules.h"
#include "models/hapag_refer_report_model.h"
#include "platform/core/lifetime.h"
#include "ui/repair_report/repair_form_columns.h"
#include "ui/repair_report/repair_form_unit.h"
#include "ui/repair_report/repair_part_lines.h"
#include "ui/repair_report/repair_report_form.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class CommonWidgetTextField;
class QCheckBox;
class QComboBox;

// The Hapag-Lloyd reefer trouble form of one unit. It opens the unit's stored report (any voyage) or
// starts a new one, stores the report and writes its workbook.
class HapagLloydReeferReportScreen : public RepairReportForm {
    Q_OBJECT
public:
    using Report = HapagReferReportModel;
    using Field = RepairFormColumns<Report>::Field;

    explicit HapagLloydReeferReportScreen(RepairFormUnit unit, QWidget* parent = nullptr);

    CommonWidgetTextField* field(Field column) const { return columns_.field(column); }
    const std::vector<PartData>& partLines() const { return partLines_->lines(); }

private:
    void build();
    void showForm(const hapag_report::LoadedForm& form);
    void save();
    void generateExcel(const HapagReferReportModel& record);
    HapagReferReportModel entries() const;

    RepairFormUnit unit_;

    RepairFormColumns<HapagReferReportModel> columns_;
    QCheckBox* adviceTick_ = nullptr;
    QCheckBox* sparesTick_ = nullptr;
    QCheckBox* informationTick_ = nullptr;
    QComboBox* makeChoice_ = nullptr;
    QComboBox* statusChoice_ = nullptr;
    QComboBox* shoreChoice_ = nullptr;
    std::unique_ptr<RepairPartLines> partLines_;
    // Last: what is bound to it stops before anything else goes.
    Lifetime life_;
};
