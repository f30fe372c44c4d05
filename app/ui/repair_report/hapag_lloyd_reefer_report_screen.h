#pragma once

#include "logic/hapag_lloyd_report_rules.h"
#include "models/data_info.h"
#include "models/hapag_refer_report_model.h"
#include "models/temp_data_model.h"
#include "models/voyage_model.h"

#include <QWidget>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class CommonWidgetTextField;
class QCheckBox;
class QComboBox;
class QPushButton;
class QVBoxLayout;

// The Hapag-Lloyd reefer trouble form of one unit, shown inside the repair-report entry screen. It opens
// the unit's stored report (any voyage) or starts a new one, stores the report and writes its workbook.
class HapagLloydReeferReportScreen : public QWidget {
    Q_OBJECT
public:
    using Field = std::optional<std::string> HapagReferReportModel::*;

    HapagLloydReeferReportScreen(std::optional<TempDataModel> reading, std::optional<DataInfo> manifest,
        VoyageModel voyage, std::string containerNumber, std::optional<std::string> stowagePosition,
        QWidget* parent = nullptr);

    CommonWidgetTextField* field(Field column) const;
    QPushButton* saveButton() const { return saveButton_; }
    const std::vector<PartData>& partLines() const { return lines_; }
    bool isBusy() const { return guard_.busy(); }
    bool isLoaded() const { return loaded_; }

signals:
    // The download dialog's "Ok" or "Open": the entry screen closes.
    void closeRequested();
    // The load has ended (tests wait for it).
    void loadFinished();

private:
    void build();
    void getContainerWiseHapagData();
    void showForm(const hapag_report::LoadedForm& form);
    void redrawParts();
    void save();
    void generateExcel(const HapagReferReportModel& record);
    void saveFailed(const QString& cause);
    HapagReferReportModel entries() const;

    std::optional<TempDataModel> reading_;
    std::optional<DataInfo> manifest_;
    VoyageModel voyage_;
    std::string containerNumber_;
    std::optional<std::string> stowagePosition_;

    // Member pointers have no order: a list, searched by column.
    std::vector<std::pair<Field, CommonWidgetTextField*>> fields_;
    CommonWidgetTextField* put(Field column, CommonWidgetTextField* field);
    QCheckBox* adviceTick_ = nullptr;
    QCheckBox* sparesTick_ = nullptr;
    QCheckBox* informationTick_ = nullptr;
    QComboBox* makeChoice_ = nullptr;
    QComboBox* statusChoice_ = nullptr;
    QComboBox* shoreChoice_ = nullptr;
    QComboBox* partPicker_ = nullptr;
    QVBoxLayout* partsColumn_ = nullptr;
    QPushButton* saveButton_ = nullptr;

    std::vector<PartData> lines_ = hapag_report::fixedPartLines();
    std::optional<std::int64_t> reportId_;
    bool loaded_ = false;
    hapag_report::SaveGuard guard_;
};
