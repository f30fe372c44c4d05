#pragma once

#include "models/inventory_part_excel_data_model.h"
#include "models/inventory_part_used_data.h"
#include "platform/core/shared_rows.h"
#include "ui/alarms_spares/fitted_table_view.h"

#include <QStringList>

class SparesTableModel;

// The tables of the spares screens: fixed rows of height 50, a line around every cell, the row under
// the pointer (or pressed, or focused) in the selected fill, and a horizontal scroll bar that stays. The
// table shows the screen's own rows, shared, and makes the texts of the cells it draws only: a stock of
// 100,000 lines is neither copied nor turned into texts on the UI thread.
class SparesTableView : public FittedTableView {
    Q_OBJECT
public:
    static constexpr int rowHeight = 50;
    // The table grows with its rows up to this height, then scrolls.
    static constexpr int maxVisibleRows = 8;

    explicit SparesTableView(QStringList headers, QWidget* parent = nullptr);

    // The stock table's ten columns, "No" counting from 1.
    static QStringList stockHeaders();
    void setStock(SharedRows<InventoryPartExcelDataModel> stock);
    static QStringList usedPartHeaders();
    void setUsedParts(SharedRows<InventoryPartUsedData> used);

private:
    SparesTableModel* model_;
};
