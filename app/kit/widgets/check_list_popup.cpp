/*
 * Builds a dialog with a title row, a search field and a list of check rows over Clear and Apply
 * buttons. The constructor lays out the upper part, and setRows then adds the list, or a message
 * when there are no rows, and the buttons below. A click on a row and the Space key both end in
 * rowClicked with the row's number; neither path changes a tick here. The delegate paints whatever
 * check state the model reports.
 */
#include "kit/widgets/check_list_popup.h"

#include "kit/look/color_const.h"
#include "kit/look/font_const_style.h"
#include "kit/look/material_icons.h"
#include "kit/widgets/common_widget.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A check row: the box at the leading edge, a clear gap, then the text on one line. The style's own
// item layout sets the text almost against the box.
class CheckRowDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static constexpr int sideMargin = 8;
    static constexpr int gap = 12;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The width grows by the gap because the text starts further from the box than in the
        // style's layout; the height is the same for each row.
        return { QStyledItemDelegate::sizeHint(option, index).width() + gap, CheckListPopup::rowHeight };
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The option is const, so a copy is filled with the index's text, font and check state.
        QStyleOptionViewItem row(option);
        initStyleOption(&row, index);
        const QWidget* view = row.widget;
        QStyle* style = view ? view->style() : QApplication::style();

        QStyleOptionViewItem box(row);
        // Only the size is taken from the style, so the box matches the theme while its place is
        // set here.
        const QSize boxSize = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &row, view).size();
        // The 1 makes up for center() rounding down: in a row 40 high starting at 0, the centre is
        // 19 and a box 18 high starts at 11, leaving 11 pixels above and below.
        box.rect
            = QRect(QPoint(row.rect.left() + sideMargin, row.rect.center().y() - boxSize.height() / 2 + 1), boxSize);
        // The old check flags are cleared first so that exactly one is set; a partly checked row
        // is drawn as unchecked.
        box.state &= ~(QStyle::State_On | QStyle::State_Off | QStyle::State_NoChange);
        box.state |= row.checkState == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
        style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, painter, view);

        // With a box 18 wide the text starts 38 pixels in (8 + 18 + 12) and stops 8 short of the
        // right edge.
        const QRect textRect = row.rect.adjusted(sideMargin + boxSize.width() + gap, 0, -sideMargin, 0);
        painter->save();
        painter->setFont(row.font);
        painter->setPen(row.palette.color(QPalette::Text));
        painter->drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft,
            row.fontMetrics.elidedText(row.text, Qt::ElideRight, textRect.width()));
        if ((row.state & QStyle::State_HasFocus) && view && view->hasFocus()) {
            // The current row of a list reached by the keyboard, where Space ticks.
            painter->setRenderHint(QPainter::Antialiasing);
            painter->setPen(QPen(ColorConst::of(ColorRole::focusMark, view), 2));
            painter->setBrush(Qt::NoBrush);
            // A pen 2 wide lies half outside its path, so the rectangle is drawn in by at least 1
            // to keep the mark within the row.
            painter->drawRoundedRect(QRectF(row.rect).adjusted(1, 2, -1, -2), 6, 6);
        }
        painter->restore();
    }
};

} // namespace

