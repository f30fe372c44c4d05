/*
 * Stores containers in the voyage database, opens the screen that lists them, and checks the paged
 * table, the wheel scrolling and the workbook export against what was stored. Rows have to be
 * stored before the screen is opened, because openScreen waits for a single load and the tests
 * read the table right after it. Button presses go through click, table text is read through cell,
 * and results outside the screen are read from the top dialog, the toast and the downloads folder.
 * The last two tests cover an empty list and a disk that has no room for the workbook.
 */
#include "exchange_screens_fixture.h"

#include "logic/stowage/stowage_list.h"
#include "models/data_info.h"
#include "platform/settings/keys/import_keys.h"
#include "platform_base/standard_folders.h"
#include "support/full_disk.h"
#include "support/top_dialog.h"
#include "support/xlsx_sheet_facts.h"
#include "ui/stowage/baplie_excel_screen.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QWheelEvent>

namespace {

class BaplieExcelScreenTest : public ExchangeScreensFixture {
protected:
    static PreferencesStore& prefs() { return PreferencesStore::instance(); }
    // The load ends some time after the screen opens, so reading the table earlier could find it
    // empty. The wait is an EXPECT because gtest's ASSERT macros need a function that returns
    // void.
    BaplieExcelScreen* openScreen()
    {
        auto* screen = open(new BaplieExcelScreen);
        EXPECT_TRUE(waitFor([screen] { return !screen->isLoading(); }));
        return screen;
    }
    static void click(BaplieExcelScreen* screen, const char* name)
    {
        // The name must belong to a button of this screen, as the pointer is used at once. Qt
        // ignores click() on a disabled button, and the paging steps rely on that at both ends of
        // the list.
        screen->findChild<QPushButton*>(name)->click();
        QApplication::processEvents();
    }
    // The row counts from the top of the page on show, not from the top of the whole list: on page
    // 2/3 row 0 holds number 51.
    static QString cell(BaplieExcelScreen* screen, int row, int column)
    {
        const QAbstractItemModel* model = screen->table()->model();
        return model->data(model->index(row, column)).toString();
    }
    // Stores `count` containers whose positions run down from the last, so the viewer must reorder them.
    void storeRows(int count)
    {
        std::vector<DataInfo> rows;
        for (int i = count; i >= 1; --i) {
            char position[16];
            // Two digits are a minimum width: 1 gives "010182" and 120 gives "1200182", which
            // still fits the 16 bytes.
            std::snprintf(position, sizeof position, "%02d0182", i);
            // Containers 1 and 2 carry the special values, a temperature of three readings and an
            // imo of "3". They are stored last but come first once the list is ordered, so the
            // tests find them in table rows 0 and 1.
            rows.push_back(DataInfo { .nameOfCargo = "BANANAS",
                .containerNumber = "KSTU" + std::to_string(100000 + i),
                .temp = i == 1 ? "-18.0/-18/-18" : "13.3",
                .baroti = position,
                .imo = i == 2 ? std::optional<std::string>("3") : std::nullopt });
        }
        for (const DataInfo& row : rows)
            await(SqlHelperVoyage::insertBaplieContainerTable(row));
    }
};

} // namespace

