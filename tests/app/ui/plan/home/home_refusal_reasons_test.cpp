/*
 * Runs a table of files that the imports must turn down and checks, for each, the exact two-line
 * toast that tells the officer why. Each case's bytes are written to a real file in the test's
 * folder, handed to the fake picker and imported, either through the home screen's state or
 * through a screen pushed over it. The cases share one home screen, so each starts with the toast
 * reset and ends once the loader is gone. After the last one the stowage table must still be
 * empty.
 */
#include "home_screen_fixture.h"

#include "logic/alarms_spares/spares_inventory_import.h"
#include "logic/stowage/baplie/baplie_import.h"
#include "logic/stowage/container_list_import.h"
#include "logic/stowage/reefer_manifest_import.h"
#include "platform/workbooks/workbook_writer.h"
#include "support/compound_file_fixture.h"
#include "ui/reports/sync_temp_data_screen.h"
#include "ui/stowage/export_import_all_data_screen.h"

#include <QFile>

namespace {

// A container list whose positions carry the stowage file's leading zero: seven digits.
std::string sevenDigitContainerList()
{
    // Header in row 1, containers in rows 2 and 3. Both positions have seven digits, "0010182" and
    // "0010184", so no row is usable and the refusal counts 2 rows. Position is the ninth header
    // and thus lands in column I, the column the expected toast names.
    WorkbookWriter book;
    Worksheet& sheet = book.sheet("Sheet1");
    const char* header[] = { "No", "Cargo", "POL", "POD", "Container", "Weight", "Type", "Temp", "Position", "Class" };
    const char* row[] = { "1", "Bananas", "NLRTM", "SGSIN", "ABCU1234565", "21.5", "45R1", "13.3", "0010182", "" };
    const char* second[] = { "2", "Fish", "NLRTM", "SGSIN", "DEFU7654321", "20.0", "45R1", "-18.0", "0010184", "" };
    const char columns[] = "ABCDEFGHIJ";
    for (int column = 0; column < 10; ++column) {
        const std::string letter(1, columns[column]);
        sheet.setText(CellAddress(letter + "1"), header[column]);
        sheet.setText(CellAddress(letter + "2"), row[column]);
        sheet.setText(CellAddress(letter + "3"), second[column]);
    }
    const std::vector<char> bytes = book.saveToBytes();
    return std::string(bytes.begin(), bytes.end());
}

} // namespace

class HomeRefusalReasonsTest : public HomeScreenFixture {
protected:
    // Writes the bytes below the test's folder and describes them as a picked file, with the size
    // taken from the bytes and not from the disk. The open is checked with EXPECT, as a fatal
    // ASSERT can't be used in a function that returns a value.
    PlatformFile fileOf(const std::string& name, const std::string& bytes)
    {
        const QString path = folder.path() + "/" + QString::fromStdString(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes.data(), qint64(bytes.size()));
        file.close();
        return PlatformFile { path.toStdString(), name, static_cast<int64_t>(bytes.size()), {} };
    }
    // Pushes `screen`, lets `run` import through it, and takes it away again.
    template <class Screen> void onScreen(Screen* screen, const std::function<void(Screen*)>& run)
    {
        navigator.push(screen);
        run(screen);
        // The pushed screen stays until a message is up, so it is not taken away while its import
        // still has to answer.
        EXPECT_TRUE(waitFor([] { return !Toast::currentMessage().isEmpty(); }));
        navigator.pop();
        QApplication::processEvents();
    }
};

// Refusals that keep "Please select valid file" and say on a second line what the officer can mend.
TEST_F(HomeRefusalReasonsTest, everyRefusedFileSaysWhyBelowTheRefusal)
{
    ContainerLayoutScreen* home = showHome();
    ContainerLayoutScreenState& state = home->state();
    state.getInitData();
    // The first load has to end before the cases begin, as they use the same loader flag to tell
    // that an import is over.
    ASSERT_TRUE(waitFor([&] { return !state.screenFlags().loaderVisible; }));
    // One old-format workbook serves four cases, which differ in the file name and in the import
    // that reads it. "manifest.XLS" has its extension in capitals.
    const std::string oldWorkbook = compoundFile({ u"Workbook" });
    const std::string xlsReason = "Please select valid file\nExcel format unsupported. Only .xlsx files are supported. "
                                  "The file is an Excel 97-2003 workbook (.xls)";
    struct Case {
        const char* name;
        std::string fileName;
        std::string bytes;
        std::function<void(const PlatformFile&)> run;
        std::string toast;
    };
    // The toast is compared whole, so a change of wording in an import must be made here too. The
    // UTF-16 case gives its length of 10 explicitly: two bytes of byte-order mark and four
    // characters of two bytes each. Without the length the string would stop at the first zero
    // byte.
    const std::vector<Case> cases = {
        { "an all-data file that is not JSON", "notes.txt", "Voyage 023W: all data follows",
            [&](const PlatformFile&) {
                onScreen<ExportImportAllDataScreen>(new ExportImportAllDataScreen, [&](auto* screen) {
                    EXPECT_TRUE(waitFor([&] { return !screen->isPageLoading(); }));
                    screen->importAllData();
                });
            },
            "Please select valid file\nthe file is not an all-data file, as its text is not JSON" },
        { "a container list named .xls", "list.xls", oldWorkbook,
            [&](const PlatformFile&) { state.containerListImport().pickContainerExcelFileFromGallery(); }, xlsReason },
        { "a reefer manifest named .xls", "manifest.XLS", oldWorkbook,
            [&](const PlatformFile&) { state.manifestImport().pickExcelFileFromGallery(); }, xlsReason },
        { "a spares inventory named .xls", "stock.xls", oldWorkbook,
            [&](const PlatformFile&) { state.sparesImport().pickInventoryExcelFileFromGallery(); }, xlsReason },
        { "readings named .xls", "readings.xls", oldWorkbook,
            [&](const PlatformFile&) {
                onScreen<SyncTempDataScreen>(new SyncTempDataScreen(std::nullopt),
                    [](SyncTempDataScreen* screen) { screen->pickExcelFileFromGallery(); });
            },
            xlsReason },
        { "a container list whose positions have seven digits", "list.xlsx", sevenDigitContainerList(),
            [&](const PlatformFile&) { state.containerListImport().pickContainerExcelFileFromGallery(); },
            "Please select valid file\n2 rows were left out: the stowage position in column I is not six digits" },
        { "a stowage file in UTF-16 with a byte-order mark", "voyage.edi", std::string("\xFF\xFEU\0N\0B\0+\0", 10),
            [&](const PlatformFile& file) {
                // This import is given the pick as an argument, which is why the cases' functions
                // take the file.
                state.stowageImport().pickEDIFileFromGallery(FilePickerResult { { file } });
            },
            "Please select valid file\nThe file is UTF-16 text. Save it as UTF-8 or ASCII text and import it again" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The waits end on any message that is not empty, and four cases expect the same text, so
        // a toast left from the case before could pass for this one's answer.
        Toast::show("");
        const PlatformFile file = fileOf(c.fileName, c.bytes);
        picker->nextPick = FilePickerResult { { file } };
        c.run(file);
        EXPECT_TRUE(waitFor([] { return !Toast::currentMessage().isEmpty(); }));
        EXPECT_EQ(Toast::currentMessage().toStdString(), c.toast);
        // An import may still be finishing when its toast shows; the next case starts only after
        // the loader has gone.
        EXPECT_TRUE(waitFor([&] { return !state.screenFlags().loaderVisible; }));
    }
    EXPECT_TRUE((*SqlHelperVoyage::getBaplieContainerTable().result()).empty());
}
