#pragma once

#include "models/alarm_code_model.h"
#include "platform/core/lifetime.h"

#include <QWidget>
#include <optional>
#include <string>

class CustomTextFormField;
class QComboBox;
class QLabel;
class QVBoxLayout;

// Looks up an alarm or error code in the built-in tables of the chosen unit make. The matches go to
// the pick dialog; the row picked there comes back through the preference "AlarmCodeData" and is shown
// section by section.
class SearchErrorAlarmCodeScreen : public QWidget {
    Q_OBJECT
public:
    explicit SearchErrorAlarmCodeScreen(const std::string& alarmCode, QWidget* parent = nullptr);

    // The "Search" button.
    void search();
    // A choice in the make drop-down: the shown row and the stored pick go.
    void changeMake(const std::string& make);

    const std::string& chosenMake() const { return chosenMake_; }
    const std::optional<AlarmCodeModel>& shownRow() const { return shownRow_; }
    CustomTextFormField* codeField() const { return codeField_; }
    QComboBox* makeDropDown() const { return makeDropDown_; }
    // The section titles shown now, in order ("Alarm Logic", "Cause", ...).
    QStringList shownSectionTitles() const;

    // One section: the title, bold and underlined, with the field's text under it.
    static QWidget* showText(const QString& title, const std::string& text);

private:
    void readPickedRow();
    void redraw();

    std::string chosenMake_;
    std::optional<AlarmCodeModel> shownRow_;
    CustomTextFormField* codeField_;
    QComboBox* makeDropDown_;
    QLabel* note_;
    QWidget* result_;
    QVBoxLayout* resultLayout_;
    // Last: what is bound to it stops before anything else goes.
    Lifetime life_;
};
