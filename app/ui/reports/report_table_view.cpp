/*
 * Shows a read-only table that is scrolled instead of selected, with columns wide enough for their
 * headers. The constructor fixes the scroll step and minimum height; setModel then ties the
 * model's resets, header changes and new columns to fitHeaders. The header's own style and font
 * events reach the same method through eventFilter. Left and right keys go through scrollSideways,
 * which moves the horizontal bar.
 */
#include "ui/reports/report_table_view.h"

#include "kit/widgets/sideways_wheel.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>

namespace {

// Serves as the least width of a fitted column and as the base of the scroll step.
constexpr int defaultColumnWidth = 120;
constexpr int visibleRows = 10;
// Three presses of an arrow key move the table a column.
constexpr int stepsPerColumn = 3;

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
    // 120 / 3 gives 40, a distance in pixels because the horizontal scroll mode is per pixel.
    horizontalScrollBar()->setSingleStep(defaultColumnWidth / stepsPerColumn);
    scrollSidewaysOnShiftWheel(this);
    const int rowHeight = verticalHeader()->defaultSectionSize();
    // Header, ten rows, scrollbar and both frame edges; it is worked out once, from the sizes
    // known at construction.
    setMinimumHeight(horizontalHeader()->sizeHint().height() + rowHeight * visibleRows
        + horizontalScrollBar()->sizeHint().height() + 2 * frameWidth());
    // A new look may bring another font or padding to the header.
    horizontalHeader()->installEventFilter(this);
}

void ReportTableView::setModel(QAbstractItemModel* model)
{
    // Without this, a former model that lives on would keep refitting the columns of its
    // successor.
    if (QAbstractItemModel* old = this->model()) {
        disconnect(old, &QAbstractItemModel::modelReset, this, &ReportTableView::fitHeaders);
        disconnect(old, &QAbstractItemModel::headerDataChanged, this, &ReportTableView::fitHeaders);
        disconnect(old, &QAbstractItemModel::columnsInserted, this, &ReportTableView::fitHeaders);
    }
    QTableView::setModel(model);
    if (!model)
        return;
    // A reset gives every section the default width again; the header reacts first, then this.
    connect(model, &QAbstractItemModel::modelReset, this, &ReportTableView::fitHeaders);
    connect(model, &QAbstractItemModel::headerDataChanged, this, &ReportTableView::fitHeaders);
    connect(model, &QAbstractItemModel::columnsInserted, this, &ReportTableView::fitHeaders);
    // The connections report only later changes, so the headers the model already has are fitted
    // here.
    fitHeaders();
}

void ReportTableView::fitHeaders()
{
    QHeaderView* header = horizontalHeader();
    // A header needing 90 pixels gets 120, one needing 150 gets 150. A column dragged to another
    // width is set back too.
    for (int section = 0; section < header->count(); ++section)
        header->resizeSection(section, qMax(defaultColumnWidth, header->sectionSizeHint(section)));
}

bool ReportTableView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == horizontalHeader()
        && (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange
            || event->type() == QEvent::Polish))
        fitHeaders();
    // The events are only observed; the base class still decides whether they go on to the header.
    return QTableView::eventFilter(watched, event);
}

void ReportTableView::scrollSideways(int steps)
{
    QScrollBar* bar = horizontalScrollBar();
    // setValue keeps within the bar's range, so a step past either end stops there.
    bar->setValue(bar->value() + steps * bar->singleStep());
}

void ReportTableView::keyPressEvent(QKeyEvent* event)
{
    // Without a selection the arrows would only move an invisible current cell.
    if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right) {
        scrollSideways(event->key() == Qt::Key_Left ? -1 : 1);
        // Accepting the key keeps it from travelling on to the parent widget.
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

#include "moc_report_table_view.cpp"
