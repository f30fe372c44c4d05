/*
 * Drives BaplieImport from a picked file to its outcome and checks what that leaves in the
 * settings, the voyage store and on the screen. The fixture registers folders, settings, file
 * picker and clock with ServiceLocator, so the import meets a temporary folder, a fake dialog and
 * a fixed time, while the host records what the screen is told. Tests wait for the import's result
 * and then read the tables back through SqlHelperVoyage. Several failure tests store an earlier
 * plan first, to see which parts of it a refused import may replace.
 */
#include "baplie_screen_doubles.h"
#include "baplie_test_records.h"
#include "common/store/baplie_store.h"
#include "common/store/sql_helper_voyage.h"
#include "engine/method_channel.h"
#include "logic/stowage/baplie/baplie_import.h"
#include "models/temp_data_model.h"
#include "platform/core/clock.h"
#include "platform/core/date_patterns.h"
#include "platform/doubles/fake_file_picker.h"
#include "platform/settings/json_file_store.h"
#include "platform/settings/keys/home_keys.h"
#include "platform/settings/keys/import_keys.h"
#include "platform/settings/preferences_store.h"
#include "platform_base/service_locator.h"
#include "platform_base/standard_folders.h"
#include "support/temp_folder.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>
#include <algorithm>
#include <gtest/gtest.h>
#include <mutex>

namespace {

using Outcome = BaplieImport::Outcome;

// Notes which settings were written on the application's thread, where each whole-file write synced to
// disk keeps the window from answering.
class ThreadNotingStore final : public PreferencesStore {
public:
    // Reads go straight to the held store without being noted, so the checks a test makes itself
    // add nothing to the list.
    std::optional<std::string> getString(PreferenceKey key) const override { return held_.getString(key); }
    std::optional<bool> getBool(PreferenceKey key) const override { return held_.getBool(key); }
    std::optional<std::vector<std::string>> getStringList(PreferenceKey key) const override
    {
        return held_.getStringList(key);
    }
    bool containsKey(PreferenceKey key) const override { return held_.containsKey(key); }
    void setString(PreferenceKey key, const std::string& value) override
    {
        note(key);
        held_.setString(key, value);
    }
    void setBool(PreferenceKey key, bool value) override
    {
        note(key);
        held_.setBool(key, value);
    }
    void setStringList(PreferenceKey key, const std::vector<std::string>& value) override
    {
        note(key);
        held_.setStringList(key, value);
    }
    void remove(PreferenceKey key) override
    {
        note(key);
        held_.remove(key);
    }
    // A clear names no key, so it passes through without an entry in the list.
    void clear() override { held_.clear(); }
    bool changesSaved() const override { return held_.changesSaved(); }
    std::optional<std::string> whyChangesCannotBeSaved() const override { return held_.whyChangesCannotBeSaved(); }

    // Returns a copy made under the lock, so the caller's list cannot change while another write
    // is being noted.
    std::vector<std::string> writtenOnAppThread() const
    {
        std::lock_guard lock(mutex_);
        return onAppThread_;
    }

private:
    // Runs in the writer's own thread before the write is handed on. The application's thread is
    // taken to be the one its QCoreApplication object lives in, so that object must exist before a
    // setting is written here.
    void note(PreferenceKey key)
    {
        // A write from another thread leaves no entry, though its value still reaches held_.
        if (QThread::currentThread() != QCoreApplication::instance()->thread())
            return;
        std::lock_guard lock(mutex_);
        onAppThread_.emplace_back(key.name());
    }

