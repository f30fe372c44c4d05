/*
 * Compares widget geometry and single pixels after a scroll, once for the strips of the bay plan
 * and once for the drawer's list. Both tests first wait until there is something to scroll,
 * because without that range the later checks would prove nothing. The hint is measured in the
 * coordinates of the strip's viewport. The hover test samples a resting and a hovered tile,
 * scrolls by a wheel event alone, and looks for the same two colours on the new and the old tile.
 */
#include "home_grabs_fixture.h"

#include "kit/look/color_const.h"
#include "ui/plan/container_layout_screen_scroll_controller.h"
#include "ui/plan/home/bay_plan_view.h"
#include "ui/plan/home/bay_strip.h"
#include "ui/plan/home/main_drawer.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

// What the home screen shows where the pointer and the scrolling meet: the bay plan's hint stays whole
// while the strips stand scrolled to their right end, and the drawer's hover look follows the tile under
// a pointer that stands still while the wheel scrolls the list. With VANTREL_GRAB_DIR set the pictures
// are kept.
class HomeHintAndHoverTest : public HomeGrabsFixture { };

TEST_F(HomeHintAndHoverTest, theBayHintShowsWholeWhileTheStripsStandAtTheirRightEnd)
{
    ContainerLayoutScreen* screen = showSamplePlan();
    ASSERT_TRUE(waitFor(
        [&] { return screen->state().plan().bayGroups.has_value() && !screen->state().screenFlags().loaderVisible; }));
    auto* page = screen->findChild<QScrollArea*>("homePage");
    ASSERT_TRUE(page);
    const QSize sizes[] = { { 1280, 720 }, { 1920, 1080 } };
    for (bool dark : { false, true }) {
        AppTheme::apply(dark ? AppTheme::darkTheme() : AppTheme::lightTheme());
        HomeStateTestSeam::announceAll(screen->state());
        for (const QSize& size : sizes) {
            const QString look = QStringLiteral("%1_%2").arg(dark ? "dark" : "light").arg(size.width());
            SCOPED_TRACE(look.toStdString());
            navigator.resize(size);
            ASSERT_FALSE(screen->bayView()->strips().empty());
            // Fetched anew in every pass, after the announcement and the resize, so no strip from
            // an earlier pass is relied on.
            BayStrip* strip = screen->bayView()->strips().front();
            QScrollBar* bar = strip->horizontalScrollBar();
            // Starting from the left end makes reaching the right end the work of the controller's
            // scroll.
            bar->setValue(0);
            // As after every import: the strips scroll to their right end.
            screen->state().bayScrollController->animateToMaxExtent(300);
            // The maximum must be above zero, since a strip that fits its window has value and
            // maximum both at 0 and would count as scrolled to the end.
            ASSERT_TRUE(waitFor([&] { return bar->maximum() > 0 && bar->value() == bar->maximum(); }))
                << "the plan is wider than the window: " << bar->value() << " of " << bar->maximum();
            auto* hint = strip->findChild<QLabel*>("bayHint");
            ASSERT_TRUE(hint);
            // QRect::right() is left + width - 1: a hint at 900 with a width of 200 ends at 1099,
            // and a viewport 1280 wide ends at 1279, so the two edges compare directly.
            const QRect shown(hint->mapTo(strip->viewport(), QPoint(0, 0)), hint->size());
            const QRect room = strip->viewport()->rect();
            EXPECT_GE(shown.left(), room.left()) << "cut on its left";
            EXPECT_LE(shown.right(), room.right()) << "cut on its right";
            EXPECT_GE(hint->width(), hint->sizeHint().width()) << "both lines at their length";
            page->verticalScrollBar()->setValue(screen->bayView()->y());
            keep(&navigator, "home_bay_hint_" + look);
        }
    }
}

TEST_F(HomeHintAndHoverTest, theDrawersHoverLookFollowsTheTileUnderAStillPointerWhenTheWheelScrolls)
{
    AppTheme::apply(AppTheme::lightTheme());
    ContainerLayoutScreen* screen = showHome();
    // The low window makes the drawer's list taller than its room; the wait below confirms that it
    // can scroll.
    navigator.resize(1280, 480);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&navigator));
    MainDrawer* drawer = screen->drawer();
    drawer->open();
    auto* list = drawer->findChild<QScrollArea*>();
    ASSERT_TRUE(list);
    QScrollBar* bar = list->verticalScrollBar();
    ASSERT_TRUE(waitFor([&] { return drawer->isVisible() && bar->maximum() > 0; }));
    bar->setValue(0);

    // The tile under a point of the drawer.
    auto tileAt = [&](const QPoint& inDrawer) -> QPushButton* {
        // childAt() gives the deepest child, which may be something inside a tile, so the search
        // climbs the parents until it meets a tile or runs out.
        for (QWidget* hit = drawer->childAt(inDrawer); hit; hit = hit->parentWidget())
            if (auto* tile = qobject_cast<QPushButton*>(hit); tile && tile->objectName() == "drawerTile")
                return tile;
        return nullptr;
    };

    QPushButton* first = drawer->tile(MainDrawer::tileTitles().at(2));
    ASSERT_TRUE(first);
    // Kept in the drawer's coordinates, which the list's scrolling doesn't move, so the same point
    // later finds whichever tile has come under it.
    const QPoint pointer = first->mapTo(drawer, first->rect().center());
    // The pointer comes from beside the drawer, as a user's does.
    QTest::mouseMove(&navigator, QPoint(navigator.width() - 4, navigator.height() - 4));
    QTest::mouseMove(first, first->rect().center());
    ASSERT_TRUE(waitFor([&] { return first->underMouse(); }));
    // The first tile gives the untouched colour while the pointer rests on the third. Both samples
    // lie 4 pixels in from the tile's corner, away from its middle.
    const QColor resting = navigator.grab().toImage().pixelColor(
        drawer->tile(MainDrawer::tileTitles().at(0))->mapTo(&navigator, QPoint(4, 4)));
    const QColor hovered = navigator.grab().toImage().pixelColor(first->mapTo(&navigator, QPoint(4, 4)));
    ASSERT_NE(colourText(hovered), colourText(resting)) << "the tile under the pointer is tinted";

    const QPoint global = drawer->mapToGlobal(pointer);
    // An angle delta of -120 is one notch of an ordinary wheel towards the user, which scrolls
    // down. No mouse move follows, so the hover change has to come from the scrolling itself.
    QWheelEvent wheel(list->viewport()->mapFromGlobal(global), global, QPoint(), QPoint(0, -120), Qt::NoButton,
        Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(list->viewport(), &wheel);
    ASSERT_GT(bar->value(), 0) << "the wheel scrolled the list";
    QPushButton* now = tileAt(pointer);
    ASSERT_TRUE(now);
    ASSERT_NE(now, first) << "another tile lies under the pointer";

    EXPECT_TRUE(waitFor([&] { return now->underMouse() && !first->underMouse(); }))
        << "the tile left behind still counts as under the pointer";
    const QImage image = keep(&navigator, "home_drawer_hover_after_wheel_light");
    EXPECT_EQ(colourText(image.pixelColor(now->mapTo(&navigator, QPoint(4, 4)))), colourText(hovered))
        << "the tile under the pointer";
    // The notch may have pushed the old tile out of the list's visible part, where its place in
    // the picture shows something else.
    if (list->viewport()->rect().contains(first->mapTo(list->viewport(), QPoint(4, 4)))) {
        EXPECT_EQ(colourText(image.pixelColor(first->mapTo(&navigator, QPoint(4, 4)))), colourText(resting))
            << "the tile left behind";
    }
    drawer->close();
}
