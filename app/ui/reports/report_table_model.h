#pragma once

#include "logic/reports/report_table_columns.h"
#include "platform/core/lifetime.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

// One of the report list's tables. It holds the row ids in display order and pages the full rows in
// from the store as the view asks for them, so a table of 50,000 readings opens as fast as one of ten.
class ReportTableModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int pageSize = 100;

    ReportTableModel(ReportTable table, QObject* parent = nullptr);

    void setIds(std::vector<int64_t> ids);
    // The filter table's marks read the rules; the screen hands them over once loaded.
    void setRules(std::vector<InputAlertModel> rules);
    // The row when its page is in, else nullptr (and the page is asked for).
    const TempDataModel* rowAt(int row) const;
    bool isPageLoaded(int row) const;

    // Tests and the bench read the colours the view would paint with.
    void setDark(bool dark);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    void requestPage(int page) const;
    void loadPage(int page, const std::vector<int64_t>& ids);

    ReportTable table_;
    std::vector<ReportColumn> columns_;
    std::vector<int64_t> ids_;
    std::vector<InputAlertModel> rules_;
    bool dark_ = false;
    // Loaded pages by number; a new id list drops them all. `generation_` discards late answers.
    mutable std::map<int, std::vector<TempDataModel>> pages_;
    mutable std::set<int> requested_;
    int generation_ = 0;
    // Last: the screen's continuations end before anything else of it goes.
    Lifetime life_;
};
