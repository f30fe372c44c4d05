/*
 * Builds the temperature report page with its three folding tiles and loads what they show. The
 * constructor starts the longest read, builds the widgets and draws them empty; initState() then
 * starts the other loads from the event loop. The loads keep their results in members, hand ids or
 * rules to the table models, and emit loaded() whether they succeed or fail. redraw() sets the
 * widgets from those members, so new state has to be stored before it is called. Store callbacks
 * are bound to life_, so they do not run on a screen that is gone.
 */
#include "ui/reports/report_list_screen.h"

#include "common/store/sql_helper_voyage.h"
#include "kit/look/color_const.h"
#include "kit/look/font_const_style.h"
#include "kit/widgets/button_text.h"
#include "kit/widgets/collapsible_section.h"
#include "kit/widgets/common_widget.h"
#include "kit/widgets/common_widget_app_bar.h"
#include "kit/widgets/table_or_empty.h"
#include "logic/stowage/manifest_matching.h"
#include "platform/settings/keys/export_format_keys.h"
#include "platform/settings/keys/temp_report_keys.h"
#include "platform/settings/keys/voyage_keys.h"
#include "platform/settings/preferences_store.h"
#include "platform_base/background_task.h"
#include "ui/reports/report_table_model.h"
#include "ui/reports/report_table_view.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

namespace {

QComboBox* formatChoice(const QString& hint, const std::vector<std::string>& entries)
{
    auto* choice = new QComboBox;
    choice->setPlaceholderText(hint);
    choice->setMinimumHeight(36);
    for (const std::string& entry : entries)
        choice->addItem(QString::fromStdString(entry));
    // Leaves nothing selected, so the hint shows until a choice is made or a stored one is drawn.
    choice->setCurrentIndex(-1);
    return choice;
}

// Called from every redraw(). Setting the index from code does not emit `activated`, the signal
// the tiles listen to, so drawing a choice neither stores it again nor reruns a filter.
void showChoice(QComboBox* choice, const std::optional<std::string>& value)
{
    if (!value) {
        choice->setCurrentIndex(-1);
        return;
    }
    // With three entries and an unknown text, findText gives -1, the text is added as a fourth
    // entry and index 3 is selected; the next redraw finds it there and adds nothing.
    int index = choice->findText(QString::fromStdString(*value));
    if (index < 0) {
        // A stored text that is not one of the entries still shows as the value.
        choice->addItem(QString::fromStdString(*value));
        index = choice->count() - 1;
    }
    choice->setCurrentIndex(index);
}

// The colour is fixed into the style sheet at the moment of the call, so a change of theme needs
// another call; changeEvent() brings that about through redraw().
void setTextColor(QLabel* label, ColorRole role)
{
    label->setStyleSheet(
        TextStyle { FontConstStyle::style(TextRole::body, label).font, ColorConst::of(role, label) }.styleSheet());
}

} // namespace

ReportListScreen::ReportListScreen(
    int reeferCount, std::shared_ptr<const std::vector<std::string>> placedNumbers, QWidget* parent)
    : QWidget(parent)
    , reeferCount_(reeferCount)
    , placedNumbers_(std::move(placedNumbers))
    , exports_(new ReportListExports(this))
{
    // The light read of every reading is the long step of the start-up: it runs on the store worker
    // while the screen is built and first drawn; getData takes its answer in.
    startedGroups_ = SqlHelperVoyage::getReportKeyGroups();
    setObjectName("ReportListScreen");
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(new CommonWidgetAppBar("Temp reports", false));
    scroll_ = new QScrollArea;
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->viewport()->setAutoFillBackground(false);
    scroll_->installEventFilter(this);
    outer->addWidget(scroll_, 1);
    auto* page = new QWidget;
    page->setAutoFillBackground(false);
    scroll_->setWidget(page);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(10);
    auto* hint = new QLabel("*Right scroll (Use scrollbar below / arrow keys / shift + mouse)");
    hint->setObjectName("scrollHint");
    hint->setWordWrap(true);
    FontConstStyle::setRole(hint, TextRole::hint);
    column->addWidget(hint);
    buildRecentTile();
    buildHistoryTile();
    buildFilterTile();
    column->addWidget(recentTile_);
    column->addWidget(historyTile_);
    column->addWidget(filterTile_);
    column->addStretch(1);
    // Needs all three tiles built, since it touches the widgets of each.
    redraw();
    // Started from the event loop, so that whoever pushed the screen hears every load.
    QTimer::singleShot(0, this, &ReportListScreen::initState);
}

