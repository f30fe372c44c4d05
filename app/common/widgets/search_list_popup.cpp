/*
 * Shows containers as tickable rows and narrows them by typed text. The choice is held twice, as
 * the selected flag that draws the tick and as the entry text in selectedList_ that Apply stores.
 * The constructor derives the flags from the given list; after that toggle and clear change both
 * records and signal the model. Rows are numbered by position in the caller's vector and the model
 * sends no insert or remove signals, so the vector must keep its size while the dialog is open.
 */
#include "common/widgets/search_list_popup.h"

#include "common/look/color_const.h"
#include "common/look/font_const_style.h"
#include "common/look/material_icons.h"
#include "common/widgets/common_widget.h"
#include "platform/settings/preferences_store.h"

#include <QAbstractListModel>
#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Lower-casing is done on a QString so that it also covers letters outside ASCII.
QString lowerText(const std::string& text)
{
    return QString::fromStdString(text).toLower();
}

} // namespace

// The containers as check rows: the entry as the title, the container's `selected` as the tick.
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
        const DataInfo& container = popup_->containers_[std::size_t(index.row())];
        if (role == Qt::DisplayRole)
            return QString::fromStdString(SearchListPopup::entryOf(container));
        if (role == Qt::CheckStateRole)
            return container.selected ? Qt::Checked : Qt::Unchecked;
        return {};
    }
    // The row toggles as a whole on a click (see the view's clicked), not through the check box alone.
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }
    void rowChanged(std::size_t row) { emit dataChanged(index(int(row)), index(int(row)), { Qt::CheckStateRole }); }
    // Needs at least one row, since the range runs from 0 to the row count less one. The model is
    // created only for a list that is not empty.
    void allChanged() { emit dataChanged(index(0), index(rowCount() - 1), { Qt::CheckStateRole }); }

private:
    SearchListPopup* popup_;
};

std::string SearchListPopup::entryOf(const DataInfo& container)
{
    // Missing parts become empty text but the separator stays: number "A1" without a baroti gives
    // "A1 - ". Stored entries are compared with this exact text, so a change of format would stop
    // them from matching.
    return container.containerNumber.value_or("") + " - " + container.baroti.value_or("");
}

bool SearchListPopup::matches(const DataInfo& container, const std::string& searchText)
{
    const QString needle = lowerText(searchText);
    // The searched fields are listed as member pointers, so one loop covers them and a further
    // field needs only another entry here.
    const DataInfo::Text DataInfo::*searched[] = { &DataInfo::containerNumber, &DataInfo::containerType,
        &DataInfo::baroti, &DataInfo::temp, &DataInfo::cargoWeightMt, &DataInfo::nameOfCargo,
        &DataInfo::portOfDestination, &DataInfo::portOfOrigin, &DataInfo::c02, &DataInfo::o2 };
    return std::any_of(std::begin(searched), std::end(searched), [&](auto member) {
        const DataInfo::Text& value = container.*member;
        // A missing field never matches, not even for empty text. Otherwise any part of the value
        // will do: "rot" finds "Rotterdam".
        return value && lowerText(*value).contains(needle);
    });
}

