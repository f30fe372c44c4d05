/*
 * Shows rows without turning them into texts ahead. setStock and setUsedParts wrap the shared rows
 * in a function that makes one cell's text, and the model calls it when the view asks for that
 * cell. The function holds the rows until the next set call replaces it or the model goes. Both
 * calls fit the columns again after the rows have changed.
 */
#include "ui/alarms_spares/spares_table_view.h"

#include "kit/look/color_const.h"
#include "kit/look/font_const_style.h"
#include "kit/widgets/common_widget.h"
#include "ui/alarms_spares/row_highlight_delegate.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <functional>

// The rows of the table by count and a function that gives a cell's text; the function holds the rows.
class SparesTableModel : public QAbstractTableModel {
public:
    explicit SparesTableModel(QStringList headers, QObject* parent)
        : QAbstractTableModel(parent)
        , headers_(std::move(headers))
    {
    }

    using CellText = std::function<QString(std::size_t row, int column)>;

    // Count and function change together inside the reset, so the view cannot ask the old function
    // for a row of the new count.
    void setRows(std::size_t count, CellText text)
    {
        beginResetModel();
        count_ = count;
        text_ = std::move(text);
        endResetModel();
    }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        // A table has no child rows, so a valid parent gets 0.
        return parent.isValid() ? 0 : static_cast<int>(count_);
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(headers_.size());
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        // Before the first setRows text_ is empty, and calling an empty std::function throws.
        if (!index.isValid() || role != Qt::DisplayRole || !text_)
            return {};
        return text_(static_cast<std::size_t>(index.row()), index.column());
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < headers_.size())
            return headers_[section];
        return {};
    }

private:
    QStringList headers_;
    std::size_t count_ = 0;
    CellText text_;
};

namespace {

// The same 8 as the side padding of the header sections in the style sheet, so titles and texts
// start level.
constexpr int cellPadding = 8;

} // namespace

SparesTableView::SparesTableView(QStringList headers, QWidget* parent)
    : FittedTableView(rowHeight, maxVisibleRows, nullptr, parent)
    , model_(new SparesTableModel(std::move(headers), this))
{
    setObjectName("sparesTable");
    setModel(model_);
    RowHighlightDelegate::install(this, cellPadding);
    setWordWrap(true);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setShowGrid(true);
    setStyleSheet(QString("QTableView { gridline-color: %1; border: 1px solid %1; }"
                          "QHeaderView::section { border: none; border-right: 1px solid %1; border-bottom: 1px solid "
                          "%1; padding: 4px 8px; font-weight: 700; }")
                      .arg(ColorConst::tableBorderColor(this).name()));
    fitHeight();
}

namespace {

// A missing value and an empty one look the same: a blank cell.
QString optionalText(const std::optional<std::string>& value)
{
    return QString::fromStdString(value.value_or(""));
}

} // namespace

QStringList SparesTableView::stockHeaders()
{
    return { "No", "Manufacturer", "Parts", "Last part no.", "Previous part no.", "Target qty.", "Act qty.",
        "List price\np.pc", "Spare part kit", "Remark" };
}

void SparesTableView::setStock(SharedRows<InventoryPartExcelDataModel> stock)
{
    using Line = InventoryPartExcelDataModel;
    // Entry n fills column n + 1, as column 0 is the running number, so moving a header means
    // moving its entry too. Static, because the lambda below still uses it after setStock has
    // returned.
    static const std::optional<std::string> Line::*const fields[]
        = { &Line::manufacturer, &Line::partName, &Line::lastPartNumber, &Line::previousPartNumber, &Line::targetQty,
              &Line::actualQty, &Line::pricePerPiece, &Line::totalPrice, &Line::remark };
    // Taken before the call below: its arguments have no fixed order of evaluation, and the lambda
    // moves the rows away.
    const std::size_t count = stock.size();
    model_->setRows(count, [stock = std::move(stock)](std::size_t row, int column) {
        if (column == 0)
            return QString::number(row + 1);
        // Column 3 reads field 2, lastPartNumber; a column past the list gives a blank cell.
        const auto field = static_cast<std::size_t>(column - 1);
        return field < std::size(fields) ? optionalText(stock[row].*fields[field]) : QString();
    });
    // 16 leaves room for the delegate's 8 on each side.
    fitColumns(16);
}

QStringList SparesTableView::usedPartHeaders()
{
    return { "Part Name", "Container No.", "Voyage No.", "Manufacturer" };
}

void SparesTableView::setUsedParts(SharedRows<InventoryPartUsedData> used)
{
    using Use = InventoryPartUsedData;
    static const std::optional<std::string> Use::*const fields[]
        = { &Use::partName, &Use::containerNo, &Use::voyageNo, &Use::manufacturer };
    const std::size_t count = used.size();
    model_->setRows(count, [used = std::move(used)](std::size_t row, int column) {
        // No running number here, so column 1 is field 1, containerNo.
        const auto field = static_cast<std::size_t>(column);
        return field < std::size(fields) ? optionalText(used[row].*fields[field]) : QString();
    });
    fitColumns(16);
}

#include "moc_spares_table_view.cpp"
