/*
 * Runs the bay plan inside a home screen and acts on it as a user does: tapping a cell, dragging a
 * strip, turning the wheel and applying a search. The fixture shows the screen, loads stowage rows
 * and records the routes opened; the tests then compare the state's plan with what the view and
 * its strips show. Few rows give a strip for each bay group, many rows switch to a single group
 * with a chooser. Scrolling and redrawing can finish later, so such results are awaited before
 * they are read.
 */
#include "home_screen_fixture.h"

#include "kit/widgets/search_list_popup.h"
#include "platform/settings/keys/bay_view_keys.h"
#include "support/queued_events.h"
#include "support/top_dialog.h"
#include "ui/plan/home/bay_plan_view.h"
#include "ui/plan/home/bay_strip.h"

#include <QAbstractAnimation>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

// 20-foot containers in the bays 1, 5, ..., 21 filling rows 01-08 and five tiers: well over 500 cells.
std::vector<DataInfo> largePlan()
{
    // Six bays by eight rows by twelve tiers make 576 containers, enough for the plan to switch to
    // its single bay view. Bay 13 is among them, which the search test relies on.
    std::vector<DataInfo> rows;
    int serial = 0;
    for (int bay = 1; bay <= 21; bay += 4) {
        for (int row = 1; row <= 8; ++row) {
            for (int tier : { 2, 4, 6, 82, 84, 86, 88, 90, 92, 94, 96, 98 }) {
                ++serial;
                rows.push_back(generatedStowageRow(serial, bay, row, tier, serial % 2 ? "NLRTM" : "SGSIN"));
            }
        }
    }
    return rows;
}

} // namespace

class HomeBayViewTest : public HomeScreenFixture {
protected:
    // The first strip of a plan of wide cells, once the plan's own scroll towards its right end has run and
    // is gone (the strip may widen after it); nullptr when it does not get there.
    BayStrip* wideStripAtItsEnd()
    {
        ContainerLayoutScreen* screen = showHome();
        // The cell size is set before the plan is loaded, so that the strips are laid out wide
        // enough to scroll.
        HomeStateTestSeam::edit(
            HomeStateTestSeam::plan(screen->state()), [](PlanView& plan) { plan.cellWidth = plan.cellHeight = 120; });
        loadPlan(
            screen, { stowageRow("ABCU1234565", "010282", "NLRTM"), stowageRow("DEFU7654321", "011082", "NLRTM") });
        BayStrip* strip = screen->bayView()->strips().front();
        QScrollBar* bar = strip->horizontalScrollBar();
        // The range must have grown before the value can mean anything, so that is waited for
        // first. An animation still running would overwrite a scroll position set by a test; it is
        // a child of the bar, so none left there means the scroll has ended.
        const bool settled = waitFor([&] { return bar->maximum() > 100; })
            && waitFor([&] { return bar->value() > 0 && bar->findChildren<QAbstractAnimation*>().isEmpty(); });
        EXPECT_TRUE(settled) << bar->value() << " of " << bar->maximum() << ", "
                             << bar->findChildren<QAbstractAnimation*>().size() << " animations";
        return settled ? strip : nullptr;
    }
};

TEST_F(HomeBayViewTest, zoomStopsAtTheBoundsOfEachView)
{
    {
        ContainerLayoutScreenState state(false, false);
        for (int i = 0; i < 400; ++i)
            state.zoomIn();
        EXPECT_EQ(state.plan().cellWidth, 601);
        EXPECT_EQ(state.plan().cellHeight, 601);
    }
    // Each from the starting size of 40.
    for (auto [step, smallest] : { std::pair { 3.0, 19.0 }, { 2.0, 20.0 } }) {
        // 19 is 40 less seven steps of 3, and 20 is 40 less ten steps of 2: the size stops on a
        // whole step and is not cut to a common minimum. A new state each time brings back the
        // starting size.
        ContainerLayoutScreenState state(false, false);
        for (int i = 0; i < 40; ++i)
            state.zoomOut(step);
        EXPECT_EQ(state.plan().cellWidth, smallest);
    }
}

