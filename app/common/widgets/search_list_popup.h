#pragma once

#include "models/data_info.h"
#include "platform/dialogs/modal_dialog.h"

#include <optional>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QListView;
class SearchListModel;

// The container search dialog: finds plan rows by a piece of text, ticks the ones to mark, and on Apply
// stores the ticked entries ("<containerNumber> - <baroti>") under "FilterContainerList". The dialog
// sets the `selected` flags of `containers` in place, so the caller's list must outlive it. Its future
// gives true when closed by Apply or by the close icon.
//
//   auto* popup = new SearchListPopup(state->containerList, state->searchHits, this);
//   popup->showModal().then(this, [this](QVariant closed) { if (closed.toBool()) reloadSearchHits(); });
class SearchListPopup : public ModalDialog {
    Q_OBJECT
public:
    static constexpr const char* preferenceKey = "FilterContainerList";

    SearchListPopup(std::vector<DataInfo>& containers, const std::vector<std::string>& filterList, QWidget* parent);

    // The entry of a container as the search hits hold it.
    static std::string entryOf(const DataInfo& container);
    // Whether any of the searched fields holds `searchText`, compared in lower case.
    static bool matches(const DataInfo& container, const std::string& searchText);

    const std::vector<std::string>& selectedList() const { return selectedList_; }
    QLineEdit* searchController() const { return searchController_; }
    // The list of rows (a view over the containers; nullptr when there are none).
    QListView* listView() const { return list_; }
    // Whether container `index` has its row shown, and whether it is ticked.
    bool isRowShown(std::size_t index) const;
    bool isTicked(std::size_t index) const;
    // Ticks or unticks the row of container `index`, as a click on it does.
    void toggle(std::size_t index);

protected:
    // Space on the list ticks the current row.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class SearchListModel;

    void applyFilter();
    void clear();
    void apply();

    std::vector<DataInfo>& containers_;
    std::vector<std::string> selectedList_;
    std::optional<std::string> searchText_;
    QLineEdit* searchController_;
    SearchListModel* model_ = nullptr;
    QListView* list_ = nullptr;
};
