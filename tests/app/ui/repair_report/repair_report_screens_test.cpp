/*
 * Drives the repair-report entry screen and the summary screen by typing and clicking, then checks
 * what reached the store, the written workbooks and the dialogs. Store calls are waited for with
 * result(), while anything a screen does by itself is awaited with waitFor, because forms and
 * tables fill in only after they are first shown. Preferences and stored rows therefore have to be
 * in place before a screen is opened. The fixed clock gives the file names their date, and a
 * recording opener takes the place of the system's. The last suite repeats two of the pages in
 * light and dark to take pictures.
 */
#include "kit/look/app_theme.h"
#include "kit/look/color_const.h"
#include "kit/widgets/common_widget_text_field.h"
#include "logic/repair_report/hapag_lloyd_report_rules.h"
#include "models/part_data_list_model.h"
#include "platform/core/clock.h"
#include "platform/services/system_color_scheme.h"
#include "platform/settings/keys/export_format_keys.h"
#include "platform_base/service_locator.h"
#include "repair_report_fixture.h"
#include "support/held_store_worker.h"
#include "support/queued_events.h"
#include "support/screen_grab.h"
#include "support/top_dialog.h"
#include "ui/repair_report/create_repair_report_screen.h"
#include "ui/repair_report/hapag_lloyd_reefer_report_screen.h"
#include "ui/repair_report/repair_report_summary_screen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QTableView>