SearchListPopup::SearchListPopup(
    std::vector<DataInfo>& containers, const std::vector<std::string>& filterList, QWidget* parent)
    : ModalDialog(parent, false)
    , containers_(containers)
    , selectedList_(filterList)
    , searchController_(new QLineEdit)
{
    setObjectName("SearchListPopup");
    setWindowTitle("Searched containers");
    // Each flag is set afresh, so ticks left on the containers from earlier do not survive unless
    // their entry is in the list.
    for (DataInfo& container : containers_)
        container.selected
            = std::find(selectedList_.begin(), selectedList_.end(), entryOf(container)) != selectedList_.end();

    CommonWidget::applyContainerSize(this);
    const QWidget* window = parent ? parent->window() : nullptr;
    const int windowHeight = window ? window->height() : 720;
    const QMargins padding = CommonWidget::dialogPadding(window ? window->width() : 1280, windowHeight);
    resize(CommonWidget::containerSize().maxWidth, qMax(360, windowHeight - padding.top() - padding.bottom()));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 10, 20, 20);
    layout->setSpacing(12);

    auto* titleRow = new QHBoxLayout;
    auto* title = new QLabel("Searched containers");
    title->setAlignment(Qt::AlignCenter);
    FontConstStyle::setRole(title, TextRole::dialogTitle);
    auto* close = new QToolButton;
    close->setObjectName("closeIcon");
    close->setIcon(MaterialIcons::icon("close", ColorConst::blackColor(this)));
    close->setIconSize(QSize(22, 22));
    close->setAutoRaise(true);
    close->setToolTip("Close");
    // Closing here stores nothing, but ticks changed so far remain on the caller's containers.
    connect(close, &QToolButton::clicked, this, [this] { finish(true); });
    titleRow->addSpacing(close->sizeHint().width());
    titleRow->addWidget(title, 1);
    titleRow->addWidget(close);
    layout->addLayout(titleRow);

    searchController_->setPlaceholderText("Search...");
    searchController_->addAction(MaterialIcons::icon("search", ColorConst::blueColor()), QLineEdit::LeadingPosition);
    QAction* clearAction = searchController_->addAction(
        MaterialIcons::icon("close", ColorConst::hintColor(this)), QLineEdit::TrailingPosition);
    clearAction->setObjectName("clearSearch");
    connect(clearAction, &QAction::triggered, this, [this] {
        searchController_->clear();
        searchController_->clearFocus();
    });
    connect(searchController_, &QLineEdit::textChanged, this, [this](const QString& text) {
        searchText_ = text.toStdString();
        applyFilter();
    });
    layout->addWidget(searchController_);

    // Without containers model_ and list_ stay null, yet the buttons below are still added, so
    // clear and apply have to work without a list.
    if (containers_.empty()) {
        auto* empty = new QLabel("No data available for this filter.");
        empty->setObjectName("emptyText");
        empty->setAlignment(Qt::AlignCenter);
        FontConstStyle::setRole(empty, TextRole::body);
        layout->addWidget(empty, 1);
    } else {
        model_ = new SearchListModel(this);
        list_ = new QListView;
        list_->setObjectName("searchRows");
        list_->setModel(model_);
        list_->setUniformItemSizes(true);
        list_->setSelectionMode(QAbstractItemView::NoSelection);
        // The list takes the focus so that the arrow keys can move the current row, which Space
        // then toggles.
        list_->setFocusPolicy(Qt::StrongFocus);
        connect(
            list_, &QListView::clicked, this, [this](const QModelIndex& index) { toggle(std::size_t(index.row())); });
        // The filter sees key presses before the view handles them.
        list_->installEventFilter(this);
        layout->addWidget(list_, 1);
    }

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    buttons->addStretch(1);
    auto* clearButton = new QPushButton("Clear");
    clearButton->setProperty("buttonStyle", "outlined");
    auto* applyButton = new QPushButton("Apply");
    connect(clearButton, &QPushButton::clicked, this, [this] { clear(); });
    connect(applyButton, &QPushButton::clicked, this, [this] { apply(); });
    buttons->addWidget(clearButton);
    buttons->addWidget(applyButton);
    layout->addLayout(buttons);
}

// Returning true keeps a handled Space from the list. Other events, and Space while there is no
// current row, go on to the base class.
bool SearchListPopup::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == list_ && event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space
        && list_->currentIndex().isValid()) {
        toggle(std::size_t(list_->currentIndex().row()));
        return true;
    }
    return ModalDialog::eventFilter(watched, event);
}

bool SearchListPopup::isRowShown(std::size_t index) const
{
    return list_ && index < containers_.size() && !list_->isRowHidden(int(index));
}

bool SearchListPopup::isTicked(std::size_t index) const
{
    return index < containers_.size() && containers_[index].selected;
}

void SearchListPopup::applyFilter()
{
    if (!list_)
        return;
    // searchText_ is unset until something is typed. Empty text is settled here because matches
    // would reject a container whose searched fields are all missing; showAll is also tested first
    // below, so an unset text is never read.
    const bool showAll = !searchText_ || searchText_->empty();
    for (std::size_t i = 0; i < containers_.size(); ++i)
        list_->setRowHidden(int(i), !(showAll || matches(containers_[i], *searchText_)));
}

// Flips the flag and adds or removes the matching entry. New entries go to the end, so the list
// follows the order of ticking: ticking row 3 and then row 1 stores row 3's entry first.
void SearchListPopup::toggle(std::size_t index)
{
    if (index >= containers_.size())
        return;
    containers_[index].selected = !containers_[index].selected;
    // The range check above also covers model_, which exists when the dialog was opened with
    // containers.
    model_->rowChanged(index);
    const std::string entry = entryOf(containers_[index]);
    // Membership in the list decides between adding and removing, not the flag. Entries that
    // belong to none of the containers are left alone and are stored again by Apply.
    auto found = std::find(selectedList_.begin(), selectedList_.end(), entry);
    if (found != selectedList_.end())
        selectedList_.erase(found);
    else
        selectedList_.push_back(entry);
}

// Unticks hidden rows as well as shown ones, in memory only. The dialog stays open and the stored
// list changes when Apply is pressed.
void SearchListPopup::clear()
{
    for (DataInfo& container : containers_)
        container.selected = false;
    selectedList_.clear();
    if (model_)
        model_->allChanged();
}

// Stores the whole list, including entries whose rows the filter hides; after Clear that is an
// empty list. If writing fails, the dialog stays open with the ticks kept.
void SearchListPopup::apply()
{
    try {
        PreferencesStore::instance().setStringList(preferenceKey, selectedList_);
    } catch (const std::exception& e) {
        CommonWidget::commonToast(QString::fromUtf8(e.what()));
        return;
    }
    finish(true);
}
