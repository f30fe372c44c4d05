/*
 * Runs the whole export of added containers against a temporary folder, a fixed clock and a
 * recording screen host, then checks the written file and what the user was shown. The host's file
 * name and the text stored in the database decide the header: a spreadsheet gets a new one, an
 * imported file gets its stored one back. Failures must yield no path, one toast and no dialog,
 * with the loader hidden again. Two further tests watch memory: which thread handles the stored
 * text, and what remains resident afterwards.
 */
#include "baplie_screen_doubles.h"
#include "baplie_test_records.h"
#include "common/store/sql_helper_voyage.h"
#include "logic/stowage/baplie/baplie_export.h"
#include "platform/core/clock.h"
#include "platform/core/date_patterns.h"
#include "platform_base/freed_memory.h"
#include "platform_base/service_locator.h"
#include "platform_base/standard_folders.h"
#include "support/large_block_watch.h"
#include "support/resident_memory.h"
#include "support/temp_folder.h"

#include <QDir>
#include <QFile>
#include <QThreadPool>
#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>

namespace {

// 5 March 2024, 09:07 local time.
const Clock::TimePoint exportInstant = DatePattern::fromLocal({ 2024, 3, 5, 9, 7 });

// Derived from the same instant as the fixed clock, so the expected file name can be computed
// rather than searched for.
std::string epochMilliseconds()
{
    return std::to_string(
        std::chrono::duration_cast<std::chrono::milliseconds>(exportInstant.time_since_epoch()).count());
}

class BaplieExportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ServiceLocator::put(std::make_shared<FixedStandardFolders>(folder.path().toStdString()));
        ServiceLocator::put(std::make_shared<FixedClock>(exportInstant));
        // The weight in tonnes comes out as 12345 kilograms, and the position 140084 is written
        // with a leading zero as 0140084.
        host.containers = { readerRecord({ { "isTemp", "1" }, { "nameOfCargo", "APPLES" }, { "portOfOrigin", "DEBRV" },
            { "portOfDestination", "CNSHA" }, { "containerNumber", "DEFU7654321" }, { "cargoWeightMt", "12.345" },
            { "containerType", "22G1" }, { "temp", "6" }, { "baroti", "140084" } }) };
    }
    void TearDown() override
    {
        // Closing runs asynchronously; waiting lets it end while the folders and clock are still
        // registered and the temporary folder still exists.
        SqlHelperVoyage::closeDatabase().waitForFinished();
        ServiceLocator::remove<StandardFolders>();
        ServiceLocator::remove<Clock>();
    }

    // Waits for the insert, so an export started afterwards finds the text.
    static void storeText(const std::string& text) { SqlHelperVoyage::insertLoadFilePathTable(text).waitForFinished(); }

    std::string expectedPath() const
    {
        return folder.file("Downloads/AddedContainersBaplie_05-03-2024_").toStdString() + epochMilliseconds() + ".edi";
    }

    static std::string contents(const std::string& path)
    {
        // Opened without text mode, so line ends are compared exactly as written. If the file
        // cannot be opened the result is empty and the comparison fails.
        QFile file(QString::fromStdString(path));
        file.open(QIODevice::ReadOnly);
        return file.readAll().toStdString();
    }

    TempFolder folder;
    RecordingScreenHost host;
    // Takes the host, so it must be declared after it; members are built in order and destroyed in
    // reverse.
    BaplieExport exporter { host };
};

} // namespace