    JsonFileStore held_;
    // Mutable because the const getter has to lock it too.
    mutable std::mutex mutex_;
    std::vector<std::string> onAppThread_;
};

// googletest builds a new fixture object for each test, so folder, host, picker and import start
// fresh. What is put into ServiceLocator outlives that object and is taken out again in TearDown.
class BaplieImportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ServiceLocator::put(std::make_shared<FixedStandardFolders>(folder.path().toStdString()));
        ServiceLocator::put(std::make_shared<JsonFileStore>());
        // Needs the settings store registered just above. The flag starts as true so that a test
        // can tell an import that clears it from one that leaves it alone.
        PreferencesStore::instance().setBool(PreferenceKeys::isNewUser, true);
        ServiceLocator::put(picker);
        // The import must store this moment as "20240305". The late hour makes the check sharper:
        // in a zone five hours behind UTC it is already 6 March in UTC, so a date taken in UTC
        // would fail there.
        ServiceLocator::put(std::make_shared<FixedClock>(DatePattern::fromLocal({ 2024, 3, 5, 23, 30 })));
    }
    void TearDown() override
    {
        // The close is waited for while the services are still registered and before the fixture's
        // members, the temporary folder among them, are destroyed.
        SqlHelperVoyage::closeDatabase().waitForFinished();
        ServiceLocator::remove<StandardFolders>();
        ServiceLocator::remove<PreferencesStore>();
        ServiceLocator::remove<FilePicker>();
        ServiceLocator::remove<Clock>();
    }

    // Writes the bytes as they are, without line-end translation, because some tests depend on
    // exact NUL and non-ASCII bytes. The QFile closes when it goes out of scope on return, so the
    // content is on hand before the import opens the path.
    std::string writeFile(const QString& name, const QByteArray& bytes)
    {
        QFile file(folder.file(name));
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return file.fileName().toStdString();
    }

    // Name and path are separate, so a test can present a fixture under a name of its own:
    // "voyage.edi.bak" can point at a perfectly readable file.
    static FilePickerResult pick(const std::string& name, const std::string& path)
    {
        return FilePickerResult { { PlatformFile { path, name, 0, std::nullopt } } };
    }

    // Hands the pick to the import directly, which keeps the file dialog out of the way, and
    // blocks until the outcome is known.
    Outcome importPrepared(const std::string& name, const std::string& path)
    {
        return awaitResult(import.pickEDIFileFromGallery(pick(name, path)));
    }

    // Runs a job against the store's own database and blocks for its result. T has to be written
    // out at the call, since it cannot be deduced from a lambda; jobs with nothing to report
    // return 0 as an int.
    template <class T> static T onStore(std::function<T(SQLite::Database&)> job)
    {
        auto future = SqlHelperVoyage::run(job);
        future.waitForFinished();
        return future.result();
    }

    // Returns a copy of the rows, so a list taken before an import stays as it was and can be
    // compared with the rows afterwards.
    static std::vector<DataInfo> storedRows()
    {
        auto rows = SqlHelperVoyage::getBaplieContainerTable();
        rows.waitForFinished();
        return *rows.result();
    }
    // Despite the column's name, filePath holds the text of the imported file. A list is returned
    // rather than one string so that a second row left behind would show.
    static std::vector<std::string> storedTexts()
    {
        return onStore<std::vector<std::string>>([](SQLite::Database& db) {
            std::vector<std::string> texts;
            SQLite::Statement query(db, "SELECT filePath FROM file_path");
            while (query.executeStep())
                texts.push_back(query.getColumn(0).getString());
            return texts;
        });
    }
    // An earlier plan of one container and its file's text.
    static void storeEarlierPlan()
    {
        // The container and the text occur in none of the files imported here, so whatever remains
        // of them is recognisable. A repeated call replaces the text but adds another container
        // row.
        onStore<int>([](SQLite::Database& db) {
            BaplieStore::storeImportedFile(
                db, "EARLIER TEXT", { readerRecord({ { "baroti", "990182" }, { "containerNumber", "OLDU1" } }) });
            return 0;
        });
    }

    TempFolder folder;
    RecordingScreenHost host;
    // Shared with ServiceLocator, so setting nextPick or pickFailure here changes the very picker
    // the import asks.
    std::shared_ptr<FakeFilePicker> picker = std::make_shared<FakeFilePicker>();
    // Built from host, so it must stay declared after it: members are initialised in order of
    // declaration and destroyed in reverse.
    BaplieImport import { host };
};

} // namespace

