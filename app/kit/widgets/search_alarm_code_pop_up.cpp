/*
 * Lets the user tick at most one alarm code in a searchable list and keeps the choice in the
 * preferences. The rows stay in the pop-up, and the list model reads them and the tick through it.
 * Every change of the tick goes through select(), which updates the state and then tells the
 * model. On opening, the stored code is ticked again; typing hides rows without touching the tick;
 * Apply stores the ticked row and Clear removes the stored one.
 */
#include "kit/widgets/search_alarm_code_pop_up.h"

#include "common/catalogues/alarm_code_search.h"
#include "common/helpers/common_data.h"
#include "kit/widgets/common_widget.h"
#include "platform/settings/keys/alarm_code_keys.h"
#include "platform/settings/preferences_store.h"

#include <QAbstractListModel>
#include <QAction>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QToolButton>
#include <nlohmann/json.hpp>

namespace {

// Codes compared after the normalisation the stored form goes through, so the two Daikin codes with
// a double blank are found again.
std::string normalisedCode(const std::optional<std::string>& code)
{
    return CommonData::encodeString(code.value_or(""));
}

} // namespace

// Holds no rows of its own: it asks the pop-up for each value, so a change of state there has to
// be announced through rowsChanged() before the view shows it.
class SearchAlarmCodePopUp::ListModel : public QAbstractListModel {
public:
    explicit ListModel(SearchAlarmCodePopUp* popup)
        : QAbstractListModel(popup)
        , popup_(popup)
    {
    }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(popup_->rowCount());
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return {};
        const Row row = popup_->buildRow(static_cast<std::size_t>(index.row()));
        switch (role) {
        case Qt::DisplayRole:
            return row.code;
        case Qt::CheckStateRole:
            return row.ticked ? Qt::Checked : Qt::Unchecked;
        default:
            return {};
        }
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (!index.isValid() || role != Qt::CheckStateRole)
            return false;
        // No dataChanged is emitted here, because setTicked() leads to select(), which announces
        // the rows concerned.
        popup_->setTicked(static_cast<std::size_t>(index.row()), value.toInt() == Qt::Checked);
        return true;
    }

    // Moving the tick alters two rows, the one left and the one reached; either may be absent, as
    // on the first tick or on clearing.
    void rowsChanged(std::optional<std::size_t> first, std::optional<std::size_t> second)
    {
        for (auto row : { first, second }) {
            if (row) {
                const QModelIndex at = index(static_cast<int>(*row));
                emit dataChanged(at, at, { Qt::CheckStateRole });
            }
        }
    }

private:
    SearchAlarmCodePopUp* popup_;
};

SearchAlarmCodePopUp::SearchAlarmCodePopUp(std::vector<AlarmCodeModel> rows, QWidget* parent)
    : CheckListPopup("Searched Error codes", parent)
    , rows_(std::move(rows))
{
    setObjectName("SearchAlarmCodePopUp");
    connect(closeButton(), &QToolButton::clicked, this, [this] { finish(); });
    connect(searchField(), &QLineEdit::textChanged, this, [this](const QString& text) {
        filterText_ = text;
        applyFilter();
    });
    // With no rows there is no model, so setRows() shows its message and, given false, leaves out
    // the buttons. The return below then keeps the connections from being made on null buttons.
    if (!rows_.empty())
        model_ = new ListModel(this);
    setRows(model_, false);
    if (!model_)
        return;
    // A click flips the row: with row 2 ticked, clicking 2 unticks it and clicking 5 moves the
    // tick there. An empty selection differs from any row, so the first click ticks.
    connect(this, &CheckListPopup::rowClicked, this,
        [this](int row) { setTicked(std::size_t(row), selectedIndex_ != std::size_t(row)); });
    connect(clearButton(), &QPushButton::clicked, this, &SearchAlarmCodePopUp::clearPressed);
    connect(applyButton(), &QPushButton::clicked, this, &SearchAlarmCodePopUp::applyPressed);
    getFilterData();
}

