#include "kit/look/color_const.h"
#include "support/screen_grab.h"
#include "support/themed_look.h"
#include "ui/alarms_spares/spares_table_view.h"

#include <QHeaderView>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

// The spares table's row under the pointer takes the fill of every other selection (the rows of a
// drop-down, the date picker's chosen day), under which its white text reads 4.5:1 from its pixels, in
// both looks. Set VANTREL_GRAB_DIR to keep the pictures.

namespace {

class SparesRowHighlight : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        dark = GetParam();
        applyLook(dark);
        auto* column = new QVBoxLayout(&window);
        table = new SparesTableView(SparesTableView::stockHeaders());
        std::vector<InventoryPartExcelDataModel> lines;
        for (const char* name : { "Evaporator fan motor", "Supply air sensor", "Contactor" }) {
            InventoryPartExcelDataModel line;
            line.partName = name;
            line.actualQty = "10";
            lines.push_back(line);
        }
        table->setStock(SharedRows<InventoryPartExcelDataModel>(std::move(lines)));
        column->addWidget(table);
        window.resize(1100, 400);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    void TearDown() override { restoreSystemLook(); }

    // The cell of `row` in the part name's column, in the window's coordinates.
    QRect cellOf(int row) const
    {
        const QRect cell = table->visualRect(table->model()->index(row, 2));
        return QRect(table->viewport()->mapTo(&window, cell.topLeft()), cell.size());
    }

    bool dark = false;
    QWidget window;
    SparesTableView* table = nullptr;
};

TEST_P(SparesRowHighlight, theRowUnderThePointerTakesTheSelectedFillAndItsTextReads)
{
    const QRect hovered = cellOf(1);
    ASSERT_TRUE(hovered.isValid());
    // The pointer comes from outside the table, as a user's does.
    QTest::mouseMove(&window, QPoint(2, window.height() - 2));
    QTest::mouseMove(table->viewport(), table->viewport()->mapFrom(&window, hovered.center()));
    // A point of the row's fill, clear of the cell's lines and of its text.
    const QPoint fillPoint(hovered.left() + 4, hovered.top() + 4);
    const QColor resting = window.grab().toImage().pixelColor(cellOf(2).left() + 4, cellOf(2).top() + 4);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.grab().toImage().pixelColor(fillPoint) != resting; }, 5000))
        << "the row under the pointer is highlighted";
    const QImage image = grabInLook(&window, "spares_row_under_pointer", dark);
    const QColor fill = image.pixelColor(fillPoint);
    EXPECT_EQ(colourText(fill), colourText(ColorConst::of(ColorRole::selectedFill, dark)));
    const std::optional<ContrastFault> text = pixelContrast(image, hovered.adjusted(2, 2, -2, -2));
    ASSERT_TRUE(text);
    EXPECT_GE(text->ratio, 4.5) << colourText(text->fore) << " on " << colourText(text->back);
}

// The lines between the cells and the frame around the table stand out 3:1 from the cells and the page
// beside them, read from their pixels clear of any text (the previous part numbers are empty).
TEST_P(SparesRowHighlight, theGridLinesAndTheFrameStandOutFromTheCellsAndThePage)
{
    QTest::mouseMove(&window, QPoint(2, window.height() - 2));
    const QImage image = grabInLook(&window, "spares_table_lines", dark);
    const QRect empty = [&] {
        const QRect cell = table->visualRect(table->model()->index(1, 4));
        return QRect(table->viewport()->mapTo(&window, cell.topLeft()), cell.size());
    }();
    const QPoint frame = table->mapTo(&window, QPoint(0, table->height() / 2));
    const struct {
        const char* line;
        QRect area;
    } lines[] = {
        { "the line after a column", QRect(empty.right() - 3, empty.top() + 2, 7, 8) },
        { "the line under a row", QRect(empty.left() + 4, empty.bottom() - 3, 8, 7) },
        { "the frame's left side", QRect(frame.x() - 5, frame.y(), 6, 8) },
    };
    for (const auto& [line, area] : lines) {
        const std::optional<ContrastFault> reading = pixelContrast(image, area);
        ASSERT_TRUE(reading) << line;
        EXPECT_GE(reading->ratio, 3.0) << line << ": " << colourText(reading->fore) << " on "
                                       << colourText(reading->back);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Looks, SparesRowHighlight, ::testing::Bool(), [](const auto& info) { return info.param ? "dark" : "light"; });

} // namespace
