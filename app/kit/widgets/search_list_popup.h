#pragma once

#include "kit/widgets/check_list_popup.h"
#include "platform/core/shared_rows.h"

#include <optional>
#include <string>
#include <vector>

struct DataInfo;
class SearchListModel;

// The container search dialog: finds plan rows by a piece of text, ticks the ones to mark, and on Apply
// stores the ticked entries ("<containerNumber> - <baroti>") under "FilterContainerList". It keeps its
// own ticks and shares the caller's rows, so a plan reloaded meanwhile neither copies them nor pulls
// them away. Its future gives true when closed by Apply or by the close icon.
//
//   auto* popup = new SearchListPopup(state->plan().containerList, state->marks().searchHits, this);
//   popup->showModal().then(life_.context(), life_([this](QVariant closed) {
//       if (closed.toBool())
//           reloadSearchHits();
//   }));
class SearchListPopup : public CheckListPopup {
    Q_OBJECT
public:
    SearchListPopup(SharedRows<DataInfo> containers, const std::vector<std::string>& filterList, QWidget* parent);

    // The entry of a container as the search hits hold it.
    static std::string entryOf(const DataInfo& container);
    // Whether any of the searched fields holds `searchText`, compared in lower case.
    static bool matches(const DataInfo& container, const std::string& searchText);

    const std::vector<std::string>& selectedList() const { return selectedList_; }
    QLineEdit* searchController() const { return searchField(); }
    // Whether container `index` has its row shown, and whether it is ticked.
    bool isRowShown(std::size_t index) const;
    bool isTicked(std::size_t index) const;
    // Ticks or unticks the row of container `index`, as a click on it does.
    void toggle(std::size_t index);

private:
    friend class SearchListModel;

    void applyFilter();
    void clear();
    void apply();

    SharedRows<DataInfo> containers_;
    // One per container: ticked or not.
    std::vector<char> ticks_;
    std::vector<std::string> selectedList_;
    std::optional<std::string> searchText_;
    SearchListModel* model_ = nullptr;
};
