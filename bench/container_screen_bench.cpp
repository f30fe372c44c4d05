// The container screen over a full voyage: opening it until the form is filled, the history of its
// container to the first frame, and a reading's save from the rules to the stored row.
// BENCH_STORE_DIR names the folder of the store (a tmpfs or a disk folder); else a temporary folder.
#include "common/store/sql_helper_voyage.h"
#include "common/store/store_rows.h"
#include "kit/widgets/custom_text_form_field.h"
#include "logic/containers/input_alert_check.h"
#include "logic/containers/reading_save.h"
#include "models/data_info.h"
#include "models/temp_data_model.h"
#include "models/voyage_model.h"
#include "platform/settings/json_file_store.h"
#include "platform/settings/preferences_store.h"
#include "platform_base/service_locator.h"
#include "platform_base/standard_folders.h"
#include "ui/containers/container_info_screen.h"
#include "ui/containers/view_history_screen.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int readingRows = 50000;
// Larger than manifestRows, so the last 500 containers have a stowage row but no manifest row.
constexpr int containerCount = 2500;
constexpr int manifestRows = 2000;
constexpr int bigContainerReadings = 500;
// Must equal numberOf(0): the stowage and manifest rows are written under numberOf, the readings
// of this container under this name.
const std::string bigContainer = "BNCU1000000";

std::string numberOf(int i)
{
    return "BNCU" + std::to_string(1000000 + i);
}

// Writes everything in one transaction and waits for it, since the benchmarks read these rows from
// their first pass on.
void fillStore()
{
    SqlHelperVoyage::runInTransaction([](SQLite::Database& database) {
        const std::vector<std::string> stowageKeys { "isTemp", "nameOfCargo", "portOfOrigin", "portOfDestination",
            "containerNumber", "cargoWeightMt", "containerType", "temp", "baroti" };
        DataInfo container;
        container.nameOfCargo = "Frozen fish";
        container.temp = "-18.0";
        for (int i = 0; i < containerCount; ++i) {
            container.containerNumber = numberOf(i);
            container.baroti = std::to_string(100182 + i);
            insertRow(database, "baplie_container_data", container.toJson(), stowageKeys);
        }
        const std::vector<std::string> manifestKeys { "containerNumber", "nameOfCargo", "temp", "ventCbm", "c02",
            "o2" };
        DataInfo manifest;
        manifest.nameOfCargo = "Frozen fish";
        manifest.temp = "-18";
        manifest.ventCbm = "0";
        manifest.c02 = "5";
        manifest.o2 = "21";
        for (int i = 0; i < manifestRows; ++i) {
            manifest.containerNumber = numberOf(i);
            insertRow(database, "excel_report", manifest.toJson(), manifestKeys);
        }
        TempDataModel reading;
        reading.voyageId = 1;
        reading.setTemp = "-18.00";
        reading.loadingTemp = "-18.00";
        reading.DAT = "-18.40";
        reading.RAT = "-17.20";
        reading.haveInputAlerts = 1;
        reading.haveDefrostMode = 1;
        // The keys name the columns to insert. The first one is dropped, so the database fills
        // that column itself.
        std::vector<std::string> readingKeys = recordKeys<TempDataModel>();
        readingKeys.erase(readingKeys.begin());
        for (int i = 0; i < readingRows; ++i) {
            const bool big = i < bigContainerReadings;
            // The first 500 readings go to the big container and the other 49,500 to the remaining
            // 2,499, about 20 each. The 1 + keeps the remainder from ever giving container 0, so
            // the big container's count stays exact.
            reading.containerNo = big ? bigContainer : numberOf(1 + i % (containerCount - 1));
            // Months run from 10 to 12 and days from 10 to 28, so every date is valid and needs no
            // padding. Times are left unpadded: i = 65 gives 2024-12-18 and 17:5.
            reading.reportDate = "2024-" + std::to_string(10 + i % 3) + "-" + std::to_string(10 + i % 19);
            reading.reportTime = std::to_string(i % 24) + ":" + std::to_string(i % 60);
            insertRow(database, "report", reading.toJson(), readingKeys);
        }
        for (const char* title : { "Loading temp - Set temp", "Delivery air temp - Set temp",
                 "Ret. air temp - Del. air temp", "CO2 (actual) - CO2(set)", "O2(actual) - O2(set)" })
            executeStatement(database, "INSERT INTO input_alert_table (title, value, isAllow) VALUES (?, 5.0, 0)",
                { OrderedJson(title) });
    }).waitForFinished();
}

// Turns the event loop until the condition holds, which lets continuations bound to this thread
// run. There is no time limit, so a condition that never comes true hangs the program.
template <class Condition> void processUntil(Condition done)
{
    while (!done())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
}

