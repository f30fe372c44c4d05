/*
 * Puts the alarm-code search, the reefer inventory and the spares sync section through their main
 * states and takes a picture at each one, with every test run once in the light look and once in
 * the dark. A test fills the store first where its screen needs rows, adds the screen to the
 * window's layout, waits until the loaded data has arrived, and only then grabs. The grabs go
 * through save(), which judges the theme by the lightness of a single background pixel. Some tests
 * also read colours or label texts directly, where one pixel would not tell enough.
 */
#include "spares_screen_fixture.h"

#include "common/catalogues/alarm_code_search.h"
#include "kit/look/app_theme.h"
#include "kit/look/color_const.h"
#include "kit/widgets/collapsible_section.h"
#include "kit/widgets/common_widget.h"
#include "kit/widgets/custom_text_form_field.h"
#include "kit/widgets/search_alarm_code_pop_up.h"
#include "platform/services/system_color_scheme.h"
#include "support/queued_events.h"
#include "support/screen_grab.h"
#include "support/themed_look.h"
#include "support/top_dialog.h"
#include "ui/alarms_spares/reefer_inventory_screen.h"
#include "ui/alarms_spares/search_error_alarm_code_screen.h"
#include "ui/alarms_spares/spares_table_view.h"
#include "ui/alarms_spares/sync_spares_inventory_section.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

// Set VANTREL_GRAB_DIR to a folder to get the alarm-code and spares screens and dialogs as PNG, light
// and dark. Each grab also checks that the page is drawn in the theme it was given.

