#include "ui/reports/report_table_view.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

constexpr int defaultColumnWidth = 120;
constexpr int visibleRows = 10;
// A wheel notch is 120 units; it moves the table a third of a column.
constexpr int wheelNotch = 120;
constexpr int stepsPerNotch = 3;

} // namespace

ReportTableView::ReportTableView(QWidget* parent)
    : QTableView(parent)
{
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setDefaultSectionSize(defaultColumnWidth);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFocusPolicy(Qt::StrongFocus);
    setWordWrap(false);
    horizontalScrollBar()->setSingleStep(defaultColumnWidth / stepsPerNotch);
    const int rowHeight = verticalHeader()->defaultSectionSize();
    setMinimumHeight(horizontalHeader()->sizeHint().height() + rowHeight * visibleRows
        + horizontalScrollBar()->sizeHint().height() + 2 * frameWidth());
}

void ReportTableView::scrollSideways(int steps)
{
    QScrollBar* bar = horizontalScrollBar();
    bar->setValue(bar->value() + steps * bar->singleStep());
}

void ReportTableView::keyPressEvent(QKeyEvent* event)
{
    // Without a selection the arrows would only move an invisible current cell.
    if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right) {
        scrollSideways(event->key() == Qt::Key_Left ? -1 : 1);
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void ReportTableView::wheelEvent(QWheelEvent* event)
{
    if (event->modifiers() & Qt::ShiftModifier) {
        // Some systems turn shift + wheel into a sideways delta themselves; take whichever came.
        const QPoint delta = event->angleDelta();
        const int units = delta.x() != 0 ? delta.x() : delta.y();
        const int steps = -units * stepsPerNotch / wheelNotch;
        if (units != 0)
            scrollSideways(steps == 0 ? (units > 0 ? -1 : 1) : steps);
        event->accept();
        return;
    }
    QTableView::wheelEvent(event);
}
