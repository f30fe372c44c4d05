#pragma once

#include "models/data_info.h"
#include "models/maersk_reefer_malfunction_report_model.h"
#include "models/part_data.h"
#include "models/temp_data_model.h"
#include "models/voyage_model.h"

#include <QWidget>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class CommonWidgetTextField;
class QComboBox;
class QPushButton;
class QVBoxLayout;

// The Maersk reefer malfunction form of one unit, shown inside the repair-report entry screen. It opens
// the unit's first stored report (any voyage) or prefills a new one, refuses a save while a required
// entry is missing, stores the report and writes its workbook.
class MaerskReeferMalfunctionReportScreen : public QWidget {
    Q_OBJECT
public:
    using Field = std::optional<std::string> MaerskReeferMalfunctionReportModel::*;

    MaerskReeferMalfunctionReportScreen(std::optional<TempDataModel> reading, std::optional<DataInfo> manifest,
        VoyageModel voyage, std::string containerNumber, std::optional<std::string> stowagePosition,
        QWidget* parent = nullptr);

    CommonWidgetTextField* field(Field column) const;
    // The drop-down stored under `column` (the nine options; `cUnitOperator` gives the cannibalization
    // one, which shares the unit operator's value).
    QComboBox* choice(Field column) const;
    QComboBox* partPicker() const { return partPicker_; }
    QPushButton* saveButton() const { return saveButton_; }
    const std::vector<PartData>& partLines() const { return lines_; }
    std::optional<std::uint32_t> statusColor() const { return statusColor_; }
    bool isBusy() const { return busy_; }
    bool isLoaded() const { return loaded_; }

    // The record a save would store now.
    MaerskReeferMalfunctionReportModel entries() const;

signals:
    // The download dialog's "Ok" or "Open": the entry screen closes.
    void closeRequested();
    // The opening load has ended (tests wait for it).
    void loadFinished();

private:
    void build();
    void getData();
    void showEntries(const MaerskReeferMalfunctionReportModel& report);
    void chooseStatus(const std::optional<std::string>& status);
    void redrawParts();
    void save();
    void generateExcel(const MaerskReeferMalfunctionReportModel& record);
    void saveFailed(const QString& cause);

    std::optional<TempDataModel> reading_;
    std::optional<DataInfo> manifest_;
    VoyageModel voyage_;
    std::string containerNumber_;
    std::optional<std::string> stowagePosition_;

    // Member pointers have no order: lists, searched by column.
    std::vector<std::pair<Field, CommonWidgetTextField*>> fields_;
    std::vector<std::pair<Field, QComboBox*>> choices_;
    CommonWidgetTextField* put(Field column, CommonWidgetTextField* field);
    QComboBox* statusChoice_ = nullptr;
    QComboBox* unitOperator_ = nullptr;
    QComboBox* cannibalizationOperator_ = nullptr;
    QComboBox* partPicker_ = nullptr;
    QVBoxLayout* partsColumn_ = nullptr;
    QPushButton* saveButton_ = nullptr;

    std::vector<PartData> lines_;
    std::optional<std::uint32_t> statusColor_;
    std::optional<std::int64_t> reportId_;
    bool loaded_ = false;
    bool busy_ = false;
};
