#pragma once

#include <QPointer>
#include <QStyledItemDelegate>

class QTableView;

// The data tables' row colour: the whole row under the pointer, pressed, or holding the focus is drawn
// in the brand blue (CommonWidget::getDataRowColor) with its text in the colour on blue. Installed on a
// view with install(); it follows the pointer itself.
class RowHighlightDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // Sets the delegate on `view` and turns on the mouse tracking it needs; `cellPadding` is the gap
    // left and right of each cell's text.
    static RowHighlightDelegate* install(QTableView* view, int cellPadding = 0);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    RowHighlightDelegate(QTableView* view, int cellPadding);
    void setRows(int hovered, int pressed);

    QTableView* view_;
    // The widget this filter watches, kept apart from the view: while the view is destroyed its viewport
    // still sends events here, and the view, no longer a scroll area by then, must not be asked for it.
    QWidget* viewport_;
    int cellPadding_;
    int hoveredRow_ = -1;
    int pressedRow_ = -1;
};
