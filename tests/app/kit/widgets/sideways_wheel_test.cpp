#include "kit/widgets/sideways_wheel.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QWheelEvent>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A table of `columns` columns `width` wide and many rows, scrolled by the pixel as the screens' tables are.
std::unique_ptr<QAbstractScrollArea> table(int columns, int width)
{
    auto view = std::make_unique<QTableView>();
    auto* model = new QStandardItemModel(60, columns, view.get());
    view->setModel(model);
    view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->horizontalHeader()->setDefaultSectionSize(width);
    return view;
}

std::unique_ptr<QAbstractScrollArea> wideArea()
{
    auto area = std::make_unique<QScrollArea>();
    auto* content = new QWidget;
    content->setFixedSize(4000, 200);
    area->setWidget(content);
    return area;
}

void turn(QAbstractScrollArea* area, QPoint delta, Qt::KeyboardModifiers modifiers)
{
    const QPointF inside(area->viewport()->rect().center());
    QWheelEvent wheel(
        inside, area->viewport()->mapToGlobal(inside), {}, delta, Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(area->viewport(), &wheel);
}

struct WheelLines {
    explicit WheelLines(int lines)
        : before(QApplication::wheelScrollLines())
    {
        QApplication::setWheelScrollLines(lines);
    }
    ~WheelLines() { QApplication::setWheelScrollLines(before); }
    int before;
};

} // namespace

// A notch moves every area by the same distance sideways, three lines of 40 px on a system of three
// lines a notch, whatever the width of its columns: Qt's own sideways step of a table is a share of its
// width, which took a notch over 300 px in a narrow window, past columns never read.
TEST(SidewaysWheel, aNotchMovesEveryAreaByTheWheelsLinesWhateverItsColumns)
{
    const struct {
        const char* what;
        std::function<std::unique_ptr<QAbstractScrollArea>()> make;
    } areas[] = {
        { "a table of wide columns", [] { return table(20, 160); } },
        { "a table of narrow columns", [] { return table(60, 50); } },
        { "a scroll area", wideArea },
    };
    const struct {
        const char* what;
        int lines;
        QPoint delta;
        int moved;
    } turns[] = {
        { "a notch down", 3, { 0, -120 }, 120 },
        { "a notch up", 3, { 0, 120 }, -120 },
        { "a notch the system made sideways", 3, { -120, 0 }, 120 },
        { "half a notch of a fine wheel", 3, { 0, -60 }, 60 },
        { "a notch of five lines", 5, { 0, -120 }, 200 },
    };
    for (const auto& a : areas) {
        SCOPED_TRACE(a.what);
        std::unique_ptr<QAbstractScrollArea> area = a.make();
        scrollSidewaysOnShiftWheel(area.get());
        area->resize(340, 300);
        area->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(area.get()));
        QScrollBar* bar = area->horizontalScrollBar();
        ASSERT_TRUE(QTest::qWaitFor([bar] { return bar->maximum() > 1000; }, 5000));
        for (const auto& t : turns) {
            SCOPED_TRACE(t.what);
            const WheelLines lines(t.lines);
            bar->setValue(500);
            turn(area.get(), t.delta, Qt::ShiftModifier);
            EXPECT_EQ(bar->value() - 500, t.moved);
        }
        bar->setValue(500);
        turn(area.get(), { 0, -120 }, Qt::NoModifier);
        EXPECT_EQ(bar->value(), 500) << "the wheel alone leaves the sideways bar";
    }
}
