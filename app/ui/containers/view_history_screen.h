#pragma once

#include "models/temp_data_model.h"
#include "platform/core/lifetime.h"

#include <QAbstractTableModel>
#include <QWidget>
#include <optional>
#include <vector>

class QTableView;

// The container's readings as table rows, one column per history column.
class HistoryTableModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    void setRows(std::vector<TempDataModel> rows);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<TempDataModel> rows_;
};

// Every reading stored for one container, across reports and voyages, newest report first.
class ViewHistoryScreen : public QWidget {
    Q_OBJECT
public:
    explicit ViewHistoryScreen(QString containerNumber, QWidget* parent = nullptr);

    bool isBusy() const { return busy_; }
    const std::optional<std::vector<TempDataModel>>& rows() const { return rows_; }
    QTableView* table() const { return table_; }

signals:
    // After the rows were loaded (or found to be none).
    void loaded();

private:
    void getHistory();
    void fitColumns();

    QString containerNumber_;
    std::optional<std::vector<TempDataModel>> rows_;
    bool busy_ = true;
    HistoryTableModel* model_;
    QTableView* table_;
    // Last: what is bound to it stops before anything else goes.
    Lifetime life_;
};
