/*
 * Answers a Qt view's questions about a list of rows directly from the shared vector, one cell at
 * a time. The model holds a share of that vector, so the rows live at least as long as it does,
 * and it never changes them.
 */
#include "ui/plan/invalid_rows_model.h"

#include "models/data_info.h"
#include "ui/display_text.h"

InvalidRowsModel::InvalidRowsModel(std::shared_ptr<const std::vector<DataInfo>> rows, Columns columns, QObject* parent)
    : QAbstractTableModel(parent)
    , rows_(std::move(rows))
    , columns_(columns)
{
}

int InvalidRowsModel::rowCount(const QModelIndex& parent) const
{
    // A table's cells have no children, so a valid parent has no rows. The pointer is dereferenced
    // unchecked: the model needs a list, even if an empty one.
    return parent.isValid() ? 0 : static_cast<int>(rows_->size());
}

int InvalidRowsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : columns_ == Columns::number ? 1 : 2;
}

QVariant InvalidRowsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    // The check above keeps this index inside the vector; a column other than 0 reads the
    // position.
    const DataInfo& row = (*rows_)[static_cast<std::size_t>(index.row())];
    if (role == Qt::DisplayRole)
        return displayText(index.column() == 0 ? row.containerNumber : row.baroti);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(
            Qt::Alignment(index.column() == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
    return {};
}

QVariant InvalidRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::DisplayRole)
        return section == 0 ? QStringLiteral("Container Number") : QStringLiteral("Baroti");
    // The position's title stands over its right-aligned values; the number's keeps the header's own.
    if (role == Qt::TextAlignmentRole && section == 1)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
    return {};
}
