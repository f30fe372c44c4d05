/*
 * Taps the tiles of the screen that writes import templates and example files into the documents
 * folder, then compares the written files with the bundled assets. The tests go through tap, which
 * waits for the screen's written signal and returns the path it carries; an empty path means that
 * nothing was written. The file names depend on the fixture's clock, and the asset root and the
 * standard folders are shared state that some tests swap. The asset tests at the end open no
 * screen and read the bundled plan and workbooks with the program's own readers.
 */
#include "exchange_screens_fixture.h"

#include "logic/stowage/baplie/baplie_input_list.h"
#include "platform/settings/app_assets.h"
#include "platform/workbooks/workbook_reader.h"
#include "support/top_dialog.h"
#include "support/top_dialog_checks.h"
#include "ui/stowage/download_file_format_screen.h"
#include "kit/dialogs/toast.h"
#include "models/data_info.h"
#include "platform_base/standard_folders.h"
#include "support/full_disk.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <set>

namespace {

class DownloadFileFormatScreenTest : public ExchangeScreensFixture {
protected:
    // Taps the tile and gives the path its dialog shows (empty when none opened), closing the dialog.
    std::string tap(DownloadFileFormatScreen* screen, const QString& title)
    {
        // Besides a path there are three answers: "<no tile>" when no tile has the title,
        // "<nothing>" when the signal never came, and an empty string when it came with no path. A
        // test for a failed write expects the last one.
        QWidget* tile = nullptr;
        // The tiles share one object name and are told apart by their accessible name, which is
        // the title.
        for (QWidget* candidate : screen->findChildren<QWidget*>("templateTile"))
            if (candidate->accessibleName() == title)
                tile = candidate;
        if (!tile)
            return "<no tile>";
        // The spy has to exist before the click, or a signal sent during the click would be
        // missed.
        QSignalSpy written(screen, &DownloadFileFormatScreen::written);
        QTest::mouseClick(tile, Qt::LeftButton);
        if (!waitFor([&] { return written.count() > 0; }))
            return "<nothing>";
        const std::string path = written.takeFirst().at(0).toString().toStdString();
        QApplication::processEvents();
        // A dialog left open would still be the top one at the next tap.
        if (QWidget* dialog = topDialog())
            finishDialog(dialog, false);
        QApplication::processEvents();
        return path;
    }
    // A file that cannot be opened reads as empty.
    static QByteArray bytesOf(const std::string& path)
    {
        QFile file(QString::fromStdString(path));
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }
};

} // namespace

TEST_F(DownloadFileFormatScreenTest, templatesAreCopiedByteForByteUnderDatedNames)
{
    auto* screen = open(new DownloadFileFormatScreen);
    const auto& tiles = import_format_templates::tiles();
    ASSERT_EQ(tiles.size(), 5u);
    // Tile 0 is left out. The other four write one file each, and the second tap on the container
    // list below brings the folder to five.
    for (std::size_t i = 1; i < tiles.size(); ++i) {
        const std::string path = tap(screen, QString::fromStdString(tiles[i].title));
        EXPECT_EQ(
            path, (documents() + "/").toStdString() + import_format_templates::destinationName(tiles[i], clock->now()));
        const QByteArray asset = AppAssets::load(QString::fromStdString(tiles[i].asset));
        // Without this check a missing asset and an unreadable copy would both be empty and
        // compare equal.
        EXPECT_GT(asset.size(), 0);
        EXPECT_EQ(bytesOf(path), asset) << tiles[i].title;
    }
    // The same tile a millisecond later writes a second file.
    clock->advance(std::chrono::milliseconds(1));
    tap(screen, "Container List Format");
    const auto files = filesIn(documents());
    EXPECT_EQ(files.size(), 5u);
    EXPECT_EQ(std::count_if(
                  files.begin(), files.end(), [](const std::string& f) { return f.starts_with("container_list_"); }),
        2);

    // A missing asset writes nothing and opens no dialog.
    AppAssets::setRoot(folder.path() + "/no_assets");
    EXPECT_EQ(tap(screen, "Reefer Manifest Format"), "");
    AppAssets::setRoot({});
    EXPECT_EQ(filesIn(documents()).size(), 5u);
}

