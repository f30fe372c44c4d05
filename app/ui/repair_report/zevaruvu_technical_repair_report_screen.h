#pragma once

#include "models/data_info.h"
#include "models/inventory_part_excel_data_model.h"
#include "models/repair_report_data.h"
#include "models/temp_data_model.h"
#include "platform/core/lifetime.h"
#include "ui/repair_report/repair_form_columns.h"
#include "ui/repair_report/repair_report_form.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class CommonWidgetTextField;
class QComboBox;
class QPushButton;
class QVBoxLayout;

// The technical-assistance form of one container and voyage. It opens the first stored report of the
// pair or prefills a new one, books the listed parts against the spares stock with the report in one
// store transaction, and writes the workbook.
class ZevaruvuTechnicalRepairReportScreen : public RepairReportForm {
    Q_OBJECT
public:
    using Report = RepairReportData;
    using Field = RepairFormColumns<Report>::Field;

    static constexpr int alarmLimit = 5;
    static constexpr int partLimit = 6;

    ZevaruvuTechnicalRepairReportScreen(std::optional<TempDataModel> reading, std::optional<DataInfo> manifest,
        std::string voyageNo, std::string containerNumber, std::string text, QWidget* parent = nullptr);

    CommonWidgetTextField* field(Field column) const { return columns_.field(column); }
    // The choice stored under `column` (the eight drop-downs).
    QComboBox* choice(Field column) const { return columns_.choice(column); }
    QComboBox* alarmPicker() const { return alarmPicker_; }
    QComboBox* partPicker() const { return partPicker_; }
    QPushButton* addAlarmButton() const { return addAlarm_; }
    QPushButton* addPartButton() const { return addPart_; }
    const std::vector<std::string>& addedAlarms() const { return alarms_; }
    const std::vector<std::string>& addedParts() const { return parts_; }

    // The record a save would store now.
    RepairReportData entries() const;

private:
    void build();
    void showStored(const RepairReportData& stored);
    void showPrefill();
    void changeMake(const std::string& make, bool keepType);
    void offerTypes(bool offered);
    void addAlarm();
    void addPart();
    void openPicker(QComboBox* picker);
    void redrawLists();
    void save();
    void generateExcel(const RepairReportData& record);

    std::optional<TempDataModel> reading_;
    std::optional<DataInfo> manifest_;
    std::string voyageNo_;
    std::string containerNumber_;

    RepairFormColumns<RepairReportData> columns_;
    std::vector<Field> numberFields_;
    QComboBox* typeChoice_ = nullptr;
    QComboBox* alarmPicker_ = nullptr;
    QComboBox* partPicker_ = nullptr;
    QPushButton* addAlarm_ = nullptr;
    QPushButton* addPart_ = nullptr;
    QVBoxLayout* alarmsColumn_ = nullptr;
    QVBoxLayout* partsColumn_ = nullptr;

    std::vector<std::string> alarms_;
    std::vector<std::string> parts_;
    // The parts the stock has already been booked for: those of the loaded report, then those of the
    // last save. A further save books only what was added since.
    std::vector<std::string> bookedParts_;
    std::vector<InventoryPartExcelDataModel> stock_;
    std::vector<InventoryPartExcelDataModel> partChoices_;
    // Last: what is bound to it stops before anything else goes.
    Lifetime life_;
};
