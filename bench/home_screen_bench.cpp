/*
 * Measures the home screen on plans of up to 25,000 containers: the first frame, one wheel step
 * with its repaint, and how long a recalculation holds up the UI thread. ComputedHome puts the
 * rows straight into the screen's state and computes the plan; announceAll then has to follow
 * before a frame is grabbed, since the bay view is built from that announcement.
 */
#include "platform/settings/json_file_store.h"
#include "platform/settings/preferences_store.h"
#include "platform_base/service_locator.h"
#include "platform_base/standard_folders.h"
#include "screen_bench_main.h"
#include "ship_plan.h"
#include "support/home_state_test_seam.h"
#include "ui/plan/container_layout_screen.h"
#include "ui/plan/container_layout_screen_state.h"
#include "ui/plan/home/bay_plan_view.h"
#include "ui/plan/home/bay_strip.h"
#include "ui_thread_wait.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QWheelEvent>
#include <benchmark/benchmark.h>

namespace {

// A home screen whose plan of `count` containers has been computed, shown at 1280 x 800.
struct ComputedHome {
    ContainerLayoutScreen screen { true, false };

    // Returns only once the plan is computed. `singleBay` forces one of the two views; without a
    // value the view stays as the computation left it.
    ComputedHome(int count, std::optional<bool> singleBay)
    {
        screen.resize(1280, 800);
        screen.show();
        auto& state = screen.state();
        HomeStateTestSeam::plan(state).takeRows(sharedShipPlan(count));
        QFuture<void> done = state.bayCalculationLogic(false);
        waitUntil([&] { return done.isFinished(); }, 60000);
        if (singleBay) {
            HomeStateTestSeam::edit(HomeStateTestSeam::plan(state), [single = *singleBay](PlanView& plan) {
                plan.singleBayView = single;
                // The single-bay view needs a selected group. The first one serves if none is
                // selected, which is possible only after the computation has filled bayGroups.
                if (single && !plan.selectedBayGroup)
                    plan.selectedBayGroup = &plan.bayGroups->front();
            });
        }
    }
};

// Sends one wheel notch (120 units) towards the user at the middle of the widget. sendEvent
// delivers it before returning, so the event can live on the stack.
void wheel(QWidget* target, bool shift)
{
    const QPointF at(target->width() / 2.0, target->height() / 2.0);
    QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
        shift ? Qt::ShiftModifier : Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(target, &event);
}

// Building the bay view from a computed plan and rendering the first frame.
void firstFrame(benchmark::State& bench, int count, std::optional<bool> singleBay)
{
    for (auto _ : bench) {
        // Building and computing the home screen, and destroying it below, are kept out of the
        // timing; each pass needs a new one because a first frame happens once per screen.
        bench.PauseTiming();
        auto home = std::make_unique<ComputedHome>(count, singleBay);
        bench.ResumeTiming();
        HomeStateTestSeam::announceAll(home->screen.state());
        QPixmap frame = home->screen.grab();
        benchmark::DoNotOptimize(frame.cacheKey());
        bench.PauseTiming();
        home.reset();
        bench.ResumeTiming();
    }
}

void firstFrameAllBays25000(benchmark::State& bench)
{
    firstFrame(bench, 25000, false);
}
void firstFrameSingleBay25000(benchmark::State& bench)
{
    firstFrame(bench, 25000, true);
}
void firstFrameAllBays500(benchmark::State& bench)
{
    firstFrame(bench, 500, std::nullopt);
}

// One wheel step of the page (or, with Shift, of a strip) and the repainted frame.
void wheelRepaint(benchmark::State& bench, bool strip)
{
    ComputedHome home(25000, false);
    HomeStateTestSeam::announceAll(home.screen.state());
    // Gets the first layout and paint over with, so that the loop times only repaints.
    home.screen.grab();
    auto* page = home.screen.findChild<QScrollArea*>("homePage");
    page->verticalScrollBar()->setValue(page->verticalScrollBar()->maximum() / 2);
    BayStrip* target = home.screen.bayView()->strips()[home.screen.bayView()->strips().size() / 2];
    for (auto _ : bench) {
        if (strip) {
            // Back to the middle before each step: otherwise the bar would reach its end after
            // some passes and the wheel would no longer move anything.
            target->horizontalScrollBar()->setValue(target->horizontalScrollBar()->maximum() / 2);
            wheel(target->viewport(), true);
        } else {
            page->verticalScrollBar()->setValue(page->verticalScrollBar()->maximum() / 2);
            wheel(page->viewport(), false);
        }
        QPixmap frame = home.screen.grab();
        benchmark::DoNotOptimize(frame.cacheKey());
    }
}

void wheelRepaintPage(benchmark::State& bench)
{
    wheelRepaint(bench, false);
}
void wheelRepaintStrip(benchmark::State& bench)
{
    wheelRepaint(bench, true);
}

// The longest pause of a 10 ms heartbeat on the UI thread while 25,000 containers are recalculated.
void heartbeatWhileRecalculating(benchmark::State& bench)
{
    ComputedHome home(25000, std::nullopt);
    HomeStateTestSeam::announceAll(home.screen.state());
    for (auto _ : bench) {
        // A new heartbeat for each pass, so a pause from the previous pass or from the set-up is
        // not counted.
        UiHeartbeat heartbeat;
        QFuture<void> done = home.screen.state().bayCalculationLogic(false);
        waitUntil([&] { return done.isFinished(); }, 60000);
        // Lets the loop run 100 ms longer, so that a pause caused by showing the new plan falls
        // within the heartbeat as well.
        waitUntil([] { return false; }, 100);
        bench.counters["longest_gap_ms"] = static_cast<double>(heartbeat.longestMs());
    }
}

} // namespace

// The iteration counts are fixed because the untimed set-up of each pass is large and would
// multiply if the library chose the number itself.
BENCHMARK(firstFrameAllBays25000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(firstFrameSingleBay25000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(firstFrameAllBays500)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(wheelRepaintPage)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(wheelRepaintStrip)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(heartbeatWhileRecalculating)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    // The rows come from ComputedHome, so the screen's own start-up is switched off.
    return runScreenBenchmarks(argc, argv, [] { ContainerLayoutScreen::setStartUpEnabled(false); });
}
