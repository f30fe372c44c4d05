#pragma once

#include <QAbstractTableModel>
#include <memory>
#include <vector>

struct DataInfo;

// The Invalid Data dialog's lists over the plan's own rows, shared, not copied: a ship's file may hold
// tens of thousands of invalid rows, and a list item each held the window for seconds. The view asks
// for the rows it draws.
class InvalidRowsModel : public QAbstractTableModel {
public:
    // The container number alone, or the number and the position (right-aligned, as its title).
    enum class Columns { number, numberAndPosition };

    InvalidRowsModel(std::shared_ptr<const std::vector<DataInfo>> rows, Columns columns, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::shared_ptr<const std::vector<DataInfo>> rows_;
    Columns columns_;
};