// Takes the path through the dialog. Compared with a prepared pick, this one also records a dialog
// request and clears the first-run flag.
TEST_F(BaplieImportTest, storesTextAndRowsSetsPreferencesAndRecalculatesPlan)
{
    picker->nextPick = pick("Voyage_112E.edi", fixturePath("baplie15_mixed.edi"));
    EXPECT_EQ(awaitResult(import.pickEDIFileFromGallery()), Outcome::Imported);

    ASSERT_EQ(picker->pickRequests.size(), 1u);
    EXPECT_TRUE(picker->pickRequests[0].allowedExtensions.empty()) << "the dialog offers every file type";
    EXPECT_EQ(PreferencesStore::instance().getBool(PreferenceKeys::isNewUser), false);
    EXPECT_EQ(PreferencesStore::instance().getString(PreferenceKeys::ediFileName), "Voyage_112E.edi");
    EXPECT_EQ(PreferencesStore::instance().getString(PreferenceKeys::ediFileImportedDate), "20240305");
    EXPECT_EQ(host.fileName, "Voyage_112E.edi");
    EXPECT_EQ(host.loaderShows, 1);
    EXPECT_EQ(host.markClears, 1);
    EXPECT_EQ(host.saveReportReads, 1);
    EXPECT_EQ(host.calculations, std::vector<bool> { true });
    EXPECT_FALSE(host.loaderShown);
    EXPECT_TRUE(host.toasts.empty());

    // The text is compared whole with the fixture, so a trimmed or re-encoded copy would fail.
    EXPECT_EQ(storedTexts(), std::vector<std::string> { fixtureText("baplie15_mixed.edi") });
    const std::vector<DataInfo> rows = storedRows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].containerNumber, "ABCU1234565");
    // The file gives this container no number, so it carries the placeholder made of "XXXX" and
    // its position, 200612.
    EXPECT_EQ(rows[2].containerNumber, "XXXX200612");
    // The reader leaves the id unset, so a value here comes from storing the row.
    EXPECT_TRUE(rows[0].id.has_value());
    // The screen must hold what the store holds, not a list of its own that differs from it.
    EXPECT_EQ(asJson(host.containers), asJson(rows));
}

TEST_F(BaplieImportTest, picksFileNameAndDateIntoSettingsOffTheAppThread)
{
    auto store = std::make_shared<ThreadNotingStore>();
    // Takes the place of the store from SetUp and has to be registered before the import starts,
    // or the writes would go unnoted.
    ServiceLocator::put(store);
    picker->nextPick = pick("Voyage_112E.edi", fixturePath("baplie15_mixed.edi"));
    EXPECT_EQ(awaitResult(import.pickEDIFileFromGallery()), Outcome::Imported);

    // Without these values the thread check below would prove nothing: settings that were not
    // written at all also count zero.
    EXPECT_EQ(store->getString(PreferenceKeys::ediFileName), "Voyage_112E.edi");
    EXPECT_EQ(store->getString(PreferenceKeys::ediFileImportedDate), "20240305");
    EXPECT_EQ(host.fileName, "Voyage_112E.edi");
    const std::vector<std::string> onAppThread = store->writtenOnAppThread();
    // The check covers just these two keys. The first-run flag is left out, so this test says
    // nothing about the thread it is written on.
    for (PreferenceKey key : { PreferenceKeys::ediFileName, PreferenceKeys::ediFileImportedDate })
        EXPECT_EQ(std::count(onAppThread.begin(), onAppThread.end(), std::string(key.name())), 0)
            << key.name() << " was written on the app thread, which holds the window";
}

TEST_F(BaplieImportTest, preparedPickKeepsFirstRunStateAndSecondImportAddsRowsAgain)
{
    EXPECT_EQ(importPrepared("Example_baplie.edi", fixturePath("baplie22_ranges.edi")), Outcome::Imported);
    EXPECT_EQ(importPrepared("Example_baplie.edi", fixturePath("baplie22_ranges.edi")), Outcome::Imported);
    EXPECT_TRUE(picker->pickRequests.empty());
    EXPECT_EQ(PreferencesStore::instance().getBool(PreferenceKeys::isNewUser), true);
    // The file holds two containers. Importing it twice without a replacement adds to the plan, 2
    // + 2 = 4 rows, while the stored text is replaced and stays at one.
    EXPECT_EQ(storedRows().size(), 4u);
    EXPECT_EQ(storedTexts().size(), 1u);
    EXPECT_EQ(host.containers.size(), 4u);
}

