/*
 * Lets the user tick at most one alarm code in a filterable list and keeps the choice in the
 * preferences as JSON text. The popup owns the rows and the choice; its list model holds no data
 * and asks the popup for each row. Ticks from the view and the choice restored at construction
 * both end in select(), which changes the state and then tells the model what to redraw. Typing in
 * the filter field only hides rows of the view, so row numbers stay equal to positions in rows_.
 * Apply writes the choice and closes with true, while Clear removes the stored codes and closes
 * without a value.
 */
#include "common/widgets/search_alarm_code_pop_up.h"

#include "common/catalogues/alarm_code_search.h"
#include "common/look/color_const.h"
#include "common/look/font_const_style.h"
#include "common/look/line_icons.h"
#include "common/widgets/common_widget.h"
#include "platform/settings/preferences_store.h"

#include <QAbstractListModel>
#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int rowHeight = 40;

// Codes compared after the normalisation the stored form goes through, so the two Daikin codes with
// a double blank are found again.
std::string normalisedCode(const std::optional<std::string>& code)
{
    return CommonWidget::encodeString(code.value_or(""));
}

} // namespace

// Adapts the popup's rows to the view. A click on a check box reaches setData, goes on to the
// popup's setTicked, and comes back as rowsChanged once the choice has changed.
class SearchAlarmCodePopUp::ListModel : public QAbstractListModel {
public:
    explicit ListModel(SearchAlarmCodePopUp* popup)
        : QAbstractListModel(popup)
        , popup_(popup)
    {
    }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        // The list is flat: a valid parent is a row, and rows have no children.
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
        case Qt::SizeHintRole:
            return QSize(0, rowHeight);
        default:
            return {};
        }
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (!index.isValid() || role != Qt::CheckStateRole)
            return false;
        // A value other than Qt::Checked counts as unticking. The change signal is not sent here
        // but from select(), which knows the row that lost its tick as well.
        popup_->setTicked(static_cast<std::size_t>(index.row()), value.toInt() == Qt::Checked);
        return true;
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        return QAbstractListModel::flags(index) | Qt::ItemIsUserCheckable;
    }

    // Redraws the tick of the row that lost the choice and of the one that gained it. Moving from
    // row 2 to row 5 signals both; a first tick has no earlier row and signals only the new one.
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
    : ModalDialog(parent, false)
    , rows_(std::move(rows))
    , filterField_(new QLineEdit)
{
    setObjectName("SearchAlarmCodePopUp");
    setWindowTitle("Searched Error codes");
    CommonWidget::applyContainerSize(this);
    const QWidget* window = parent ? parent->window() : nullptr;
    const int windowHeight = window ? window->height() : 720;
    const QMargins padding = CommonWidget::dialogPadding(window ? window->width() : 1280, windowHeight);
    // The dialog fills the window's height less the padding, but never asks for under 360: a 400
    // pixel window with 30 of padding above and below would leave 340, so 360 is used.
    resize(CommonWidget::containerSize().maxWidth, qMax(360, windowHeight - padding.top() - padding.bottom()));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 10, 20, 20);
    layout->setSpacing(12);

    auto* header = new QHBoxLayout;
    auto* title = new QLabel("Searched Error codes");
    title->setObjectName("popupTitle");
    title->setAlignment(Qt::AlignCenter);
    title->setFont(FontConstStyle::titleStyle());
    auto* close = new QToolButton;
    close->setObjectName("closeButton");
    close->setIcon(LineIcons::cross(ColorConst::blackColor(this)));
    close->setIconSize(QSize(20, 20));
    close->setAutoRaise(true);
    close->setToolTip("Close");
    connect(close, &QToolButton::clicked, this, [this] { finish(); });
    // An empty space as wide as the close button balances it on the other side, which keeps the
    // title centred in the dialog.
    header->addSpacing(close->sizeHint().width());
    header->addWidget(title, 1);
    header->addWidget(close);
    layout->addLayout(header);

    filterField_->setObjectName("filterField");
    filterField_->setPlaceholderText("Search...");
    filterField_->addAction(LineIcons::magnifier(ColorConst::blueColor()), QLineEdit::LeadingPosition);
    QAction* clearFilter
        = filterField_->addAction(LineIcons::cross(ColorConst::hintColor(this)), QLineEdit::TrailingPosition);
    clearFilter->setObjectName("clearFilter");
    connect(clearFilter, &QAction::triggered, this, [this] {
        filterField_->clear();
        filterField_->clearFocus();
    });
    // Clearing the field by its icon changes the text too, so this one connection also brings the
    // hidden rows back.
    connect(filterField_, &QLineEdit::textChanged, this, [this](const QString& text) {
        filterText_ = text;
        applyFilter();
    });
    layout->addWidget(filterField_);

    // Without rows the constructor ends at the message: no list, model or buttons are made, and
    // the stored choice is not read. That is why applyFilter, isRowShown and select check their
    // pointers first.
    if (rows_.empty()) {
        auto* empty = new QLabel("No data available for this filter.");
        empty->setObjectName("emptyMessage");
        empty->setAlignment(Qt::AlignCenter);
        empty->setFont(FontConstStyle::referenceBodyStyle());
        layout->addWidget(empty, 1);
        return;
    }

    model_ = new ListModel(this);
    list_ = new QListView;
    list_->setObjectName("codeList");
    list_->setModel(model_);
    // The view may measure one row and reuse the result, which holds because the model gives the
    // same height for each.
    list_->setUniformItemSizes(true);
    list_->setFrameShape(QFrame::NoFrame);
    list_->setSelectionMode(QAbstractItemView::NoSelection);
    list_->setFont(FontConstStyle::referenceBodyStyle());
    list_->setFocusPolicy(Qt::NoFocus);
    // The rows lie on the dialog itself, not on a panel of their own.
    list_->viewport()->setAutoFillBackground(false);
    list_->setStyleSheet("QListView { background: transparent; }");
    layout->addWidget(list_, 1);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    buttons->addStretch(1);
    auto* clearButton = new QPushButton("Clear");
    clearButton->setObjectName("clearButton");
    clearButton->setProperty("buttonStyle", "outlined");
    auto* applyButton = new QPushButton("Apply");
    applyButton->setObjectName("applyButton");
    connect(clearButton, &QPushButton::clicked, this, &SearchAlarmCodePopUp::clearPressed);
    connect(applyButton, &QPushButton::clicked, this, &SearchAlarmCodePopUp::applyPressed);
    buttons->addWidget(clearButton);
    buttons->addWidget(applyButton);
    layout->addLayout(buttons);

    // This comes after the model is built, because a restored choice passes through select(),
    // which reports to the model.
    getFilterData();
}

