/*
 * Colours whole table rows although a delegate draws cell by cell. The view's signals and the
 * viewport's leave event feed a hovered and a pressed row number into setRows, which asks for a
 * repaint; paint then compares each cell's row with these two and with the view's current row. The
 * value -1 matches no row and means none.
 */
#include "ui/alarms_spares/row_highlight_delegate.h"

#include "kit/look/color_const.h"
#include "kit/widgets/common_widget.h"

#include <QEvent>
#include <QPainter>
#include <QTableView>

RowHighlightDelegate* RowHighlightDelegate::install(QTableView* view, int cellPadding)
{
    auto* delegate = new RowHighlightDelegate(view, cellPadding);
    view->setItemDelegate(delegate);
    // Without tracking, moves are reported only while a button is held, and entered would not
    // follow a free pointer.
    view->setMouseTracking(true);
    delegate->viewport_->installEventFilter(delegate);
    connect(view, &QTableView::entered, delegate,
        [delegate](const QModelIndex& index) { delegate->setRows(index.row(), delegate->pressedRow_); });
    connect(view, &QTableView::pressed, delegate,
        [delegate](const QModelIndex& index) { delegate->setRows(delegate->hoveredRow_, index.row()); });
    connect(view, &QTableView::clicked, delegate, [delegate] { delegate->setRows(delegate->hoveredRow_, -1); });
    return delegate;
}

RowHighlightDelegate::RowHighlightDelegate(QTableView* view, int cellPadding)
    : QStyledItemDelegate(view)
    , view_(view)
    , viewport_(view->viewport())
    , cellPadding_(cellPadding)
{
}

void RowHighlightDelegate::setRows(int hovered, int pressed)
{
    // Moving along a row enters cell after cell with the same row number; this saves the repaint.
    if (hovered == hoveredRow_ && pressed == pressedRow_)
        return;
    hoveredRow_ = hovered;
    pressedRow_ = pressed;
    viewport_->update();
}

bool RowHighlightDelegate::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == viewport_) {
        // The pointer leaving the rows takes the highlight with it.
        if (event->type() == QEvent::Leave)
            setRows(-1, -1);
        // The viewport is no editor: the base's editor handling would tell the view to close it.
        return false;
    }
    return QStyledItemDelegate::eventFilter(watched, event);
}

void RowHighlightDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    int states = 0;
    if (index.row() == hoveredRow_)
        states |= CommonWidget::hovered;
    if (index.row() == pressedRow_)
        states |= CommonWidget::pressed;
    if (view_->hasFocus() && view_->currentIndex().row() == index.row())
        states |= CommonWidget::focused;
    const QColor colour = CommonWidget::getDataRowColor(states);
    QStyleOptionViewItem plain(option);
    // The style would otherwise mark single cells with its own selection, focus or hover look on
    // top of the row colour.
    plain.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_MouseOver);
    if (colour.alpha() > 0) {
        painter->fillRect(option.rect, colour);
        plain.palette.setColor(QPalette::Text, ColorConst::onBlueColor());
    }
    // After the fill, so that the colour reaches the cell's edges: with a padding of 8 a cell 100
    // wide is filled whole and its text gets 84.
    plain.rect.adjust(cellPadding_, 0, -cellPadding_, 0);
    QStyledItemDelegate::paint(painter, plain, index);
}

#include "moc_row_highlight_delegate.cpp"