TEST_F(BaplieImportTest, cancelledPickHidesOverlayAndChangesNothingElse)
{
    PreferencesStore::instance().setString(PreferenceKeys::ediFileName, "earlier.edi");
    // No nextPick is set, and the fake picker then answers as if the user had closed the dialog.
    EXPECT_EQ(awaitResult(import.pickEDIFileFromGallery()), Outcome::Cancelled);
    EXPECT_FALSE(host.loaderShown);
    EXPECT_EQ(host.markClears, 0);
    EXPECT_EQ(PreferencesStore::instance().getString(PreferenceKeys::ediFileName), "earlier.edi");
    EXPECT_FALSE(PreferencesStore::instance().containsKey(PreferenceKeys::ediFileImportedDate));
    // The first-run flag is the exception to the test's name: going through the dialog clears it
    // even when no file is chosen.
    EXPECT_EQ(PreferencesStore::instance().getBool(PreferenceKeys::isNewUser), false);
}

TEST_F(BaplieImportTest, failingFileDialogIsToldAndTreatedAsCancel)
{
    // Two kinds of failure take different wording. A PlatformException is shown as "Unsupported
    // operation: " and its message, without its code; another exception is shown by its what()
    // text alone.
    picker->pickFailure = std::make_exception_ptr(engine::PlatformException("unavailable", "no file dialog"));
    EXPECT_EQ(awaitResult(import.pickEDIFileFromGallery()), Outcome::Cancelled);
    picker->pickFailure = std::make_exception_ptr(std::runtime_error("dialog failed"));
    EXPECT_EQ(awaitResult(import.pickEDIFileFromGallery()), Outcome::Cancelled);
    EXPECT_EQ(host.toasts, (std::vector<std::string> { "Unsupported operation: no file dialog", "dialog failed" }));
    EXPECT_FALSE(host.loaderShown);
}

TEST_F(BaplieImportTest, screenThatLeftStopsTheImport)
{
    // With the screen gone the import must end before the dialog opens, although a valid pick is
    // waiting. Stopped is kept apart from Cancelled, which is the answer when the user chooses
    // nothing.
    host.shown = false;
    picker->nextPick = pick("voyage.edi", fixturePath("baplie15_mixed.edi"));
    EXPECT_EQ(awaitResult(import.pickEDIFileFromGallery()), Outcome::Stopped);
    EXPECT_TRUE(picker->pickRequests.empty());
    EXPECT_EQ(host.loaderShows, 0);
}

TEST_F(BaplieImportTest, extensionIsTestedWithoutCase)
{
    // What follows the last dot decides, and a name without a dot is tested whole:
    // "voyage.edi.bak" is judged by "bak", "edi" passes, and "voyage." is left with nothing to
    // match.
    const struct {
        const char* name;
        bool accepted;
    } cases[] = { { "voyage.EDI", true }, { "voyage.bap", true }, { "Voyage.Txt", true }, { "voyage.edi.bak", false },
        { "edi", true }, { "voyage.xlsx", false }, { "voyage.", false } };
    for (const auto& c : cases)
        EXPECT_EQ(BaplieImport::hasStowageExtension(c.name), c.accepted) << c.name;
}

TEST_F(BaplieImportTest, wrongExtensionIsRefusedAfterMarksAreCleared)
{
    PreferencesStore::instance().setString(PreferenceKeys::ediFileName, "earlier.edi");
    // The path leads to a valid fixture, so the name alone causes the refusal. It comes after the
    // marks are cleared but before the file name is saved, which is why "earlier.edi" survives.
    EXPECT_EQ(importPrepared("voyage.edi.bak", fixturePath("baplie15_mixed.edi")), Outcome::WrongExtension);
    EXPECT_EQ(host.toasts, std::vector<std::string> { "Please select valid file" });
    EXPECT_EQ(host.markClears, 1);
    EXPECT_FALSE(host.loaderShown);
    EXPECT_EQ(PreferencesStore::instance().getString(PreferenceKeys::ediFileName), "earlier.edi");
}