TEST_F(DownloadFileFormatScreenTest, theExampleArchiveUnpacksFlatIntoItsOwnFolderTwice)
{
    auto* screen = open(new DownloadFileFormatScreen);
    const QString destination = documents() + "/Quenmarl_Example_import_Files";
    QDir().mkpath(destination);
    // A file of the user's own is already in the folder, and unpacking must leave it there with
    // its content.
    writeFile("Documents/Quenmarl_Example_import_Files/mine.txt", "kept");
    // The names are in byte order, capitals before small letters, so "Example_NFC" precedes
    // "Example_baplie" and "mine.txt" comes last.
    const std::vector<std::string> expected { "Example_NFC_checkpoints_and_routes.xlsx", "Example_baplie.edi",
        "Example_container_list.xlsx", "Example_reefer_manifest.csv", "Example_reefer_manifest.xlsx",
        "Example_spares_inventory.xlsx", "mine.txt" };
    // The second round unpacks over the first and must give the same list, with no second copies
    // beside the files.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(tap(screen, "Import Example Formats"), destination.toStdString());
        EXPECT_EQ(filesIn(destination), expected);
    }
    EXPECT_EQ(bytesOf((destination + "/mine.txt").toStdString()), "kept");
    EXPECT_EQ(bytesOf((destination + "/Example_baplie.edi").toStdString()),
        AppAssets::load("assets/examples/Example_baplie.edi"));
    const QByteArray csv = bytesOf((destination + "/Example_reefer_manifest.csv").toStdString());
    EXPECT_TRUE(
        csv.startsWith("Container number,Cargo,Port of loading,Port of discharge,Set pt,Vent,Rh,CO2,O2,CA\r\n"));
    // The same number as the rows of the sample manifest workbook checked further down, a header
    // and 51 reefers.
    EXPECT_EQ(csv.count("\r\n"), 52);
}

TEST_F(DownloadFileFormatScreenTest, onAFullDiskNeitherCopyNorUnpackingOpensTheDialogAndTheUserIsTold)
{
    FullDisk disk;
    // The folders must point at the small disk before the older example is written, and that file
    // needs its room before the disk is filled.
    ServiceLocator::put<StandardFolders>(std::make_shared<FixedStandardFolders>(disk.path().toStdString()));
    const QString examples
        = QString::fromStdString(StandardFolders::instance().documents()) + "/Quenmarl_Example_import_Files";
    QDir().mkpath(examples);
    writeFileForTest(examples + "/Example_baplie.edi", "older");
    auto* screen = open(new DownloadFileFormatScreen);
    disk.fill();
    const struct {
        QString tile;
        QString told;
    } cases[] = {
        { QString::fromStdString(import_format_templates::tiles()[1].title), "The template could not be copied: " },
        { "Import Example Formats", "The example files could not be unpacked: " },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tile.toStdString());
        // The written signal still comes, with an empty path, so tap returns at once and does not
        // run into its "<nothing>" answer.
        EXPECT_EQ(tap(screen, c.tile), "");
        EXPECT_TRUE(Toast::currentMessage().startsWith(c.told)) << Toast::currentMessage().toStdString();
        EXPECT_EQ(topDialog(), nullptr);
    }
    // The failed unpacking had this file to replace, and its former content must survive.
    EXPECT_EQ(bytesOf((examples + "/Example_baplie.edi").toStdString()), "older");
}

// The first-run samples and the templates present the columns the imports read.
TEST(ImportAssetsTest, theSampleManifestListsThePlansReefersWithThreeSetPointsChanged)
{
    const QByteArray plan = AppAssets::load("assets/examples/Example_baplie.edi");
    const auto containers = InputList().readVBAMacroInputList(plan.toStdString());
    ASSERT_TRUE(containers);
    std::map<std::string, std::string> reefers;
    // A container counts as a reefer when it has a temperature, and the text before the first
    // slash is its set point: "-18.0/-18/-18" gives "-18.0". Without a slash the whole text is
    // taken.
    for (const DataInfo& c : *containers)
        if (c.temp && !c.temp->empty())
            reefers[c.containerNumber.value_or("")] = c.temp->substr(0, c.temp->find('/'));
    ASSERT_EQ(reefers.size(), 51u);

    const QByteArray bytes = AppAssets::load("assets/examples/Example_reefer_manifest_default.xlsx");
    const WorkbookReader book = WorkbookReader::fromBytes(bytes.toStdString());
    const WorkbookSheet& sheet = book.lastSheet();
    ASSERT_EQ(sheet.rowCount(), 52u);
    EXPECT_EQ(sheet.cell(0, 0).text, "Container number");
    EXPECT_EQ(sheet.cell(0, 4).text, "Set pt");
    int differing = 0;
    std::set<std::string> seen;
    for (std::uint32_t row = 1; row < sheet.rowCount(); ++row) {
        std::string number = sheet.cell(row, 0).text;
        // The manifest may write a number with spaces or hyphens, so "ABCU 123456-7" is looked up
        // as "ABCU1234567".
        std::erase_if(number, [](char c) { return c == ' ' || c == '-'; });
        // Checked first because the lookup below would add an empty entry for an unknown number,
        // and std::stod throws on an empty text.
        ASSERT_TRUE(reefers.count(number)) << number;
        seen.insert(number);
        // Compared as numbers, so "-18" and "-18.0" are not counted as a change.
        if (std::stod(sheet.cell(row, 4).text) != std::stod(reefers[number]))
            ++differing;
    }
    // The sheet has 51 rows under its header, so 51 different numbers mean that each reefer is
    // listed exactly once.
    EXPECT_EQ(seen.size(), 51u);
    EXPECT_EQ(differing, 3);
}