void ReportListScreen::buildRecentTile()
{
    recentTile_ = new CollapsibleSection("View recent report");
    recentTile_->setObjectName("recentTile");
    QVBoxLayout* content = recentTile_->contentLayout();
    recentChoice_ = formatChoice("Select form format", recentFormats);
    recentChoice_->setObjectName("recentFormat");
    content->addWidget(recentChoice_);
    // Starts without a text; redraw() names the button and shows or hides it to suit the chosen
    // format.
    recentExport_ = new QPushButton;
    recentExport_->setObjectName("recentExport");
    content->addWidget(recentExport_, 0, Qt::AlignLeft);
    unitsLine_ = new QLabel;
    unitsLine_->setObjectName("unitsLine");
    FontConstStyle::setRole(unitsLine_, TextRole::body);
    content->addWidget(unitsLine_);
    auto* counts = new QHBoxLayout;
    counts->setSpacing(0);
    countsLead_ = new QLabel;
    countsLead_->setObjectName("countsLead");
    countsTail_ = new QLabel;
    countsTail_->setObjectName("countsTail");
    // The tail wraps in a narrow window instead of widening the page, which never scrolls sideways; it
    // takes the rest of the line, so it keeps to one line where there is room.
    countsTail_->setWordWrap(true);
    counts->addWidget(countsLead_, 0, Qt::AlignTop);
    counts->addWidget(countsTail_, 1, Qt::AlignTop);
    content->addLayout(counts);
    recentModel_ = new ReportTableModel(ReportTable::Recent, this);
    recentTable_ = new ReportTableView;
    recentTable_->setObjectName("recentTable");
    recentTable_->setModel(recentModel_);
    recentBody_ = new TableOrEmpty(recentTable_);
    content->addWidget(recentBody_);
    connect(recentChoice_, &QComboBox::activated, this,
        [this](int index) { chooseRecentFormat(recentChoice_->itemText(index).toStdString()); });
    connect(recentExport_, &QPushButton::clicked, this, &ReportListScreen::exportRecent);
    // A table row is turned into an id by its position, which works because getLastDataDate()
    // gives openReportIds_ and the model the same list. With four ids, rows 0 to 3 open their
    // options and a higher row is ignored.
    connect(recentTable_, &QTableView::clicked, this, [this](const QModelIndex& index) {
        if (index.isValid() && size_t(index.row()) < openReportIds_.size())
            updatePopup(openReportIds_[size_t(index.row())]);
    });
}

void ReportListScreen::buildHistoryTile()
{
    historyTile_ = new CollapsibleSection("View reports history");
    historyTile_->setObjectName("historyTile");
    QVBoxLayout* content = historyTile_->contentLayout();
    historyChoice_ = formatChoice("Select form format", historyFormats);
    historyChoice_->setObjectName("historyFormat");
    content->addWidget(historyChoice_);
    historyExport_ = new QPushButton("Export to excel");
    historyExport_->setObjectName("historyExport");
    content->addWidget(historyExport_, 0, Qt::AlignLeft);
    historyModel_ = new ReportTableModel(ReportTable::History, this);
    historyTable_ = new ReportTableView;
    historyTable_->setObjectName("historyTable");
    historyTable_->setModel(historyModel_);
    historyBody_ = new TableOrEmpty(historyTable_);
    content->addWidget(historyBody_);
    connect(historyChoice_, &QComboBox::activated, this,
        [this](int index) { chooseHistoryFormat(historyChoice_->itemText(index).toStdString()); });
    connect(historyExport_, &QPushButton::clicked, this, &ReportListScreen::exportHistory);
}

