/*
 * Renders the container screens and their dialogs in a light and a dark look, and checks the
 * result by measuring widgets and reading pixels. Each test stores the rows its screens will read,
 * pushes a screen on the shared navigator, waits until it has loaded and then grabs the whole
 * window. The layout checks sit in the saving helper, so a screen that is merely grabbed is
 * checked as well. Rows and preferences must be in place before the screen that reads them is
 * built, and a dialog must be finished before the next one is raised.
 */
#include "container_screens_fixture.h"
#include "container_store_rows.h"
#include "platform/settings/keys/temp_report_keys.h"
#include "platform/settings/keys/voyage_keys.h"
#include "platform_base/service_locator.h"

#include "kit/look/app_theme.h"
#include "kit/look/color_const.h"
#include "platform/services/system_color_scheme.h"
#include "support/queued_events.h"
#include "support/screen_grab.h"
#include "support/themed_look.h"
#include "support/top_dialog.h"
#include "support/top_dialog_checks.h"
#include "ui/containers/add_container_screen.h"
#include "ui/containers/additional_info_screen.h"
#include "ui/containers/container_form_parts.h"
#include "ui/containers/container_info_screen.h"
#include "ui/containers/create_new_temp_report.h"
#include "ui/containers/create_voyage_screen.h"
#include "ui/containers/update_container_screen.h"
#include "ui/containers/update_temp_data_screen.h"
#include "ui/containers/view_history_screen.h"

#include <QDir>
#include <QHeaderView>
#include <QPushButton>
#include <QStyleOptionHeader>
#include <QTableView>

// Set VANTREL_GRAB_DIR to a folder to get the container screens and their dialogs as PNG, light and dark.

namespace {

class ContainerScreenGrabs : public ContainerScreensFixture, public ::testing::WithParamInterface<bool> {
protected:
    // The look goes on before the base fixture shows the navigator, so the window and the screens
    // pushed on it are first drawn in the look under test.
    void SetUp() override
    {
        dark = GetParam();
        applyLook(dark);
        ContainerScreensFixture::SetUp();
    }
    // The reverse of SetUp: open dialogs and services go while the test's look still holds, and
    // only then does the system look return for later tests.
    void TearDown() override
    {
        ContainerScreensFixture::TearDown();
        restoreSystemLook();
    }

    // Saves the grab and checks that no shown button cuts its text and nothing spills past the window.
    void save(QWidget* widget, const QString& name)
    {
        // Pending layout and resize events must run first, or the widths measured below could be
        // those from before the last change.
        runQueuedEvents();
        for (QPushButton* button : widget->findChildren<QPushButton*>()) {
            // Hidden buttons may never have been given a real width, and a button with no text has
            // nothing to cut.
            if (!button->isVisibleTo(widget) || button->text().isEmpty())
                continue;
            // Measures the text with its line breaks honoured, so a label on two lines needs the
            // width of its longer line, not of both together.
            const int needed = button->fontMetrics().size(0, button->text()).width();
            EXPECT_LE(needed, button->width()) << name.toStdString() << ": " << button->text().toStdString();
        }
        // The layout's least width must fit the window: a page that needs 720 in a window of 700
        // fails here, even where the grab itself looks whole.
        EXPECT_LE(widget->minimumSizeHint().width(), widget->width()) << name.toStdString();
        // A fatal check inside a helper leaves the helper only, so the calling test goes on to its
        // next grab.
        ASSERT_FALSE(grabInLook(widget, name, dark).isNull());
    }
    // Waits for the dialog on top, shrinks or grows it to its content, saves it and finishes it.
    // The queue runs once more at the end so that what the closing has posted is done before the
    // caller raises another dialog. When no dialog comes, the helper returns before it touches the
    // null pointer.
    void grabDialog(const QString& name)
    {
        ASSERT_TRUE(waitFor([] { return topDialog() != nullptr; })) << name.toStdString();
        QWidget* dialog = topDialog();
        dialog->adjustSize();
        save(dialog, name);
        finishDialog(dialog);
        runQueuedEvents();
    }