SearchAlarmCodePopUp::Row SearchAlarmCodePopUp::buildRow(std::size_t index) const
{
    return { QString::fromStdString(rows_.at(index).alarmCode.value_or("")), selectedIndex_ == index };
}

// Restores the tick from the preferences. A missing entry, unreadable text or a code that is not
// among the rows leaves nothing ticked.
void SearchAlarmCodePopUp::getFilterData()
{
    const std::optional<std::string> stored = PreferencesStore::instance().getString(PreferenceKeys::alarmCodeData);
    if (!stored)
        return;
    AlarmCodeModel picked;
    try {
        picked = alarmCodeModelFromJson(CommonData::encodeString(*stored));
    } catch (const std::exception&) {
        // Not written by this dialog: nothing is ticked.
        return;
    }
    if (!picked.alarmCode)
        return;
    // The stored text was normalised as a whole before parsing, so only the row's side is
    // normalised here. When several rows carry the same code, the first is ticked.
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (normalisedCode(rows_[i].alarmCode) == *picked.alarmCode) {
            select(i);
            return;
        }
    }
}

// Unticking a row that is not the ticked one changes nothing, so it cannot clear another row's
// tick. An index past the end is ignored.
void SearchAlarmCodePopUp::setTicked(std::size_t index, bool ticked)
{
    if (index >= rows_.size())
        return;
    if (ticked)
        select(index);
    else if (selectedIndex_ == index)
        select(std::nullopt);
}

// Keeps the index and the copy of its row in step, so Apply can store the row directly. The index
// is not checked here; callers must pass one within the rows.
void SearchAlarmCodePopUp::select(std::optional<std::size_t> index)
{
    const std::optional<std::size_t> before = selectedIndex_;
    selectedIndex_ = index;
    selectedRow_ = index ? std::optional(rows_[*index]) : std::nullopt;
    // Comes after both fields are set, because a view told of the change reads the new tick back
    // through buildRow().
    if (model_)
        model_->rowsChanged(before, index);
}

bool SearchAlarmCodePopUp::isRowShown(std::size_t index) const
{
    // Without a list no row counts as shown, whatever the index.
    return listView() && index < rows_.size() && !listView()->isRowHidden(static_cast<int>(index));
}

void SearchAlarmCodePopUp::applyFilter()
{
    QListView* list = listView();
    if (!list)
        return;
    const std::string key = alarm_code_search::searchKey(filterText_.toStdString());
    // Painting is held back while the rows change, so the list is redrawn once and not row by row.
    // A ticked row that gets hidden stays ticked, and Apply still stores it.
    list->setUpdatesEnabled(false);
    for (std::size_t i = 0; i < rows_.size(); ++i)
        list->setRowHidden(static_cast<int>(i), !alarm_code_search::codeMatches(rows_[i], key));
    list->setUpdatesEnabled(true);
}

void SearchAlarmCodePopUp::applyPressed()
{
    // With nothing ticked the dialog stays open, so the user can still choose.
    if (!selectedRow_) {
        CommonWidget::commonToast("Please select code");
        return;
    }
    try {
        PreferencesStore::instance().setString(PreferenceKeys::alarmCodeData, selectedRow_->toJsonLocalText());
    } catch (const std::exception& e) {
        // The dialog also stays open when storing fails, with the tick kept for another try.
        CommonWidget::commonToast(QString::fromUtf8(e.what()));
        return;
    }
    // The value true sets Apply apart from the close icon and Clear, which finish without one.
    finish(true);
}

void SearchAlarmCodePopUp::clearPressed()
{
    // The tick goes at once, but the dialog closes when the removal has ended. A failure is told
    // in a toast and closes it too.
    select(std::nullopt);
    CommonData::removeAlarmCodes()
        .then(life_.context(), life_([this](bool) { finish(); }))
        .onFailed(life_.context(), life_([this](const std::exception& e) {
            CommonWidget::commonToast(QString::fromUtf8(e.what()));
            finish();
        }));
}

#include "moc_search_alarm_code_pop_up.cpp"
