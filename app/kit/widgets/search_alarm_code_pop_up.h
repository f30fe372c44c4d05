#pragma once

#include "kit/widgets/check_list_popup.h"
#include "models/alarm_code_model.h"
#include "platform/core/lifetime.h"

#include <QString>
#include <optional>
#include <vector>

// The pick dialog of the alarm-code search: lists the matches with a checkbox each, filters them by
// code and passes the one picked back through the preference "AlarmCodeData" (Apply writes it, Clear
// removes it). It closes with true after Apply and with no value otherwise.
//
//   auto* popup = new SearchAlarmCodePopUp(matches, this);
//   popup->showModal().then(life_.context(), life_([this](const QVariant&) { readPickedRow(); }));
class SearchAlarmCodePopUp : public CheckListPopup {
    Q_OBJECT
public:
    SearchAlarmCodePopUp(std::vector<AlarmCodeModel> rows, QWidget* parent);

    // What a list row shows: the entry's code and whether its checkbox is ticked.
    struct Row {
        QString code;
        bool ticked = false;
    };
    Row buildRow(std::size_t index) const;
    std::size_t rowCount() const { return rows_.size(); }

    // Ticks the row picked in an earlier visit, when it is among the rows given.
    void getFilterData();
    // The row's checkbox: ticking selects the row (one at most), unticking the ticked row clears.
    void setTicked(std::size_t index, bool ticked);
    void applyPressed();
    void clearPressed();

    std::optional<std::size_t> selectedIndex() const { return selectedIndex_; }
    const std::optional<AlarmCodeModel>& selectedRow() const { return selectedRow_; }
    // Whether the filter lets row `index` show.
    bool isRowShown(std::size_t index) const;
    QLineEdit* filterField() const { return searchField(); }

private:
    class ListModel;

    void applyFilter();
    void select(std::optional<std::size_t> index);

    std::vector<AlarmCodeModel> rows_;
    QString filterText_;
    std::optional<std::size_t> selectedIndex_;
    std::optional<AlarmCodeModel> selectedRow_;
    ListModel* model_ = nullptr;
    // Last: what is bound to it stops before anything else goes.
    Lifetime life_;
};
