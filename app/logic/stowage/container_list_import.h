#pragma once

#include "common/store/store_work.h"
#include "logic/stowage/container_list_rows.h"
#include "logic/stowage/import_file_pick.h"
#include "logic/stowage/voyage_replacement.h"
#include "platform/core/lifetime.h"

#include <QFuture>
#include <QObject>
#include <memory>
#include <optional>
#include <string>

// The import of a container-list workbook into the stowage table, run as an operation of the home
// screen: one container per row of the last sheet, added to the stored rows in one transaction, which
// also deletes the readings of containers no longer in the plan; the screen then reloads its rows and
// computes its plan. Reading runs on a worker thread.
class ContainerListImport : public QObject {
    Q_OBJECT
public:
    static constexpr const char* shortRowText
        = "Please select valid file, Check correct container excel format imported, see instructions";

    // What the toast says after an import that left rows out: a line for each reason.
    static std::string rowsLeftOutText(const ContainerListRows::LeftOut& rows);

    explicit ContainerListImport(ImportScreenHost& host, QObject* parent = nullptr);

    // Shows the overlay and the open-file dialog for .xlsx and .xlsm, then imports the file. With
    // `replacing` the stored voyage goes in the transaction that stores the file's rows.
    QFuture<ImportOutcome> pickContainerExcelFileFromGallery(std::optional<VoyageReplacement> replacing = std::nullopt);
    // Reads, stores and recalculates; "EDIFileName" and "EDIFileImportedDate" follow the stored rows.
    QFuture<ImportOutcome> handlePickedFile(
        const PlatformFile& file, std::optional<VoyageReplacement> replacing = std::nullopt);

private:
    // Names the import in its messages.
    static constexpr const char* importName = "container list";

    using Finish = std::function<void(ImportOutcome)>;
    void readFile(const PlatformFile& file, std::optional<VoyageReplacement> replacing,
        std::shared_ptr<StoreWork::Hold> hold, const Finish& finish);
    void store(std::vector<DataInfo> records, ContainerListRows::LeftOut rowsLeftOut, const std::string& fileName,
        std::optional<VoyageReplacement> replacing, std::shared_ptr<StoreWork::Hold> hold, const Finish& finish);
    void fail(const std::string& message, ImportOutcome outcome, const Finish& finish);

    ImportScreenHost& host_;
    // Last: what is bound to it stops before anything else goes.
    Lifetime life_;
};
