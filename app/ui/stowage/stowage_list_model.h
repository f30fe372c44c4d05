#pragma once

#include <QAbstractTableModel>
#include <vector>

struct DataInfo;

// The rows of one page of the stowage list viewer: its eleven columns, every cell centred, row numbers
// running on across pages.
class StowageListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit StowageListModel(QObject* parent = nullptr);

    // The page shows `count` rows of `rows` from `first`; numbers start at first + 1.
    void setPage(const std::vector<DataInfo>* rows, int first, int count);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const std::vector<DataInfo>* rows_ = nullptr;
    int first_ = 0;
    int count_ = 0;
};
