/*
 * Drives the time and date pickers as dialogs inside a real window. The time tests type into the
 * focused field and read the time from the returned future. The date tests run once in the light
 * and once in the dark look, open the calendar on 5 December 2024 and never choose a day; they
 * examine the calendar's model, its buttons and the pixels of window grabs. The look has to be
 * applied before the window is shown, and the base fixture closes the calendars left open.
 */
#include "dialog_window_fixture.h"
#include "kit/dialogs/date_time_picker.h"
#include "kit/look/color_const.h"
#include "support/glyph_body.h"
#include "support/screen_grab.h"
#include "support/themed_look.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QTimeEdit>
#include <QToolButton>

namespace {

class TimePickerTyping : public DialogWindowTest {
protected:
    // Opens the picker at `initial`, types `keys` into whatever has the focus, then presses Enter.
    std::optional<QTime> typeAndAccept(QTime initial, const QString& keys)
    {
        // The call returns while the dialog is open; the answer comes through the future once
        // Enter has been pressed.
        QFuture<std::optional<QTime>> picked = picker.pickTime(&window, initial);
        QApplication::processEvents();
        QWidget* focused = QApplication::focusWidget();
        // This method returns a value, and a fatal ASSERT works only in a function returning void.
        // So the failure is recorded here, and the null check below keeps the typing from reaching
        // a null widget.
        EXPECT_NE(qobject_cast<QTimeEdit*>(focused), nullptr) << "the time field has the focus on opening";
        if (!focused)
            return std::nullopt;
        QTest::keyClicks(focused, keys);
        // The focus is asked for again because typing may have moved it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_TRUE(QTest::qWaitFor([&] { return picked.isFinished(); }, 1000));
        // result() on an unfinished future would block, so a wait that timed out gives nullopt
        // instead of hanging the test.
        return picked.isFinished() ? picked.result() : std::nullopt;
    }

    DialogDateTimePicker picker;
};

TEST_F(TimePickerTyping, TypedDigitsSetTheHourAndTheMinute)
{
    // The field starts at 07:41, which shares neither hour nor minute with an expected time, so a
    // part that the typing failed to set shows up. "1430" has to move from the hour to the minute
    // by itself, while "14:30" brings the separator along.
    const struct {
        const char* typed;
        QTime expected;
    } cases[] = {
        { "1430", QTime(14, 30) },
        { "0905", QTime(9, 5) },
        { "14:30", QTime(14, 30) },
        { "2359", QTime(23, 59) },
        { "0000", QTime(0, 0) },
    };
    for (const auto& c : cases) {
        const std::optional<QTime> picked = typeAndAccept(QTime(7, 41), c.typed);
        ASSERT_TRUE(picked.has_value()) << c.typed;
        EXPECT_EQ(*picked, c.expected) << c.typed << " gave " << picked->toString("HH:mm").toStdString();
    }
}

class DatePickerLook : public DialogWindowTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        applyLook(GetParam());
        DialogWindowTest::SetUp();
    }
    // Undoes SetUp in reverse: the dialogs close while the tested look still holds, then the
    // system look comes back.
    void TearDown() override
    {
        DialogWindowTest::TearDown();
        restoreSystemLook();
    }

    DialogDateTimePicker picker;
};

