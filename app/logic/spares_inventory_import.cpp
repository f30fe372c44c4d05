#include "logic/spares_inventory_import.h"
#include "common/sql_helper_voyage.h"
#include "logic/baplie_error_text.h"
#include "logic/import_sheet_text.h"
#include "logic/spares_inventory_rows.h"
#include "platform/csv_reader.h"
#include "platform/workbook_reader.h"
#include "platform_base/background_task.h"

#include <QDebug>

namespace {

const char* const pleaseSelectValidFile = "Please select valid file";

struct ReadResult {
    bool empty = false;
    std::vector<InventoryPartExcelDataModel> lines;
};

} // namespace

SparesInventoryImport::SparesInventoryImport(ImportScreenHost& host, QObject* parent)
    : QObject(parent)
    , host_(host)
{
}

void SparesInventoryImport::resetStateForInventoryExcel()
{
    host_.showLoader(false);
    picked_.reset();
}

QFuture<ImportOutcome> SparesInventoryImport::pickInventoryExcelFileFromGallery(
    std::optional<FilePickerResult> prepared)
{
    auto [future, finish] = newImportOutcome();
    if (!host_.isShown()) {
        finish(ImportOutcome::Stopped);
        return future;
    }
    resetStateForInventoryExcel();
    pickImportFile(
        this, host_, std::move(prepared), { "Select spares inventory", { "xlsx", "xlsm", "csv" }, false },
        [this, finish](std::optional<PlatformFile> file) {
            if (!host_.isShown()) {
                finish(ImportOutcome::Stopped);
                return;
            }
            if (!file) {
                fail(pleaseSelectValidFile, ImportOutcome::Cancelled, finish);
                return;
            }
            picked_ = file;
            const std::string type = ImportSheetText::fileType(file->name);
            if (type != "xlsx" && type != "xlsm" && type != "csv") {
                fail(pleaseSelectValidFile, ImportOutcome::WrongType, finish);
                return;
            }
            readFile(*file, type == "csv", finish);
        },
        [finish] { finish(ImportOutcome::PickFailed); });
    return future;
}

void SparesInventoryImport::readFile(const PlatformFile& file, bool csv, const Finish& finish)
{
    runInBackground([file, csv] {
        ReadResult result;
        std::string bytes = readPickedBytes(file);
        if (csv) {
            const std::vector<CsvReader::Line> lines = CsvReader::parse(bytes);
            result.empty = lines.empty();
            result.lines = SparesInventoryRows::fromCsv(lines);
        } else {
            result.empty = bytes.empty();
            if (!result.empty)
                result.lines = SparesInventoryRows::fromSheet(WorkbookReader::fromBytes(std::move(bytes)).lastSheet());
        }
        return result;
    }).then(this, [this, finish](QFuture<ReadResult> done) {
        ReadResult read;
        try {
            read = done.result();
        } catch (...) {
            qInfo() << "The spares inventory was refused:" << baplieErrorText(std::current_exception()).c_str();
            fail(pleaseSelectValidFile, ImportOutcome::Unreadable, finish);
            return;
        }
        if (!host_.isShown()) {
            finish(ImportOutcome::Stopped);
            return;
        }
        if (read.empty) {
            host_.closeLoader();
            finish(ImportOutcome::EmptyFile);
            return;
        }
        if (read.lines.empty()) {
            fail(pleaseSelectValidFile, ImportOutcome::NothingToImport, finish);
            return;
        }
        SqlHelperVoyage::replaceInventoryPartExcelFileDataTable(read.lines)
            .then(this, [this, finish](QFuture<std::vector<int64_t>> stored) {
                try {
                    stored.waitForFinished();
                } catch (...) {
                    fail("The spares inventory could not be stored: " + baplieErrorText(std::current_exception()),
                        ImportOutcome::StoreFailed, finish);
                    return;
                }
                host_.closeLoader();
                host_.redraw();
                host_.showToast("Imported reefer spare Inventory successfully");
                finish(ImportOutcome::Imported);
            });
    });
}

void SparesInventoryImport::fail(const std::string& message, ImportOutcome outcome, const Finish& finish)
{
    try {
        host_.closeLoader();
        host_.showToast(message);
    } catch (const std::exception& e) {
        qWarning() << "The spares import could not report:" << e.what();
    }
    finish(outcome);
}
