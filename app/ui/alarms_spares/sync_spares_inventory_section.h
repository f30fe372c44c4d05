#pragma once

#include "models/inventory_part_excel_data_model.h"
#include "models/inventory_part_use_by_user_model.h"
#include "platform/core/lifetime.h"
#include "platform/core/shared_rows.h"

#include <QFuture>
#include <QPointer>
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

class CollapsibleSection;
class ModalDialog;
class SparesTableView;
class SyncSparesScreenHost;

// The section "Sync Spares Inventory" of the "Sync temp & spares" screen: the spares exchange with
// another installation. "Export to excel" writes the stock and the use log to the exchange workbook;
// "Import Spare Inventory(.xlsx)" reads one, shows its uses in "Inventory Parts Used", and "Add"
// merges them and recounts the local stock, which the section then shows. Reading, merging and building
// the workbook run off the UI thread, and the lists they give are taken, not copied.
class SyncSparesInventorySection : public QWidget {
    Q_OBJECT
public:
    explicit SyncSparesInventorySection(SyncSparesScreenHost& host, QWidget* parent = nullptr);

    // "Export to excel": loads the local lists, then writes the workbook.
    QFuture<void> getInventoryExcelDataFromFireBase();
    void importAllInventoryPartData();
    // "Import Spare Inventory(.xlsx)".
    void pickInventoryExcelFileFromGallery();
    // The dialog "Inventory Parts Used" over the parsed lists.
    void partUsedDataPopup();
    // The dialog's "Add".
    void addInventoryDataIntoDatabase();

    const std::vector<InventoryPartExcelDataModel>& stockCopy() const { return stockCopy_; }
    const std::vector<InventoryPartUseByUserModel>& useLog() const { return useLog_; }
    const std::vector<InventoryPartExcelDataModel>& importedParts() const { return importedParts_; }
    const std::vector<InventoryPartUseByUserModel>& importedUses() const { return importedUses_; }
    const std::vector<InventoryPartExcelDataModel>& shownStock() const { return shownStock_; }
    bool isMergeBusy() const { return mergeBusy_; }
    CollapsibleSection* section() const { return section_; }
    SparesTableView* stockTable() const { return stockTable_; }

private:
    void readPickedFile(const std::string& path, std::optional<std::vector<char>> bytes);
    void excelInventoryData();
    void setMergeBusy(bool busy);

    SyncSparesScreenHost& host_;
    std::optional<std::string> pickedFile_;
    SharedRows<InventoryPartExcelDataModel> stockCopy_;
    SharedRows<InventoryPartUseByUserModel> useLog_;
    SharedRows<InventoryPartExcelDataModel> importedParts_;
    SharedRows<InventoryPartUseByUserModel> importedUses_;
    SharedRows<InventoryPartExcelDataModel> shownStock_;
    bool mergeBusy_ = false;
    QPointer<ModalDialog> partsDialog_;
    CollapsibleSection* section_;
    SparesTableView* stockTable_;
    // Last: what is bound to it stops before anything else goes.
    Lifetime life_;
};