void ReportListScreen::buildFilterTile()
{
    filterTile_ = new CollapsibleSection("Report Filter");
    filterTile_->setObjectName("filterTile");
    QVBoxLayout* content = filterTile_->contentLayout();
    filterChoice_ = formatChoice("Select Filter", filterNames);
    filterChoice_->setObjectName("filterChoice");
    content->addWidget(filterChoice_);
    filterExport_ = new QPushButton(ButtonText::literal("Export & save in download folder"));
    filterExport_->setObjectName("filterExport");
    content->addWidget(filterExport_, 0, Qt::AlignLeft);
    filterModel_ = new ReportTableModel(ReportTable::Filter, this);
    filterTable_ = new ReportTableView;
    filterTable_->setObjectName("filterTable");
    filterTable_->setModel(filterModel_);
    filterBody_ = new TableOrEmpty(filterTable_);
    content->addWidget(filterBody_);
    // Choosing the filter already chosen runs it again, so `activated`, not a change of index.
    connect(filterChoice_, &QComboBox::activated, this,
        [this](int index) { chooseFilter(filterChoice_->itemText(index).toStdString()); });
    // The filter is read at the press, not when connecting, so the export kind follows the current
    // choice.
    connect(filterExport_, &QPushButton::clicked, this,
        [this] { exportFiltered(chosenFilter_ && *chosenFilter_ == "Error Code"); });
}

// The loads run side by side and none waits for another. With a stored voyage number loaded()
// comes five times, for the voyage, the history, the open report, the alert rules and the manifest
// counts; without one it comes four times.
void ReportListScreen::initState()
{
    getVoyageNoFromPref();
    getInputAlertData();
    getManifestCounts();
}

void ReportListScreen::getManifestCounts()
{
    // Both counts come from what is stored and placed now, not from the last import's match, which knew
    // only the rows of its own file: so the line says the same before and after a restart. The numbers
    // of a large manifest are matched off the window's thread.
    using Numbers = std::shared_ptr<const std::vector<std::string>>;
    // What the background thread hands back, so that it writes no member itself.
    struct Counts {
        int64_t rows = 0;
        int placed = 0;
    };
    SqlHelperVoyage::getExcelFileNumbers()
        .then(life_.context(), life_([placed = placedNumbers_](Numbers numbers) {
            return runInBackground([placed, numbers] {
                return Counts { static_cast<int64_t>(numbers->size()),
                    placed ? ManifestMatching::placedInManifest(*placed, *numbers) : 0 };
            });
        }))
        .unwrap()
        .then(life_.context(), life_([this](Counts counts) {
            // Skipped when the read or the matching fails, so the line then keeps the counts it
            // had.
            manifestRows_ = counts.rows;
            manifestMatchCount_ = counts.placed;
            redraw();
            emit loaded();
        }))
        .onFailed(life_.context(), life_([this](const std::exception&) { emit loaded(); }));
}

void ReportListScreen::getVoyageNoFromPref()
{
    PreferencesStore& preferences = PreferencesStore::instance();
    if (auto voyageNo = preferences.getString(PreferenceKeys::voyageNo))
        getVoyageData(*voyageNo);
    // A recent format is taken over only if it is one of the entries, whereas the history format
    // below is taken as stored; showChoice() adds an unknown one to its list.
    if (auto format = preferences.getString(PreferenceKeys::selectedFormFormat);
        format && std::find(recentFormats.begin(), recentFormats.end(), *format) != recentFormats.end())
        recentFormat_ = format;
    historyFormat_ = preferences.getString(PreferenceKeys::selectedFormFormatForHistoryReport);
    // Shows the stored choices now, ahead of the answers to the reads started below.
    redraw();
    getData();
    getLastDataDate();
}

// Only the first voyage found is used. When none is found voyage_ stays as it was, and while it is
// unset the sde export reports that there is no data.
void ReportListScreen::getVoyageData(const std::string& voyageNo)
{
    SqlHelperVoyage::getVoyageDataFromVoyageNo(voyageNo)
        .then(life_.context(), life_([this](std::vector<VoyageModel> voyages) {
            if (!voyages.empty())
                voyage_ = voyages.front();
            emit loaded();
        }))
        .onFailed(life_.context(), life_([this](const std::exception&) { emit loaded(); }));
}

