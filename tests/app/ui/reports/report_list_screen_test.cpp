/*
 * Drives the report list screen through its widgets and checks what it shows, stores and exports.
 * A test first writes report rows, manifest rows and preferences, then opens the screen, because
 * the start-up loads read what is stored by then. From there it works the tiles, filters and
 * dialogs and compares the screen's id lists, label texts and colours with the stored rows. Loads,
 * deletes and exports end asynchronously, so a check on their outcome waits for a condition first.
 * Store and preferences are shared by the steps of a test, so a later step sees what an earlier
 * one wrote.
 */
#include "app/ui/containers/container_screens_fixture.h"

#include "kit/look/color_const.h"
#include "kit/widgets/collapsible_section.h"
#include "kit/widgets/common_widget_text_field.h"
#include "models/data_info.h"
#include "platform/settings/keys/export_format_keys.h"
#include "platform/settings/keys/temp_report_keys.h"
#include "platform/settings/keys/voyage_keys.h"
#include "support/queued_events.h"
#include "support/top_dialog.h"
#include "support/top_dialog_checks.h"
#include "ui/reports/report_filter_date_dialog.h"
#include "ui/reports/report_list_screen.h"
#include "ui/reports/report_table_model.h"
#include "ui/reports/report_table_view.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QWheelEvent>

