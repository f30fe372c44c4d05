/*
 * Shows shared container rows as a checkable list, narrows it by text, and writes the ticked
 * entries to the preferences on Apply. A tick is kept twice: ticks_ has one flag per row for
 * painting, selectedList_ has the entry strings that get stored, and toggling or clearing changes
 * both. The filter only hides view rows, so a row number is also the container's index and a
 * hidden row keeps its tick. The list model reads the popup's vectors directly, so a change to
 * ticks_ must be followed by a signal from it.
 */
#include "kit/widgets/search_list_popup.h"

#include "kit/widgets/common_widget.h"
#include "models/data_info.h"
#include "platform/settings/keys/bay_view_keys.h"
#include "platform/settings/preferences_store.h"

#include <QAbstractListModel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>

namespace {

QString lowerText(const std::string& text)
{
    return QString::fromStdString(text).toLower();
}

} // namespace

// The containers as check rows: the entry as the title, the popup's tick as the check.
class SearchListModel final : public QAbstractListModel {
public:
    explicit SearchListModel(SearchListPopup* popup)
        : QAbstractListModel(popup)
        , popup_(popup)
    {
    }
    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(popup_->containers_.size());
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= rowCount())
            return {};
        const auto row = std::size_t(index.row());
        if (role == Qt::DisplayRole)
            return QString::fromStdString(SearchListPopup::entryOf(popup_->containers_[row]));
        if (role == Qt::CheckStateRole)
            return popup_->ticks_[row] ? Qt::Checked : Qt::Unchecked;
        return {};
    }
    // The row toggles as a whole on a click (see the view's clicked), not through the check box alone.
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }
    void rowChanged(std::size_t row) { emit dataChanged(index(int(row)), index(int(row)), { Qt::CheckStateRole }); }
    // The model is only made for a non-empty list, so the last row is at least 0 here.
    void allChanged() { emit dataChanged(index(0), index(rowCount() - 1), { Qt::CheckStateRole }); }

private:
    SearchListPopup* popup_;
};

std::string SearchListPopup::entryOf(const DataInfo& container)
{
    // An absent field counts as empty text: number "A1" without a baroti gives "A1 - ".
    return container.containerNumber.value_or("") + " - " + container.baroti.value_or("");
}

bool SearchListPopup::matches(const DataInfo& container, const std::string& searchText)
{
    // An empty needle is found in any field that has a value, but a container with none of these
    // fields set would still not match; applyFilter() handles empty text before calling this.
    const QString needle = lowerText(searchText);
    const DataInfo::Text DataInfo::*searched[] = { &DataInfo::containerNumber, &DataInfo::containerType,
        &DataInfo::baroti, &DataInfo::temp, &DataInfo::cargoWeightMt, &DataInfo::nameOfCargo,
        &DataInfo::portOfDestination, &DataInfo::portOfOrigin, &DataInfo::c02, &DataInfo::o2 };
    return std::any_of(std::begin(searched), std::end(searched), [&](auto member) {
        const DataInfo::Text& value = container.*member;
        return value && lowerText(*value).contains(needle);
    });
}

SearchListPopup::SearchListPopup(
    SharedRows<DataInfo> containers, const std::vector<std::string>& filterList, QWidget* parent)
    : CheckListPopup("Searched containers", parent)
    , containers_(std::move(containers))
    , selectedList_(filterList)
{
    setObjectName("SearchListPopup");
    ticks_.reserve(containers_.size());
    // Given entries that fit no container get no tick but stay in selectedList_, so Apply stores
    // them again unless Clear was pressed.
    for (const DataInfo& container : containers_)
        ticks_.push_back(
            std::find(selectedList_.begin(), selectedList_.end(), entryOf(container)) != selectedList_.end());

    // The close icon does not go through apply(), so ticks changed in this visit are not stored.
    connect(closeButton(), &QToolButton::clicked, this, [this] { finish(true); });
    connect(searchField(), &QLineEdit::textChanged, this, [this](const QString& text) {
        searchText_ = text.toStdString();
        applyFilter();
    });
    // With no containers model_ stays null: clear() checks for that, and toggle() returns at its
    // range check before it uses the model.
    if (!containers_.empty())
        model_ = new SearchListModel(this);
    setRows(model_, true);
    connect(this, &CheckListPopup::rowClicked, this, [this](int row) { toggle(std::size_t(row)); });
    connect(clearButton(), &QPushButton::clicked, this, [this] { clear(); });
    connect(applyButton(), &QPushButton::clicked, this, [this] { apply(); });
}

bool SearchListPopup::isRowShown(std::size_t index) const
{
    return listView() && index < containers_.size() && !listView()->isRowHidden(int(index));
}

bool SearchListPopup::isTicked(std::size_t index) const
{
    return index < containers_.size() && ticks_[index];
}

void SearchListPopup::applyFilter()
{
    QListView* list = listView();
    if (!list)
        return;
    // An unset searchText_ makes this true, which keeps the loop below from dereferencing it.
    const bool showAll = !searchText_ || searchText_->empty();
    for (std::size_t i = 0; i < containers_.size(); ++i)
        list->setRowHidden(int(i), !(showAll || matches(containers_[i], *searchText_)));
}

void SearchListPopup::toggle(std::size_t index)
{
    if (index >= containers_.size())
        return;
    // The flag flips before the signal, because the view reads ticks_ through data() when it
    // repaints.
    ticks_[index] = !ticks_[index];
    model_->rowChanged(index);
    const std::string entry = entryOf(containers_[index]);
    auto found = std::find(selectedList_.begin(), selectedList_.end(), entry);
    // A newly ticked entry goes to the end, so the stored list follows the order of ticking.
    if (found != selectedList_.end())
        selectedList_.erase(found);
    else
        selectedList_.push_back(entry);
}

void SearchListPopup::clear()
{
    // Rows hidden by the filter lose their ticks too. Nothing is stored until Apply.
    std::fill(ticks_.begin(), ticks_.end(), 0);
    selectedList_.clear();
    if (model_)
        model_->allChanged();
}

void SearchListPopup::apply()
{
    try {
        PreferencesStore::instance().setStringList(PreferenceKeys::filterContainerList, selectedList_);
    } catch (const std::exception& e) {
        // A failed write returns before finish(), so the dialog stays open with its ticks and
        // Apply can be pressed again.
        CommonWidget::commonToast(QString::fromUtf8(e.what()));
        return;
    }
    finish(true);
}

#include "moc_search_list_popup.cpp"
