#pragma once

#include "models/data_info.h"
#include "models/temp_data_model.h"
#include "models/voyage_model.h"

#include <QWidget>
#include <optional>
#include <string>

class QComboBox;
class QVBoxLayout;

// The way into the repair forms of one container: the format choice (remembered across openings) and
// the chosen form below it, built anew whenever the format changes.
class CreateRepairReportScreen : public QWidget {
    Q_OBJECT
public:
    CreateRepairReportScreen(std::optional<TempDataModel> reading, std::optional<DataInfo> manifest, VoyageModel voyage,
        std::string containerType, std::string containerNumber, std::string text, std::string baroti,
        QWidget* parent = nullptr);

    QString selectedFormat() const { return selectedFormat_; }
    QWidget* form() const { return form_; }
    QComboBox* formatChoice() const { return formatChoice_; }

private:
    void chooseFormat(const QString& format);
    void redraw();
    void close();

    std::optional<TempDataModel> reading_;
    std::optional<DataInfo> manifest_;
    VoyageModel voyage_;
    std::string containerNumber_;
    std::string baroti_;
    QString selectedFormat_ = "Zevaruvu Technical Assistance";
    QComboBox* formatChoice_ = nullptr;
    QVBoxLayout* formArea_ = nullptr;
    QWidget* form_ = nullptr;
};
