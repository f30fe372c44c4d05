#include "home_import_files.h"
#include "home_screen_fixture.h"

#include "kit/dialogs/loading_overlay.h"
#include "logic/stowage/baplie/baplie_import.h"
#include "logic/stowage/container_list_import.h"
#include "logic/stowage/reefer_manifest_import.h"
#include "support/held_pool.h"
#include "support/queued_events.h"
#include "support/top_dialog.h"

#include <QDir>
#include <QPromise>
#include <nlohmann/json.hpp>

namespace {

// The open-file dialog as the officer leaves it open: it answers only when the test does.
class OpenFileDialog final : public FilePicker {
public:
    QFuture<std::optional<FilePickerResult>> pickFile(const Options&) override
    {
        promise = std::make_shared<QPromise<std::optional<FilePickerResult>>>();
        promise->start();
        return promise->future();
    }
    QFuture<std::optional<std::string>> saveFile(const std::string&, const std::string&) override
    {
        return QtFuture::makeReadyFuture(std::optional<std::string>());
    }
    QFuture<std::optional<std::string>> pickDirectory(const std::string&) override
    {
        return QtFuture::makeReadyFuture(std::optional<std::string>());
    }
    void choose(FilePickerResult picked)
    {
        promise->addResult(std::optional(std::move(picked)));
        promise->finish();
    }

    std::shared_ptr<QPromise<std::optional<FilePickerResult>>> promise;
};

// What a voyage holds, as the checks compare it: the stowage rows' numbers and the readings' container
// numbers, in the order of their rows.
struct Voyage {
    std::vector<std::string> containers;
    std::vector<std::string> readings;
    bool operator==(const Voyage&) const = default;
};

void PrintTo(const Voyage& voyage, std::ostream* out)
{
    *out << "containers " << testing::PrintToString(voyage.containers) << ", readings "
         << testing::PrintToString(voyage.readings);
}

Voyage storedVoyage()
{
    Voyage voyage;
    const std::shared_ptr<std::vector<DataInfo>> rows = SqlHelperVoyage::getBaplieContainerTable().result();
    for (const DataInfo& row : *rows)
        voyage.containers.push_back(row.containerNumber.value_or(""));
    for (const TempDataModel& reading : SqlHelperVoyage::getAllTempData().result())
        voyage.readings.push_back(reading.containerNo.value_or(""));
    return voyage;
}

Voyage voyageInFile(const QString& path)
{
    QFile file(path);
    Voyage voyage;
    if (!file.open(QIODevice::ReadOnly))
        return voyage;
    const auto document = nlohmann::json::parse(file.readAll().toStdString(), nullptr, false);
    if (document.is_discarded())
        return voyage;
    for (const auto& row : document["baplieData"])
        voyage.containers.push_back(row.value("containerNumber", ""));
    for (const auto& reading : document["tempReportData"])
        voyage.readings.push_back(reading.value("containerNo", ""));
    return voyage;
}

// What the window's thread and the store worker were given has run, Qt's pool (held) aside: a quit that
// did not wait for the import has written its file by then. Each pass takes one step of the quit's
// chain between the two (the question's answer, the patrol lists, the file).
void runAllButThePool()
{
    for (int pass = 0; pass < 3; ++pass) {
        StoreWorker::instance().run([] {}).waitForFinished();
        runQueuedEvents();
    }
}

const Voyage oldVoyage { { "ABCU1234565", "GONE0000001" }, { "ABCU1234565", "GONE0000001", "GONE0000001" } };
// The new file keeps one container: its reading comes along, those of the one that left go.
const Voyage newVoyage { { "ABCU1234565", "NEWU0000001" }, { "ABCU1234565" } };
const std::vector<std::pair<std::string, std::string>> newContainers { { "ABCU1234565", "010282" },
    { "NEWU0000001", "030482" } };

class HomeQuitDuringImportTest : public HomeScreenFixture {
protected:
    // A home screen over the old voyage, its plan drawn and its start done.
    ContainerLayoutScreen* homeOverOldVoyage()
    {
        finishAllDialogs();
        while (navigator.canPop())
            navigator.pop();
        SqlHelperVoyage::clearTables({ "report", "baplie_container_data", "file_path" }).waitForFinished();
        for (const std::string& number : oldVoyage.readings) {
            TempDataModel reading;
            reading.containerNo = number;
            reading.reportDate = "2026-12-01";
            reading.reportTime = "8:0";
            SqlHelperVoyage::createTempReport(reading).waitForFinished();
        }
        auto* screen = new ContainerLayoutScreen(false, false);
        navigator.push(screen);
        navigator.show();
        loadPlan(
            screen, { stowageRow("ABCU1234565", "010282", "SGSIN"), stowageRow("GONE0000001", "050282", "SGSIN") });
        EXPECT_EQ(storedVoyage(), oldVoyage);
        return screen;
    }