// Throws if the container has no stowage row, so fillStore must have run before.
DataInfo bigStowageRow()
{
    return SqlHelperVoyage::getBaplieDataContainerWise(bigContainer).result().value();
}

void BM_containerScreenToFilledForm(benchmark::State& state)
{
    const DataInfo container = bigStowageRow();
    VoyageModel voyage;
    voyage.id = 1;
    for (auto _ : state) {
        auto* screen = new ContainerInfoScreen(container, std::nullopt, false, voyage, "2024-03-05", "9:5");
        // Not being busy is not enough to end the wait: the field must exist, hence the null
        // check, and already show a text.
        processUntil([screen] {
            auto* loading = screen->formField(ReadingField::loadingTemp);
            return !screen->isBusy() && loading && !loading->text().isEmpty();
        });
        // Deleting the screen and working off the events it leaves behind stay out of the timing,
        // and the next pass starts with an empty queue.
        state.PauseTiming();
        delete screen;
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

void BM_historyToFirstFrame(benchmark::State& state)
{
    for (auto _ : state) {
        auto* screen = new ViewHistoryScreen(QString::fromStdString(bigContainer));
        screen->resize(700, 900);
        processUntil([screen] { return !screen->isBusy(); });
        // The grab paints the screen into a pixmap inside the timed part, so the first frame
        // counts and not just the loading of the rows.
        QPixmap frame = screen->grab();
        benchmark::DoNotOptimize(frame);
        // Taken before the screen is deleted, because the rows belong to it.
        const bool allRows = screen->rows() && screen->rows()->size() == size_t(bigContainerReadings);
        state.PauseTiming();
        delete screen;
        QCoreApplication::processEvents();
        state.ResumeTiming();
        // Only outside a pause: pausing after a skip ends the program.
        if (!allRows) {
            state.SkipWithError("wrong row count");
            break;
        }
    }
}

// What the Save button does once the preconditions hold: the rules, the check, the insert and the
// continuation on the UI thread.
void BM_saveEndToEnd(benchmark::State& state)
{
    const DataInfo container = bigStowageRow();
    VoyageModel voyage;
    voyage.id = 1;
    const std::vector<std::string> header { "2024-03-05", "9:5", "21.00", "18.50", "05-03-2024 09:05:00" };
    // The typed temperatures lie at most 1.2 apart (-17.2 against -18.4), well under the 5.0
    // stored with each rule.
    ReadingFormTexts form;
    form[ReadingField::setTemp] = "-18";
    form[ReadingField::loadingTemp] = "-17.5";
    form[ReadingField::deliveryAirTemp] = "-18.4";
    form[ReadingField::returnAirTemp] = "-17.2";
    // Lives on this thread, so both continuations run here, and only while processUntil turns the
    // event loop.
    QObject context;
    for (auto _ : state) {
        bool saved = false;
        SqlHelperVoyage::getInputAlertTable().then(&context, [&](std::vector<InputAlertModel> rules) {
            const bool withAlerts = !checkDifference(rules, form).empty();
            ReadingSave::write(std::nullopt, container, voyage, header, form, withAlerts).then(&context, [&](bool) {
                saved = true;
            });
        });
        // Also keeps `saved` alive: the continuations hold it by reference, so the pass must not
        // end before they have run.
        processUntil([&] { return saved; });
    }
}

BENCHMARK(BM_containerScreenToFilledForm)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_historyToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
// Stays registered after the history benchmark: each pass stores another reading for the big
// container and nothing removes it, while BM_historyToFirstFrame accepts exactly 500 rows.
BENCHMARK(BM_saveEndToEnd)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QTemporaryDir temporary;
    QString folder = qEnvironmentVariable("BENCH_STORE_DIR");
    // Declared at this level so that the folder, which is deleted with its object, lasts until
    // main returns.
    std::unique_ptr<QTemporaryDir> own;
    if (!folder.isEmpty()) {
        // The X's are replaced by a unique ending, so runs sharing one BENCH_STORE_DIR get
        // separate stores.
        own = std::make_unique<QTemporaryDir>(folder + "/container_bench_XXXXXX");
        folder = own->path();
    } else {
        folder = temporary.path();
    }
    // The folders are registered before fillStore makes the first call to the store.
    ServiceLocator::put(std::make_shared<FixedStandardFolders>(folder.toStdString()));
    ServiceLocator::put(std::make_shared<JsonFileStore>());
    fillStore();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Closes the database while its folder still exists; the temporary folders are removed when
    // main returns.
    SqlHelperVoyage::closeDatabase().waitForFinished();
    return 0;
}