TEST_P(DatePickerLook, otherMonthsDimmedArrowsOfTheIconFontAndTheWholeMonthName)
{
    const bool dark = GetParam();
    (void)picker.pickDate(&window, DateTimePicker::firstDate, DateTimePicker::lastDate, QDate(2024, 12, 5));
    // The future of pickDate is dropped on purpose: the dialog stays open for inspection until
    // TearDown finishes it.
    QApplication::processEvents();
    auto* calendar = window.findChild<QCalendarWidget*>("datePickerCalendar");
    ASSERT_TRUE(calendar);
    // The grid's first row begins with the end of November, its last ends in January; row 0 holds the
    // day names.
    auto* grid = calendar->findChild<QAbstractItemView*>("qt_calendar_calendarview");
    ASSERT_TRUE(grid);
    QAbstractItemModel* days = grid->model();
    auto inkOf = [&](int row, int column) {
        return days->index(row, column).data(Qt::ForegroundRole).value<QBrush>().color();
    };
    const QColor dim = ColorConst::of(ColorRole::otherMonthDay, dark);
    // 1 December 2024 is a Sunday and the weeks begin on Monday, so row 1 runs from 25 November to
    // 1 December. Row 3 starts on the 9th, which puts the 11th in column 2, and row 6 runs from 30
    // December to 5 January.
    EXPECT_EQ(days->index(1, 0).data().toString(), "25");
    EXPECT_EQ(inkOf(1, 0), dim) << "25 November";
    EXPECT_EQ(inkOf(6, 6), dim) << "5 January";
    EXPECT_NE(inkOf(3, 2), dim) << "11 December";
    // These are the object names QCalendarWidget gives its own inner buttons, so the lookups here
    // depend on Qt's internals.
    for (const char* name : { "qt_calendar_prevmonth", "qt_calendar_nextmonth" }) {
        auto* arrow = calendar->findChild<QToolButton*>(name);
        ASSERT_TRUE(arrow) << name;
        const QImage drawn = arrow->icon().pixmap(24, 24).toImage();
        EXPECT_GT(pixelsOf(drawn, ColorConst::onBlueColor().rgb()), 4) << name << ": a white arrow";
    }
    grabInLook(&window, "date_picker", dark);
    auto* month = calendar->findChild<QToolButton*>("qt_calendar_monthbutton");
    ASSERT_TRUE(month);
    // setDown gives the button its pressed look without emitting a signal or opening the menu,
    // whose own event loop would hold up the test.
    month->setDown(true);
    const int needed = month->fontMetrics().horizontalAdvance(month->text());
    EXPECT_GE(month->width(), needed + 8) << month->text().toStdString() << " shows whole with its menu open";
    grabInLook(&window, "date_picker_month_menu", dark);
    month->setDown(false);
}

// The white month arrows stand out 3:1 from their fill resting, under the pointer and held down, and the
// chosen day's white number reads 4.5:1 in its own pixels.
TEST_P(DatePickerLook, monthArrowsStandOutInEveryStateAndTheChosenDayReads)
{
    const bool dark = GetParam();
    (void)picker.pickDate(&window, DateTimePicker::firstDate, DateTimePicker::lastDate, QDate(2024, 12, 5));
    QApplication::processEvents();
    auto* calendar = window.findChild<QCalendarWidget*>("datePickerCalendar");
    ASSERT_TRUE(calendar);
    // The white arrow against the fill around it, inside the button's own line.
    auto arrowContrast = [&](QToolButton* arrow, const QString& state) {
        const QImage image
            = grabInLook(&window, QStringLiteral("date_picker_%1_%2").arg(arrow->objectName(), state), dark);
        // Rebuilds where the icon lies, centred in the button, and maps it to the window because
        // the grab shows the whole window.
        QRect icon(QPoint(0, 0), arrow->iconSize());
        icon.moveCenter(arrow->rect().center());
        const std::optional<ContrastFault> reading
            = pixelContrast(image, QRect(arrow->mapTo(&window, icon.topLeft()), icon.size()));
        // Takes just the background from the pixels and sets it against the exact arrow colour, so
        // the blended edges of a thin arrow do not lower the figure. Without a reading the result
        // is 0.0, which fails the 3.0 limit.
        return reading ? ColorConst::contrastRatio(ColorConst::onBlueColor(), reading->back) : 0.0;
    };
    for (const char* name : { "qt_calendar_prevmonth", "qt_calendar_nextmonth" }) {
        auto* arrow = calendar->findChild<QToolButton*>(name);
        ASSERT_TRUE(arrow) << name;
        EXPECT_GE(arrowContrast(arrow, "resting"), 3.0) << name;
        QTest::mouseMove(arrow, arrow->rect().center());
        ASSERT_TRUE(QTest::qWaitFor([&] { return arrow->underMouse(); }, 5000)) << name;
        EXPECT_GE(arrowContrast(arrow, "under_pointer"), 3.0) << name;
        // The pointer is still over the arrow, so this state is pressed and hovered together.
        arrow->setDown(true);
        EXPECT_GE(arrowContrast(arrow, "pressed"), 3.0) << name;
        arrow->setDown(false);
        // Takes the pointer off the arrow, so that no hover is carried over into the next arrow or
        // the grab of the chosen day.
        QTest::mouseMove(&window, QPoint(4, 4));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !arrow->underMouse(); }, 5000)) << name;
    }
    auto* grid = calendar->findChild<QAbstractItemView*>("qt_calendar_calendarview");
    ASSERT_TRUE(grid);
    const QModelIndexList chosen = grid->selectionModel()->selectedIndexes();
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen.front().data().toString(), "5");
    const QImage image = window.grab().toImage();
    const QRect cell = grid->visualRect(chosen.front());
    const QRect area(grid->viewport()->mapTo(&window, cell.topLeft()), cell.size());
    // One pixel is cut from each side to keep the cell's border out of the reading.
    const std::optional<ContrastFault> day = pixelContrast(image, area.adjusted(1, 1, -1, -1));
    ASSERT_TRUE(day);
    EXPECT_GE(day->ratio, 4.5) << colourText(day->fore) << " on " << colourText(day->back);
}

