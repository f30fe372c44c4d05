/*
 * Opens two check-list dialogs in turn, grabs each with its first row ticked and measures that row
 * in the picture. The table of cases says how to open a dialog and where to find its list; the
 * measuring is shared, which is what holds both to the same numbers. boxIn() finds the ticked box
 * first, and its right edge is where firstTextColumn() starts looking for the text. Each dialog
 * must be gone before the next one opens.
 */
#include "common/catalogues/alarm_code_search.h"
#include "kit/look/color_const.h"
#include "kit/widgets/search_alarm_code_pop_up.h"
#include "kit/widgets/search_list_popup.h"
#include "models/data_info.h"
#include "platform/settings/json_file_store.h"
#include "platform_base/service_locator.h"
#include "support/queued_events.h"
#include "support/screen_grab.h"
#include "support/themed_look.h"

#include <QListView>
#include <QPointer>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

// The container search and the alarm-code pick draw their rows alike, in both looks: every row 40 high,
// the check box whole and a clear gap between the box and the row's text. Set VANTREL_GRAB_DIR to keep
// the pictures.

namespace {

class CheckListPopupGrabs : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        // The store is registered before the look is applied and before a dialog is built, so it
        // is in place for whatever asks the locator for it.
        ServiceLocator::put(std::make_shared<JsonFileStore>());
        applyLook(GetParam());
        window.resize(1280, 720);
        window.show();
    }
    void TearDown() override { restoreSystemLook(); }

    QWidget window;
};

DataInfo container(const char* number, const char* position)
{
    DataInfo info;
    info.containerNumber = number;
    info.baroti = position;
    return info;
}

// Where the ticked box of `row` is drawn, by its blue fill and line, in the leading third of the row.
QRect boxIn(const QImage& image, const QRect& row)
{
    // Starts empty and grows by each blue pixel: matches at (10, 5) and (27, 22) give a box 18
    // wide and 18 high. With no match it stays empty, which the test checks before it measures.
    QRect box;
    for (int x = row.left(); x < row.left() + row.width() / 3; ++x)
        for (int y = row.top(); y <= row.bottom(); ++y)
            if (closeTo(image.pixelColor(x, y), ColorConst::blueColor(), 40))
                box |= QRect(x, y, 1, 1);
    return box;
}

// The first column right of `from` in the band of `row` that holds a pixel far from the background.
int firstTextColumn(const QImage& image, const QRect& row, int from)
{
    // Taken near the right end of the row, which must therefore be free of text. The difference in
    // lightness is compared without its sign, so dark text on light and light text on dark both
    // count.
    const QColor background = image.pixelColor(row.right() - 2, row.center().y());
    for (int x = from; x < row.right(); ++x)
        for (int y = row.top() + 4; y < row.bottom() - 4; ++y)
            if (std::abs(image.pixelColor(x, y).lightness() - background.lightness()) > 80)
                return x;
    // No column found; the test's check for a value above 0 turns this into a failure.
    return -1;
}

} // namespace

TEST_P(CheckListPopupGrabs, rowsAreOneHeightWithAWholeBoxClearOfItsText)
{
    const bool dark = GetParam();
    std::vector<DataInfo> containers = { container("MSCU1234567", "120282"), container("MAEU7654321", "140410"),
        container("CMAU0000001", "160084") };
    // Each `list` casts, unchecked, to the type that its own `open` creates, so the two must be
    // changed together. The name is also the name of the picture.
    struct Case {
        const char* name;
        std::function<ModalDialog*()> open;
        std::function<QListView*(ModalDialog*)> list;
    } cases[] = {
        { "container_search_dialog",
            [&] { return new SearchListPopup(containers, { SearchListPopup::entryOf(containers[0]) }, &window); },
            [](ModalDialog* popup) { return static_cast<SearchListPopup*>(popup)->listView(); } },
        { "alarm_pick_dialog_rows",
            [&] {
                // The search has to give at least two rows: row 0 is ticked and measured, and the
                // height of row 1 is compared with it.
                auto* popup = new SearchAlarmCodePopUp(alarm_code_search::search("Starcool", "10"), &window);
                popup->setTicked(0, true);
                return popup;
            },
            [](ModalDialog* popup) { return static_cast<SearchAlarmCodePopUp*>(popup)->listView(); } },
    };
    for (const Case& test : cases) {
        ModalDialog* popup = test.open();
        popup->showModal();
        ASSERT_TRUE(QTest::qWaitFor([&] { return popup->isVisible(); }, 5000)) << test.name;
        ASSERT_TRUE(runQueuedEvents());
        const QImage image = grabInLook(popup, test.name, dark);
        QListView* list = test.list(popup);
        ASSERT_NE(list, nullptr) << test.name;
        QRect row = list->visualRect(list->model()->index(0, 0));
        EXPECT_EQ(row.height(), 40) << test.name;
        EXPECT_EQ(list->visualRect(list->model()->index(1, 0)).height(), row.height()) << test.name;
        // visualRect() counts from the list's viewport while the picture is of the whole dialog,
        // so the row is moved to the dialog's coordinates before any pixel is read.
        row.moveTopLeft(list->viewport()->mapTo(popup, row.topLeft()));

        const QRect box = boxIn(image, row);
        ASSERT_FALSE(box.isEmpty()) << test.name << ": the ticked box is drawn";
        EXPECT_GE(box.width(), 18) << test.name << ": the box is whole, not crushed";
        EXPECT_GE(box.height(), 18) << test.name << ": the box is whole, not crushed";
        // Starting 2 pixels past the box keeps its soft edge from being taken for text. For a box
        // that ends at column 30, the text may start at column 38 at the earliest.
        const int text = firstTextColumn(image, row, box.right() + 2);
        ASSERT_GT(text, 0) << test.name;
        EXPECT_GE(text - box.right(), 8) << test.name << ": the text keeps clear of its box";
        // The pointer turns null once the dialog is deleted, so the wait below ends only when it
        // is really gone.
        QPointer<ModalDialog> closing = popup;
        popup->finish();
        ASSERT_TRUE(QTest::qWaitFor([&] { return closing.isNull(); }, 5000)) << test.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Looks, CheckListPopupGrabs, ::testing::Bool(),
    [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "dark" : "light"; });