    // Copied from the test parameter in SetUp; it picks the look of the grabs and the colours the
    // pixels are compared with.
    bool dark = false;
};

// A container with its three set temperatures filled in and its humidity and gas values left
// empty, so the screens also show how they lay out blank values.
DataInfo sampleContainer()
{
    DataInfo c;
    c.containerNumber = "MSKU 204812-3";
    c.baroti = "010182";
    c.nameOfCargo = "Frozen fish fillets in cartons";
    c.portOfOrigin = "NLRTM";
    c.portOfDestination = "SGSIN";
    c.cargoWeightMt = "24.5";
    c.containerType = "45R1";
    c.temp = "-18.0/-18.0/-18.0";
    c.ventCbm = "0";
    c.rh = "";
    c.c02 = "";
    c.o2 = "";
    return c;
}

} // namespace

TEST_P(ContainerScreenGrabs, containerScreenLayoutsAndItsDialogs)
{
    VoyageModel voyage;
    // Waits for the store to give the id, since the screens below take the voyage with the id it
    // was stored under.
    voyage.id = SqlHelperVoyage::createVoyage("V1", "", "", "", "", "").result();
    preferences().setBool(PreferenceKeys::createNewVoyage, true);
    preferences().setBool(PreferenceKeys::createNewTemp, true);
    // The date and time are the same as those handed to the screens below, with the time unpadded
    // as "9:5".
    preferences().setStringList(
        PreferenceKeys::newReportData, { "2024-03-05", "9:5", "21.00", "18.50", "05-03-2024 09:05:00" });
    // The limit that the reading typed further down breaks; it must be stored before that reading
    // is saved.
    InputAlertModel rule;
    rule.title = "Loading temp - Set temp";
    rule.value = 5.0;
    rule.isAllow = 0;
    SqlHelperVoyage::insertInputAlertTable(rule).waitForFinished();
    DataInfo container = sampleContainer();
    container.id = storeContainer(container);

    // No manifest row is stored yet, so the form starts closed and has to be opened by its button.
    auto* stowage = shown(new ContainerInfoScreen(container, std::nullopt, false, voyage, "2024-03-05", "9:5"));
    ASSERT_TRUE(waitFor([stowage] { return !stowage->isBusy(); }));
    save(&navigator, "container_stowage_closed");
    press(stowage, "saveReading");
    ASSERT_TRUE(stowage->isFormOpen());
    save(&navigator, "container_stowage_form");
    navigator.pop();

    // The number is the sample container's without its space and dash: "MSKU 204812-3" becomes
    // "MSKU2048123". With this row stored, the second screen is expected to open its form with no
    // press.
    DataInfo manifest;
    manifest.containerNumber = "MSKU2048123";
    manifest.nameOfCargo = "Frozen fish";
    manifest.temp = "-18";
    manifest.ventCbm = "0";
    manifest.c02 = "5";
    manifest.o2 = "21";
    manifest.CA = "no";
    SqlHelperVoyage::insertExcelFileDataTable(manifest).waitForFinished();
    auto* screen = shown(new ContainerInfoScreen(container, std::nullopt, false, voyage, "2024-03-05", "9:5"));
    // Waits for the form as well as for the loading, because nothing here presses the button that
    // opened it the first time.
    ASSERT_TRUE(waitFor([screen] { return !screen->isBusy() && screen->isFormOpen(); }));
    save(&navigator, "container_manifest_form");
    {
        // The "?" beside "Err/Alarm code" reads on the page: its glyph stands out from the button's ground.
        auto* help = screen->findChild<QPushButton*>("alarmCodeHelp");
        ASSERT_NE(help, nullptr);
        const QImage button = help->grab().toImage();
        // A pixel just inside the corner stands for the ground, away from the glyph in the middle.
        const QColor ground = button.pixelColor(2, 2);
        // Two equal colours have a contrast ratio of 1, the lowest there is, so a button without a
        // visible glyph stays at 1 and fails. One pixel that reaches 3 is enough, which leaves the
        // soft edges of the glyph out of account.
        double strongest = 1;
        for (int y = 0; y < button.height(); ++y)
            for (int x = 0; x < button.width(); ++x)
                strongest = std::max(strongest, ColorConst::contrastRatio(button.pixelColor(x, y), ground));
        EXPECT_GE(strongest, 3.0);
    }

    // The set temperature is -18, so a loading temperature of -10 gives -10 - (-18) = 8 degrees,
    // over the stored limit of 5, and saving raises the alert.
    type(screen->formField(ReadingField::loadingTemp)->editor(), "-10");
    screen->saveContainerInfo();
    ASSERT_TRUE(waitFor([] { return dialogName() == "inputAlertDialog"; }));
    EXPECT_TRUE(dialogLines().contains("Loading temp - Set temp > 5.0 deg"));
    // This finishes the alert, so the reading has to be saved again below to get a fresh one whose
    // button can be pressed.
    grabDialog("dialog_alert");
    {
        // ReCheck puts the focus in the alerted field, which shows it by its border.
        screen->saveContainerInfo();
        ASSERT_TRUE(waitFor([] { return dialogName() == "inputAlertDialog"; }));
        for (QPushButton* button : topDialog()->findChildren<QPushButton*>())
            if (button->text() == "ReCheck")
                button->click();
        QWidget* field = screen->formField(ReadingField::loadingTemp)->editor();
        // Focus arrives through the event loop, so it is waited for; a grab taken at once could
        // still show the plain border.
        ASSERT_TRUE(waitFor([field] { return field->hasFocus(); }));
        runQueuedEvents();
        const QImage image = grabInLook(&navigator, "container_recheck_focus", dark);
        // The leftmost pixel at half the field's height lies on its border, clear of the rounded
        // corners and of the text. The widget position is used directly as an image position, so
        // the grab has to hold one pixel for each widget unit.
        const QColor border = image.pixelColor(field->mapTo(&navigator, QPoint(0, field->height() / 2)));
        EXPECT_TRUE(closeTo(border, ColorConst::blueColor(), 30)) << colourText(border);
    }
    press(screen, "moveContainer");
    grabDialog("dialog_move");
    press(screen, "deleteContainer");
    grabDialog("dialog_delete");
    // Raised directly through the shared dialog builder, so the picture needs no invalid reading
    // or occupied position to be set up first.
    ContainerFormParts::messageDialog(
        screen, "invalidDataDialog", "Invalid Data", { "Set temp: -18.0 / -16", "RAT: -" }, { { "OK", true } });
    grabDialog("dialog_invalid_data");
    ContainerFormParts::messageDialog(
        screen, "barotiExistsDialog", "Exits", { "Bay Row Tier already exists" }, { { "OK", true } });
    grabDialog("dialog_exits");
}