namespace {

using HapagReport = HapagReferReportModel;

class RepairReportScreensTest : public RepairReportFixture {
protected:
    // Gives null when the entry does not hold this form at the last check, so callers assert on
    // the result before using it. A form that is there but has not finished loading is still
    // returned, with the expectation inside loadedForm already failed.
    HapagLloydReeferReportScreen* hapagForm(CreateRepairReportScreen* entry)
    {
        return loadedForm<HapagLloydReeferReportScreen>(entry);
    }
    // Reads the rows of the container number that openEntry uses by default; a test that opens
    // another number would not find its report here.
    static std::vector<HapagReport> storedReports()
    {
        return SqlHelperVoyage::getHapagLloydReeferReportDataContainerVise("ABCU1234567").result();
    }
    // This name hides the base method that takes a pattern, so the call has to be qualified with
    // the base class.
    QStringList downloads() const { return RepairReportFixture::downloads("HapagLloyd_Report_*.xlsx"); }
};

TEST_F(RepairReportScreensTest, theRememberedFormatReplacesTheFirstFormAndAChoiceIsRemembered)
{
    // No format has been chosen yet, so the entry stays on its default one.
    CreateRepairReportScreen* entry = openEntry();
    EXPECT_EQ(entry->selectedFormat(), "Zevaruvu Technical Assistance");
    // Setting the index from code does not send activated, which Qt keeps for a choice by the
    // user. The signal is emitted by hand so that the screen takes this as a real choice and
    // remembers it.
    entry->formatChoice()->setCurrentIndex(2);
    emit entry->formatChoice()->activated(2);
    EXPECT_EQ(preferences().getString(PreferenceKeys::selectedRepairReportFormat), "Hapag Lloyd Reefer Trouble Report");
    ASSERT_TRUE(hapagForm(entry));

    // The first screen is closed so that the second one can learn of the choice only from the
    // stored preference.
    navigator.pop();
    CreateRepairReportScreen* again = openEntry();
    // Has to be checked before the waitFor below, which lets the screen read the preference and
    // swap the form.
    EXPECT_EQ(again->selectedFormat(), "Zevaruvu Technical Assistance") << "drawn first with the default form";
    EXPECT_TRUE(waitFor([&] { return again->selectedFormat() == "Hapag Lloyd Reefer Trouble Report"; }));
    HapagLloydReeferReportScreen* form = hapagForm(again);
    ASSERT_TRUE(form);
    // A new report is filled from what openEntry passes: the position is its last argument, cargo
    // and port come from the manifest, and the voyage number from the voyage.
    EXPECT_EQ(form->field(&HapagReport::stowPosition)->text(), "010203");
    EXPECT_EQ(form->field(&HapagReport::commodity)->text(), "Apples");
    EXPECT_EQ(form->field(&HapagReport::pol)->text(), "NLRTM");
    EXPECT_EQ(form->field(&HapagReport::voyageNumber)->text(), "245E");
    // Nothing is stored for this container, so the button offers to save; with a stored report it
    // says "Update" instead.
    EXPECT_EQ(labelOf(form->saveButton()), "Save & export to excel");
    EXPECT_EQ(form->partLines().size(), 5u);
}

TEST_F(RepairReportScreensTest, aHapagSaveStoresTheFormWritesTheWorkbookAndOkClosesTheEntryScreen)
{
    preferences().setString(PreferenceKeys::selectedRepairReportFormat, "Hapag Lloyd Reefer Trouble Report");
    CreateRepairReportScreen* entry = openEntry();
    EXPECT_TRUE(waitFor([&] { return entry->selectedFormat() == "Hapag Lloyd Reefer Trouble Report"; }));
    HapagLloydReeferReportScreen* form = hapagForm(entry);
    ASSERT_TRUE(form);

    // The field drops the letter while typing but keeps the sign and the decimal point, so "-3.5x"
    // becomes "-3.5".
    type(form->field(&HapagReport::co2)->editor(), "-3.5x");
    EXPECT_EQ(form->field(&HapagReport::co2)->text(), "-3.5");
    form->findChild<QCheckBox*>("Spare Part Order")->setChecked(true);
    // The answer is queued before the click, because the click is what asks the picker for it. The
    // hour is shown without a leading zero and the minutes with one: 9 and 5 give "9:05".
    picker->times.push_back(QTime(9, 5));
    QTest::mouseClick(form->field(&HapagReport::timeOn)->editor(), Qt::LeftButton);
    EXPECT_TRUE(waitFor([&] { return form->field(&HapagReport::timeOn)->text() == "9:05"; }));
    // The picked date is shown day first, so 7 March 2024 becomes "07/03/2024".
    picker->dates.push_back(QDate(2024, 3, 7));
    QTest::mouseClick(form->field(&HapagReport::vesselDate)->editor(), Qt::LeftButton);
    EXPECT_TRUE(waitFor([&] { return form->field(&HapagReport::vesselDate)->text() == "07/03/2024"; }));

    // Two presses before the store answers: one save.
    {
        // Holds the store back until the end of this block, so both clicks fall within the same
        // save. Without it the first save could end before the second click, which would then
        // count as a new press.
        HeldStoreWorker held;
        form->saveButton()->click();
        EXPECT_TRUE(form->isBusy());
        form->saveButton()->click();
    }
    // Any other dialog ends the wait too, so an unexpected one shows up in the checks below rather
    // than as a timeout.
    ASSERT_TRUE(waitFor([&] { return dialogName() == "DownloadFileDialog" || topDialog(); }));
    EXPECT_FALSE(form->isBusy());
    const std::vector<HapagReport> stored = storedReports();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].co2, "-3.5");
    EXPECT_EQ(stored[0].timeOn, "9:05");
    EXPECT_EQ(stored[0].vesselDate, "07/03/2024");
    // The flags are stored the other way round from what one expects: the ticked box gives 0, and
    // the box left alone gives 1.
    EXPECT_EQ(stored[0].forSpareParts, 0);
    EXPECT_EQ(stored[0].forAdviceRequired, 1);
    EXPECT_EQ(stored[0].stowPosition, "010203");
    EXPECT_FALSE(stored[0].repairStatus);
    // The part lines are kept as one text. Parsed back, it gives the same five lines a new form
    // starts with, although none was filled in here.
    EXPECT_EQ(PartDataListModel::fromText(stored[0].partData.value_or("")).partList.size(), 5u);
    EXPECT_EQ(downloads().size(), 1);
    // value(0) gives an empty name when no file was written, where an index would go out of
    // bounds.
    keepForLooking(downloads().value(0));

    // "Cancel" keeps the form; a further press rewrites the same row and writes a second file.
    pressDialogButton("Cancel");
    EXPECT_EQ(labelOf(form->saveButton()), "Update & export to excel");
    // The file names differ by their milliseconds: the fixed clock moves on by one.
    ServiceLocator::find<FixedClock>().advance(std::chrono::milliseconds(1));
    form->saveButton()->click();
    ASSERT_TRUE(waitFor([&] { return topDialog() != nullptr; }));
    EXPECT_EQ(storedReports().size(), 1u);
    pressDialogButton("Ok");
    // Looks at the name of the top screen and leaves the entry and form pointers alone, since "Ok"
    // has just closed that screen.
    EXPECT_TRUE(waitFor([&] { return topName() != "CreateRepairReportScreen"; }));
}