SearchAlarmCodePopUp::Row SearchAlarmCodePopUp::buildRow(std::size_t index) const
{
    // An empty selectedIndex_ compares unequal to each index, so no row is ticked without a
    // choice. An index past the end throws from at().
    return { QString::fromStdString(rows_.at(index).alarmCode.value_or("")), selectedIndex_ == index };
}

// Ticks the row whose code was stored earlier. Nothing stored, unreadable text, a missing code or
// a code absent from rows_ all leave the list unticked.
void SearchAlarmCodePopUp::getFilterData()
{
    const std::optional<std::string> stored = PreferencesStore::instance().getString(preferenceKey);
    if (!stored)
        return;
    AlarmCodeModel picked;
    try {
        picked = alarmCodeModelFromJson(CommonWidget::encodeString(*stored));
    } catch (const std::exception&) {
        // Not written by this dialog: nothing is ticked.
        return;
    }
    if (!picked.alarmCode)
        return;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        // The stored text was normalised as a whole before parsing, so only the row's code still
        // needs it here. With duplicate codes the first row gets the tick.
        if (normalisedCode(rows_[i].alarmCode) == *picked.alarmCode) {
            select(i);
            return;
        }
    }
}

// Turns a check box change into the single choice: ticking a row replaces the earlier one, and
// unticking counts only for the row that holds the choice.
void SearchAlarmCodePopUp::setTicked(std::size_t index, bool ticked)
{
    if (index >= rows_.size())
        return;
    if (ticked)
        select(index);
    else if (selectedIndex_ == index)
        select(std::nullopt);
}

// Keeps selectedIndex_ and selectedRow_ in step, so changes to the choice belong here. The index
// is used unchecked and must be empty or below rows_.size().
void SearchAlarmCodePopUp::select(std::optional<std::size_t> index)
{
    const std::optional<std::size_t> before = selectedIndex_;
    selectedIndex_ = index;
    selectedRow_ = index ? std::optional(rows_[*index]) : std::nullopt;
    // The model is told last because the view answers the signal by reading the ticks back through
    // buildRow.
    if (model_)
        model_->rowsChanged(before, index);
}

bool SearchAlarmCodePopUp::isRowShown(std::size_t index) const
{
    return list_ && index < rows_.size() && !list_->isRowHidden(static_cast<int>(index));
}

void SearchAlarmCodePopUp::applyFilter()
{
    if (!list_)
        return;
    const std::string key = alarm_code_search::searchKey(filterText_.toStdString());
    // Repainting is held back while rows are hidden or shown, so the view redraws once. A ticked
    // row that gets hidden keeps its tick and can still be applied.
    list_->setUpdatesEnabled(false);
    for (std::size_t i = 0; i < rows_.size(); ++i)
        list_->setRowHidden(static_cast<int>(i), !alarm_code_search::codeMatches(rows_[i], key));
    list_->setUpdatesEnabled(true);
}

void SearchAlarmCodePopUp::applyPressed()
{
    if (!selectedRow_) {
        CommonWidget::commonToast("Please select code");
        return;
    }
    // A failed write shows its message and leaves the dialog open with the choice intact, so Apply
    // can be pressed again.
    try {
        PreferencesStore::instance().setString(preferenceKey, selectedRow_->toJsonLocalText());
    } catch (const std::exception& e) {
        CommonWidget::commonToast(QString::fromUtf8(e.what()));
        return;
    }
    finish(true);
}

void SearchAlarmCodePopUp::clearPressed()
{
    select(std::nullopt);
    // Passing this as the context runs both handlers in the popup's thread and drops them if the
    // popup is destroyed first. The dialog closes after a failed removal too, once the message is
    // shown.
    CommonWidget::removeAlarmCodes()
        .then(this, [this](bool) { finish(); })
        .onFailed(this, [this](const std::exception& e) {
            CommonWidget::commonToast(QString::fromUtf8(e.what()));
            finish();
        });
}