TEST_F(HomeBayViewTest, allBaysDrawEveryGroupAndATapOpensTheContainer)
{
    ContainerLayoutScreen* screen = showHome();
    loadPlan(screen, { stowageRow("ABCU1234565", "010282", "NLRTM"), stowageRow("DEFU7654321", "050282", "SGSIN") });
    ASSERT_FALSE(screen->state().plan().singleBayView.value_or(true));
    BayPlanView* view = screen->bayView();
    ASSERT_EQ(view->strips().size(), screen->state().plan().bayGroups->size());
    EXPECT_FALSE(view->chooser()->isVisible());

    // Find the cell of the first container and tap it.
    BayStrip* strip = view->strips().front();
    const auto& cells = strip->grid()->group().cells;
    // A grey cell can hold a container too, as the twin of a 40-foot one, so it is passed over.
    // The loops do not stop at a match, so the last one found is the one tapped.
    QPoint at;
    for (size_t r = 0; r < cells.size(); ++r)
        for (size_t c = 0; c < cells[r].size(); ++c)
            if (cells[r][c].container && cells[r][c].color != BayColors::grey)
                at = strip->grid()->cellRect(static_cast<int>(r), static_cast<int>(c)).center();
    QTest::mouseClick(strip->grid(), Qt::LeftButton, {}, at);
    ASSERT_TRUE(waitFor([&] { return topName() == "ContainerInfoScreen"; }));
    const HomeRouteArguments& arguments = opened.back().arguments;
    EXPECT_EQ(arguments.container->containerNumber, "ABCU1234565");
    EXPECT_FALSE(arguments.reading);
    EXPECT_FALSE(arguments.reportDate);
    EXPECT_NE(screen->state().plan().selectedCell, nullptr);
}