TEST_F(BaplieExportTest, writesNewHeaderFileToDownloadsAndOpensDialog)
{
    host.fileName = "containers.xlsx";
    const auto path = awaitResult(exporter.exportAddedContainerEdi());
    // An empty result also fails here, which guarantees that path has a value when it is
    // dereferenced below.
    ASSERT_EQ(path, expectedPath());
    // The reference 2403050907 is the fixed time as year, month, day, hour and minute. UNT counts
    // 19: nine segments from UNH to RFF+VON, nine for the container, and UNT itself.
    EXPECT_EQ(contents(*path),
        "UNB+UNOA:1++CBP+240305:0907+2403050907+++++ELI'\nUNH+2403050907+BAPLIE:1:911:UN:SMDG15'\nBGM++0001+9'\n"
        "DTM+137:2403050907:201'\nTDT+20+++:103:::BA++ELI:172:20'\nLOC+61+'\nLOC+5+'\nDTM+178:2403050907:201'\n"
        "DTM+133:2403050907:201'\nRFF+VON:'\nLOC+147+0140084::5'\nFTX+AAA+++APPLES'\nMEA+WT++KGM:12345'\n"
        "RNG+5+CEL:6'\nLOC+6+DEBRV'\nLOC+12+CNSHA'\nRFF+ET:140084'\nEQD+CN+DEFU7654321+22G1+++5'\n"
        "NAD+CA+SOPH:172:20'\nUNT+19+2403050907'\nUNZ+1+2403050907'\n");
    EXPECT_EQ(host.popups, std::vector<std::string> { expectedPath() });
    EXPECT_EQ(host.loaderShows, 1);
    EXPECT_FALSE(host.loaderShown);
    EXPECT_TRUE(host.toasts.empty());
}

TEST_F(BaplieExportTest, reusesStoredHeaderAfterEdiImport)
{
    // The stored weight of 1 kg differs from the host's 12345 kg, so the result shows that the
    // header comes from the stored text and the container data from the host.
    storeText("UNB+UNOA:2+S+R+240305:0900+77'\nUNH+77+BAPLIE:D:95B:UN:SMDG22'\nLOC+147+0140084::5'\n"
              "MEA+VGM++KGM:1'\nLOC+9+DEBRV'\nLOC+12+CNSHA'\nUNT+6+77'\nUNZ+1+77'\n");
    host.fileName = "voyage.edi";
    const auto path = awaitResult(exporter.exportAddedContainerEdi());
    ASSERT_EQ(path, expectedPath());
    // The stored file's own qualifiers are followed too: MEA+VGM and LOC+9 here, where a new
    // header gives MEA+WT and LOC+6. UNT is recounted from 6 to 11.
    EXPECT_EQ(contents(*path),
        "UNB+UNOA:2+S+R+240305:0900+77'\nUNH+77+BAPLIE:D:95B:UN:SMDG22'\nLOC+147+0140084::5'\nFTX+AAA+++APPLES'\n"
        "MEA+VGM++KGM:12345'\nRNG+5+CEL:6'\nLOC+9+DEBRV'\nLOC+12+CNSHA'\nRFF+ET:140084'\n"
        "EQD+CN+DEFU7654321+22G1+++5'\nNAD+CA+SOPH:172:20'\nUNT+11+77'\nUNZ+1+77'\n");
    EXPECT_EQ(host.popups.size(), 1u);
}

TEST_F(BaplieExportTest, missingStoredTextWritesNoFileAndSaysSo)
{
    // Nothing was stored beforehand, and the .bap name marks the list as an import, so there is no
    // header to reuse.
    host.fileName = "voyage.bap";
    EXPECT_EQ(awaitResult(exporter.exportAddedContainerEdi()), std::nullopt);
    EXPECT_EQ(host.toasts, std::vector<std::string> { "The imported baplie file is no longer stored" });
    EXPECT_TRUE(host.popups.empty());
    EXPECT_FALSE(host.loaderShown);
    EXPECT_TRUE(QDir(folder.file("Downloads")).entryList(QDir::Files).isEmpty());
}

TEST_F(BaplieExportTest, failedWriteIsToldWithoutDialog)
{
    // A directory occupying the exact path of the output file makes the write fail.
    QDir().mkpath(QString::fromStdString(expectedPath()));
    EXPECT_EQ(awaitResult(exporter.exportAddedContainerEdi()), std::nullopt);
    EXPECT_EQ(host.toasts.size(), 1u);
    EXPECT_TRUE(host.popups.empty());
    EXPECT_FALSE(host.loaderShown);
}