namespace {

// Helpers for the tests below: they fill the store, open the screen once its loads have ended, and
// read its labels and buttons by object name.
class ReportListScreenTest : public ContainerScreensFixture {
protected:
    // Stores one reading and returns its id. The defaults describe a stamped row with
    // haveInputAlerts at 1, so a test passes `more` to change just the fields it is about.
    static int64_t add(const char* container, const char* date, const char* time, const char* position = "010182",
        std::function<void(TempDataModel&)> more = {})
    {
        TempDataModel row;
        row.containerNo = container;
        row.reportDate = date;
        row.reportTime = time;
        row.stowagePosition = position;
        row.createdTempReportDate = "05-03-2024 14:07:09";
        row.haveInputAlerts = 1;
        // Runs after the defaults are set, so the callback can override them or take one away, as
        // the tests with an unstamped row do by resetting createdTempReportDate.
        if (more)
            more(row);
        // result() blocks until the insert has ended: the id is valid on return, and rows are
        // stored in the order of the calls.
        return SqlHelperVoyage::createTempReport(row).result();
    }
    // Makes the rows with this date and time the open report. Both are compared with the rows'
    // reportDate and reportTime, so pass them in the same unpadded form, "9:5" and not "09:05".
    static void openReport(const char* date, const char* time)
    {
        preferences().setStringList(
            PreferenceKeys::newReportData, { date, time, "25.00", "28.00", "05-03-2024 14:07:09" });
    }
    // Opens the screen and waits for its five start-up loads.
    ReportListScreen* open(int reeferCount = 3, std::vector<std::string> placedNumbers = {})
    {
        auto* screen = new ReportListScreen(
            reeferCount, std::make_shared<const std::vector<std::string>>(std::move(placedNumbers)));
        // Connected before the screen is shown, so that a load ending early is counted too.
        int loads = 0;
        QObject::connect(screen, &ReportListScreen::loaded, screen, [&loads] { ++loads; });
        shown(screen);
        // The voyage adds a load of its own only when a voyage number is stored. Waiting for five
        // without one would run into the time limit.
        const int expected = preferences().getString(PreferenceKeys::voyageNo) ? 5 : 4;
        // A missed load is recorded as a failure with the count reached, and the screen is still
        // returned so the caller can go on.
        EXPECT_TRUE(waitFor([&] { return loads >= expected; })) << loads;
        // The lambda holds a reference to the local counter. The screen outlives this call, so a
        // later loaded signal would write to a variable that is gone.
        QObject::disconnect(screen, &ReportListScreen::loaded, screen, nullptr);
        return screen;
    }
    static QString label(QWidget* screen, const char* name)
    {
        auto* found = screen->findChild<QLabel*>(name);
        return found ? found->text() : QString("<none>");
    }
    // The colour the label's text is drawn in.
    static QColor labelColor(QWidget* screen, const char* name)
    {
        auto* found = screen->findChild<QLabel*>(name);
        // A style or style sheet may set the palette only when the widget is polished. Without
        // this call a label not yet shown could still report its default colour.
        found->ensurePolished();
        return found->palette().color(QPalette::WindowText);
    }
    static QPushButton* button(QWidget* screen, const char* name) { return screen->findChild<QPushButton*>(name); }
    // Compares the message showing now, so a toast left from the step before would pass at once if
    // its text were the same. Consecutive steps need different texts to be told apart.
    bool waitForToast(const QString& text)
    {
        return waitFor([&] { return Toast::currentMessage() == text; }, 2000);
    }
    // Waits for both the screen's own loads and its exports. It also holds when nothing has been
    // started, so call it after the action it is to wait for.
    bool waitForIdle(ReportListScreen* screen)
    {
        return waitFor([screen] { return !screen->isBusy() && !screen->exports()->isRunning(); });
    }
};

// Covers the state right after opening: what is restored from the preferences, which rows count as
// the open report, and when an export button is offered.
TEST_F(ReportListScreenTest, StartsWithCollapsedTilesTheStoredFormatsAndTheOpenReportByPosition)
{
    SqlHelperVoyage::createVoyage("V7", "A", "B", "", "Ship", "1").waitForFinished();
    preferences().setString(PreferenceKeys::voyageNo, "V7");
    preferences().setString(
        PreferenceKeys::selectedFormFormat, "Additional loading information"); // not a recent format
    preferences().setString(PreferenceKeys::selectedFormFormatForHistoryReport, "Additional loading information");
    openReport("2024-03-05", "9:5");
    // Stored before the row that must come first: position 010482 sorts ahead of 010502, so the
    // expected order differs from the order of insertion. The other row's voyageId of 99 shows
    // that the open report is not narrowed to the current voyage.
    const int64_t second = add("B", "2024-03-05", "9:5", "010502");
    const int64_t first = add("A", "2024-03-05", "9:5", "010482", [](TempDataModel& r) { r.voyageId = 99; });
    // Another report date keeps this row out of the open report, yet it counts in the history: two
    // open ids, three history rows.
    add("A", "2024-03-01", "9:5");

    ReportListScreen* screen = open();
    EXPECT_FALSE(screen->recentTile()->isExpanded());
    EXPECT_FALSE(screen->historyTile()->isExpanded());
    EXPECT_FALSE(screen->filterTile()->isExpanded());
    EXPECT_FALSE(screen->recentFormat());
    EXPECT_EQ(screen->historyFormat(), "Additional loading information");
    ASSERT_TRUE(screen->voyage());
    EXPECT_EQ(screen->voyage()->voyageNo, "V7");
    EXPECT_EQ(screen->rules().size(), 0u);
    EXPECT_EQ(screen->openReportIds(), (std::vector<int64_t> { first, second })); // of any voyage
    EXPECT_EQ(screen->groups().history.size(), 3u);
    EXPECT_EQ(label(screen, "unitsLine"), "2 Units - Container data collected");
    // isHidden reads the button's own state. isVisible would also be false because of a hidden
    // ancestor, and the tiles are still collapsed here.
    EXPECT_TRUE(button(screen, "recentExport")->isHidden());
    EXPECT_FALSE(button(screen, "historyExport")->isHidden());

    screen->recentTile()->setExpanded(true);
    auto* choice = screen->findChild<QComboBox*>("recentFormat");
    // The doubled ampersand is how a button's text spells one literal "&"; text() returns it still
    // doubled.
    for (const auto& [format, text] : std::vector<std::pair<std::string, QString>> { { "Zevaruvu to sde", "Zevaruvu" },
             { "OPS-CONT-07 to excel", "Export to excel" },
             { "Data export to excel", "Export && save in download folder" } }) {
        choice->setCurrentIndex(choice->findText(QString::fromStdString(format)));
        // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user,
        // so the test emits it to have the screen take the format in.
        emit choice->activated(choice->currentIndex());
        EXPECT_EQ(preferences().getString(PreferenceKeys::selectedFormFormat), format);
        EXPECT_EQ(button(screen, "recentExport")->text(), text);
        EXPECT_TRUE(button(screen, "recentExport")->isVisible()) << format;
    }
}

// Runs one screen per case, without an open report, over different sizes of plan and manifest.
TEST_F(ReportListScreenTest, WithoutAnOpenReportTheRecentTileSaysSoAndTheCountsLineNamesTheMissingImports)
{
    // The line counts manifest rows that the plan places, not the rows stored. With 10 reefers, 10
    // matches and 12 manifest rows it says 10 and 10 and takes the accent colour; with 12 reefers
    // and 10 matches the numbers differ and it turns to the error colour. Zero reefers reads as
    // "Baplie not imported" only in the case where rows match.
    struct Case {
        int reefers;
        int matches; // stored rows placed in the plan
        int manifestRows; // stored
        QString lead;
        QString tail;
        ColorRole leadColor;
    };
    // A manifest none of whose rows is in the plan (every port deleted, or another ship's) is there all
    // the same.
    const Case cases[] {
        { 12, 10, 10, "12 (R) Baplie temp data / 10 Ref manifest temp data", "", ColorRole::error },
        { 10, 10, 12, "10 (R) Baplie temp data / 10 Ref manifest temp data", "", ColorRole::accentText },
        { 0, 4, 4, "Baplie not imported / ", "4 Ref manifest temp data", ColorRole::error },
        { 0, 0, 0, "0 (R) Baplie temp data / ", "Ref manifest not imported", ColorRole::text },
        { 0, 0, 15, "0 (R) Baplie temp data / ", "0 of 15 Ref manifest rows in the plan", ColorRole::text },
        { 3, 0, 15, "3 (R) Baplie temp data / ", "0 of 15 Ref manifest rows in the plan", ColorRole::text },
    };
    // Pads the row to seven digits, so row 3 becomes "MANU0000003".
    const auto manifestNumber
        = [](int row) { return QStringLiteral("MANU%1").arg(row, 7, 10, QChar('0')).toStdString(); };
    for (const Case& c : cases) {
        // The store outlives a case. Rows left from the one before would raise the counts of this
        // one.
        SqlHelperVoyage::deleteExcelFileDataTable().waitForFinished();
        for (int row = 0; row < c.manifestRows; ++row) {
            DataInfo manifestRow;
            manifestRow.containerNumber = manifestNumber(row);
            SqlHelperVoyage::insertExcelFileDataTable(manifestRow).waitForFinished();
        }
        // The plan places the first `matches` of them and containers the manifest does not list.
        std::vector<std::string> placed { "OTHU0000001", "OTHU0000002" };
        // No case has more matches than manifest rows, so each number added here is also stored.
        // The two OTHU numbers keep the plan from being empty when nothing matches.
        for (int row = 0; row < c.matches; ++row)
            placed.push_back(manifestNumber(row));
        ReportListScreen* screen = open(c.reefers, placed);
        EXPECT_EQ(label(screen, "unitsLine"), "0 Units - Container data collected");
        EXPECT_EQ(label(screen, "countsLead"), c.lead);
        EXPECT_EQ(label(screen, "countsTail"), c.tail);
        EXPECT_EQ(labelColor(screen, "countsLead"), ColorConst::of(c.leadColor, screen));
        // The tail is empty when the lead already carries both counts, and then has no colour to
        // check.
        if (!c.tail.isEmpty()) {
            EXPECT_EQ(labelColor(screen, "countsTail"),
                ColorConst::of(c.matches == 0 ? ColorRole::error : ColorRole::accentText, screen));
        }
        auto* body = screen->recentTable()->parentWidget();
        // A stacked widget becomes the parent of its pages, which is what makes the table's parent
        // the stack and this cast valid.
        EXPECT_EQ(static_cast<QStackedWidget*>(body)->currentIndex(), 0) << "no data found";
        // What the line says of a manifest none of whose rows is placed fits the narrowest window: the
        // page never scrolls sideways.
        if (c.matches == 0 && c.manifestRows > 0) {
            // Expanded so that the tile's content counts towards the minimum width as well. A
            // minimum above 360 would make the page scroll sideways in a window of that width.
            screen->recentTile()->setExpanded(true);
            EXPECT_LE(screen->findChild<QScrollArea*>()->widget()->minimumSizeHint().width(), 360)
                << c.tail.toStdString();
            screen->recentTile()->setExpanded(false);
        }
        navigator.pop();
    }
}

// Checks the cells through the model's roles, without painting: texts, alert colours and the fill
// of an unstamped row.
TEST_F(ReportListScreenTest, TablesPageTheirRowsInAndMarkUnstampedRowsAndAirsOutOfRange)
{
    openReport("2024-03-05", "9:5");
    // DAT lies 0.6 below the set temperature and is expected in the alert colour; RAT lies 0.5
    // above it and keeps the normal text colour. The two values sit on either side of what gets
    // marked.
    add("A", "2024-03-05", "9:5", "010182", [](TempDataModel& r) {
        r.setTemp = "-18";
        r.DAT = "-18.6";
        r.RAT = "-17.5";
    });
    add("B", "2024-03-05", "9:5", "010282", [](TempDataModel& r) { r.createdTempReportDate.reset(); });
    ReportListScreen* screen = open();
    auto* model = static_cast<ReportTableModel*>(screen->recentTable()->model());
    ASSERT_EQ(model->rowCount(), 2);
    ASSERT_EQ(model->columnCount(), 23);
    // The returned row is not used. The call asks for row 0 so that its page gets loaded, and the
    // cells are read once isPageLoaded(0) holds.
    model->rowAt(0);
    ASSERT_TRUE(waitFor([&] { return model->isPageLoaded(0); }));
    auto cell
        = [&](int row, ReportColumn column, int role) { return model->data(model->index(row, int(column)), role); };
    EXPECT_EQ(cell(0, ReportColumn::DateTime, Qt::DisplayRole).toString(), "2024-03-05 9:5");
    EXPECT_EQ(cell(0, ReportColumn::DAT, Qt::ForegroundRole).value<QBrush>().color(),
        ColorConst::of(ColorRole::alertText, false));
    EXPECT_EQ(
        cell(0, ReportColumn::RAT, Qt::ForegroundRole).value<QBrush>().color(), ColorConst::of(ColorRole::text, false));
    // A stamped row gives no brush at all, which leaves the background to the view.
    EXPECT_FALSE(cell(0, ReportColumn::POL, Qt::BackgroundRole).isValid());
    EXPECT_EQ(cell(1, ReportColumn::POL, Qt::BackgroundRole).value<QBrush>().color(),
        ColorConst::of(ColorRole::unstampedRowFill, false));
    EXPECT_EQ(model->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "Report Date&Time");
}

TEST_F(ReportListScreenTest, ArrowKeysAndShiftWheelScrollTheTablesSideways)
{
    openReport("2024-03-05", "9:5");
    add("A", "2024-03-05", "9:5");
    ReportListScreen* screen = open();
    screen->recentTile()->setExpanded(true);
    ReportTableView* table = screen->recentTable();
    QScrollBar* bar = table->horizontalScrollBar();
    // The bar has a range only after the columns are laid out. While its maximum is 0, a key press
    // could not move it and the checks would fail for the wrong reason.
    ASSERT_TRUE(waitFor([&] { return bar->maximum() > 0; }));
    QTest::keyClick(table, Qt::Key_Right);
    // Kept for the last check, where the same key pressed outside the table must move the bar by
    // the same step.
    const int afterKey = bar->value();
    EXPECT_GT(afterKey, 0);
    QTest::keyClick(table, Qt::Key_Left);
    EXPECT_EQ(bar->value(), 0);

    // One notch downwards, -120 on the vertical axis, with Shift held. The table has to turn this
    // vertical movement into a sideways one, to the right.
    const QPointF inside(table->viewport()->rect().center());
    QWheelEvent wheel(inside, table->viewport()->mapToGlobal(inside), {}, QPoint(0, -120), Qt::NoButton,
        Qt::ShiftModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(table->viewport(), &wheel);
    EXPECT_GT(bar->value(), 0);

    // Arrows pressed on the screen's column (no table focused) scroll the open tables too.
    bar->setValue(0);
    QTest::keyClick(screen->findChild<QScrollArea*>(), Qt::Key_Right);
    EXPECT_EQ(bar->value(), afterKey);
}

// Follows one options dialog through delete, a form closed without saving, a form saved, and a row
// that has vanished from the store.
TEST_F(ReportListScreenTest, RowOptionsDeleteAtOnceAndUpdateOpensTheEditFormOverTheScreen)
{
    openReport("2024-03-05", "9:5");
    const int64_t kept = add("A", "2024-03-05", "9:5", "010182");
    const int64_t gone = add("B", "2024-03-05", "9:5", "010282");
    ReportListScreen* screen = open();

    screen->updatePopup(gone);
    ASSERT_EQ(dialogName(), "rowOptionsDialog");
    EXPECT_EQ(dialogLines(), QStringList { "Select option" });
    pressDialogButton("Delete");
    ASSERT_TRUE(waitFor([&] { return screen->openReportIds() == std::vector<int64_t> { kept }; }));
    EXPECT_EQ(dialogName(), "");
    EXPECT_EQ(screen->groups().history.size(), 2u) << "the history keeps the row until reopened";

    screen->updatePopup(kept);
    // QPointer turns null when the dialog is destroyed, which lets the checks below tell a dialog
    // that has only stepped aside from one that was closed.
    QPointer<QWidget> options = topDialog();
    pressDialogButton("Update");
    ASSERT_TRUE(waitFor([&] { return topName() == "UpdateTempDataScreen"; }));
    ASSERT_TRUE(screen->rowBeingEdited());
    EXPECT_EQ(screen->rowBeingEdited()->idReport, kept);
    EXPECT_EQ(screen->rowBeingEdited()->containerNo, "A");
    ASSERT_FALSE(options.isNull()) << "the options stay open beneath the form";
    EXPECT_TRUE(isSteppedAsideDialog(options));
    EXPECT_FALSE(dialogBarrier(options)->isVisible()) << "the form is over the options, not under their barrier";
    EXPECT_EQ(dialogName(), "");
    // Leaving the form reloads the open report: a row read meanwhile shows up.
    const int64_t added = add("C", "2024-03-05", "9:5", "010382");
    navigator.pop(); // the form's close button
    ASSERT_TRUE(waitFor([&] { return screen->openReportIds() == std::vector<int64_t> { kept, added }; }));
    ASSERT_TRUE(waitFor([&] { return dialogName() == "rowOptionsDialog"; })) << "the options come back";
    EXPECT_EQ(topDialog(), options.data()) << "the same options, never closed";
    EXPECT_TRUE(dialogBarrier(options)->isVisible());
    pressDialogButton("Update");
    ASSERT_TRUE(waitFor([&] { return topName() == "UpdateTempDataScreen"; }));
    // Removed directly in the store, unknown to the screen. Its list can shrink from two ids to
    // one only by being read again after the update.
    SqlHelperVoyage::deleteReportRow(added).waitForFinished();
    press(navigator.current(), "footButton");
    ASSERT_TRUE(waitFor([&] { return topName() == "ReportListScreen"; }));
    ASSERT_TRUE(waitFor([&] { return options.isNull(); })) << "a successful update closes the options too";
    EXPECT_EQ(dialogName(), "");
    EXPECT_TRUE(waitFor([&] { return screen->openReportIds() == std::vector<int64_t> { kept }; }));

    // The screen's list still holds the id, so the options open as usual and it is the lookup
    // behind Update that finds nothing.
    SqlHelperVoyage::deleteReportRow(kept).waitForFinished();
    screen->updatePopup(kept);
    pressDialogButton("Update");
    // The lookup is asynchronous. Without the wait, the check that no form opened would pass
    // before the lookup had a chance to open one.
    ASSERT_TRUE(waitUntilIdle()) << "the row is looked up in the store";
    EXPECT_EQ(topName(), "ReportListScreen") << "a row gone from the store opens no form";
    pressDialogButton("Cancel");
}

// There is no open report here, and the rows differ in voyage and date, so a filter that looked at
// either would miss some of them.
TEST_F(ReportListScreenTest, FixedFiltersListTheirRowsAndOfferTheExportOnceLoaded)
{
    add("A", "2024-03-05", "9:5", "010182", [](TempDataModel& r) {
        // The "Input Alerts" filter lists rows whose haveInputAlerts is 0. A and B are therefore
        // found, while C and D keep the 1 set by add() and are left out.
        r.haveInputAlerts = 0;
        r.voyageId = 1;
    });
    add("B", "2024-02-05", "9:5", "010182", [](TempDataModel& r) {
        r.haveInputAlerts = 0;
        r.voyageId = 2;
    });
    // A single space counts as an error code and an empty string does not, so of C and D only C is
    // listed.
    const int64_t blank = add("C", "2024-02-05", "9:5", "010182", [](TempDataModel& r) { r.errorCode = " "; });
    add("D", "2024-02-05", "9:5", "010182", [](TempDataModel& r) { r.errorCode = ""; });
    ReportListScreen* screen = open();
    screen->filterTile()->setExpanded(true);
    EXPECT_FALSE(button(screen, "filterExport")->isVisible());
    {
        // With the field just above the window's bottom edge, its list opens inside the window.
        auto* filter = screen->findChild<QComboBox*>("filterChoice");
        ASSERT_TRUE(filter);
        QWidget* window = screen->window();
        // Expanding the tile moves the field. The pending layout has to be done before its
        // position is measured.
        runQueuedEvents();
        // Leaves 40 pixels under the field: if its lower edge is at 500, the window becomes 540
        // high.
        window->resize(window->width(), filter->mapTo(window, QPoint(0, filter->height())).y() + 40);
        runQueuedEvents();
        filter->showPopup();
        const QWidget* list = filter->view()->window();
        ASSERT_TRUE(waitFor([list] { return list->isVisible(); }));
        runQueuedEvents();
        // The list is a window of its own, so both rectangles are taken in global coordinates
        // before they are compared.
        const QRect inWindow(window->mapToGlobal(QPoint(0, 0)), window->size());
        EXPECT_TRUE(inWindow.contains(QRect(list->mapToGlobal(QPoint(0, 0)), list->size())));
        filter->hidePopup();
    }

    screen->chooseFilter("Input Alerts");
    ASSERT_TRUE(waitForIdle(screen));
    EXPECT_EQ(screen->filteredIds().size(), 2u) << "every voyage and report";
    EXPECT_TRUE(screen->inputAlertRowsLoaded());
    EXPECT_TRUE(button(screen, "filterExport")->isVisible());
    // One column fewer than the 23 of the recent table.
    EXPECT_EQ(screen->filterTable()->model()->columnCount(), 22);

    screen->chooseFilter("Error Code");
    ASSERT_TRUE(waitForIdle(screen));
    EXPECT_EQ(screen->filteredIds(), std::vector<int64_t> { blank });
    EXPECT_TRUE(screen->errorCodeRowsLoaded());

    screen->chooseFilter("By Date");
    // The ids of the filter before are dropped as soon as the date filter is chosen, before the
    // dialog is answered.
    EXPECT_TRUE(screen->filteredIds().empty());
    EXPECT_EQ(dialogName(), "byDateDialog");
    EXPECT_FALSE(button(screen, "filterExport")->isVisible()) << "no export by date";
    static_cast<ReportFilterDateDialog*>(topDialog())->pressCancel();
}

TEST_F(ReportListScreenTest, DateDialogRefusesFieldsOutOfOrderAndFindsTheStampedRowsOfTheRange)
{
    // The filter goes by the creation stamp, not by the report date, which lies outside the range
    // for all three rows. Between 0:00 and 12:30 on 31-07-2023 only the 12:15 stamp fits; 12:45 is
    // too late and C has no stamp. Were 12:30 taken as half past midnight, 12:15 would drop out
    // too.
    const int64_t found = add(
        "A", "2024-03-05", "9:5", "010182", [](TempDataModel& r) { r.createdTempReportDate = "31-07-2023 12:15:00"; });
    add("B", "2024-03-05", "9:5", "010182", [](TempDataModel& r) { r.createdTempReportDate = "31-07-2023 12:45:00"; });
    add("C", "2024-03-05", "9:5", "010182", [](TempDataModel& r) { r.createdTempReportDate.reset(); });
    ReportListScreen* screen = open();
    screen->chooseFilter("By Date");
    auto* dialog = static_cast<ReportFilterDateDialog*>(topDialog());
    ASSERT_EQ(dialog->objectName(), "byDateDialog");
    EXPECT_EQ(dialogLines(), QStringList { "Filter Report Data" });

    dialog->tap(ReportDateField::EndTime);
    EXPECT_TRUE(waitForToast("Please Select Start Date&Time First"));
    dialog->tap(ReportDateField::StartTime);
    EXPECT_TRUE(waitForToast("Please Select Start Date First"));
    // Answers for the pickers in the order they are opened: start date, a cancelled end date, then
    // the end date; start time, then end time. A refused tap opens no picker and so uses up no
    // answer, which is why the end time still gets 12:30 after its refusals.
    picker->dates = { QDate(2023, 7, 31), std::nullopt, QDate(2023, 7, 31) };
    picker->times = { QTime(0, 0), QTime(12, 30) };
    dialog->tap(ReportDateField::StartDate);
    dialog->tap(ReportDateField::StartTime);
    dialog->tap(ReportDateField::EndDate); // cancelled: stays empty
    EXPECT_EQ(dialog->texts().endDate, "");
    dialog->tap(ReportDateField::EndTime);
    EXPECT_TRUE(waitForToast("Please Select End Date First"));
    dialog->pressGo();
    EXPECT_TRUE(waitForToast("Please Select End Date&Time"));
    dialog->tap(ReportDateField::EndDate);
    dialog->tap(ReportDateField::EndTime);
    // Dates are shown day first, and the hour has no leading zero.
    EXPECT_EQ(dialog->field(ReportDateField::StartDate)->text(), "31-07-2023");
    EXPECT_EQ(dialog->field(ReportDateField::StartTime)->text(), "0:00");
    EXPECT_EQ(dialog->field(ReportDateField::EndTime)->text(), "12:30");
    EXPECT_EQ(picker->dateRequests.front().first, QDate(2015, 8, 1));
    EXPECT_EQ(picker->dateRequests.front().last, QDate(2101, 1, 1));

    dialog->pressGo();
    ASSERT_TRUE(waitFor([] { return topDialog() == nullptr; }));
    EXPECT_EQ(screen->filteredIds(), std::vector<int64_t> { found }) << "12:30 is half past noon";
    EXPECT_EQ(screen->dateTexts().startDate, "") << "fields emptied after Go";
}

// Shows an export that writes a file and one that is refused because its list is empty.
TEST_F(ReportListScreenTest, ExportsReadTheFullRowsOfTheirListAndEndInTheDownloadDialog)
{
    openReport("2024-03-05", "9:5");
    add("B", "2024-03-05", "9:5", "010282", [](TempDataModel& r) { r.commodity = "Second"; });
    add("A", "2024-03-05", "9:5", "010182", [](TempDataModel& r) { r.commodity = "First"; });
    ReportListScreen* screen = open();

    screen->chooseRecentFormat("Data export to excel");
    press(screen, "recentExport");
    ASSERT_TRUE(waitFor([] { return topDialog() != nullptr; }));
    EXPECT_TRUE(waitForIdle(screen));
    const QStringList written = QDir(QString::fromStdString(StandardFolders::instance().downloads()))
                                    .entryList({ "TempExportContainers_*.xlsx" }, QDir::Files);
    // Also requires that the folder held no matching workbook before the export.
    ASSERT_EQ(written.size(), 1);
    QFile file(QDir(QString::fromStdString(StandardFolders::instance().downloads())).filePath(written.front()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // An xlsx file is a zip archive, and those begin with the letters PK.
    EXPECT_TRUE(bytes.startsWith("PK")) << "a workbook";
    finishDialog(topDialog());

    // Both rows have haveInputAlerts at 1, so this filter finds none and its export must stop with
    // the toast.
    screen->chooseFilter("Input Alerts");
    ASSERT_TRUE(waitForIdle(screen));
    press(screen, "filterExport");
    EXPECT_TRUE(waitForToast("No data found"));
    EXPECT_FALSE(screen->exports()->isRunning());
}

// The open report does hold a row here, so the refusal comes from the missing voyage. The "Data
// export to excel" format in the test before runs without one.
TEST_F(ReportListScreenTest, EmptyListsAndAMissingVoyageRefuseTheirExports)
{
    openReport("2024-03-05", "9:5");
    add("A", "2024-03-05", "9:5");
    ReportListScreen* screen = open();
    screen->chooseRecentFormat("Zevaruvu to sde");
    press(screen, "recentExport");
    EXPECT_TRUE(waitForToast("No data found")) << "no current voyage";
    EXPECT_FALSE(screen->exports()->isRunning());
}

} // namespace