TEST_F(HomeBayViewTest, aDragMovesTheStripAndIsNoTap)
{
    BayStrip* strip = wideStripAtItsEnd();
    ASSERT_TRUE(strip);
    // Dragging to the right lowers the value, so starting from the maximum, which is above 100,
    // leaves room for the whole 100 pixels.
    strip->horizontalScrollBar()->setValue(strip->horizontalScrollBar()->maximum());
    const int before = strip->horizontalScrollBar()->value();
    QWidget* grid = strip->grid();
    // The start is picked in the viewport and mapped to the grid, because the grid is wider and
    // its left part is scrolled out of sight.
    const QPoint start = grid->mapFromGlobal(strip->viewport()->mapToGlobal(QPoint(200, 60)));
    const QPoint globalStart = grid->mapToGlobal(start);
    QTest::mousePress(grid, Qt::LeftButton, {}, start);
    for (int step = 1; step <= 5; ++step) {
        // The grid moves under the pointer as the strip scrolls; the screen position is what counts.
        QMouseEvent move(QEvent::MouseMove, QPointF(start + QPoint(step * 20, 0)),
            QPointF(globalStart + QPoint(step * 20, 0)), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(grid, &move);
    }
    QTest::mouseRelease(grid, Qt::LeftButton, {}, start + QPoint(100, 0));
    EXPECT_EQ(strip->horizontalScrollBar()->value(), before - 100);
    // A tap may open its screen later, so pending events run before the log is checked to be
    // empty.
    runQueuedEvents();
    EXPECT_TRUE(opened.empty());
}

// Shift with the wheel moves a strip as far as it moves the tables, on its cells and beside them alike;
// the wheel alone scrolls the page and leaves the strip.
TEST_F(HomeBayViewTest, shiftWithTheWheelMovesAStripAsFarAsATable)
{
    BayStrip* strip = wideStripAtItsEnd();
    ASSERT_TRUE(strip);
    QScrollBar* bar = strip->horizontalScrollBar();
    // The bar starts from half its range, so a move of 120 needs a range of at least 240; with
    // less it would stop short at the end.
    ASSERT_GT(bar->maximum(), 240);
    const auto turn = [](QWidget* under, Qt::KeyboardModifiers modifiers) {
        const QPointF inside(under->rect().center());
        QWheelEvent wheel(
            inside, under->mapToGlobal(inside), {}, QPoint(0, -120), Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(under, &wheel);
    };
    for (QWidget* under : { static_cast<QWidget*>(strip->grid()), strip->viewport() }) {
        SCOPED_TRACE(under == strip->grid() ? "on the cells" : "beside them");
        bar->setValue(bar->maximum() / 2);
        const int before = bar->value();
        turn(under, Qt::ShiftModifier);
        EXPECT_EQ(bar->value() - before, 120);
        // The plain wheel must leave the strip where the shifted turn put it, hence the same 120
        // again.
        turn(under, Qt::NoModifier);
        EXPECT_EQ(bar->value() - before, 120);
    }
}

TEST_F(HomeBayViewTest, singleBaySearchApplyShowsTheHitsGroup)
{
    ContainerLayoutScreen* screen = showHome();
    loadPlan(screen, largePlan());
    ContainerLayoutScreenState& state = screen->state();
    ASSERT_TRUE(state.plan().singleBayView.value_or(false));
    BayPlanView* view = screen->bayView();
    EXPECT_TRUE(view->chooser()->isVisible());
    EXPECT_EQ(view->chooser()->itemText(0), "1/2/3");
    ASSERT_EQ(view->strips().size(), 1u);
    EXPECT_EQ(view->strips().front()->grid()->group().bayKey, 1);

    screen->openSearch();
    auto* popup = qobject_cast<SearchListPopup*>(topDialog());
    ASSERT_NE(popup, nullptr);
    // The dialog's Apply stores the ticked hits and closes with true.
    for (const DataInfo& row : state.plan().containerList)
        if (row.baroti == "130482")
            PreferencesStore::instance().setStringList(
                PreferenceKeys::filterContainerList, { SearchListPopup::entryOf(row) });
    // The screen takes up the stored hits when the dialog closes, so the preference has to be
    // written before this call.
    popup->finish(true);
    // Bay 13 lies in group 13 (13/14/15), though group 1 also matches its digits: the later match wins.
    ASSERT_TRUE(waitFor([&] { return state.plan().selectedBayGroup && state.plan().selectedBayGroup->bayKey == 13; }));
    ASSERT_TRUE(
        waitFor([&] { return view->strips().size() == 1 && view->strips().front()->grid()->group().bayKey == 13; }));
    EXPECT_EQ(view->chooser()->currentText(), "13/14/15");
}

TEST_F(HomeBayViewTest, eachWriterOfWhatTheBayViewShowsRedrawsItWithoutTheScreen)
{
    struct Case {
        const char* name;
        std::function<void(ContainerLayoutScreenState&)> write;
    };
    const Case cases[] = {
        { "highlight",
            [](ContainerLayoutScreenState& state) {
                // getHighlightContainerData is given no list, so the numbers are put in the
                // preferences for it beforehand.
                PreferencesStore::instance().setStringList(PreferenceKeys::highlightContainerList, { "ABCU1234565" });
                state.getHighlightContainerData();
            } },
        { "input alert",
            [](ContainerLayoutScreenState& state) {
                HomeStateTestSeam::marks(state).addReadingMarks({}, { "ABCU1234565" });
            } },
        { "manifest outline",
            [](ContainerLayoutScreenState& state) {
                state.getReefExcelData(
                    std::make_shared<const std::vector<std::string>>(std::vector<std::string> { "ABCU1234565" }));
            } },
        { "zoom", [](ContainerLayoutScreenState& state) { state.zoomIn(); } },
        { "selected cell",
            [](ContainerLayoutScreenState& state) {
                // selectCell takes the cell's address, so the loops go over the plan's own cells
                // by reference; a copy would be gone after the loop.
                for (const auto& row : state.plan().bayGroups->front().cells)
                    for (const BayDisplayData& cell : row)
                        if (cell.container && cell.container->containerNumber == "ABCU1234565")
                            state.selectCell(&cell);
            } },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ContainerLayoutScreen* screen = showHome();
        loadPlan(screen, { stowageRow("ABCU1234565", "010282", "NLRTM") });
        ASSERT_EQ(screen->bayView()->strips().size(), 1u);
        BayGridWidget* grid = screen->bayView()->strips().front()->grid();
        // Taken before the write, so a writer that changes no pixel of the grid runs into the time
        // limit and fails.
        const QImage before = grid->grab().toImage();
        test.write(screen->state());
        // Only the group's own signal tells the view; the screen is not asked to redraw.
        EXPECT_TRUE(waitFor([&] { return grid->grab().toImage() != before; }, 3000));
        navigator.replaceAll(new QWidget);
        // The tables and the highlight preference outlast the screen, so both are cleared for the
        // next case; a leftover highlight could already be in its first picture. The clearing is
        // waited for, so that it cannot overlap the next load.
        SqlHelperVoyage::clearTables(SqlHelperVoyage::clearDataTables()).waitForFinished();
        PreferencesStore::instance().remove(PreferenceKeys::highlightContainerList);
    }
}