// The first call takes the read begun in the constructor and empties startedGroups_, so a later
// call starts a fresh read instead of reusing a spent future.
void ReportListScreen::getData()
{
    // One light read, grouped on the store worker; the tables page the full rows in by id.
    QFuture<std::shared_ptr<ReportKeyGroups>> read
        = startedGroups_ ? *std::exchange(startedGroups_, std::nullopt) : SqlHelperVoyage::getReportKeyGroups();
    read.then(life_.context(), life_([this](std::shared_ptr<ReportKeyGroups> groups) {
            // The groups are moved out of the shared result, so from here on only groups_ may be
            // read.
            groups_ = std::move(*groups);
            std::vector<int64_t> ids;
            ids.reserve(groups_.history.size());
            for (const ReportKey& row : groups_.history)
                ids.push_back(*row.idReport);
            historyModel_->setIds(std::move(ids));
            redraw();
            emit loaded();
        }))
        .onFailed(life_.context(), life_([this](const std::exception& error) {
            CommonWidget::commonToast(QString::fromUtf8(error.what()));
            emit loaded();
        }));
}

// Finds the open report's rows from the stored header, whose first two entries are the keys of the
// query. It runs at start-up and again after the row options or the edit form close, so that
// changed or deleted rows are taken in.
void ReportListScreen::getLastDataDate()
{
    // Emptied first, so that a missing or empty preference leaves no header behind from an earlier
    // report; the exports take this member too.
    reportHeader_.clear();
    if (auto header = PreferencesStore::instance().getStringList(PreferenceKeys::newReportData);
        header && !header->empty())
        reportHeader_ = *header;
    if (reportHeader_.size() < 2) {
        // No open report: the rows keep what they held.
        emit loaded();
        return;
    }
    SqlHelperVoyage::getReportIdsDateTimeVise(reportHeader_[0], reportHeader_[1])
        .then(life_.context(), life_([this](std::vector<int64_t> ids) {
            // Copied before the move below; the click on a table row relies on both lists having
            // the same order.
            openReportIds_ = ids;
            recentModel_->setIds(std::move(ids));
            redraw();
            emit loaded();
        }))
        .onFailed(life_.context(), life_([this](const std::exception& error) {
            CommonWidget::commonToast(QString::fromUtf8(error.what()));
            emit loaded();
        }));
}

// One copy of the rules stays for the exports, the other goes to the filter's model. A failed read
// shows no message and leaves the rules as they were.
void ReportListScreen::getInputAlertData()
{
    SqlHelperVoyage::getInputAlertTable()
        .then(life_.context(), life_([this](std::vector<InputAlertModel> rules) {
            rules_ = rules;
            filterModel_->setRules(std::move(rules));
            emit loaded();
        }))
        .onFailed(life_.context(), life_([this](const std::exception&) { emit loaded(); }));
}

void ReportListScreen::setBusy(bool busy)
{
    busy_ = busy;
    CommonWidget::loadingWidget(this, busy);
}

void ReportListScreen::chooseRecentFormat(const std::string& format)
{
    recentFormat_ = format;
    redraw();
    // Stored at once; getVoyageNoFromPref() reads it back when the next screen starts.
    PreferencesStore::instance().setString(PreferenceKeys::selectedFormFormat, format);
}

void ReportListScreen::chooseHistoryFormat(const std::string& format)
{
    historyFormat_ = format;
    redraw();
    PreferencesStore::instance().setString(PreferenceKeys::selectedFormFormatForHistoryReport, format);
}