    // "Yes" to the quit question; the future answers true once the work-data file is written.
    QFuture<bool> quit(ContainerLayoutScreen* screen)
    {
        QFuture<bool> answered = screen->askToQuit();
        EXPECT_TRUE(answer("Yes"));
        return answered;
    }

    QString writtenFile()
    {
        const QDir documents(QString::fromStdString(StandardFolders::instance().documents()));
        const QStringList written = documents.entryList({ "Save_Work_Data_*.txt" }, QDir::Files);
        EXPECT_EQ(written.size(), 1) << written.join(' ').toStdString();
        return written.isEmpty() ? QString() : documents.filePath(written.front());
    }

    // Once every step of the import and of the quit has run, as before the program ends: the file holds
    // what the store holds, and that is `expected`.
    void expectTheFileIsTheStore(const Voyage& expected)
    {
        ASSERT_TRUE(waitUntilIdle());
        const QString file = writtenFile();
        const Voyage stored = storedVoyage();
        EXPECT_EQ(voyageInFile(file), stored);
        EXPECT_EQ(stored, expected);
        QFile::remove(file);
    }

    struct Import {
        const char* name;
        // Starts the import of the new voyage's file, replacing the old one and keeping its history;
        // without a file the open-file dialog is shown.
        std::function<QFuture<void>(ContainerLayoutScreen*, bool withFile)> start;
        const char* waitText;
    };

    std::vector<Import> imports()
    {
        const VoyageReplacement keep { .keepReadings = true };
        return {
            { "a stowage file",
                [this, keep](ContainerLayoutScreen* screen, bool withFile) {
                    std::optional<FilePickerResult> file;
                    if (withFile)
                        file = stowageFile(folder.path(), newContainers);
                    return screen->state().stowageImport().pickEDIFileFromGallery(file, keep).then([](auto) {});
                },
                "Waiting for the stowage import to be stored; your work is saved after it." },
            { "a container list",
                [this, keep](ContainerLayoutScreen* screen, bool withFile) {
                    ContainerListImport& import = screen->state().containerListImport();
                    if (!withFile)
                        return import.pickContainerExcelFileFromGallery(keep).then([](auto) {});
                    const FilePickerResult file = pickedFile(folder.path(), "list.xlsx", containerList(newContainers));
                    return import.handlePickedFile(file.files.front(), keep).then([](auto) {});
                },
                "Waiting for the container list import to be stored; your work is saved after it." },
        };
    }
};

} // namespace

// The quit comes while the import still reads its file: the quit says it waits, the import ends and the
// file is made after it, holding the new voyage as the store does.
TEST_F(HomeQuitDuringImportTest, aQuitWhileTheFileIsReadWaitsForTheImportAndSavesTheNewVoyage)
{
    for (const Import& import : imports()) {
        SCOPED_TRACE(import.name);
        ContainerLayoutScreen* screen = homeOverOldVoyage();
        // Hidden while Qt's pool is held: its paints hand their fills to that pool and wait.
        navigator.hide();
        HeldSharedPool pool;
        ASSERT_TRUE(pool.holding());
        QFuture<void> imported = import.start(screen, true);
        QFuture<bool> answered = quit(screen);
        EXPECT_TRUE(waitFor([&] {
            const LoadingOverlay* overlay = topDialog() ? LoadingOverlay::find(topDialog()) : nullptr;
            return overlay && overlay->message() == import.waitText;
        })) << (topDialog() && LoadingOverlay::find(topDialog())
                ? LoadingOverlay::find(topDialog())->message().toStdString()
                : "no overlay");
        runAllButThePool();
        EXPECT_FALSE(answered.isFinished()) << "the file was written before the import had stored its file";
        pool.letGo();
        navigator.show();
        ASSERT_TRUE(waitFor([&] { return answered.isFinished(); }));
        EXPECT_TRUE(answered.result());
        EXPECT_TRUE(imported.isFinished());
        expectTheFileIsTheStore(newVoyage);
    }
}

// The import has stored the new voyage and the plan is still being computed, or is drawn: the
// readings of the containers that left went with the import, not after the file was made.
TEST_F(HomeQuitDuringImportTest, aQuitAfterTheImportStoredSavesTheNewVoyageWithTheReadingsItKept)
{
    for (const bool planDrawn : { false, true }) {
        for (const Import& import : imports()) {
            SCOPED_TRACE(testing::Message() << import.name << (planDrawn ? ", plan drawn" : ", plan computed"));
            ContainerLayoutScreen* screen = homeOverOldVoyage();
            navigator.hide();
            std::optional<HeldSharedPool> computing;
            QFuture<void> imported;
            {
                // The file is read while one hold lets go; the next one holds the plan's computation.
                HeldSharedPool reading;
                ASSERT_TRUE(reading.holding());
                imported = import.start(screen, true);
                reading.letGo();
                if (!planDrawn) {
                    computing.emplace();
                    ASSERT_TRUE(computing->holding());
                }
            }
            ASSERT_TRUE(waitFor([&] { return imported.isFinished(); }));
            if (planDrawn) {
                ASSERT_TRUE(waitFor(
                    [&] { return screen->state().plan().bayGroups && !screen->state().screenFlags().loaderVisible; }));
            }
            QFuture<bool> answered = quit(screen);
            ASSERT_TRUE(waitFor([&] { return answered.isFinished(); }));
            EXPECT_TRUE(answered.result());
            computing.reset();
            navigator.show();
            expectTheFileIsTheStore(newVoyage);
        }
    }
}