TEST_P(ContainerScreenGrabs, historyAndForms)
{
    // Two readings of one container, so the table has a second row; the column-line probe below
    // falls in that row.
    for (auto [date, time] : { std::pair { "2024-03-05", "9:5" }, { "2024-02-20", "14:30" } }) {
        TempDataModel reading;
        reading.containerNo = "MSKU 204812-3";
        reading.reportDate = date;
        reading.reportTime = time;
        reading.stowagePosition = "010182";
        reading.loadingTemp = "-18.00";
        reading.DAT = "-18.40";
        reading.RAT = "-17.60";
        reading.remark = "Unit in Defrost Mode";
        SqlHelperVoyage::createTempReport(reading).waitForFinished();
    }
    auto* history = shown(new ViewHistoryScreen("MSKU 204812-3"));
    ASSERT_TRUE(waitFor([history] { return !history->isBusy(); }));
    save(&navigator, "history");
    {
        // Every cell is framed, not only the header: the line under the first row and the one after the
        // first column carry the table-border colour.
        auto* table = history->findChild<QTableView*>("historyTable");
        ASSERT_NE(table, nullptr);
        const QImage image = grabScreen(&navigator, QString("history_probe_%1").arg(dark ? "dark" : "light"));
        // The last pixel line of the first row: a row at 0 with a height of 30 has its line at 29.
        const int rowLine = table->rowViewportPosition(0) + table->rowHeight(0) - 1;
        const int columnLine = table->columnViewportPosition(0) + table->columnWidth(0) - 1;
        const QColor border = ColorConst::tableBorderOf(dark);
        // A third of the way along the first column, so the point meets the row's line and not the
        // column's.
        const QPoint under = table->viewport()->mapTo(&navigator, QPoint(table->columnWidth(0) / 3, rowLine));
        // Four pixels into the second row, so the point meets the column's line and not the one
        // under the first row.
        const QPoint beside = table->viewport()->mapTo(&navigator, QPoint(columnLine, table->rowHeight(0) + 4));
        EXPECT_TRUE(closeTo(image.pixelColor(under), border, 10)) << colourText(image.pixelColor(under));
        EXPECT_TRUE(closeTo(image.pixelColor(beside), border, 10)) << colourText(image.pixelColor(beside));
    }

    VoyageModel voyage;
    voyage.id = 1;
    voyage.voyageNo = "V1";
    voyage.leftBerth = "2024-03-01";
    shown(new CreateVoyageScreen(false, voyage));
    save(&navigator, "voyage_form");
    shown(new CreateNewTempReport);
    save(&navigator, "new_report_form");
    auto* add = shown(new AddContainerScreen(std::nullopt));
    // Pressing the foot button on the untouched form makes the grab show the form after
    // validation, not as it opens.
    add->footButton()->click();
    save(&navigator, "add_container_validated");
    shown(new UpdateContainerScreen(sampleContainer(), voyage));
    save(&navigator, "update_container");
    auto* info = shown(new AdditionalInfoScreen(sampleContainer(), "9:5", "2024-03-05", 1));
    ASSERT_TRUE(waitFor([info] { return !info->isLoading(); }));
    save(&navigator, "additional_info");
    TempDataModel reading;
    reading.idReport = 1;
    reading.loadingTemp = "-18.00";
    shown(new UpdateTempDataScreen(reading));
    save(&navigator, "update_reading");

    DataInfo occupant = sampleContainer();
    ContainerFormParts::messageDialog(&navigator, "barotiDialog", "Update Container Position",
        { "Container No.: MSKU 204812-3", "Baroti: 010182", "Overwrite position with this container?" },
        { { "Cancel", false }, { "Yes", true } });
    grabDialog("dialog_position");

    // Replaces the scripted picker, which the fixture put in place, with the one that opens real
    // dialogs, as there would be nothing to grab otherwise. It comes last so that the screens
    // above still run with the scripted one.
    ServiceLocator::put<DateTimePicker>(std::make_shared<DialogDateTimePicker>());
    DateTimePicker::instance().pickFormDate(&navigator);
    grabDialog("picker_date");
    DateTimePicker::instance().pickFormTime(&navigator);
    grabDialog("picker_time");
}