TEST_F(BaplieImportTest, badFilesAreToldAndLeaveStoredPlanUnchanged)
{
    // The binary and UTF-16 cases give their length, 19 and 10 bytes, because a QByteArray made
    // from a plain literal would end at the first NUL.
    const struct {
        const char* name;
        QByteArray bytes;
        Outcome outcome;
        const char* message;
        // Tells how far the import got. Empty, binary or wrongly encoded content is refused before
        // storing, so the earlier text stays. Content that decodes replaces that text even when
        // the reader then refuses it or finds no containers.
        bool textStored;
    } cases[] = {
        { "empty.edi", QByteArray(), Outcome::EmptyText,
            "The file \"empty.edi\" is empty: there is nothing in it to import", false },
        { "binary.edi", QByteArray("LOC+147+010182'\0\x01\x02\x03", 19), Outcome::Unreadable,
            "Please select valid file\nThe file holds binary data, not the text of a stowage message", false },
        { "latin1.edi",
            QByteArray("LOC+147+010182'FTX+AAA+++K\xfc"
                       "hlgut'"),
            Outcome::Unreadable,
            "Please select valid file\nThe file is not UTF-8 text. Save it as UTF-8 or ASCII text and import it again",
            false },
        { "utf16.edi", QByteArray("\xFF\xFEL\0O\0C\0+\0", 10), Outcome::Unreadable,
            "Please select valid file\nThe file is UTF-16 text. Save it as UTF-8 or ASCII text and import it again",
            false },
        { "header_only.edi", QByteArray::fromStdString(fixtureText("header_only.edi")), Outcome::NotValid,
            "Not valid input file: the stowage file holds no containers", true },
        { "no_positions.edi", QByteArray("UNB+UNOA:2+A+B+261201:0830+1'UNH+1+BAPLIE:D:95B:UN:SMDG22'UNT+2+1'UNZ+1+1'"),
            Outcome::NotValid, "Not valid input file: the stowage file holds no containers", true },
        // A unit the reader does not know is named on screen, with its segment.
        { "ounces.edi", QByteArray("LOC+147+0120482::5'MEA+WT++OZA:55'EQD+CN+MNOU5550001+45R1+++5'"), Outcome::NotValid,
            "Please select valid file\nWeight unit is neither kilograms (KGM), tonnes (TNE) nor pounds (LBR) in "
            "segment \"MEA+WT++OZA:55\"",
            true },
        { "kelvin.edi", QByteArray("LOC+147+0120482::5'TMP+2+32:KEL'EQD+CN+MNOU5550001+45R1+++5'"), Outcome::NotValid,
            "Please select valid file\nTemperature unit is neither degrees Celsius (CEL) nor Fahrenheit (FAH) in "
            "segment \"TMP+2+32:KEL\"",
            true },
        // A cargo text no field holds is not stored whole in every row that lists it.
        { "long_cargo.edi", "LOC+147+0120482::5'FTX+AAA+++" + QByteArray(40000, 'X') + "'EQD+CN+MNOU5550001+45R1+++5'",
            Outcome::NotValid,
            "Please select valid file\nText longer than 32,767 characters, more than any field can hold, in segment "
            "\"FTX+AAA+++XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX\"",
            true },
        { "truncated.edi", QByteArray::fromStdString(fixtureText("truncated.edi")), Outcome::NotValid,
            "Not valid input file: the message is incomplete", true },
    };
    storeEarlierPlan();
    const std::vector<DataInfo> earlier = storedRows();
    for (const auto& c : cases) {
        host.toasts.clear();
        const std::string path = writeFile(c.name, c.bytes);
        EXPECT_EQ(importPrepared(c.name, path), c.outcome) << c.name;
        EXPECT_EQ(host.toasts, std::vector<std::string> { c.message }) << c.name;
        EXPECT_FALSE(host.loaderShown) << c.name;
        // The name is saved before the content is judged, so it changes even for a refused file,
        // unlike after a wrong extension.
        EXPECT_EQ(PreferencesStore::instance().getString(PreferenceKeys::ediFileName), c.name);
        // Container rows must survive in all cases, including those where the stored text has been
        // replaced.
        EXPECT_EQ(asJson(storedRows()), asJson(earlier)) << c.name;
        EXPECT_EQ(storedTexts(),
            std::vector<std::string> { c.textStored ? c.bytes.toStdString() : std::string("EARLIER TEXT") })
            << c.name;
        if (c.textStored)
            storeEarlierPlan(); // the refused text replaced the earlier one; put it back for the next case
        // Putting the earlier plan back adds its container again under a new id. Keeping id 1
        // restores the single row that the next comparison with earlier expects; where nothing was
        // put back, nothing is deleted.
        onStore<int>([](SQLite::Database& db) {
            db.exec("DELETE FROM baplie_container_data WHERE id > 1");
            return 0;
        });
    }
    EXPECT_TRUE(host.calculations.empty());
    EXPECT_TRUE(host.containers.empty());
}

