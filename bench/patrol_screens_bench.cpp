#include "kit/doubles/scripted_date_time_picker.h"
#include "kit/look/app_theme.h"
#include "patrol_run_rows.h"
#include "platform/doubles/scripted_nfc_reader_service.h"
#include "ship/screens/start_select_patrol.h"
#include "ship/screens/view_complete_patrol.h"

#include <QApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>

// From a screen's construction to its first frame with data: the store read answered, the list laid
// out and the whole screen painted once. Over the 100,000 run rows of patrol_run_rows.h.
namespace {

using namespace patrol_bench;

ship::PatrolDataList nightRound()
{
    ship::PatrolDataList patrol;
    patrol.patrolId = 1;
    patrol.patrolName = patrolName;
    patrol.isStarted = true;
    for (int r = 0; r < routes; ++r) {
        ship::RouteDataList route;
        route.routeId = r + 1;
        route.routeName = "Deck " + std::to_string(r);
        for (int c = r; c < checkPoints; c += routes) {
            ship::CheckPointDataList checkPoint;
            checkPoint.checkPointName = "Checkpoint " + std::to_string(c + 1);
            checkPoint.location = "Frame " + std::to_string(c * 4);
            checkPoint.tagNumber = tag(c);
            route.checkPointDataList.push_back(checkPoint);
        }
        patrol.routeDataList.push_back(route);
    }
    return patrol;
}

template <class Screen, class Make> void firstFrame(benchmark::State& state, Make make)
{
    store();
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        Screen* screen = make();
        bool loaded = false;
        QObject::connect(screen, &Screen::loaded, screen, [&loaded] { loaded = true; });
        screen->resize(480, 800);
        screen->show();
        // Bounded: a screen that never answers fails the run instead of holding it.
        while (!loaded && clock.elapsed() < 30000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        if (!loaded) {
            state.SkipWithError("the screen never showed its data");
            delete screen;
            break;
        }
        screen->repaint();
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
        delete screen;
        QCoreApplication::processEvents();
    }
}

// The run screen: the open rows of the patrol's 50 checkpoints read, their stamps shown.
void runScreenToStamps(benchmark::State& state)
{
    const ship::PatrolDataList patrol = nightRound();
    firstFrame<ship::StartSelectPatrol>(state, [&patrol] { return new ship::StartSelectPatrol(patrol); });
}
BENCHMARK(runScreenToStamps)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// The completed runs: every row read, one line per run (2,000 runs) listed.
void completedRunsFirstFrame(benchmark::State& state)
{
    firstFrame<ship::ViewCompletePatrol>(state, [] { return new ship::ViewCompletePatrol; });
}
BENCHMARK(completedRunsFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    AppTheme::loadFonts();
    AppTheme::apply(AppTheme::lightTheme());
    // Nothing is picked and no reader answers: the screens only read and draw.
    ServiceLocator::put<DateTimePicker>(std::make_shared<ScriptedDateTimePicker>());
    ServiceLocator::put<NfcReaderService>(std::make_shared<ScriptedNfcReaderService>());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    ship::DatabaseHelper::closeDatabase().waitForFinished();
    return 0;
}
