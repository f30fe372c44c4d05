/*
 * A read-only table that takes its height from its content: it covers the rows it has up to a set
 * maximum, and further rows scroll. A model has to be set before the fitting and cell methods are
 * called, since they read from it. After a change of data, fitColumns sets widths and height, and
 * fitHeight the height alone.
 */
#include "ui/alarms_spares/fitted_table_view.h"

#include "kit/look/font_const_style.h"
#include "kit/widgets/sideways_wheel.h"

#include <QHeaderView>
#include <QScrollBar>

namespace {

constexpr int narrowestColumn = 90;

} // namespace

FittedTableView::FittedTableView(int rowHeight, int maxVisibleRows, QHeaderView* header, QWidget* parent)
    : QTableView(parent)
    , rowHeight_(rowHeight)
    , maxVisibleRows_(maxVisibleRows)
{
    // Replaced first, so that the header settings below reach the header that stays.
    if (header)
        setHorizontalHeader(header);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFont(FontConstStyle::referenceBodyStyle());
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    scrollSidewaysOnShiftWheel(this);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(rowHeight);
    horizontalHeader()->setMinimumHeight(rowHeight);
    horizontalHeader()->setFont(FontConstStyle::referenceSectionTitleStyle());
    horizontalHeader()->setHighlightSections(false);
    // Widths from a sample of rows: a list of 50,000 is not measured row by row.
    horizontalHeader()->setResizeContentsPrecision(100);
}

int FittedTableView::rowCountShown() const
{
    return model()->rowCount();
}

QString FittedTableView::cellText(int row, int column) const
{
    return model()->data(model()->index(row, column), Qt::DisplayRole).toString();
}

QSize FittedTableView::sizeHint() const
{
    // fitHeight fixes the height, so the hint repeats it instead of the default one.
    return QSize(QTableView::sizeHint().width(), height());
}

void FittedTableView::fitColumns(int padding)
{
    // Starting from the content widths keeps padding from adding up over repeated calls. With
    // padding 20, a content width of 60 gives 90 and one of 100 gives 120.
    resizeColumnsToContents();
    for (int column = 0; column < model()->columnCount(); ++column)
        setColumnWidth(column, qMax(columnWidth(column) + padding, narrowestColumn));
    fitHeight();
}

void FittedTableView::fitHeight()
{
    // With rows of 40 and a maximum of 10, 3 rows give 40 + 120 and 50 rows give 40 + 400, plus
    // scroll bar and frame. The bar is set to be always on, so its height is always counted.
    const int rows = qMin(model()->rowCount(), maxVisibleRows_);
    setFixedHeight(horizontalHeader()->minimumHeight() + rows * rowHeight_ + horizontalScrollBar()->sizeHint().height()
        + 2 * frameWidth());
}

#include "moc_fitted_table_view.cpp"