TEST_F(BaplieImportTest, missingAndOversizedFilesAreRefused)
{
    QFile huge(folder.file("huge.edi"));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    // Gives the file 100 MB, above the 64 MB limit, without building the content in memory.
    ASSERT_TRUE(huge.resize(100ll * 1024 * 1024));
    huge.close();
    // The enlarged part reads as zero bytes, yet the outcome is TooLarge and not Unreadable: the
    // size must be judged before the content.
    EXPECT_EQ(importPrepared("huge.edi", huge.fileName().toStdString()), Outcome::TooLarge);
    EXPECT_EQ(importPrepared("gone.edi", folder.file("gone.edi").toStdString()), Outcome::Unreadable);
    EXPECT_EQ(host.toasts,
        (std::vector<std::string> {
            "Please select valid file\nThe file is too large for a stowage file: the limit is 64 MB",
            "Please select valid file" }));
    // No earlier plan was stored here, so both tables have to be empty.
    EXPECT_TRUE(storedRows().empty());
    EXPECT_TRUE(storedTexts().empty());
}

TEST_F(BaplieImportTest, storeFailureLeavesEarlierRowsAndTextAndIsTold)
{
    storeEarlierPlan();
    const std::vector<DataInfo> earlier = storedRows();
    // The second container of the file cannot be stored: the first must not stay either.
    onStore<int>([](SQLite::Database& db) {
        // ABORT undoes the failing insert but not the statements before it in the same
        // transaction. The first container's row therefore disappears only if the store itself
        // rolls the whole import back.
        db.exec("CREATE TRIGGER refuse BEFORE INSERT ON baplie_container_data "
                "WHEN NEW.containerNumber = 'DEFU7654321' BEGIN SELECT RAISE(ABORT, 'disk is full'); END");
        return 0;
    });
    EXPECT_EQ(importPrepared("voyage.edi", fixturePath("baplie15_mixed.edi")), Outcome::Failed);
    EXPECT_EQ(host.toasts, std::vector<std::string> { "disk is full" });
    EXPECT_FALSE(host.loaderShown);
    EXPECT_TRUE(host.calculations.empty());
    EXPECT_TRUE(host.containers.empty());
    EXPECT_EQ(asJson(storedRows()), asJson(earlier));
    EXPECT_EQ(storedTexts(), std::vector<std::string> { "EARLIER TEXT" });
}

