/*
 * Builds a stack of two pages, a waiting text and the table with its footer, and starts the
 * database read as the last step of construction. When the read succeeds, its rows move into
 * rows_, paging_ takes their count and the stack turns to the table. From then on showPage is the
 * single place where paging_, the model and the footer are brought into step, and the footer's
 * handlers reach it with different moves. The export works on its own copy of all rows in a
 * background task and ends in the download dialog. Every continuation here is bound to life_, so
 * none of them touches a screen that is gone.
 */
#include "ui/stowage/baplie_excel_screen.h"

#include "common/helpers/common_data.h"
#include "common/store/sql_helper_voyage.h"
#include "kit/look/color_const.h"
#include "kit/look/font_const_style.h"
#include "kit/look/material_icons.h"
#include "kit/widgets/common_widget.h"
#include "kit/widgets/common_widget_app_bar.h"
#include "kit/widgets/sideways_wheel.h"
#include "models/data_info.h"
#include "platform/core/clock.h"
#include "platform/settings/keys/import_keys.h"
#include "platform/settings/preferences_store.h"
#include "platform_base/background_task.h"
#include "ui/stowage/download_file_dialog_options.h"
#include "ui/stowage/stowage_list_model.h"

#include <QComboBox>
#include <QDebug>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedLayout>
#include <QTableView>
#include <QVBoxLayout>

using Move = stowage_list::Paging::Move;