// The quit comes while the open-file dialog is open: a file chosen after it is not imported, and the
// file written holds the old voyage, as the store does. The officer is told why.
TEST_F(HomeQuitDuringImportTest, aFileChosenAfterTheQuitBeganIsDroppedWhole)
{
    auto dialog = std::make_shared<OpenFileDialog>();
    ServiceLocator::put<FilePicker>(dialog);
    for (const Import& import : imports()) {
        SCOPED_TRACE(import.name);
        ContainerLayoutScreen* screen = homeOverOldVoyage();
        dialog->promise.reset();
        QFuture<void> imported = import.start(screen, false);
        ASSERT_TRUE(waitFor([&] { return dialog->promise != nullptr; }));
        QFuture<bool> answered = quit(screen);
        ASSERT_TRUE(waitFor([&] { return answered.isFinished(); }));
        EXPECT_TRUE(answered.result());
        Toast::show("");
        dialog->choose(std::string(import.name) == "a stowage file"
                ? stowageFile(folder.path(), newContainers)
                : pickedFile(folder.path(), "list.xlsx", containerList(newContainers)));
        ASSERT_TRUE(waitFor([&] { return imported.isFinished(); }));
        EXPECT_TRUE(Toast::currentMessage().endsWith("import was not started: your work is being saved to quit."))
            << Toast::currentMessage().toStdString();
        expectTheFileIsTheStore(oldVoyage);
    }
}

// A quit that wrote no file leaves the window open: the officer's next import stores as it would have.
TEST_F(HomeQuitDuringImportTest, aQuitThatWroteNoFileLetsTheNextImportStore)
{
    permissions->statuses[Permission::mediaLibrary] = PermissionStatus::permanentlyDenied;
    ContainerLayoutScreen* screen = homeOverOldVoyage();
    QFuture<bool> answered = quit(screen);
    ASSERT_TRUE(waitFor([&] { return dialogTitle() == "Error"; }));
    ASSERT_TRUE(answer("ok"));
    ASSERT_TRUE(waitFor([&] { return answer("No"); }));
    ASSERT_TRUE(waitFor([&] { return answered.isFinished(); }));
    EXPECT_FALSE(answered.result());

    QFuture<BaplieImport::Outcome> imported = screen->state().stowageImport().pickEDIFileFromGallery(
        stowageFile(folder.path(), newContainers), VoyageReplacement { .keepReadings = true });
    ASSERT_TRUE(waitFor([&] { return imported.isFinished(); }));
    EXPECT_EQ(imported.result(), BaplieImport::Outcome::Imported);
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_EQ(storedVoyage(), newVoyage);
}

// A reefer manifest still being read is waited for as the stowage imports are: the file holds its rows,
// as the store does.
TEST_F(HomeQuitDuringImportTest, aQuitWhileAManifestIsReadWaitsForItsRows)
{
    const auto manifestNumbers = [](const auto& rows) {
        std::vector<std::string> numbers;
        for (const auto& row : rows)
            numbers.push_back(row.value("containerNumber", ""));
        return numbers;
    };
    ContainerLayoutScreen* screen = homeOverOldVoyage();
    navigator.hide();
    HeldSharedPool pool;
    ASSERT_TRUE(pool.holding());
    QFuture<ImportOutcome> imported = screen->state().manifestImport().pickExcelFileFromGallery(
        pickedFile(folder.path(), "manifest.csv", "No,Cargo,POL,POD,Set\r\nABCU1234565,Meat,CLSAI,NLRTM,5.50\r\n"));
    QFuture<bool> answered = quit(screen);
    runAllButThePool();
    EXPECT_FALSE(answered.isFinished()) << "the file was written before the manifest was stored";
    pool.letGo();
    navigator.show();
    ASSERT_TRUE(waitFor([&] { return answered.isFinished() && imported.isFinished(); }));
    EXPECT_TRUE(answered.result());
    ASSERT_TRUE(waitUntilIdle());

    std::vector<std::string> stored;
    for (const DataInfo& row : SqlHelperVoyage::getAllExcelFileDataTableList().result())
        stored.push_back(row.containerNumber.value_or(""));
    EXPECT_EQ(stored, std::vector<std::string> { "ABCU1234565" });
    QFile file(writtenFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const auto document = nlohmann::json::parse(file.readAll().toStdString(), nullptr, false);
    ASSERT_FALSE(document.is_discarded());
    EXPECT_EQ(manifestNumbers(document["reeferData"]), stored);
}