TEST_F(BaplieExcelScreenTest, pagesThroughAHundredAndTwentyRowsAndExportsThemAll)
{
    storeRows(120);
    // Rows without a number are not listed.
    await(SqlHelperVoyage::insertBaplieContainerTable(DataInfo { .baroti = "000182" }));
    BaplieExcelScreen* screen = openScreen();
    ASSERT_EQ(screen->allRows().size(), 120u);
    QTableView* table = screen->table();
    // The model holds just the page on show while allRows holds the whole list. With 50 rows to a
    // page, 120 rows make pages of 50, 50 and 20, hence "1/3".
    EXPECT_EQ(table->model()->rowCount(), 50);
    EXPECT_EQ(screen->rangeText(), "1/3");
    EXPECT_EQ(table->model()->headerData(2, Qt::Horizontal).toString(), "PORT OF\nORIGIN");
    EXPECT_EQ(cell(screen, 0, 0), "1");
    EXPECT_EQ(cell(screen, 0, 8), "010182");
    EXPECT_EQ(cell(screen, 0, 7), "-18.0") << "one repeated number shows once";
    EXPECT_EQ(cell(screen, 1, 9), "3");
    // storeRows sets nothing for this column, and the table then shows one space instead of an
    // empty string.
    EXPECT_EQ(cell(screen, 0, 10), " ");
    EXPECT_EQ(table->model()->data(table->model()->index(0, 4), Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));

    // One press and the state expected after it. The steps share one screen, so each starts from
    // the page the step before it left, and their order matters.
    struct Step {
        const char* button;
        const char* range;
        int rows;
        const char* firstNumber;
        bool previousEnabled;
        bool nextEnabled;
    };
    auto* previous = screen->findChild<QPushButton*>("previousButton");
    auto* next = screen->findChild<QPushButton*>("nextButton");
    EXPECT_FALSE(previous->isEnabled()) << "nothing before the first page";
    EXPECT_TRUE(next->isEnabled());
    // The first and the fourth step press a button that is disabled at that end of the list and
    // expect nothing to change. The pages on show run 1, 2, 3, 3, 2, 3.
    const Step steps[]
        = { { "previousButton", "1/3", 50, "1", false, true }, { "nextButton", "2/3", 50, "51", true, true },
              { "nextButton", "3/3", 20, "101", true, false }, { "nextButton", "3/3", 20, "101", true, false },
              { "previousButton", "2/3", 50, "51", true, true }, { "nextButton", "3/3", 20, "101", true, false } };
    for (const Step& step : steps) {
        click(screen, step.button);
        EXPECT_EQ(screen->rangeText(), step.range) << step.button;
        EXPECT_EQ(table->model()->rowCount(), step.rows) << step.range;
        EXPECT_EQ(cell(screen, 0, 0), step.firstNumber) << step.range;
        EXPECT_EQ(previous->isEnabled(), step.previousEnabled) << step.range;
        EXPECT_EQ(next->isEnabled(), step.nextEnabled) << step.range;
    }
    // The steps end on page 3, which holds numbers 101 to 120, so its twentieth row is number 120.
    // Ending away from page 1 also makes the return to it below visible.
    EXPECT_EQ(cell(screen, 19, 0), "120");

    // A new page size starts again on the first page.
    auto* sizes = screen->findChild<QComboBox*>("pageSize");
    ASSERT_EQ(sizes->count(), 5);
    EXPECT_EQ(sizes->currentText(), "50");
    sizes->setCurrentIndex(0);
    // Qt sends activated only when the user picks an entry, not for setCurrentIndex, so the test
    // sends it itself. Twenty rows to a page turn 120 rows into six pages.
    emit sizes->activated(0);
    EXPECT_EQ(screen->rangeText(), "1/6");
    EXPECT_EQ(table->model()->rowCount(), 20);
    EXPECT_EQ(cell(screen, 0, 0), "1");

    // The workbook holds every listed row with the stored temperature text.
    prefs().setString(PreferenceKeys::ediFileName, "plan.edi");
    click(screen, "exportButton");
    // The dialog comes after the workbook is written, so once it is there the folder can be read.
    ASSERT_TRUE(waitFor([] { return topDialog() != nullptr; }));
    EXPECT_EQ(topDialog()->findChild<QLabel*>("baplieFile")->accessibleName(), "Baplie File: plan.edi");
    const auto files = filesIn(downloads());
    ASSERT_EQ(files.size(), 1u);
    EXPECT_TRUE(files[0].starts_with("baplie_excel_")) << files[0];
    QFile written(downloads() + "/" + QString::fromStdString(files[0]));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    const SheetFacts facts = SheetFacts::of(std::vector<char>(bytes.begin(), bytes.end()));
    EXPECT_TRUE(facts.cellHas("A1", "'No'"));
    EXPECT_TRUE(facts.cellHas("K1", "'CLASS & UN'"));
    // The header takes sheet row 1, so container n stands in row n + 1: number 120 is in A121 and
    // A122 must not exist. All 120 are there although the table now shows 20.
    EXPECT_TRUE(facts.cellHas("A121", "int:120")) << facts.cell("A121");
    EXPECT_TRUE(facts.cellHas("I2", "'010182'"));
    EXPECT_TRUE(facts.cellHas("H2", "'-18.0/-18/-18'")) << facts.cell("H2");
    EXPECT_TRUE(facts.cellHas("J3", "'3'"));
    EXPECT_EQ(facts.cell("A122"), "<no cell>");
    // No class was stored for this container, and either a text cell or an empty one is accepted
    // for it.
    EXPECT_EQ(facts.cellHas("K2", "str:") || facts.cellHas("K2", "empty"), true) << facts.cell("K2");
}