TEST_F(RepairReportScreensTest, aStoredReportOpensWithItsOwnLinesAndChoices)
{
    // With no manifest, voyage or position to draw on, the prefill puts "Not available" as the
    // stowage position, which the last check relies on.
    HapagReport stored = hapag_report::prefill(std::nullopt, std::nullopt, VoyageModel {}, "ABCU1234567", std::nullopt);
    stored.manufactureType = "Carrior";
    // 0 means ticked, so this is what makes "For Information" come up checked.
    stored.forInformation = 0;
    // The second line has no quantity and must still load. These two lines take the place of the
    // five a new form starts with.
    stored.partData = R"([{"partName":"Controller","quantity":"2"},{"partName":"Drier"}])";
    // Waits for the row to be written, since the form looks for a stored report while it loads.
    SqlHelperVoyage::createHapagLloydReport(stored).result();
    preferences().setString(PreferenceKeys::selectedRepairReportFormat, "Hapag Lloyd Reefer Trouble Report");
    CreateRepairReportScreen* entry = openEntry();
    EXPECT_TRUE(waitFor([&] { return entry->selectedFormat() == "Hapag Lloyd Reefer Trouble Report"; }));
    HapagLloydReeferReportScreen* form = hapagForm(entry);
    ASSERT_TRUE(form);
    EXPECT_EQ(labelOf(form->saveButton()), "Update & export to excel");
    ASSERT_EQ(form->partLines().size(), 2u);
    EXPECT_EQ(form->findChildren<QPushButton*>("removePart").size(), 1) << "only the line outside the fixed set";
    EXPECT_EQ(form->findChild<QComboBox*>("manufactureType")->currentText(), "Carrior");
    EXPECT_TRUE(form->findChild<QCheckBox*>("For Information")->isChecked());
    // The stored text wins over the "010203" that openEntry passes: an existing report is not
    // filled in again from the voyage data.
    EXPECT_EQ(form->field(&HapagReport::stowPosition)->text(), "Not available");
}

TEST_F(RepairReportScreensTest, theSummaryListsTheReportsNewestFirstAndExportsAtOnce)
{
    RepairReportSummaryScreen* empty = shown(new RepairReportSummaryScreen);
    // What is visible is settled only once the load has ended, so the checks wait for that.
    ASSERT_TRUE(waitFor([&] { return !empty->isBusy(); }));
    EXPECT_FALSE(empty->exportButton()->isVisibleTo(empty));
    EXPECT_FALSE(empty->table()->isVisibleTo(empty));
    // The page says there is nothing yet, under the bar, which stays on top.
    EXPECT_TRUE(empty->emptyNote()->isVisibleTo(empty));
    EXPECT_EQ(empty->emptyNote()->text(), "There are no repair reports to summarise yet.");
    const auto* bar = empty->findChild<QWidget*>("appBar");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->y(), 0);
    // The second screen is opened anew below, so that it loads the rows added in between.
    navigator.pop();

    // The rows go in out of order, and the dates are chosen so that sorting them as text would
    // fail: "12/01/2024" comes after "05/03/2025" as text, but is the older day.
    for (const char* date : { "05/03/2025", "", "12/01/2024" }) {
        RepairReportData report;
        report.selectedDate = date;
        report.containerNo = "ABCU1234567";
        report.partNumber = "[Compressor+, Relay+]";
        report.spentHours = "3.50";
        SqlHelperVoyage::createRepairReport(report).result();
    }
    RepairReportSummaryScreen* screen = shown(new RepairReportSummaryScreen);
    ASSERT_TRUE(waitFor([&] { return !screen->isBusy(); }));
    ASSERT_EQ(screen->table()->model()->rowCount(), 3);
    EXPECT_EQ(screen->table()->model()->index(0, 0).data().toString(), "05/03/2025");
    EXPECT_EQ(screen->table()->model()->index(2, 0).data().toString(), "") << "undated last";
    // The stored list "[Compressor+, Relay+]" is shown without its brackets and plus signs.
    EXPECT_EQ(screen->table()->model()->index(0, 2).data().toString(), "Compressor, Relay");
    EXPECT_TRUE(screen->exportButton()->isVisibleTo(screen));
    QString written;
    // Connected before the click so that the signal cannot be missed. The path it carries also
    // serves as the sign that the export has ended.
    QObject::connect(screen, &RepairReportSummaryScreen::exported, [&](const QString& path) { written = path; });
    screen->exportButton()->click();
    ASSERT_TRUE(waitFor([&] { return !written.isEmpty(); }));
    EXPECT_TRUE(QFile::exists(written));
    keepForLooking(written);
    EXPECT_EQ(opener->opened, std::vector<std::string> { written.toStdString() });
    // The date in the name is the fixed clock's, not that of a report, whose newest is in 2025.
    EXPECT_TRUE(written.contains("/Repair_Report_Summary_05-03-2024_"));
    EXPECT_FALSE(topDialog()) << "opened at once, no dialog";
}