// Every column header of the history shows whole, in a narrow window and a wide one: the room the
// style leaves for a section's label holds its text, and the table scrolls sideways instead.
TEST_P(ContainerScreenGrabs, theHistoryShowsEveryColumnHeaderWhole)
{
    TempDataModel reading;
    reading.containerNo = "MSKU 204812-3";
    reading.reportDate = "2024-03-05";
    reading.stowagePosition = "010182";
    reading.commodity = "Frozen fish fillets in cartons";
    reading.remark = "Unit in Defrost Mode";
    SqlHelperVoyage::createTempReport(reading).waitForFinished();
    auto* history = shown(new ViewHistoryScreen("MSKU 204812-3"));
    ASSERT_TRUE(waitFor([history] { return !history->isBusy(); }));
    auto* table = history->findChild<QTableView*>("historyTable");
    ASSERT_NE(table, nullptr);
    QHeaderView* header = table->horizontalHeader();
    // The narrow width forces the columns to compete for room, while the wide one shows whether
    // stretching them starves any column.
    for (const int width : { 360, 1280 }) {
        navigator.resize(width, 720);
        runQueuedEvents();
        save(&navigator, QStringLiteral("history_%1").arg(width));
        for (int section = 0; section < header->count(); ++section) {
            const QString text = table->model()->headerData(section, Qt::Horizontal).toString();
            // The option is filled by hand as the style needs it to work out the label's place.
            // The section is laid at 0, 0 because only its width counts here.
            QStyleOptionHeader option;
            option.initFrom(header);
            option.rect = QRect(0, 0, header->sectionSize(section), header->height());
            option.section = section;
            option.text = text;
            option.textAlignment = Qt::AlignCenter;
            // The style takes its margins off the section. If it kept 4 pixels on each side, a
            // section of 100 would leave 92, and a text of 95 would be cut although it is narrower
            // than the section.
            const QRect label = header->style()->subElementRect(QStyle::SE_HeaderLabel, &option, header);
            EXPECT_GE(label.width(), header->fontMetrics().horizontalAdvance(text))
                << width << " wide: \"" << text.toStdString() << "\" in " << header->sectionSize(section);
        }
        // A cell's text fits its column too.
        for (int column = 0; column < table->model()->columnCount(); ++column) {
            const QString text = table->model()->index(0, column).data().toString();
            EXPECT_GE(table->columnWidth(column), table->fontMetrics().horizontalAdvance(text))
                << width << " wide: " << text.toStdString();
        }
    }
}