BaplieExcelScreen::BaplieExcelScreen(QWidget* parent)
    : QWidget(parent)
    , model_(new StowageListModel(this))
    , table_(new QTableView)
    , range_(new QLabel)
    , sizes_(new QComboBox)
{
    setObjectName("BaplieExcelScreen");
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(new CommonWidgetAppBar("Baplie to list", false));
    auto* body = new QWidget;
    pages_ = new QStackedLayout(body);
    outer->addWidget(body, 1);

    auto* waiting = new QWidget;
    auto* waitingRow = new QHBoxLayout(waiting);
    auto* spinner = new QProgressBar;
    // A range from 0 to 0 turns the bar into a busy indicator; the read gives no progress that
    // could be shown.
    spinner->setRange(0, 0);
    spinner->setTextVisible(false);
    spinner->setFixedSize(80, 6);
    auto* waitText = new QLabel("Please wait...\nmay take upto 1 minute for large vessels");
    waitText->setObjectName("waitText");
    FontConstStyle::setRole(waitText, TextRole::body);
    waitingRow->addStretch(1);
    waitingRow->addWidget(spinner);
    waitingRow->addSpacing(16);
    waitingRow->addWidget(waitText);
    waitingRow->addStretch(1);
    // Added first, so this page has index 0 and is the one on show until getDataFromDatabase asks
    // for index 1.
    pages_->addWidget(waiting);

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(12, 12, 12, 8);
    column->setSpacing(10);
    auto* exportButton = new QPushButton("Export to excel");
    exportButton->setObjectName("exportButton");
    exportButton->setAutoDefault(false);
    column->addWidget(exportButton, 0, Qt::AlignLeft);

    table_->setObjectName("stowageTable");
    // The view does not take ownership of the model; the screen is its parent.
    table_->setModel(model_);
    table_->setSelectionMode(QAbstractItemView::NoSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    table_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    table_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    scrollSidewaysOnShiftWheel(table_);
    table_->setFont(FontConstStyle::referenceBodyStyle());
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->verticalHeader()->setDefaultSectionSize(40);
    table_->horizontalHeader()->setFont(FontConstStyle::referenceSectionTitleStyle());
    table_->horizontalHeader()->setHighlightSections(false);
    // The last column takes the width left over, so the width showPage computes does not settle
    // that column.
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->horizontalHeader()->setMinimumHeight(52);
    table_->setShowGrid(true);
    column->addWidget(table_, 1);
    // Stands in for the table when a page has no rows. It has the same stretch, so the footer
    // keeps its place at the bottom. showPage looks it up by this object name, so the two must
    // match.
    auto* emptySpace = new QWidget;
    emptySpace->setObjectName("emptySpace");
    column->addWidget(emptySpace, 1);

    auto* footer = new QHBoxLayout;
    auto* previous = previous_ = new QPushButton("Previous");
    previous->setObjectName("previousButton");
    previous->setProperty("buttonStyle", "text");
    previous->setIcon(MaterialIcons::icon("arrow_back", ColorConst::of(ColorRole::accentText, this)));
    auto* next = next_ = new QPushButton("Next");
    next->setObjectName("nextButton");
    next->setProperty("buttonStyle", "text");
    next->setIcon(MaterialIcons::icon("arrow_forward", ColorConst::of(ColorRole::accentText, this)));
    // Right to left puts the icon behind the text, so that the arrow points away from it.
    next->setLayoutDirection(Qt::RightToLeft);
    for (QPushButton* button : { previous, next })
        button->setAutoDefault(false);
    auto* sizeLabel = new QLabel("Row per page: ");
    FontConstStyle::setRole(sizeLabel, TextRole::body);
    sizes_->setObjectName("pageSize");
    // Each size is stored as item data beside its text; the activated handler and choosePageSize
    // both work with that number, not with the text.
    for (int size : stowage_list::pageSizes())
        sizes_->addItem(QString::number(size), size);
    // Changes only what the box displays. Nothing here copies the entry into paging_, so the
    // second page size and the size paging_ starts with have to agree.
    sizes_->setCurrentIndex(1);
    range_->setObjectName("rangeText");
    FontConstStyle::setRole(range_, TextRole::body);
    footer->addWidget(previous);
    footer->addStretch(1);
    footer->addWidget(sizeLabel);
    footer->addWidget(sizes_);
    footer->addSpacing(16);
    footer->addWidget(range_);
    footer->addStretch(1);
    footer->addWidget(next);
    column->addLayout(footer);
    pages_->addWidget(content);

    connect(exportButton, &QPushButton::clicked, this, &BaplieExcelScreen::exportToExcel);
    connect(previous, &QPushButton::clicked, this, &BaplieExcelScreen::previousPage);
    connect(next, &QPushButton::clicked, this, &BaplieExcelScreen::nextPage);
    // The signal activated comes only from a choice by the user, not from setCurrentIndex, so
    // choosePageSize can set the index without being called again.
    connect(
        sizes_, &QComboBox::activated, this, [this](int index) { choosePageSize(sizes_->itemData(index).toInt()); });
    // Comes last because its continuation uses pages_, previous_ and next_, which get their values
    // in this body.
    getDataFromDatabase();
}

// Defined here, where models/data_info.h is included, because destroying rows_ needs the complete
// DataInfo and the header only declares it.
BaplieExcelScreen::~BaplieExcelScreen() = default;

// Read back from the label, so it is empty until the first showPage has run.
QString BaplieExcelScreen::rangeText() const
{
    return range_->text();
}

// After a failed read loading_ stays true and loaded is not emitted, so a caller waiting for that
// signal gets no other notice from here.
void BaplieExcelScreen::getDataFromDatabase()
{
    SqlHelperVoyage::getBaplieContainerTable()
        .then(life_.context(), life_([this](const std::shared_ptr<std::vector<DataInfo>>& rows) {
            // The vector is moved out of the shared one, which must not be read afterwards. rows_
            // and rowCount are both set before showPage, which relies on them, and loading_ is
            // cleared before loaded is emitted, so that a listener already sees isLoading() as
            // false.
            rows_ = stowage_list::listedRows(std::move(*rows));
            paging_.rowCount = static_cast<int>(rows_.size());
            showPage(Move::first);
            loading_ = false;
            pages_->setCurrentIndex(1);
            emit loaded();
        }))
        .onFailed(life_.context(), life_([](const std::exception& e) {
            // The screen stays on its waiting text; the back control leaves it.
            qWarning() << "stowage list not read:" << e.what();
        }));
}

void BaplieExcelScreen::showPage(Move move)
{
    // The model gets the address of rows_ and a range, not the rows themselves, so a change to
    // rows_ needs a new setPage. When move returns false the model keeps its range, yet everything
    // below is still refreshed.
    if (paging_.move(move))
        model_->setPage(&rows_, paging_.firstRow(), paging_.rowsOnPage());
    // An empty page shows no table at all.
    const bool rows = model_->rowCount() > 0;
    table_->setVisible(rows);
    if (rows) {
        // Widths from the page's texts, with room around them.
        table_->resizeColumnsToContents();
        // Runs after setPage because the widths are measured on the page just set, and they can
        // therefore differ between pages. A column measured at 76 pixels becomes 100.
        for (int column = 0; column < model_->columnCount(); ++column)
            table_->setColumnWidth(column, table_->columnWidth(column) + 24);
    }
    if (QWidget* space = findChild<QWidget*>("emptySpace"))
        space->setVisible(!rows);
    range_->setText(QString::fromStdString(paging_.rangeText()));
    // A button that would change nothing looks and is disabled.
    previous_->setEnabled(paging_.hasPrevious());
    next_->setEnabled(paging_.hasNext());
}

// Without rows the move is stay, which only refreshes the widgets. The limit at the last page is
// left to Paging::move.
void BaplieExcelScreen::nextPage()
{
    showPage(paging_.rowCount == 0 ? Move::stay : Move::next);
}

// Pages count from 0, so on the first page of a filled list neither branch runs and nothing is
// redrawn.
void BaplieExcelScreen::previousPage()
{
    if (paging_.rowCount == 0)
        showPage(Move::stay);
    else if (paging_.page > 0)
        showPage(Move::previous);
}

// Goes back to the first page, since the old page number would stand for other rows under the new
// size.
void BaplieExcelScreen::choosePageSize(int size)
{
    paging_.size = size;
    paging_.page = 0;
    // findData gives -1 for a size the box does not offer; the box then keeps its entry while
    // paging_ still uses the new size.
    const int index = sizes_->findData(size);
    if (index >= 0)
        sizes_->setCurrentIndex(index);
    showPage(Move::first);
}

void BaplieExcelScreen::exportToExcel()
{
    // Judged by the page on show: without rows there, no work is started.
    if (model_->rowCount() == 0) {
        CommonWidget::commonToast("First import baplie");
        return;
    }
    // Takes all rows, not just the page. The background task gets its own copy, so it does not
    // depend on the screen staying open.
    const std::vector<DataInfo> rows = rows_;
    std::string name = "/";
    name += stowage_list::exportFileName(Clock::instance().now());
    std::string baplieName;
    // The stored name serves only as a text in the dialog, so a preference that cannot be read
    // does not stop the export.
    try {
        baplieName = PreferencesStore::instance().getString(PreferenceKeys::ediFileName).value_or("");
    } catch (const std::exception&) {
    }
    // The workbook is built in the background, while the later steps run in the thread of life_'s
    // context. downLoadFile returns a future itself, and unwrap flattens it so that the next step
    // receives the path. An exception in an earlier step skips the rest and lands in onFailed. The
    // dialog's answer is dropped, because these options never ask for the screen to close.
    runInBackground([rows] { return stowage_list::workbook(rows); })
        .then(life_.context(), life_([name](std::vector<char> bytes) { return CommonData::downLoadFile(bytes, name); }))
        .unwrap()
        .then(life_.context(), life_([this, baplieName](const std::string& path) {
            presentDownloadFileDialog(path, DownloadFileDialogOptions::stowageListViewer(baplieName), this);
        }))
        .onFailed(life_.context(), life_([](const std::exception& e) {
            qWarning() << "stowage list workbook not written:" << e.what();
            CommonWidget::commonToast(
                QString("The workbook could not be written: %1").arg(QString::fromUtf8(e.what())));
        }));
}

#include "moc_baplie_excel_screen.cpp"
