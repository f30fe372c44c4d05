#include "ui/alarms_spares/spares_table_view.h"

#include "kit/look/color_const.h"
#include "kit/look/font_const_style.h"
#include "kit/widgets/common_widget.h"
#include "ui/alarms_spares/row_highlight_delegate.h"

#include <QAbstractTableModel>
#include <QHeaderView>

class SparesTableModel : public QAbstractTableModel {
public:
    explicit SparesTableModel(QStringList headers, QObject* parent)
        : QAbstractTableModel(parent)
        , headers_(std::move(headers))
    {
    }

    void setRows(std::vector<QStringList> rows)
    {
        beginResetModel();
        rows_ = std::move(rows);
        endResetModel();
    }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(rows_.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(headers_.size());
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || role != Qt::DisplayRole)
            return {};
        const QStringList& row = rows_[static_cast<std::size_t>(index.row())];
        return index.column() < row.size() ? row[index.column()] : QString();
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < headers_.size())
            return headers_[section];
        return {};
    }

private:
    QStringList headers_;
    std::vector<QStringList> rows_;
};

namespace {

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

void SparesTableView::setRows(std::vector<QStringList> rows)
{
    model_->setRows(std::move(rows));
    fitColumns(16);
}

QStringList SparesTableView::stockHeaders()
{
    return { "No", "Manufacturer", "Parts", "Last part no.", "Previous part no.", "Target qty.", "Act qty.",
        "List price\np.pc", "Spare part kit", "Remark" };
}

std::vector<QStringList> SparesTableView::stockRows(const std::vector<InventoryPartExcelDataModel>& stock)
{
    const auto text
        = [](const std::optional<std::string>& value) { return QString::fromStdString(value.value_or("")); };
    std::vector<QStringList> rows;
    rows.reserve(stock.size());
    for (std::size_t i = 0; i < stock.size(); ++i) {
        const InventoryPartExcelDataModel& line = stock[i];
        rows.push_back({ QString::number(i + 1), text(line.manufacturer), text(line.partName),
            text(line.lastPartNumber), text(line.previousPartNumber), text(line.targetQty), text(line.actualQty),
            text(line.pricePerPiece), text(line.totalPrice), text(line.remark) });
    }
    return rows;
}

QStringList SparesTableView::usedPartHeaders()
{
    return { "Part Name", "Container No.", "Voyage No.", "Manufacturer" };
}

std::vector<QStringList> SparesTableView::usedPartRows(const std::vector<InventoryPartUsedData>& used)
{
    const auto text
        = [](const std::optional<std::string>& value) { return QString::fromStdString(value.value_or("")); };
    std::vector<QStringList> rows;
    rows.reserve(used.size());
    for (const InventoryPartUsedData& use : used)
        rows.push_back({ text(use.partName), text(use.containerNo), text(use.voyageNo), text(use.manufacturer) });
    return rows;
}
