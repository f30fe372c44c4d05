#pragma once

#include "logic/stowage/import_file_pick.h"
#include "logic/stowage/manifest_matching.h"
#include "models/reefer_manifest_row.h"
#include "platform/core/lifetime.h"

#include <QFuture>
#include <QObject>
#include <optional>
#include <string>
#include <vector>

// The import of a reefer manifest (.xlsx, .xlsm or .csv), run as an operation of the home screen: its
// rows are written over the stored rows of their numbers in one transaction, then matched with the
// plan; the "Match Container" dialog shows the result. Reading runs on a worker thread.
class ReeferManifestImport : public QObject {
    Q_OBJECT
public:
    // Why a file without rows to store is refused, below "Please select valid file": a header alone, or
    // rows that all lack their number.
    static constexpr const char* noRowsText = "the file holds no row with a container number in column A";

    explicit ReeferManifestImport(ImportScreenHost& host, QObject* parent = nullptr);

    // With `prepared` (the first run's sample) no dialog is shown. Completes when the import has ended.
    QFuture<ImportOutcome> pickExcelFileFromGallery(std::optional<FilePickerResult> prepared = std::nullopt);
    // Stores the rows (file order), records the file's name, outlines the numbers and matches the plan.
    QFuture<ImportOutcome> exportExcelFileAndStoreIntoDatabase(
        std::vector<ReeferManifestRow> rows, const std::string& fileName);
    // Writes the differences workbook to Downloads and opens the "Download File" dialog; gives the path.
    QFuture<std::optional<std::string>> exportDifferencesData(const std::vector<DataInfo>& differences);

private:
    // Names the import in its messages.
    static constexpr const char* importName = "reefer manifest";

    using Finish = std::function<void(ImportOutcome)>;
    // The end of the store step: records the file's name, outlines the numbers and matches the plan.
    void match(ManifestMatching::Prepared& prepared, const void* outlinedBefore, const std::string& fileName,
        const Finish& finish);
    void fail(const std::string& message, ImportOutcome outcome, const Finish& finish);

    ImportScreenHost& host_;
    // Last: what is bound to it stops before anything else goes.
    Lifetime life_;
};