TEST_F(BaplieExportTest, windowThreadNeitherCopiesNorFreesTheStoredFile)
{
    // A ship's stored file is tens of megabytes; here it is far larger than anything else the export makes.
    const std::size_t storedBytes = 4 << 20;
    const std::string header = "UNB+UNOA:2+S+R+240305:0900+77'\nUNH+77+BAPLIE:D:95B:UN:SMDG22'\n";
    std::string stored = header + "LOC+147+0140084::5'\n";
    while (stored.size() < storedBytes)
        stored += "FTX+AAA+++FROZEN FISH'\n";
    storeText(stored);
    host.fileName = "voyage.edi";

    std::optional<std::string> path;
    {
        // The watch covers the export alone: storing the text comes before it, and the test's own
        // copy is freed after it. The text is at least as long as the 4 MiB threshold, so one full
        // copy would be counted.
        LargeBlockWatch watch(storedBytes);
        path = awaitResult(exporter.exportAddedContainerEdi());
        EXPECT_EQ(watch.allocated(), 0) << "the window's thread copied the stored file";
        EXPECT_EQ(watch.freed(), 0) << "the window's thread freed the stored file";
    }
    ASSERT_EQ(path, expectedPath());
    // The extra character is the L of LOC+147, showing that the container part follows the stored
    // header directly.
    EXPECT_EQ(contents(*path).substr(0, header.size() + 1), header + "L") << "the stored header was not reused";
    EXPECT_EQ(host.popups, std::vector<std::string> { expectedPath() });
}

TEST_F(BaplieExportTest, unreadableStoredFileIsToldWithoutFile)
{
    host.fileName = "voyage.edi";
    // Dropping the table makes the read itself fail, unlike a missing row, so the toast carries
    // the database error, which names the table.
    SqlHelperVoyage::run([](SQLite::Database& database) {
        return database.exec("DROP TABLE file_path");
    }).waitForFinished();

    EXPECT_EQ(awaitResult(exporter.exportAddedContainerEdi()), std::nullopt);
    ASSERT_EQ(host.toasts.size(), 1u);
    EXPECT_NE(host.toasts.front().find("file_path"), std::string::npos) << host.toasts.front();
    EXPECT_TRUE(host.popups.empty());
    EXPECT_FALSE(host.loaderShown);
    EXPECT_TRUE(QDir(folder.file("Downloads")).entryList(QDir::Files).isEmpty());
}

// The segments and bytes of a large plan are hundreds of thousands of blocks that the C library would
// keep for reuse: once the file is written they go back to the system, as the other large jobs' memory does.
TEST_F(BaplieExportTest, whatTheExportMadeGoesBackToTheSystemOnceTheFileIsWritten)
{
    if (const auto why = whyFreedMemoryCannotBeSeen())
        GTEST_SKIP() << *why;
    host.fileName = "containers.xlsx";
    host.containers.clear();
    // Each row gets its own number and a six-digit position, from 100000 to 159999.
    for (int i = 0; i < 60000; ++i)
        host.containers.push_back(readerRecord({ { "isTemp", "0" }, { "nameOfCargo", "FROZEN FISH FILLETS" },
            { "portOfOrigin", "DEBRV" }, { "portOfDestination", "CNSHA" },
            { "containerNumber", "DEFU" + std::to_string(1000000 + i) }, { "cargoWeightMt", "12.345" },
            { "containerType", "45R1" }, { "temp", "-18.0" }, { "baroti", std::to_string(100000 + i) } }));
    // What the rows' making freed is not the export's.
    returnFreedMemory();
    // The 60000 rows are already in this figure and stay alive in the host, so later growth
    // belongs to the export.
    const double before = residentMb();
    ASSERT_EQ(awaitResult(exporter.exportAddedContainerEdi()), expectedPath());
    // A pool task may still be releasing its data after the result has arrived, so measuring waits
    // until the pool is idle.
    QThreadPool::globalInstance()->waitForDone();
    EXPECT_LT(residentMb(), before + 8) << "held " << before << " MB before the export";
}
