#pragma once

#include "models/input_alert_model.h"
#include "platform/core/lifetime.h"

#include <QFuture>
#include <QWidget>
#include <vector>

class CollapsibleSection;
class CustomTextFormField;
class QPushButton;
class QVBoxLayout;
class ToggleSwitch;

// Where the input-alert rules are switched on or off and their limits changed. The rules are read
// from the store at every opening; nothing is stored until "Save".
class SettingsScreen : public QWidget {
    Q_OBJECT
public:
    explicit SettingsScreen(QWidget* parent = nullptr);

    // A rule with the widgets of its row; `valueController` is its limit field.
    struct RuleRow {
        InputAlertModel rule;
        ToggleSwitch* allowSwitch = nullptr;
        CustomTextFormField* valueController = nullptr;
    };

    std::vector<RuleRow> ruleList;
    bool isLoading = false;

    void getInputAlertData();
    QFuture<int> updateInputData(const InputAlertModel& rule);
    void save();

    CollapsibleSection* section() const { return section_; }

signals:
    // After a save has ended, true when every rule was written.
    void saved(bool succeeded);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showRules(std::vector<InputAlertModel> rules);
    QWidget* ruleRow(RuleRow& row);
    void setLoading(bool loading);

    CollapsibleSection* section_;
    QVBoxLayout* rows_;
    QPushButton* save_;
    // Last: what is bound to it stops before anything else goes.
    Lifetime life_;
};
