/*
 * Shows a window of count_ rows from first_ over a vector that the model points to but does not
 * own. setPage() moves the window within a model reset, and data() adds first_ to the view's row
 * to find the record. The vector must outlive its use here, and a change to it calls for another
 * setPage().
 */
#include "ui/stowage/stowage_list_model.h"

#include "logic/stowage/stowage_list.h"
#include "models/data_info.h"
#include "ui/display_text.h"

#include <QStringList>

namespace {

// Built once, on first use. Its length is also the column count, and the cases in data() follow
// its order, so the two must change together.
const QStringList& headers()
{
    static const QStringList names { "No", "NAME OF CARGO", "PORT OF\nORIGIN", "PORT OF\nDESTINATION",
        "CONTAINER\nNUMBER", "CARGO\nWEIGHT (MT)", "CONTAINER\nTYPE", "TEMP", "BAROTI", "IMO", "CLASS & UN" };
    return names;
}

} // namespace

StowageListModel::StowageListModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

// A null rows gives an empty page whatever count says. Otherwise first + count must not exceed the
// vector's size, since data() checks a row against count_ alone.
void StowageListModel::setPage(const std::vector<DataInfo>* rows, int first, int count)
{
    beginResetModel();
    rows_ = rows;
    first_ = first;
    count_ = rows ? count : 0;
    endResetModel();
}

int StowageListModel::rowCount(const QModelIndex& parent) const
{
    // A table's cells have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : count_;
}

int StowageListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(headers().size());
}

QVariant StowageListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !rows_ || index.row() >= count_)
        return {};
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    if (role != Qt::DisplayRole)
        return {};
    // With first_ at 20, view row 3 reads record 23, and column 0 shows it as 24.
    const DataInfo& row = (*rows_)[static_cast<std::size_t>(first_ + index.row())];
    switch (index.column()) {
    case 0:
        return QString::number(first_ + index.row() + 1);
    case 1:
        return displayText(row.nameOfCargo);
    case 2:
        return displayText(row.portOfOrigin);
    case 3:
        return displayText(row.portOfDestination);
    case 4:
        return displayText(row.containerNumber);
    case 5:
        return displayText(row.cargoWeightMt);
    case 6:
        return displayText(row.containerType);
    case 7:
        return QString::fromStdString(stowage_list::showOneTimeTemp(row.temp));
    case 8:
        return displayText(row.baroti);
    case 9:
        return displayText(row.imo);
    default:
        return QString(" ");
    }
}

QVariant StowageListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= headers().size())
        return {};
    if (role == Qt::DisplayRole)
        return headers()[section];
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    return {};
}

#include "moc_stowage_list_model.cpp"