// A notch moves the list as far sideways with shift as it moves it down without, in a narrow window too,
// where Qt's own sideways step (a share of the width) skipped columns.
TEST_F(BaplieExcelScreenTest, shiftWithTheWheelMovesTheListSidewaysAsFarAsTheWheelMovesItDown)
{
    // Sixty rows fill a first page of 50, far taller than the window, and the width of 400 leaves
    // columns out of sight, so there is room to scroll both ways.
    storeRows(60);
    window.resize(400, 720);
    BaplieExcelScreen* screen = openScreen();
    QTableView* table = screen->table();
    // Both ranges are laid out in the view's own time, the rows' one (counted in rows) too.
    ASSERT_TRUE(waitFor([table] {
        // A range shorter than one notch would cut the movement off and make the distances differ,
        // so both need room: more than 120 pixels sideways and at least three rows down.
        return table->horizontalScrollBar()->maximum() > 240 && table->verticalScrollBar()->maximum() >= 3;
    }));
    const auto turn = [table](Qt::KeyboardModifiers modifiers) {
        const QPointF inside(table->viewport()->rect().center());
        // A delta of -120 is one notch towards the end of the list, given on the vertical axis in
        // both turns; just the modifier differs.
        QWheelEvent wheel(inside, table->viewport()->mapToGlobal(inside), {}, QPoint(0, -120), Qt::NoButton, modifiers,
            Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(table->viewport(), &wheel);
    };
    turn(Qt::NoModifier);
    // The header offsets are in pixels on both axes, whereas the vertical scroll bar counts rows,
    // so the offsets are what can be compared.
    const int down = table->verticalHeader()->offset();
    EXPECT_EQ(down, 120) << "three rows of 40";
    turn(Qt::ShiftModifier);
    EXPECT_EQ(table->horizontalHeader()->offset(), down);
    EXPECT_EQ(table->verticalHeader()->offset(), down) << "shift leaves the rows where they were";
}

TEST_F(BaplieExcelScreenTest, withoutRowsThereIsNoTableAndNothingToExport)
{
    // This row is stored but has an empty number, which keeps it off the list just as a missing
    // number does in the paging test.
    await(SqlHelperVoyage::insertBaplieContainerTable(DataInfo { .containerNumber = "", .baroti = "010182" }));
    BaplieExcelScreen* screen = openScreen();
    // The current page stays 1 while the page count is 0, and pressing the disabled buttons must
    // not move it.
    EXPECT_EQ(screen->rangeText(), "1/0");
    EXPECT_FALSE(screen->table()->isVisibleTo(screen));
    EXPECT_FALSE(screen->findChild<QPushButton*>("previousButton")->isEnabled());
    EXPECT_FALSE(screen->findChild<QPushButton*>("nextButton")->isEnabled());
    click(screen, "nextButton");
    click(screen, "previousButton");
    EXPECT_EQ(screen->rangeText(), "1/0");
    click(screen, "exportButton");
    EXPECT_EQ(Toast::currentMessage(), "First import baplie");
    EXPECT_TRUE(filesIn(downloads()).empty());
    EXPECT_EQ(topDialog(), nullptr);
}

TEST_F(BaplieExcelScreenTest, onAFullDiskTheExportSaysSoOpensNoDialogAndKeepsTheOlderFile)
{
    storeRows(3);
    BaplieExcelScreen* screen = openScreen();
    FullDisk disk;
    // The folders are swapped after the screen has opened, so the export has to look them up when
    // it runs.
    ServiceLocator::put<StandardFolders>(std::make_shared<FixedStandardFolders>(disk.path().toStdString()));
    // The name comes from the fixture's clock, so the export is aimed at the very file that is
    // already there, and a failed write could damage it.
    const QString older = QString::fromStdString(
        StandardFolders::instance().downloads() + "/" + stowage_list::exportFileName(clock->now()));
    writeFileForTest(older, "older workbook");
    // Filling comes after the older workbook is written, as that write needs room too.
    disk.fill();
    click(screen, "exportButton");
    ASSERT_TRUE(waitFor([] { return Toast::currentMessage().startsWith("The workbook could not be written: "); }))
        << Toast::currentMessage().toStdString();
    EXPECT_EQ(topDialog(), nullptr);
    EXPECT_EQ(fileContent(older), "older workbook");
}
