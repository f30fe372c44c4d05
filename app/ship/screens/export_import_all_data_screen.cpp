/*
 * Builds a page with two folding sections and runs three transfers from it: all data out to a text
 * file, such a file back in, and a workbook sheet in. When the page opens, the database is read
 * into data_; the export writes that copy, and the full import uses it to decide whether to ask
 * first. Both imports hand their question dialog down the chain, so that the busy state, the
 * closing and the refusals reach it, and a null dialog means no question is open. Continuations
 * are bound to life_ and end with the screen.
 */
#include "ship/screens/export_import_all_data_screen.h"

#include "kit/dialogs/navigator.h"
#include "kit/look/color_const.h"
#include "kit/widgets/common_widget.h"
#include "logic/stowage/import_file_pick.h"
#include "platform/services/file_picker.h"
#include "platform/workbooks/import_file_read.h"
#include "platform_base/background_task.h"
#include "ship/constant/patrol_styles.h"
#include "ship/controllers/home_controller.h"
#include "ship/controllers/patrol_controller.h"
#include "ship/controllers/route_controller.h"
#include "ship/database/database_helper.h"
#include "ship/database/patrol_imports.h"
#include "ship/patrol_module.h"
#include "ship/utils/export_to_excel.h"
#include "ship/utils/sheet_rows_reader.h"
#include "ship/widgets/patrol_controls.h"
#include "ship/widgets/patrol_dialogs.h"
#include "ship/widgets/patrol_icons.h"

#include <QDebug>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>
#include <nlohmann/json.hpp>

