#pragma once

#include "logic/stowage/import_file_pick.h"
#include "models/inventory_part_excel_data_model.h"
#include "platform/core/lifetime.h"

#include <QFuture>
#include <QObject>
#include <optional>
#include <vector>

// The import of a spares inventory (.xlsx, .xlsm or .csv), run as an operation of the home screen: the
// file's lines replace the whole stock list in one transaction. Reading runs on a worker thread.
class SparesInventoryImport : public QObject {
    Q_OBJECT
public:
    explicit SparesInventoryImport(ImportScreenHost& host, QObject* parent = nullptr);

    // With `prepared` (the first run's sample) no dialog is shown. Completes when the import has ended.
    QFuture<ImportOutcome> pickInventoryExcelFileFromGallery(std::optional<FilePickerResult> prepared = std::nullopt);

private:
    // Names the import in its messages.
    static constexpr const char* importName = "spares inventory";

    using Finish = std::function<void(ImportOutcome)>;
    // Shows the overlay and forgets the file picked before.
    void resetStateForInventoryExcel();
    // The lines replace the stock in one transaction.
    void store(std::vector<InventoryPartExcelDataModel> lines, const Finish& finish);
    void fail(const std::string& message, ImportOutcome outcome, const Finish& finish);

    ImportScreenHost& host_;
    std::optional<PlatformFile> picked_;
    // Last: what is bound to it stops before anything else goes.
    Lifetime life_;
};