// Brings the widgets in line with the members and leaves the loaded data alone, so it can follow
// any change of state. The tables' rows are not set here: they reach the models through setIds().
void ReportListScreen::redraw()
{
    const bool dark = ColorConst::isDark(this);
    for (ReportTableModel* model : { recentModel_, historyModel_, filterModel_ })
        model->setDark(dark);
    showChoice(recentChoice_, recentFormat_);
    showChoice(historyChoice_, historyFormat_);
    showChoice(filterChoice_, chosenFilter_);
    const std::string recent = recentFormat_.value_or("");
    recentExport_->setVisible(!recent.empty());
    if (recent == "Data export to excel")
        ButtonText::set(recentExport_, "Export & save in download folder");
    else if (recent == "Zevaruvu to sde")
        recentExport_->setText("Zevaruvu");
    else
        recentExport_->setText("Export to excel");
    historyExport_->setVisible(historyFormat_ && !historyFormat_->empty());
    unitsLine_->setText(QString::number(openReportIds_.size()) + " Units - Container data collected");
    getBaplieRefManifestData();
    recentBody_->showRows(!openReportIds_.empty());
    historyBody_->showRows(!groups_.history.empty());
    filterBody_->showRows(!filteredIds_.empty());
    // Only these two filters can be exported, and only once their query has answered; "By Date"
    // has no export button. An answer without rows sets the flag too, so the button can stand
    // beside an empty result.
    filterExport_->setVisible(chosenFilter_
        && ((*chosenFilter_ == "Input Alerts" && inputAlertRowsLoaded_)
            || (*chosenFilter_ == "Error Code" && errorCodeRowsLoaded_)));
}

// Sorts the two counts into three cases and writes them as a lead and a tail, two labels because
// the halves can need different colours.
void ReportListScreen::getBaplieRefManifestData()
{
    const QString b = QString::number(reeferCount_);
    const QString r = QString::number(manifestMatchCount_);
    // The matching counts in the accent blue: the on-primary colour would vanish on the page, and the
    // primary blue reads under 4.5:1 on the dark page.
    if (reeferCount_ != 0 && manifestMatchCount_ != 0) {
        countsLead_->setText(b + " (R) Baplie temp data / " + r + " Ref manifest temp data");
        // An earlier redraw may have left the tail of another case here.
        countsTail_->clear();
        // Equal counts, say 12 and 12, take the accent colour; 12 and 10 turn the line to the
        // error colour.
        setTextColor(countsLead_, reeferCount_ == manifestMatchCount_ ? ColorRole::accentText : ColorRole::error);
    } else if (reeferCount_ == 0 && manifestMatchCount_ != 0) {
        // Matches without reefers: with 5 matches the line reads "Baplie not imported / 5 Ref
        // manifest temp data", and only the first half is in the error colour.
        countsLead_->setText("Baplie not imported / ");
        countsTail_->setText(r + " Ref manifest temp data");
        setTextColor(countsLead_, ColorRole::error);
        setTextColor(countsTail_, ColorRole::accentText);
    } else {
        // No matches, whatever the reefer count. With 12 reefers and 40 stored rows the line reads
        // "12 (R) Baplie temp data / 0 of 40 Ref manifest rows in the plan"; with no stored rows
        // the tail says that the manifest is not imported.
        countsLead_->setText(b + " (R) Baplie temp data / ");
        countsTail_->setText(manifestRows_ == 0
                ? QString("Ref manifest not imported")
                : QStringLiteral("0 of %1 Ref manifest rows in the plan").arg(manifestRows_));
        setTextColor(countsLead_, ColorRole::text);
        setTextColor(countsTail_, ColorRole::error);
    }
}

void ReportListScreen::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The counts line and the tables' marks take the colours of the new look.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        redraw();
}

bool ReportListScreen::eventFilter(QObject* watched, QEvent* event)
{
    // The column would swallow the arrows; they scroll the open tables sideways instead.
    if (watched == scroll_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Left || key == Qt::Key_Right) {
            // Left gives -1 and Right gives 1. Returning true ends the event here, so the scroll
            // area does not act on it as well.
            scrollTablesSideways(key == Qt::Key_Left ? -1 : 1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// A table that is hidden, by itself or through a parent, keeps its sideways position; every
// visible one moves by the same steps.
void ReportListScreen::scrollTablesSideways(int steps)
{
    for (ReportTableView* table : { recentTable_, historyTable_, filterTable_ })
        if (table->isVisible())
            table->scrollSideways(steps);
}

#include "moc_report_list_screen.cpp"