// The days of the months before and after, read by the body of their thin glyphs: 4.5:1, yet fainter
// than a day of the month shown; "1", a single stem, too.
TEST_P(DatePickerLook, daysOfOtherMonthsRead4_5ByTheirGlyphsAndStayFainterThanTheMonthsOwn)
{
    const bool dark = GetParam();
    (void)picker.pickDate(&window, DateTimePicker::firstDate, DateTimePicker::lastDate, QDate(2024, 12, 5));
    QCalendarWidget* calendar = nullptr;
    // The lambda also assigns calendar, so the pointer is set by the time the wait succeeds.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (calendar = window.findChild<QCalendarWidget*>("datePickerCalendar")) && calendar->isVisible(); },
        5000));
    auto* grid = calendar->findChild<QAbstractItemView*>("qt_calendar_calendarview");
    ASSERT_TRUE(grid);
    const QImage image = grabInLook(&window, "date_picker_other_months", dark);
    auto measured = [&](int row, int column) {
        const QRect cell = grid->visualRect(grid->model()->index(row, column));
        const QRect area(grid->viewport()->mapTo(&window, cell.topLeft()), cell.size());
        return glyphBodyContrast(image, area.adjusted(1, 1, -1, -1));
    };
    // 9 December is an ordinary day of the month shown: the chosen 5th, with colours of its own,
    // would be no fair measure for the dimmed days.
    const std::optional<GlyphBody> ownDay = measured(3, 0); // 9 December
    ASSERT_TRUE(ownDay);
    // These are all the days of other months in the grid: six in row 1, whose column 6 is 1
    // December, and five in row 6, whose columns 0 and 1 are 30 and 31 December.
    const struct {
        const char* day;
        int row;
        int column;
    } others[] = { { "25 November", 1, 0 }, { "26 November", 1, 1 }, { "27 November", 1, 2 }, { "28 November", 1, 3 },
        { "29 November", 1, 4 }, { "30 November", 1, 5 }, { "1 January", 6, 2 }, { "2 January", 6, 3 },
        { "3 January", 6, 4 }, { "4 January", 6, 5 }, { "5 January", 6, 6 } };
    for (const auto& [day, row, column] : others) {
        const std::optional<GlyphBody> other = measured(row, column);
        ASSERT_TRUE(other) << day;
        EXPECT_GE(other->ratio, 4.5) << day << " on " << colourText(other->back);
        EXPECT_LT(other->ratio, ownDay->ratio) << day << " against 9 December";
    }
}

// Bool() supplies false and true, and the lambda turns them into the test name endings "light" and
// "dark".
INSTANTIATE_TEST_SUITE_P(
    Looks, DatePickerLook, ::testing::Bool(), [](const auto& info) { return info.param ? "dark" : "light"; });

} // namespace