namespace ship {

namespace {
// A titled section that opens and closes by its header.
QWidget* section(const QString& title, QWidget* content)
{
    // Created without a parent; the layout the section is added to takes it over.
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* header = new QToolButton;
    header->setObjectName("patrolSectionHeader");
    header->setText(title);
    header->setCheckable(true);
    header->setToolButtonStyle(Qt::ToolButtonTextOnly);
    header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    header->setMinimumHeight(44);
    header->setStyleSheet(QStringLiteral("QToolButton { text-align: left; padding-left: 12px; border: none; "
                                         "border-radius: 8px; background: %1; %2 }")
                              .arg(ColorConst::blueColor().name(), ViewScreenStyle::viewSStyle().styleSheet()));
    layout->addWidget(header);
    layout->addWidget(content);
    // Hidden to match the header, which starts unchecked. From then on toggled passes the checked
    // state straight to setVisible.
    content->setVisible(false);
    QObject::connect(header, &QToolButton::toggled, content, &QWidget::setVisible);
    return box;
}

// A type of its own, so that the sheet import's failure handler can tell it from other errors and
// show the text about choosing a valid file.
struct TooFewRows : std::runtime_error {
    TooFewRows()
        : std::runtime_error("the sheet has no data rows")
    {
    }
};
} // namespace

ExportImportAllDataScreen::ExportImportAllDataScreen(std::optional<LoginUserDetail> user, QWidget* parent)
    : QWidget(parent)
    , user_(std::move(user))
{
    setObjectName("ExportImportAllDataScreen");
    QVBoxLayout* column = PatrolPage::build(this, new CustomAppBar("Export Import All Data"));
    pages_ = PatrolPage::loadingPages(column);

    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    auto* exchange = new QWidget;
    auto* exchangeLayout = new QVBoxLayout(exchange);
    exchangeLayout->addWidget(
        PatrolPage::label("TO SEND ALL DATA FROM MASTER USER TO SUB-USER", PatrolText::body(this)));
    auto* exchangeButtons = new QHBoxLayout;
    auto* exportButton = new CustomButton("Export All Data", AddCheckPoint::checkTextStyle(), 45);
    auto* importButton = new CustomButton("Import All Data", AddCheckPoint::checkTextStyle(), 45);
    exchangeButtons->addWidget(exportButton);
    exchangeButtons->addWidget(importButton);
    exchangeLayout->addLayout(exchangeButtons);
    layout->addWidget(section("Export/Import All Data", exchange));

    auto* sheet = new QWidget;
    auto* sheetLayout = new QVBoxLayout(sheet);
    auto* help = new QHBoxLayout;
    help->addWidget(
        PatrolPage::label("To import an excel file containing checkpoints, routes and patrols in the required format",
            PatrolText::body(this)),
        1);
    auto* info = new QToolButton;
    info->setObjectName("patrolFormatHelp");
    info->setIcon(PatrolIcons::icon(PatrolIcons::info, ColorConst::blueColor()));
    info->setIconSize(QSize(28, 28));
    info->setAutoRaise(true);
    help->addWidget(info);
    sheetLayout->addLayout(help);
    auto* importSheet = new CustomButton("Import Data", AddCheckPoint::checkTextStyle(), 45);
    sheetLayout->addWidget(importSheet);
    layout->addWidget(section("Import excel file", sheet));
    layout->addStretch();
    // getAllShipData shows this page by index 1, so it has to be added right after what
    // loadingPages put into the stack.
    pages_->addWidget(page);

    connect(exportButton, &QPushButton::clicked, this, &ExportImportAllDataScreen::exportAllShipData);
    connect(importButton, &QPushButton::clicked, this, &ExportImportAllDataScreen::importAllData);
    connect(importSheet, &QPushButton::clicked, this, &ExportImportAllDataScreen::importData);
    connect(info, &QToolButton::clicked, this, [this] { PatrolDialogs::excelFormat(this); });
    // Comes last because its continuations switch to the page added above.
    getAllShipData();
}

void ExportImportAllDataScreen::getAllShipData()
{
    // The work given to the database touches no member: it fills a local model and returns it, and
    // only the continuation in the context of life_ writes to data_.
    DatabaseHelper::run([](SQLite::Database& db) {
        ExportImportAllShipDataModel data;
        data.checkPointsData = patrol_statements::getCheckPointList(db);
        // Routes and patrols are stored as JSON text in their resource field and have to be
        // parsed, while checkpoints and completed patrols come from their queries in the form the
        // model takes. An unset resource is passed to the parser as empty text.
        for (const RouteDatabaseModel& row : patrol_statements::getAllRoutes(db))
            data.routesData.push_back(routeDataListFromJson(row.resource.value_or("")));
        for (const PatrolDatabaseModel& row : patrol_statements::getPatrolNames(db))
            data.patrolsData.push_back(patrolDataListFromJson(row.resource.value_or("")));
        data.completedPatrolData = patrol_statements::getViewData(db);
        return data;
    })
        .then(life_.context(), life_([this](ExportImportAllShipDataModel data) {
            data_ = std::move(data);
            pageLoading_ = false;
            pages_->setCurrentIndex(1);
            emit loaded();
        }))
        .onFailed(life_.context(), life_([this](const std::exception& e) {
            // A failed read also ends the loading state and emits loaded, so whoever waits for the
            // signal is released either way. data_ then keeps its initial content.
            qDebug() << "patrol data not read:" << e.what();
            pageLoading_ = false;
            pages_->setCurrentIndex(1);
            emit loaded();
        }));
}

// With a null dialog the busy state is set on the screen itself. Callers may pass a QPointer,
// which turns null once its dialog is destroyed and so falls back to the screen too.
void ExportImportAllDataScreen::setBusy(QWidget* dialog, bool busy)
{
    ::CommonWidget::loadingWidget(dialog ? dialog : static_cast<QWidget*>(this), busy);
}

// Writes the copy read when the screen was built and makes no new query. The text is produced
// before the call returns, so later changes to data_ do not reach the file.
void ExportImportAllDataScreen::exportAllShipData()
{
    setBusy(nullptr, true);
    ExportToExcel::writeWithPermission(ExportToExcel::exportPath("NFC-All-Data", ".txt"), data_.toJson().dump(),
        "All data exported successfully to Documents folder")
        .then(life_.context(), life_([this](std::string) { setBusy(nullptr, false); }));
}

// The question is closed before the page it belongs to.
void ExportImportAllDataScreen::closeAll(QWidget* dialog)
{
    closeQuestion(dialog);
    Navigator::closePage(this, true);
}

void ExportImportAllDataScreen::closeQuestion(QWidget* dialog)
{
    PatrolDialogs::close(dialog);
}

void ExportImportAllDataScreen::refuse(QWidget* dialog, const QString& message)
{
    // The busy state is cleared while the dialog is still there to receive it; closing comes next
    // and the message last.
    setBusy(dialog, false);
    closeQuestion(dialog);
    ::CommonWidget::commonToast(message);
}

void ExportImportAllDataScreen::importAllData()
{
    // Only the checkpoints decide. With none in data_ the import starts at once, and the null
    // dialog tells importAllShipData that the module was empty.
    if (!data_.checkPointsData.empty()) {
        PatrolDialogs::clearDataQuestion(this, "If you import this file, All the existing data will be cleared.",
            [this](QWidget* dialog) { importAllShipData(dialog); });
        return;
    }
    importAllShipData(nullptr);
}

void ExportImportAllDataScreen::importAllShipData(QWidget* dialog)
{
    // The pointer turns null if the dialog is destroyed while the import runs. The flag for an
    // empty module is therefore taken from the raw argument now, because later a null pointer
    // could mean either case.
    QPointer<QWidget> open(dialog);
    setBusy(dialog, true);
    // Without the question the module was empty: every screen showing its lists redraws, whatever the outcome.
    auto redrawIfEmpty = [emptyModule = dialog == nullptr] {
        if (emptyModule)
            PatrolModule::redrawApplication();
    };
    // The import works on all three controllers, so each is registered here if no screen has done
    // it yet.
    HomeController& home = ListHolder::ensureRegistered<HomeController>();
    home.handleAllExcelFile(
            ListHolder::ensureRegistered<PatrolController>(), ListHolder::ensureRegistered<RouteController>())
        .then(life_.context(), life_([this, open, redrawIfEmpty](std::optional<FilePickerResult> pick) {
            // Clearing the busy state and redrawing come before the outcome is looked at, so a
            // cancelled pick gets them as well as a finished import.
            setBusy(open, false);
            redrawIfEmpty();
            if (!pick) {
                // Cancelled: one level closes, the dialog when it is open, else the screen.
                if (!PatrolDialogs::close(open))
                    Navigator::closePage(this, true);
                return;
            }
            closeAll(open);
            ::CommonWidget::commonToast("All data imported successfully");
        }))
        .onFailed(life_.context(), life_([this, open, redrawIfEmpty](const std::exception& e) {
            // The dialog stays for another try or Cancel; a store failure (a full disk) is told.
            qDebug() << "module data import failed:" << e.what();
            setBusy(open, false);
            redrawIfEmpty();
            // An empty file carries a message that can be shown as it stands; other errors are put
            // into words by importFailureText.
            if (dynamic_cast<const EmptyImportFile*>(&e))
                ::CommonWidget::commonToast(QString::fromUtf8(e.what()));
            else
                ::CommonWidget::commonToast(PatrolDialogs::importFailureText(e));
        }));
}

void ExportImportAllDataScreen::importData()
{
    // Unlike importAllData, this asks whatever data_ holds, so the import below starts with the
    // dialog the question passes on.
    PatrolDialogs::clearDataQuestion(this,
        "If you import an excel file, all scanned tags, checkpoints, routes and patrols will be cleared.",
        [this](QWidget* dialog) { importListOfData(dialog); });
}

// Checks run from cheap to costly: the file's name, its size, then its rows. Existing data is
// deleted only after all of them pass, so a refused file leaves the database as it was.
void ExportImportAllDataScreen::importListOfData(QWidget* dialog)
{
    QPointer<QWidget> open(dialog);
    setBusy(open, true);
    // Without a user, or with a user who has no email, the rows are imported under an empty name.
    const std::string userName = user_ ? user_->email.value_or("") : "";
    FilePicker::instance()
        .pickFile({ "", { "xlsx", "xlsm" }, false })
        .then(
            life_.context(), life_([this, open, userName](std::optional<FilePickerResult> pick) {
                // A cancelled pick only ends the busy state. The question stays open, so the user
                // can choose again or cancel there.
                if (!pick || pick->files.empty()) {
                    setBusy(open, false);
                    return;
                }
                // The extensions given to the picker are not relied on; the name is checked again
                // before the file is opened.
                if (!SheetRowsReader::isWorkbookName(pick->files.front().name)) {
                    refuse(open, pleaseSelectValidFileText);
                    return;
                }
                if (pickedFileIsEmpty(pick->files.front())) {
                    refuse(open, QString::fromStdString(emptyImportFileText(pick->files.front().name)));
                    return;
                }
                // The path is copied out because the background read goes on after this
                // continuation, and its pick, are gone.
                const std::string path = pick->files.front().path;
                runInBackground([path] {
                    // QFileInfo also reports size 0 for a file that does not exist. Such a file
                    // gives no rows, the chain yields false, and the import ends with the busy
                    // state cleared and no message.
                    if (QFileInfo(QString::fromStdString(path)).size() == 0)
                        return std::optional<patrol_imports::SheetRows>();
                    patrol_imports::SheetRows rows = SheetRowsReader::readLastSheet(path);
                    // Throwing here skips the database step altogether, so a sheet without data
                    // rows never gets as far as the delete.
                    if (!patrol_imports::hasDataRows(rows))
                        throw TooFewRows();
                    return std::optional(std::move(rows));
                })
                    .then(
                        life_.context(), life_([userName](std::optional<patrol_imports::SheetRows> rows) {
                            // Both branches have to return a future of bool, which unwrap
                            // flattens: false when there was nothing to read, true once the
                            // transaction has stored the rows.
                            if (!rows)
                                return QtFuture::makeReadyFuture(false);
                            // Clearing and filling are one transaction: a bad sheet changes nothing.
                            return DatabaseHelper::runInTransaction(
                                [rows = std::move(*rows), userName](SQLite::Database& db) {
                                    patrol_statements::deleteAll(db, false);
                                    patrol_imports::importSeedRows(db, rows, userName);
                                    return true;
                                });
                        }))
                    .unwrap()
                    .then(life_.context(), life_([this, open](bool imported) {
                        setBusy(open, false);
                        if (!imported)
                            return;
                        // The tables were replaced underneath the controllers, so all three lists
                        // are asked to reload before the page closes.
                        HomeController& home = ListHolder::ensureRegistered<HomeController>();
                        home.getCheckPointData(1);
                        ListHolder::ensureRegistered<RouteController>().getRouteDataFromDatabase(1);
                        ListHolder::ensureRegistered<PatrolController>().getPatrolDataFromDatabase(1);
                        closeAll(open);
                        ::CommonWidget::commonToast("Data imported successfully");
                    }))
                    .onFailed(life_.context(), life_([this, open](const std::exception& e) {
                        // Errors from the read, the row check and the transaction all arrive here,
                        // because a failed step skips the ones after it.
                        qDebug() << "sheet import ended:" << e.what();
                        refuse(open,
                            dynamic_cast<const TooFewRows*>(&e) ? QString(pleaseSelectValidFileText)
                                                                : PatrolDialogs::importFailureText(e));
                    }));
            }))
        .onFailed(life_.context(), life_([this, open](const std::exception& e) {
            // The inner chain is not returned, so its failures stay with its own handler. This one
            // gets those of the picker and of the checks made before the background read.
            refuse(open, QString("Unsupported operation") + QString::fromUtf8(e.what()));
        }));
}

} // namespace ship

#include "moc_export_import_all_data_screen.cpp"
