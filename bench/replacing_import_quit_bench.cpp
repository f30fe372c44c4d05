// A stowage file that replaces the voyage, keeping the history, then "Yes" to the quit question as soon
// as the new plan is drawn: how long the import took from the pick to the drawn plan (`import_ms`), how
// long the quit then waited until its file was written (`quit_ms`), and until the store held no reading of
// a container that left the plan, every job asked for done, as at the program's end (`settled_ms`). The
// old voyage's containers are none of the new file's, so each of their readings goes: those of up to 6,000
// reefers. Sizes: a long voyage of a large ship (5,994 containers, 50,000 readings) and ten times the
// largest ship (150,000 containers, 200,000 readings), each replaced by a file of 150,000 positions.
#include "baplie_message.h"
#include "bench_arguments.h"
#include "common/store/baplie_store.h"
#include "common/store/sql_helper_voyage.h"
#include "home_plan_wait.h"
#include "kit/dialogs/navigator.h"
#include "logic/stowage/baplie/baplie_import.h"
#include "models/data_info.h"
#include "navigator_bench_main.h"
#include "platform/doubles/fake_permission_service.h"
#include "platform_base/service_locator.h"
#include "platform_base/standard_folders.h"
#include "support/top_dialog.h"
#include "ui/plan/container_layout_screen.h"
#include "ui/plan/container_layout_screen_state.h"
#include "ui_thread_wait.h"
#include "voyage_store_rows.h"

#include <QAbstractButton>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int patienceMs = 300000;

struct Home {
    int containers;
    int readings;
};

// The old voyage: its containers at the positions the new file uses, numbered as insertReadings numbers
// the readings' containers.
void fillStore(const Home& home)
{
    std::vector<DataInfo> containers;
    containers.reserve(static_cast<size_t>(home.containers));
    for (int i = 0; i < home.containers; ++i) {
        const int level = i % 19;
        char position[16];
        std::snprintf(position, sizeof position, "%02d%02d%02d", 1 + 2 * ((i / 475) % 48), (i / 19) % 25,
            level < 10 ? 2 + 2 * level : 82 + 2 * (level - 10));
        DataInfo container;
        container.containerNumber = "OLDU" + std::to_string(1000000 + i);
        container.baroti = position;
        container.portOfDestination = "SGSIN";
        container.cargoWeightMt = "27.5";
        containers.push_back(std::move(container));
    }
    SqlHelperVoyage::runInTransaction([home, &containers](SQLite::Database& database) {
        for (const char* table : { "report", "baplie_container_data", "file_path" })
            database.exec(std::string("DELETE FROM ") + table);
        BaplieStore::appendContainers(database, containers);
        // As a long voyage's readings: the reefers among them, a few thousand.
        insertReadings(database, home.readings, std::min(home.containers, 6000), "OLDU", "2026-12-02");
    }).waitForFinished();
}

bool press(const QString& text)
{
    QWidget* dialog = topDialog();
    if (!dialog)
        return false;
    for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
        if (button->text() == text) {
            button->click();
            return true;
        }
    }
    return false;
}

void replaceThenQuit(benchmark::State& bench, Navigator& navigator, const Home& home, const std::string& file)
{
    const QString documents = QString::fromStdString(StandardFolders::instance().documents());
    QDir().mkpath(documents);
    for (auto _ : bench) {
        bench.PauseTiming();
        fillStore(home);
        auto* screen = new ContainerLayoutScreen(false, false);
        navigator.push(screen);
        screen->state().getInitData();
        waitForPlan(*screen, patienceMs, 0);
        bench.ResumeTiming();

        QElapsedTimer clock;
        clock.start();
        QFuture<BaplieImport::Outcome> imported = screen->state().stowageImport().pickEDIFileFromGallery(
            FilePickerResult { { PlatformFile { file, "next.edi", 0, std::nullopt } } },
            VoyageReplacement { .keepReadings = true });
        waitUntil([&] { return imported.isFinished(); }, patienceMs);
        waitForPlan(*screen, patienceMs, 0);
        const qint64 importMs = clock.restart();
        QFuture<bool> answer = screen->askToQuit();
        if (!press("Yes")) {
            bench.SkipWithError("no quit question");
            return;
        }
        waitUntil([&] { return answer.isFinished(); }, patienceMs);
        const qint64 quitMs = clock.elapsed();
        // The program ends once the store worker has run every job asked for: until then no reading of
        // the containers that left may remain.
        for (int orphans = -1; orphans != 0 && clock.elapsed() < patienceMs;) {
            QFuture<int> counted = SqlHelperVoyage::run([](SQLite::Database& database) {
                return database
                    .execAndGet("SELECT COUNT(*) FROM report WHERE containerNo NOT IN "
                                "(SELECT containerNumber FROM baplie_container_data WHERE containerNumber IS NOT NULL)")
                    .getInt();
            });
            waitUntil([&] { return counted.isFinished(); }, patienceMs);
            orphans = counted.result();
            if (orphans != 0)
                waitUntil([] { return false; }, 50);
        }
        const qint64 settledMs = clock.elapsed();

        bench.PauseTiming();
        if (!answer.isFinished() || !answer.result()) {
            bench.SkipWithError("the quit did not end with the file written");
            return;
        }
        bench.counters["import_ms"] = static_cast<double>(importMs);
        bench.counters["quit_ms"] = static_cast<double>(quitMs);
        bench.counters["settled_ms"] = static_cast<double>(settledMs);
        for (const QString& name : QDir(documents).entryList({ "Save_Work_Data_*.txt" }, QDir::Files))
            QFile::remove(documents + "/" + name);
        StoreWorker::instance().waitForIdle();
        leaveTopScreen(navigator);
        bench.ResumeTiming();
    }
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir folder;
    const std::string file = (folder.path() + "/next.edi").toStdString();
    return runNavigatorBenchmarks(argc, argv, [&file](Navigator& navigator) {
        ContainerLayoutScreen::setStartUpEnabled(false);
        ServiceLocator::put<PermissionService>(std::make_shared<FakePermissionService>());
        QFile written(QString::fromStdString(file));
        written.open(QIODevice::WriteOnly);
        const std::string text = stowageMessage(benchSize(150000, 3000));
        written.write(text.data(), static_cast<qint64>(text.size()));
        written.close();
        const std::pair<const char*, Home> homes[] = {
            { "replaceLongVoyageThenQuit", { benchSize(5994, 300), benchSize(50000, 2000) } },
            { "replaceLargestThenQuit", { benchSize(150000, 3000), benchSize(200000, 4000) } },
        };
        for (const auto& [name, home] : homes)
            benchmark::RegisterBenchmark(name,
                [&navigator, home = home, &file](
                    benchmark::State& bench) { replaceThenQuit(bench, navigator, home, file); })
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime()
                ->Iterations(1);
    });
}