CheckListPopup::CheckListPopup(const QString& title, QWidget* parent)
    : ModalDialog(parent, false)
    , layout_(new QVBoxLayout(this))
    , searchField_(new QLineEdit)
    , close_(new QToolButton)
{
    setWindowTitle(title);
    CommonWidget::applyContainerSize(this);
    // Without a parent there is no window to measure, and 1280 by 720 is assumed.
    const QWidget* window = parent ? parent->window() : nullptr;
    const int windowHeight = window ? window->height() : 720;
    const QMargins padding = CommonWidget::dialogPadding(window ? window->width() : 1280, windowHeight);
    // The popup fills the window's height less the padding, but never goes under 360: with 40
    // above and below, a window of 720 gives 640, and one of 400 gives 360 rather than 320.
    resize(CommonWidget::containerSize().maxWidth, qMax(360, windowHeight - padding.top() - padding.bottom()));

    layout_->setContentsMargins(20, 10, 20, 20);
    layout_->setSpacing(12);

    auto* titleRow = new QHBoxLayout;
    auto* titleLabel = new QLabel(title);
    titleLabel->setObjectName("popupTitle");
    titleLabel->setAlignment(Qt::AlignCenter);
    FontConstStyle::setRole(titleLabel, TextRole::dialogTitle);
    close_->setObjectName("closeButton");
    close_->setIcon(MaterialIcons::icon("close", ColorConst::blackColor(this)));
    close_->setIconSize(QSize(22, 22));
    close_->setAutoRaise(true);
    close_->setToolTip("Close");
    // An empty space as wide as the close button balances it, which keeps the title near the
    // middle of the popup.
    titleRow->addSpacing(close_->sizeHint().width());
    titleRow->addWidget(titleLabel, 1);
    titleRow->addWidget(close_);
    layout_->addLayout(titleRow);

    searchField_->setObjectName("searchField");
    searchField_->setPlaceholderText("Search...");
    searchField_->addAction(MaterialIcons::icon("search", ColorConst::blueColor()), QLineEdit::LeadingPosition);
    QAction* clearSearch = searchField_->addAction(
        MaterialIcons::icon("close", ColorConst::hintColor(this)), QLineEdit::TrailingPosition);
    clearSearch->setObjectName("clearSearch");
    connect(clearSearch, &QAction::triggered, this, [this] {
        // Clearing a field that holds text emits textChanged, so whoever follows the text sees the
        // search end.
        searchField_->clear();
        searchField_->clearFocus();
    });
    layout_->addWidget(searchField_);
}

// Each call appends to the layout and removes nothing, so it is meant to be called once for a
// popup.
void CheckListPopup::setRows(QAbstractItemModel* rows, bool buttonsWithoutRows)
{
    // The count is read only here: a model that is empty now gets the message even if rows arrive
    // later, and a list whose rows are all filtered out later stays a list.
    const bool hasRows = rows && rows->rowCount() > 0;
    if (hasRows) {
        list_ = new QListView;
        list_->setObjectName("rowList");
        // The view does not own its model, so the rows must outlive the list or be deleted along
        // with it.
        list_->setModel(rows);
        // setItemDelegate takes no ownership; the list as parent deletes the delegate.
        list_->setItemDelegate(new CheckRowDelegate(list_));
        // Holds because the delegate gives each row one height, and spares the view from measuring
        // them all.
        list_->setUniformItemSizes(true);
        list_->setFrameShape(QFrame::NoFrame);
        // Ticks take the place of selection. The current row still moves with the arrow keys, and
        // Space acts on it.
        list_->setSelectionMode(QAbstractItemView::NoSelection);
        list_->setFocusPolicy(Qt::StrongFocus);
        FontConstStyle::setRole(list_, TextRole::body);
        connect(list_, &QListView::clicked, this, [this](const QModelIndex& index) { emit rowClicked(index.row()); });
        list_->installEventFilter(this);
        layout_->addWidget(list_, 1);
    } else {
        auto* empty = new QLabel("No data available for this filter.");
        empty->setObjectName("emptyMessage");
        empty->setAlignment(Qt::AlignCenter);
        FontConstStyle::setRole(empty, TextRole::body);
        layout_->addWidget(empty, 1);
        // Returning here leaves clear_ and apply_ without buttons, so code that uses them must
        // allow for that.
        if (!buttonsWithoutRows)
            return;
    }

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    buttons->addStretch(1);
    clear_ = new QPushButton("Clear");
    clear_->setObjectName("clearButton");
    clear_->setProperty("buttonStyle", "outlined");
    apply_ = new QPushButton("Apply");
    apply_->setObjectName("applyButton");
    buttons->addWidget(clear_);
    buttons->addWidget(apply_);
    layout_->addLayout(buttons);
}

bool CheckListPopup::eventFilter(QObject* watched, QEvent* event)
{
    // The list keeps the keyboard focus, so its keys are caught here. Without a current row, Space
    // passes through.
    if (list_ && watched == list_ && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space && list_->currentIndex().isValid()) {
        emit rowClicked(list_->currentIndex().row());
        // Stops the key here, so the view does not act on the same press as well.
        return true;
    }
    return ModalDialog::eventFilter(watched, event);
}

#include "moc_check_list_popup.cpp"