namespace {

void storeReadingsOf(const std::vector<std::optional<std::string>>& numbers)
{
    // Waits for one insert before starting the next, so the readings lie in the order given, which
    // the expected lists rely on. An empty optional stores a reading without a container number.
    for (const std::optional<std::string>& number : numbers) {
        TempDataModel reading;
        reading.containerNo = number;
        reading.reportDate = "2024-03-05";
        reading.reportTime = "9:30";
        SqlHelperVoyage::createTempReport(reading).waitForFinished();
    }
}

std::vector<std::string> storedReadingNumbers()
{
    std::vector<std::string> numbers;
    // result() blocks until the query is done. A reading without a number is listed as "(none)",
    // so its loss would be noticed.
    for (const TempDataModel& reading : SqlHelperVoyage::getAllTempData().result())
        numbers.push_back(reading.containerNo.value_or("(none)"));
    return numbers;
}

} // namespace

// The screen's computation of the plan touches no reading here: what goes, goes with the import.
TEST_F(BaplieImportTest, theImportsOwnTransactionDeletesTheReadingsOfContainersThatLeftThePlan)
{
    struct Case {
        const char* name;
        // Empty means that the file is added to the stored plan instead of replacing it.
        std::optional<VoyageReplacement> replacing;
        // The host's answer on whether readings without a container in the plan may be deleted.
        bool dropsOrphans;
        std::vector<std::string> kept;
    };
    // The file brings ABCU1234565, DEFU7654321 and XXXX200612. Replacing the voyage drops OLDU1
    // from the plan and its reading with it; adding keeps OLDU1 and its reading. GONE1 is in
    // neither plan and goes in both cases. A reading without a number belongs to no container and
    // stays.
    const Case cases[] = {
        { "replacing the voyage, its history kept", VoyageReplacement { .keepReadings = true }, true,
            { "ABCU1234565", "(none)" } },
        { "added to the stored plan", std::nullopt, true, { "OLDU1", "ABCU1234565", "(none)" } },
        { "on a screen that skips its checks", VoyageReplacement { .keepReadings = true }, false,
            { "OLDU1", "ABCU1234565", "GONE1", "(none)", "abcu1234565" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one database, so readings, rows and text of the previous case are
        // removed first.
        SqlHelperVoyage::clearTables({ "report", "baplie_container_data", "file_path" }).waitForFinished();
        storeEarlierPlan();
        // Numbers are compared as stored: another letter case is another container.
        storeReadingsOf({ "OLDU1", "ABCU1234565", "GONE1", std::nullopt, "abcu1234565" });
        host.dropsOrphans = c.dropsOrphans;
        EXPECT_EQ(awaitResult(import.pickEDIFileFromGallery(
                      pick("voyage.edi", fixturePath("baplie15_mixed.edi")), c.replacing)),
            Outcome::Imported);
        EXPECT_EQ(storedReadingNumbers(), c.kept);
    }
}

// Killed or refused at any moment, the store holds the old voyage with its readings or the new one
// with the readings it keeps: a clean-up that fails takes the new plan back with it.
TEST_F(BaplieImportTest, aReadingsCleanUpThatFailsLeavesTheOldVoyageAndItsReadingsWhole)
{
    storeEarlierPlan();
    // OLDU1 is missing from the new file, so its reading has to be deleted even with keepReadings
    // set. Without such a reading no row would be deleted, the trigger would not fire and the
    // import would succeed.
    storeReadingsOf({ "OLDU1", "ABCU1234565" });
    const std::vector<DataInfo> earlier = storedRows();
    onStore<int>([](SQLite::Database& db) {
        db.exec("CREATE TRIGGER refuse BEFORE DELETE ON report BEGIN SELECT RAISE(ABORT, 'disk is full'); END");
        return 0;
    });
    EXPECT_EQ(awaitResult(import.pickEDIFileFromGallery(
                  pick("voyage.edi", fixturePath("baplie15_mixed.edi")), VoyageReplacement { .keepReadings = true })),
        Outcome::Failed);
    EXPECT_EQ(host.toasts, std::vector<std::string> { "disk is full" });
    EXPECT_EQ(asJson(storedRows()), asJson(earlier));
    EXPECT_EQ(storedTexts(), std::vector<std::string> { "EARLIER TEXT" });
    EXPECT_EQ(storedReadingNumbers(), (std::vector<std::string> { "OLDU1", "ABCU1234565" }));
}