namespace {

class AlarmSparesGrabs : public SparesScreenFixture, public ::testing::WithParamInterface<bool> {
protected:
    // The look is applied before the base set-up and before the test creates its screen, so
    // widgets that take their colours when built get the right theme. The margins are zero so that
    // the page reaches the window's edges, where save() takes its sample.
    void SetUp() override
    {
        dark = GetParam();
        applyLook(dark);
        SparesScreenFixture::SetUp();
        layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    // Undoes SetUp in reverse order, so the fixture is taken down while the test's look still
    // applies.
    void TearDown() override
    {
        SparesScreenFixture::TearDown();
        restoreSystemLook();
    }

    // Grabs `widget`, checks that the point `probe` (a spot of plain background) is dark in the dark
    // look and light in the light one, and saves the picture when asked to.
    void save(QWidget* widget, const QString& name, QPoint probe = QPoint(6, -6), bool dimmed = false)
    {
        runQueuedEvents();
        const QImage image = grabInLook(widget, name, dark);
        // A fatal assertion leaves only this helper, not the test that called it, and it compiles
        // only because save() returns void.
        ASSERT_FALSE(image.isNull());
        // A negative coordinate counts back from the right or bottom edge: in a picture 400 pixels
        // high the default (6, -6) reads the pixel at (6, 394), near the bottom left corner.
        const QPoint at(probe.x() >= 0 ? probe.x() : image.width() + probe.x(),
            probe.y() >= 0 ? probe.y() : image.height() + probe.y());
        const int lightness = image.pixelColor(at).lightness();
        // The busy layer darkens a light page too, so a dimmed grab has one limit for both themes
        // and must be tested first. For the others, a lightness from 110 to 150 fails in either
        // theme.
        if (dimmed)
            EXPECT_LT(lightness, 140) << name.toStdString() << " is covered by the busy layer";
        else if (dark)
            EXPECT_LT(lightness, 110) << name.toStdString();
        else
            EXPECT_GT(lightness, 150) << name.toStdString();
    }
    // Gives null when no dialog is open or the top one is of another type. Call it again after
    // each search, since the pointer from the search before belongs to a dialog that has been
    // dealt with.
    static SearchAlarmCodePopUp* popup()
    {
        QApplication::processEvents();
        return qobject_cast<SearchAlarmCodePopUp*>(topDialog());
    }

    bool dark = false;
    QVBoxLayout* layout = nullptr;
};

} // namespace

// Takes one screen through three searches: by make alone, by part of a code, and by a code that
// matches nothing. Each one is answered through the pick dialog, so a dialog has to be applied or
// finished before the next search begins.
TEST_P(AlarmSparesGrabs, alarmCodeSearchAndPickDialog)
{
    auto* screen = new SearchErrorAlarmCodeScreen("10");
    layout->addWidget(screen);
    screen->changeMake("Starcool");
    screen->search();
    SearchAlarmCodePopUp* dialog = popup();
    ASSERT_NE(dialog, nullptr);
    save(dialog, "alarm_pick_dialog_list");
    {
        // A ticked row's box is filled with the brand blue; an unticked one's is not.
        dialog->setTicked(0, true);
        runQueuedEvents();
        const QImage image = grabInLook(dialog, "alarm_pick_dialog_ticked", dark);
        QListView* list = dialog->listView();
        // Counts the near-blue pixels in the first 36 columns of a row. The row's rectangle is
        // relative to the list's viewport and the picture shows the whole dialog, hence the
        // mapping. QRect's bottom and right are inclusive, so a row 30 high has 36 x 30 = 1080
        // pixels looked at.
        auto bluePixels = [&](int row) {
            const QRect rect = list->visualRect(list->model()->index(row, 0));
            const QRect box(list->viewport()->mapTo(dialog, rect.topLeft()), QSize(36, rect.height()));
            int count = 0;
            for (int y = box.top(); y <= box.bottom(); ++y)
                for (int x = box.left(); x <= box.right(); ++x)
                    count += closeTo(image.pixelColor(x, y), ColorConst::blueColor(), 12);
            return count;
        };
        EXPECT_GT(bluePixels(0), 100) << "the ticked row";
        EXPECT_LT(bluePixels(1), 10) << "an unticked row";
        // Cleared again so that the filtered picture and the pick below start with nothing ticked.
        dialog->setTicked(0, false);
    }
    dialog->filterField()->setText("8");
    save(dialog, "alarm_pick_dialog_filtered");
    dialog->setTicked(dialog->rowCount() - 1, true);
    dialog->applyPressed();
    runQueuedEvents();

    screen->codeField()->setText("b69");
    screen->search();
    dialog = popup();
    ASSERT_NE(dialog, nullptr);
    dialog->setTicked(0, true);
    dialog->applyPressed();
    // The row arrives some time after the dialog is applied. The assertion also keeps the next
    // line from reading an empty optional.
    ASSERT_TRUE(waitFor([screen] { return screen->shownRow().has_value(); }));
    EXPECT_EQ(screen->shownRow()->alarmCode, "720+B69");
    save(&window, "alarm_search_starcool_row");

    screen->codeField()->setText("no such code");
    screen->search();
    dialog = popup();
    ASSERT_NE(dialog, nullptr);
    save(dialog, "alarm_pick_dialog_empty");
    dialog->finish();
}

// The make drop-down's open list has rows as tall as any other drop-down's: its chosen row's fill,
// counted down its pixels, against that of a plain drop-down on the same page.
TEST_P(AlarmSparesGrabs, theMakeListsRowsAreAsTallAsEveryOtherDropDowns)
{
    auto* screen = new SearchErrorAlarmCodeScreen("10");
    layout->addWidget(screen);
    auto* plain = new QComboBox;
    plain->setObjectName("plainDropDown");
    plain->addItems({ "Carrier", "Starcool", "Daikin" });
    plain->setCurrentIndex(0);
    layout->addWidget(plain);
    // Measures the chosen row by its colour: it samples one column, 2 pixels in from the row's
    // left edge, and counts the pixels that have exactly the selected fill. A fill from y = 4 to y
    // = 35 gives 32. The checks inside are EXPECTs because a lambda that returns a value cannot
    // use ASSERT.
    auto chosenRowHeight = [&](QComboBox* box) {
        box->showPopup();
        QAbstractItemView* view = box->view();
        QWidget* list = view->window();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(list));
        runQueuedEvents();
        const QImage image = grabInLook(list, QStringLiteral("dropdown_rows_") + box->objectName(), dark);
        const QRect row = view->visualRect(view->currentIndex());
        const QPoint at = view->viewport()->mapTo(list, QPoint(row.left() + 2, row.center().y()));
        const QRgb fill = ColorConst::of(ColorRole::selectedFill, dark).rgb();
        int height = 0;
        // Alpha is forced to opaque so that only the colour decides the match.
        for (int y = 0; y < image.height(); ++y)
            height += (image.pixel(at.x(), y) | 0xFF000000) == fill;
        box->hidePopup();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !list->isVisible(); }, 5000));
        return height;
    };
    const int others = chosenRowHeight(plain);
    // If the fill were never found, both heights would be 0 and the comparison below would pass
    // without measuring anything.
    ASSERT_GT(others, 20);
    EXPECT_EQ(chosenRowHeight(screen->makeDropDown()), others);
}

TEST_P(AlarmSparesGrabs, sparesInventoryScreen)
{
    for (int i = 0; i < 5; ++i) {
        InventoryPartExcelDataModel line = stockLine(("22-0" + std::to_string(i)).c_str(), "10", "12.5");
        // The list is indexed by the loop counter, so it needs a name for every turn of the loop.
        line.partName = std::vector<std::string> { "Evaporator fan motor", "Supply air sensor", "Contactor",
            "Expansion valve", "Controller battery" }[std::size_t(i)];
        line.previousPartNumber = i % 2 ? "" : "21-9" + std::to_string(i);
        line.totalPrice = "125.0";
        line.remark = i == 1 ? "Shelf B" : "";
        await(SqlHelperVoyage::insertInventoryPartExcelFileDataTable(line));
    }
    InventoryPartUsedData used;
    used.partName = "Supply air sensor";
    used.containerNo = "MSCU1234567";
    used.voyageNo = "041W";
    used.manufacturer = "Carrier";
    await(SqlHelperVoyage::insertInventoryPartsUseDataTable(used));

    auto* screen = new ReeferInventoryScreen;
    layout->addWidget(screen);
    // Waiting for the used part as well as for the screen to be idle makes sure the second list
    // has arrived before the first picture.
    ASSERT_TRUE(waitFor([&] { return screen->usedParts().size() == 1 && !screen->isBusy(); }));
    save(&window, "reefer_inventory_closed");
    screen->inventorySection()->setExpanded(true);
    screen->usedSection()->setExpanded(true);
    save(&window, "reefer_inventory_open");
    // The layer goes on the table's third ancestor, so a change in how the screen nests its
    // widgets changes what gets covered.
    CommonWidget::loadingWidget(
        screen->stockTable()->parentWidget()->parentWidget()->parentWidget(), true, "Loading....");
    save(&window, "reefer_inventory_loading", QPoint(6, -6), true);
    // The title bar stays usable above the layer: its back arrow still closes the screen.
    const QImage bar = window.grab(QRect(0, 0, 200, 50)).toImage();
    // The colour must match exactly, because even a faint layer over the bar would shift it.
    EXPECT_EQ(bar.pixelColor(150, 5), ColorConst::blueColor());
}