// "Export to excel" hands the workbook to the system; when the system cannot open it, or the workbook
// cannot be written, the button must not look dead: the user is told why and where the file goes.
TEST_F(RepairReportScreensTest, theSummarysExportTellsWhenTheFileCannotBeOpenedOrWritten)
{
    RepairReportData report;
    report.selectedDate = "05/03/2025";
    report.containerNo = "ABCU1234567";
    SqlHelperVoyage::createRepairReport(report).result();
    RepairReportSummaryScreen* screen = shown(new RepairReportSummaryScreen);
    ASSERT_TRUE(waitFor([&] { return !screen->isBusy(); }));
    const QString documents = folder.path() + "/Documents";

    // Only the opening fails; the workbook is still written, and exported still gives its path.
    opener->result = { SystemFileOpener::ResultType::noAppToOpen, "no application opens this file" };
    QString written;
    QObject::connect(screen, &RepairReportSummaryScreen::exported, [&](const QString& path) { written = path; });
    screen->exportButton()->click();
    ASSERT_TRUE(waitFor([&] { return !written.isEmpty(); }));
    const QString name = QFileInfo(written).fileName();
    // The toast gets a wait of its own, as it need not be there yet when the path arrives.
    EXPECT_TRUE(waitFor([&] {
        return Toast::currentMessage()
            == "Could not open " + name + ": no application on this computer opens this kind of file. It was saved in "
            + documents;
    })) << Toast::currentMessage().toStdString();
    EXPECT_FALSE(screen->isBusy());

    // This also deletes the workbook of the first export, which nothing below needs. A failed
    // assertion inside the helper leaves only the helper, not this test.
    blockFolder(documents);
    screen->exportButton()->click();
    ASSERT_TRUE(waitFor([] { return topDialog() != nullptr; }));
    const QStringList told = writeFailure();
    // The title and the three lines for file, folder and reason make four; the assertion guards
    // the indexes below.
    ASSERT_EQ(told.size(), 4) << told.join(" | ").toStdString();
    EXPECT_EQ(told[0], "The summary could not be written");
    EXPECT_TRUE(told[1].startsWith("File: Repair_Report_Summary_05-03-2024_")) << told[1].toStdString();
    EXPECT_EQ(told.mid(2), QStringList({ "Folder: " + documents, "Reason: Not a directory" }));
    EXPECT_FALSE(screen->isBusy());
    EXPECT_EQ(opener->opened.size(), 1u) << "nothing written, nothing opened";
}