TEST(ImportAssetsTest, templatesAndTheSpareSampleHaveAHeaderAndRowsInTheImportedColumns)
{
    struct Case {
        const char* asset;
        std::vector<std::string> header;
        // Counts the header too: 2 is a header with one sample row, 16 a header with fifteen.
        std::uint32_t rows;
    };
    const Case cases[] = {
        { "assets/Import container list format.xlsx",
            { "No", "NAME OF CARGO", "PORT OF ORIGIN", "PORT OF DESTINATION", "CONTAINER NUMBER", "CARGO WEIGHT (MT)",
                "CONTAINER TYPE", "TEMP", "BAROTI", "CLASS & UN" },
            2 },
        { "assets/Import reefer manifest format.xlsx",
            { "Container number", "Cargo", "Port of loading", "Port of discharge", "Set pt", "Vent", "Rh", "CO2", "O2",
                "CA" },
            2 },
        { "assets/Import reefer spares inventory format.xlsx",
            { "Manufacturer", "Part name", "Recent part number", "Previous reference number",
                "Quantity to keep onboard", "Actual quantity onboard", "List price per pc", "Total value" },
            2 },
        { "assets/NFC_Checkpoints_routes_patrols_example_format.xlsx",
            { "NFC Tag Number", "Route Name", "Patrol Names" }, 2 },
        { "assets/examples/Example_reefer_spares_inventory_for_app_default.xlsx",
            { "Manufacturer", "Part name", "Recent part number", "Previous reference number",
                "Quantity to keep onboard", "Actual quantity onboard", "List price per pc", "Total value" },
            16 },
    };
    for (const Case& c : cases) {
        const WorkbookReader book = WorkbookReader::fromBytes(AppAssets::load(c.asset).toStdString());
        const WorkbookSheet& sheet = book.lastSheet();
        EXPECT_EQ(sheet.rowCount(), c.rows) << c.asset;
        for (std::uint32_t column = 0; column < c.header.size(); ++column)
            EXPECT_EQ(sheet.cell(0, column).text, c.header[column]) << c.asset;
        // Every sample row reaches the last column, so the row-length tests of the imports pass.
        for (std::uint32_t row = 1; row < sheet.rowCount(); ++row)
            EXPECT_EQ(sheet.rowLength(row), c.header.size()) << c.asset << " row " << row;
    }
    // A position keeps its leading zero, and no part number is filled in.
    const WorkbookReader list
        = WorkbookReader::fromBytes(AppAssets::load("assets/Import container list format.xlsx").toStdString());
    // Column 8 is BAROTI. Stored as a number the position would come back as 10284, so the cell
    // has to hold text.
    EXPECT_EQ(list.lastSheet().cell(1, 8).text, "010284");
    const WorkbookReader spares = WorkbookReader::fromBytes(
        AppAssets::load("assets/examples/Example_reefer_spares_inventory_for_app_default.xlsx").toStdString());
    // Row 0 is the header. Columns 2 and 3 are the recent part number and the previous reference
    // number, which must have no value in any sample row.
    for (std::uint32_t row = 1; row < spares.lastSheet().rowCount(); ++row) {
        EXPECT_FALSE(spares.lastSheet().cell(row, 2).hasValue());
        EXPECT_FALSE(spares.lastSheet().cell(row, 3).hasValue());
    }
}
