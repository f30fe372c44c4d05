#pragma once

#include "logic/containers/reading_form_texts.h"
#include "models/data_info.h"
#include "models/input_alert_model.h"
#include "models/temp_data_model.h"
#include "models/voyage_model.h"
#include "platform/core/lifetime.h"

#include <QWidget>
#include <array>
#include <optional>
#include <string>
#include <vector>

class CustomTextFormField;
class QCheckBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

// The screen of one container: its stowage values (with the reefer manifest's beside them when the
// manifest holds it), the reading form of the open report with the input-alert check, and the
// container's actions.
class ContainerInfoScreen : public QWidget {
    Q_OBJECT
public:
    // A report-closed flag other than false (none included) refuses readings.
    ContainerInfoScreen(DataInfo container, std::optional<TempDataModel> storedReading,
        std::optional<bool> reportClosed, std::optional<VoyageModel> voyage, std::optional<std::string> reportDate,
        std::optional<std::string> reportTime, QWidget* parent = nullptr);

    bool isBusy() const { return busy_; }
    bool isFormOpen() const { return formOpen_; }
    bool manifestFound() const { return manifestFound_; }
    // The form's field of `field` (nullptr before the form is built).
    CustomTextFormField* formField(ReadingField field) const;
    QPushButton* button(const QString& objectName) const;

    void saveContainerInfo();

private:
    // Start-up.
    void getFileName();
    void getExcelDataFromDatabase();
    void lookUpLoadingTemp();
    // Layout.
    void buildInfo();
    QWidget* stowageLayout();
    QWidget* manifestLayout();
    void reportForm();
    void buildButtons();
    void redraw();
    void setBusy(bool busy);
    void setFormText(ReadingField field, const std::string& text);
    // Saving.
    void checkDifference();
    void inputAlertDataPopup();
    void saveTempData(bool withAlerts);
    void invalidDataInfoPopup(bool inserted, const std::vector<std::string>& messages);
    void closeScreen();
    // Actions.
    void enterTempData();
    void openUpdateContainer();
    void openHistory();
    void moveContainerPopup();
    void barotiAlreadyExitsPopup();
    void deleteContainerPopup();
    void openRepairReport();
    void openAdditionalInfo();
    void toggleHighlight();
    void openAlarmCodeSearch();

    DataInfo container_;
    std::optional<TempDataModel> storedReading_;
    bool reportClosed_;
    std::optional<VoyageModel> voyage_;
    std::optional<std::string> reportDate_;
    std::optional<std::string> reportTime_;

    bool busy_ = false;
    bool manifestFound_ = false;
    bool formOpen_ = false;
    std::optional<DataInfo> manifestRow_;
    std::vector<std::string> reportHeader_;
    std::vector<std::string> manifestFiles_;
    std::vector<std::string> highlighted_;
    ReadingFormTexts form_;
    std::vector<InputAlertModel> rules_;
    std::vector<InputAlertModel> raised_;

    QVBoxLayout* column_;
    QWidget* info_ = nullptr;
    QWidget* formArea_;
    QWidget* editLine_;
    std::array<CustomTextFormField*, readingFieldCount> fields_ {};
    QCheckBox* defrostBox_ = nullptr;
    QPushButton* updateDataButton_;
    QPushButton* saveButton_;
    QPushButton* highlightButton_;
    // Last: what is bound to it stops before anything else goes.
    Lifetime life_;
};