TEST_F(RepairReportScreensTest, theSummaryHighlightsTheWholeRowUnderThePointer)
{
    for (const char* container : { "ABCU1234567", "ABCU7654321" }) {
        RepairReportData report;
        report.selectedDate = "05/03/2025";
        report.containerNo = container;
        SqlHelperVoyage::createRepairReport(report).result();
    }
    RepairReportSummaryScreen* screen = shown(new RepairReportSummaryScreen);
    ASSERT_TRUE(waitFor([&] { return !screen->isBusy(); }));
    QTableView* table = screen->table();
    QWidget* viewport = table->viewport();
    // Takes a fresh picture on each call and reads a pixel three in from the cell's top left
    // corner, to hit the fill rather than the grid line or the text.
    auto shade = [&](int row, int column) {
        const QRect cell = table->visualRect(table->model()->index(row, column));
        return viewport->grab().toImage().pixelColor(cell.left() + 3, cell.top() + 3);
    };
    const QColor blue = ColorConst::of(ColorRole::selectedFill, false);
    EXPECT_NE(shade(1, 0), blue) << "nothing lit before the pointer comes";

    // The pointer over the fourth cell of the second row lights every cell of that row, and only those.
    const QPoint over = table->visualRect(table->model()->index(1, 3)).center();
    // Sent straight to the viewport with no button held, so the test depends neither on where the
    // real pointer is nor on mouse tracking.
    QMouseEvent move(QEvent::MouseMove, over, viewport->mapToGlobal(over), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    for (int column : { 0, 1, 3 })
        EXPECT_EQ(shade(1, column), blue) << "column " << column;
    EXPECT_NE(shade(0, 0), blue) << "the other row stays as it was";

    // No real pointer goes away, so the leaving has to be sent as well.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(viewport, &leave);
    EXPECT_NE(shade(1, 0), blue) << "the highlight leaves with the pointer";
}

} // namespace

namespace {

// Set VANTREL_GRAB_DIR to a folder to get the repair screens as PNG, light and dark.
class RepairReportGrabs : public RepairReportScreensTest, public ::testing::WithParamInterface<bool> { };

TEST_P(RepairReportGrabs, entryScreenWithTheTroubleFormAndTheSummary)
{
    const bool dark = GetParam();
    SystemColorScheme::setOverride(dark);
    AppTheme::apply(dark ? AppTheme::darkTheme() : AppTheme::lightTheme());
    auto save = [&](QWidget* widget, const QString& name) {
        // Lets pending layout and paint work finish first, so the picture does not show a
        // half-built page.
        runQueuedEvents();
        const QImage image = grabInLook(widget, name, dark);
        // The page is drawn in the theme's own background, not left blank.
        EXPECT_EQ(image.pixelColor(image.width() / 2, image.height() - 4).lightness() < 128, dark)
            << name.toStdString();
    };
    preferences().setString(PreferenceKeys::selectedRepairReportFormat, "Hapag Lloyd Reefer Trouble Report");
    CreateRepairReportScreen* entry = openEntry();
    EXPECT_TRUE(waitFor([&] { return entry->selectedFormat() == "Hapag Lloyd Reefer Trouble Report"; }));
    ASSERT_TRUE(hapagForm(entry));
    save(&navigator, "create_repair_report_hapag");
    navigator.pop();

    // One row is enough to bring up the table; an empty store would show the note instead.
    RepairReportData report;
    report.selectedDate = "05/03/2025";
    report.containerNo = "ABCU1234567";
    report.partNumber = "[Compressor+, Relay+]";
    report.spentHours = "3.50";
    report.repairStatus = "Repaired";
    SqlHelperVoyage::createRepairReport(report).result();
    RepairReportSummaryScreen* summary = shown(new RepairReportSummaryScreen);
    ASSERT_TRUE(waitFor([&] { return !summary->isBusy(); }));
    save(&navigator, "repair_report_summary");
    // The override and the theme are set for the whole program, so they are put back for the tests
    // that run afterwards.
    SystemColorScheme::setOverride(std::nullopt);
    AppTheme::apply(AppTheme::lightTheme());
}

// Bool gives false and then true, which the test takes as light and then dark.
INSTANTIATE_TEST_SUITE_P(LightAndDark, RepairReportGrabs, ::testing::Bool());

} // namespace
