#pragma once

#include "models/inventory_part_excel_data_model.h"
#include "models/inventory_part_used_data.h"
#include "platform/core/lifetime.h"
#include "platform/core/shared_rows.h"

#include <QWidget>
#include <string>
#include <vector>

class CollapsibleSection;
class QPushButton;
class SparesTableView;
class TableOrEmpty;

// "Reefer spares inventory": the ship's spares stock and the parts used this voyage, read once from
// the main store when the screen opens, and the stock written to a workbook in the Downloads folder.
// The rows read are held once, shared with the tables that show them; the workbook is built off the
// UI thread.
class ReeferInventoryScreen : public QWidget {
    Q_OBJECT
public:
    explicit ReeferInventoryScreen(QWidget* parent = nullptr);

    // Loads the stock from the local store, then the used parts.
    void getInventoryExcelDataFromFireBase();
    void getInventoryUseDataFromFireBase();
    // "Export to Excel": builds the workbook from the rows held and writes it.
    void importAllData();

    // The workbook's file name for the moment `millisecondsSinceEpoch` (local date).
    static std::string exportFileName(qint64 millisecondsSinceEpoch);

    const std::vector<InventoryPartUsedData>& usedParts() const { return used_; }
    const std::vector<InventoryPartExcelDataModel>& stock() const { return stock_; }
    bool isBusy() const { return busy_; }
    CollapsibleSection* inventorySection() const { return inventorySection_; }
    CollapsibleSection* usedSection() const { return usedSection_; }
    SparesTableView* stockTable() const { return stockTable_; }
    SparesTableView* usedTable() const { return usedTable_; }

private:
    void showLoader(bool busy);
    void excelInventoryData();
    void viewInventoryData();
    void writeFile(std::vector<char> bytes);
    void showDownloadFileLocationPopup(const std::string& path);

    SharedRows<InventoryPartExcelDataModel> stock_;
    SharedRows<InventoryPartUsedData> used_;
    bool busy_ = false;
    CollapsibleSection* inventorySection_;
    CollapsibleSection* usedSection_;
    SparesTableView* stockTable_;
    SparesTableView* usedTable_;
    TableOrEmpty* usedBody_;
    QWidget* stockGap_;
    // Last: what is bound to it stops before anything else goes.
    Lifetime life_;
};
