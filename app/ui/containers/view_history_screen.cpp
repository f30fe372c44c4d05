/*
 * Loads the stored readings of one container and shows them in a read-only table that scrolls
 * sideways. The constructor builds the page with the table hidden, puts up the busy layer and
 * starts the query. Its answer is sorted, kept for callers and moved into the table model, and
 * only then are the columns fitted and the table shown. Without rows or on failure the table stays
 * hidden, and the loaded signal is emitted in each case.
 */
#include "ui/containers/view_history_screen.h"

#include "common/store/sql_helper_voyage.h"
#include "kit/widgets/common_widget.h"
#include "kit/widgets/common_widget_app_bar.h"
#include "kit/widgets/sideways_wheel.h"
#include "logic/containers/container_history.h"

#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

void HistoryTableModel::setRows(std::vector<TempDataModel> rows)
{
    // The rows may only change between these two calls: the reset makes attached views drop their
    // indexes and ask for the counts again.
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

int HistoryTableModel::rowCount(const QModelIndex& parent) const
{
    // A flat table has no children, so a valid parent, which is a cell, gets no rows.
    return parent.isValid() ? 0 : int(rows_.size());
}

int HistoryTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(historyColumns().size());
}

QVariant HistoryTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    // Answered before the display check below, which turns away the remaining roles.
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    if (role != Qt::DisplayRole)
        return {};
    // Each history column carries a pointer to the member it shows, so a column needs no case of
    // its own here. An absent value becomes an empty cell.
    const auto& value = rows_[size_t(index.row())].*(historyColumns()[size_t(index.column())].value);
    return QString::fromStdString(value.value_or(""));
}

QVariant HistoryTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    if (role != Qt::DisplayRole)
        return {};
    return QString::fromUtf8(historyColumns()[size_t(section)].header);
}

// The table starts without a parent; adding it to the body's layout below hands its ownership to
// the body. The model belongs to the screen.
ViewHistoryScreen::ViewHistoryScreen(QString containerNumber, QWidget* parent)
    : QWidget(parent)
    , containerNumber_(std::move(containerNumber))
    , model_(new HistoryTableModel(this))
    , table_(new QTableView)
{
    setObjectName("ViewHistoryScreen");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new CommonWidgetAppBar("History", false));
    table_->setObjectName("historyTable");
    table_->setModel(model_);
    table_->setShowGrid(true);
    table_->setProperty("cellBorders", true);
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Interactive lets the user drag the columns and also lets fitColumns() set their widths.
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    table_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    scrollSidewaysOnShiftWheel(table_);
    table_->setSelectionMode(QAbstractItemView::NoSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->hide();
    // The body holds the page below the bar also while the table is hidden: a layout left without a
    // shown widget takes no room, and the bar would then be centred in the window.
    auto* body = new QWidget;
    body->setObjectName("historyBody");
    body->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(12, 12, 12, 12);
    bodyLayout->addWidget(table_);
    layout->addWidget(body, 1);
    // Matches busy_, which starts as true, so the screen counts as busy from construction until
    // the query ends.
    CommonWidget::loadingWidget(this, true);
    getHistory();
}

void ViewHistoryScreen::fitColumns()
{
    // As wide as the header and the values need, with room beside the lines (the table scrolls
    // sideways), and not narrower than a date.
    constexpr int narrowestColumn = 110;
    constexpr int padding = 12;
    // Measures the model's current content, so it must run after setRows(). A column measured at
    // 90 becomes 102 with the padding and is raised to 110; one measured at 130 becomes 142.
    table_->resizeColumnsToContents();
    for (int column = 0; column < model_->columnCount(); ++column)
        table_->setColumnWidth(column, qMax(table_->columnWidth(column) + padding, narrowestColumn));
}

void ViewHistoryScreen::getHistory()
{
    SqlHelperVoyage::getReportDataFromContainerVise(containerNumber_.toStdString())
        .then(life_.context(), life_([this](std::vector<TempDataModel> rows) {
            // Cleared before the signal, so a listener on loaded() already finds the screen idle.
            busy_ = false;
            CommonWidget::loadingWidget(this, false);
            if (!rows.empty()) {
                // Sorted first, then copied, then moved: the kept rows and the model have the same
                // order, and the copy has to precede the move that empties the local vector.
                sortHistory(rows);
                rows_ = rows;
                model_->setRows(std::move(rows));
                fitColumns();
                table_->show();
            }
            // With no rows or after a failure rows() still holds nothing, not an empty vector.
            emit loaded();
        }))
        .onFailed(life_.context(), life_([this](const std::exception& error) {
            busy_ = false;
            CommonWidget::loadingWidget(this, false);
            CommonWidget::commonToast(QString::fromUtf8(error.what()));
            emit loaded();
        }));
}

#include "moc_view_history_screen.cpp"