// The blue bar of the history lies at the top of the window, with the page below it, whether the
// container has readings or none: the rows of the grab that carry the bar's blue, read down its right
// edge (beside the title and the back arrow).
TEST_P(ContainerScreenGrabs, theHistoryKeepsItsBarAtTheTopWithAndWithoutReadings)
{
    TempDataModel reading;
    reading.containerNo = "MSKU 204812-3";
    reading.reportDate = "2024-03-05";
    SqlHelperVoyage::createTempReport(reading).waitForFinished();
    navigator.resize(1280, 720);
    // Only the first number has a stored reading, so the second shows the history with no rows.
    for (const char* number : { "MSKU 204812-3", "TGHU 100000-1" }) {
        SCOPED_TRACE(number);
        auto* history = shown(new ViewHistoryScreen(number));
        ASSERT_TRUE(waitFor([history] { return !history->isBusy(); }));
        runQueuedEvents();
        const QImage image = grabScreen(&navigator,
            QStringLiteral("history_bar_%1_%2").arg(history->rows() ? "one" : "none").arg(dark ? "dark" : "light"));
        std::vector<int> blueRows;
        for (int y = 0; y < image.height(); ++y)
            if (closeTo(image.pixelColor(image.width() - 4, y), ColorConst::blueColor(), 6))
                blueRows.push_back(y);
        // Must stop the test when no blue is found, since front() and back() on an empty vector
        // are undefined.
        ASSERT_FALSE(blueRows.empty());
        EXPECT_EQ(blueRows.front(), 0) << "the bar starts at y " << blueRows.front();
        // The span equals the count only when no row is missing between. Rows 0 to 55 give 56 and
        // 56; a further blue row at 300 would give 301 against 57.
        EXPECT_EQ(blueRows.back() - blueRows.front() + 1, int(blueRows.size())) << "the bar is one band";
        EXPECT_LE(blueRows.back(), 56);
        // The page below the bar is the screen's own, down to the window's foot.
        const QColor page = image.pixelColor(image.width() / 2, image.height() - 4);
        // The tolerance is wider than the one used to find the bar, so a shade merely near the
        // blue fails here too.
        EXPECT_FALSE(closeTo(page, ColorConst::blueColor(), 30)) << colourText(page);
        // Takes this history away so that the next number starts from the same page below.
        navigator.pop();
    }
}

// Runs each test of the suite with false, the light look, and with true, the dark one.
INSTANTIATE_TEST_SUITE_P(LightAndDark, ContainerScreenGrabs, ::testing::Bool());
