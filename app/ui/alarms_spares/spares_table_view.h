#pragma once

#include "models/inventory_part_excel_data_model.h"
#include "models/inventory_part_used_data.h"
#include "ui/alarms_spares/fitted_table_view.h"

#include <QStringList>
#include <vector>

class SparesTableModel;

// The tables of the spares screens: fixed rows of height 50, a line around every cell, the row under
// the pointer (or pressed, or focused) in the brand blue, and a horizontal scroll bar that stays.
class SparesTableView : public FittedTableView {
    Q_OBJECT
public:
    static constexpr int rowHeight = 50;
    // The table grows with its rows up to this height, then scrolls.
    static constexpr int maxVisibleRows = 8;

    explicit SparesTableView(QStringList headers, QWidget* parent = nullptr);

    void setRows(std::vector<QStringList> rows);

    // The stock table's ten columns, "No" counting from 1.
    static QStringList stockHeaders();
    static std::vector<QStringList> stockRows(const std::vector<InventoryPartExcelDataModel>& stock);
    static QStringList usedPartHeaders();
    static std::vector<QStringList> usedPartRows(const std::vector<InventoryPartUsedData>& used);

private:
    SparesTableModel* model_;
};