// With nothing used this voyage the opened section says so where the table would be; the stock's
// table stays as it is.
TEST_P(AlarmSparesGrabs, sparesInventoryWithNoPartsUsedSaysNoDataFound)
{
    await(SqlHelperVoyage::insertInventoryPartExcelFileDataTable(stockLine("22-01", "10", "12.5")));
    auto* screen = new ReeferInventoryScreen;
    layout->addWidget(screen);
    // Waits on the stock, since an empty used list looks the same before and after loading.
    ASSERT_TRUE(waitFor([&] { return screen->stock().size() == 1 && !screen->isBusy(); }));
    screen->inventorySection()->setExpanded(true);
    screen->usedSection()->setExpanded(true);
    save(&window, "reefer_inventory_nothing_used");
    // isVisibleTo ignores whether the window itself is shown, and the height test drops labels
    // that are squeezed to nothing.
    auto shownTexts = [](QWidget* section) {
        QStringList texts;
        for (QLabel* label : section->findChildren<QLabel*>())
            if (label->isVisibleTo(section) && label->height() > 0)
                texts << label->text();
        return texts;
    };
    EXPECT_EQ(shownTexts(screen->usedSection()->content()), QStringList { "No data found" });
    EXPECT_FALSE(screen->usedTable()->isVisibleTo(screen));
    EXPECT_TRUE(shownTexts(screen->inventorySection()->content()).isEmpty());
    EXPECT_TRUE(screen->stockTable()->isVisibleTo(screen));
}

TEST_P(AlarmSparesGrabs, syncSparesSectionAndItsDialog)
{
    await(SqlHelperVoyage::insertInventoryPartExcelFileDataTable(stockLine("22-01", "10", "12.5")));
    await(SqlHelperVoyage::insertInventoryPartExcelFileDataTable(stockLine("22-02", "4", "3")));
    RecordingSyncHost host(&window);
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    auto* section = new SyncSparesInventorySection(host);
    column->addWidget(section);
    // The stretch keeps the section at the top and leaves plain background at the bottom, where
    // save() samples.
    column->addStretch(1);
    layout->addWidget(page);
    section->section()->setExpanded(true);
    save(&window, "sync_spares_section_empty");

    nlohmann::json parts = nlohmann::json::array(
        { nlohmann::json { "Manufacturer", "Parts", "Last", "Prev", "Qty", "Act", "Price", "Kit", "Remarks" },
            nlohmann::json { "Carrier", "Fan motor", "22-01", "", "1", "1", "1", "x", "" } });
    nlohmann::json uses = nlohmann::json::array({ nlohmann::json { "M", "C", "P", "N", "U", "F", "D" } });
    // Only the day differs between the four uses, running from 01 to 04.
    for (int i = 0; i < 4; ++i)
        uses.push_back({ "Carrier", "MSCU1234567", "Evaporator fan motor", "22-01", "u1", "1",
            "0" + std::to_string(i + 1) + "-03-2026 08:00:00" });
    // In these braces a list made up only of pairs that start with a string becomes a JSON object,
    // and anything else an array. The explicit array() calls keep the sheets and their rows as
    // lists whatever they contain.
    pickNext(makeWorkbook("exchange.xlsx",
        { { "sheets",
            nlohmann::json::array({ { { "name", "Inventory Part" }, { "rows", parts } },
                { { "name", "Use Inventory Part" }, { "rows", uses } } }) } }));
    section->pickInventoryExcelFileFromGallery();
    ASSERT_TRUE(waitFor([] { return topDialog() != nullptr; }));
    save(topDialog(), "inventory_parts_used_dialog");
    topDialog()->findChild<QPushButton*>("addButton")->click();
    // Both conditions are needed: the stock must be showing, and the dialog must be gone before
    // the window is grabbed.
    ASSERT_TRUE(waitFor([&] { return !section->shownStock().empty() && topDialog() == nullptr; }));
    save(&window, "sync_spares_section_stock");
}

// Names the runs by theme, so a failure reads "dark" or "light" instead of an index.
INSTANTIATE_TEST_SUITE_P(LightAndDark, AlarmSparesGrabs, ::testing::Values(false, true),
    [](const auto& info) { return info.param ? std::string("dark") : std::string("light"); });
