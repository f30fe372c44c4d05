/*
 * Exercises the shared helper functions: tables of input and result for the text and number
 * helpers, then real files in temporary folders, then permission and preferences. The helpers find
 * folders and services through the service locator, so a test that needs one registers it before
 * the first call. File operations return futures, which the tests wait for while events keep
 * running. The file tests look at what is left on disk afterwards, as well as at returned values.
 */
#include "common/helpers/common_data.h"
#include "platform/settings/keys/alarm_code_keys.h"
#include "platform_base/service_locator.h"

#include "platform/doubles/fake_permission_service.h"
#include "platform/settings/json_file_store.h"
#include "platform/settings/preferences_store.h"
#include "platform_base/standard_folders.h"
#include "support/full_disk.h"
#include "support/future_await.h"
#include "support/second_copy.h"
#include "support/temp_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// A failed assertion leaves this function but not the calling test, which then goes on without the
// file.
void touch(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
}

} // namespace
TEST(CommonDataHelpers, isValidBarotiValueAcceptsHoldAndDeckTiersOnlyAndTellsWhyOthersFail)
{
    using Fault = CommonData::BarotiFault;
    // The six-digit cases differ in their last two digits, which decide the outcome: 00 to 29 and
    // 70 upwards pass, 30 to 69 fall between. So 120229 is valid, 120230 is not, and 120270 is
    // valid again. Signs, blanks and non-Latin digits count as not six digits, and an absent value
    // has a fault of its own, apart from the empty text.
    const struct {
        std::optional<std::string> text;
        Fault fault;
    } cases[] = {
        { "120282", Fault::valid },
        { "120210", Fault::valid },
        { "120230", Fault::tierBetweenHoldAndDeck },
        { "120269", Fault::tierBetweenHoldAndDeck },
        { "120270", Fault::valid },
        { "120229", Fault::valid },
        { "120200", Fault::valid },
        { "12028", Fault::notSixDigits },
        { "1202820", Fault::notSixDigits },
        { "12A282", Fault::notSixDigits },
        { "+12028", Fault::notSixDigits },
        { "-12028", Fault::notSixDigits },
        { " 12028", Fault::notSixDigits },
        { "12028 ", Fault::notSixDigits },
        { "", Fault::notSixDigits },
        { std::nullopt, Fault::missing },
        { "١٢٠٢٨٢", Fault::notSixDigits },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text ? *c.text : "<none>");
        EXPECT_EQ(CommonData::barotiFault(c.text), c.fault);
        // The yes-or-no helper must agree with the detailed one for each case, so a change to one
        // rule has to reach both.
        EXPECT_EQ(CommonData::isValidBarotiValue(c.text), c.fault == Fault::valid);
    }
}

TEST(CommonDataHelpers, checkDifferenceIsTheAbsoluteDifferenceToTwoDecimals)
{
    // Text that is no number counts as 0, so "abc" against "3" gives 3. Rounding applies to the
    // result: 12.3456 less 10 is 2.3456, reported as 2.35. The order of the arguments does not
    // matter for the sign.
    const struct {
        const char* a;
        const char* b;
        double difference;
    } cases[] = {
        { "5", "2.5", 2.5 },
        { "abc", "3", 3 },
        { "-1", "1", 2 },
        { "", "", 0 },
        { " 4.5 ", "1", 3.5 },
        { "1.004", "0", 1.0 },
        { "0", "1.006", 1.01 },
        { "1e2", "0", 100 },
        { "+2", "0", 2 },
        { "2x", "1", 1 },
        { "12.3456", "10", 2.35 },
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(CommonData::checkDifference(c.a, c.b), c.difference) << c.a << " / " << c.b;
}

TEST(CommonDataHelpers, convertValidStringFromCellEmptiesNullAndBlankValues)
{
    // Just the exact text "null" is treated as empty; "NULL" and "null " are kept. A value made up
    // of white space, the no-break space included, becomes empty, but " a " keeps its blanks
    // because nothing is trimmed.
    const struct {
        std::optional<std::string> cell;
        std::string text;
    } cases[] = {
        { std::nullopt, "" },
        { "null", "" },
        { "", "" },
        { "   ", "" },
        { "\t\n", "" },
        { "\xC2\xA0", "" },
        { " a ", " a " },
        { "12.5", "12.5" },
        { "NULL", "NULL" },
        { "null ", "null " },
    };
    for (const auto& c : cases)
        EXPECT_EQ(CommonData::convertValidStringFromCell(c.cell), c.text) << (c.cell ? *c.cell : "<none>");
}

TEST(CommonDataHelpers, encodeStringEscapesTabsAndFoldsWhiteSpace)
{
    // A tab becomes a backslash and the letter t, and other runs of white space shrink to one
    // blank. The tab has to be replaced before the folding: in "a, blank, tab, blank, b" it would
    // otherwise vanish into a single blank. The no-break space literal is split because the "b" of
    // "break" would be read as another hex digit.
    const struct {
        const char* input;
        const char* output;
    } cases[] = {
        { "a\tb", "a\\tb" },
        { "line one\r\nline two", "line one line two" },
        { "  padded  ", "padded" },
        { "no\xC2\xA0"
          "break",
            "no break" },
        { "a \t b", "a \\t b" },
        { "", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(CommonData::encodeString(c.input), c.output) << c.input;
}

TEST(CommonDataHelpers, safeFileNameKeepsNamesInsideTheirFolder)
{
    EXPECT_EQ(CommonData::safeFileName("MSCU 123456-7"), "MSCU 123456-7");
    // Each ".." turns into two underscores and each slash into one, so "../../" gives six. Single
    // dots stay, which keeps "v1.2.xlsx" and its extension intact.
    EXPECT_EQ(CommonData::safeFileName("../../etc/passwd"), "______etc_passwd");
    EXPECT_EQ(CommonData::safeFileName("a\\b/c"), "a_b_c");
    EXPECT_EQ(CommonData::safeFileName("v1.2.xlsx"), "v1.2.xlsx");
}

// Gives each test its own folder tree in place of the user's folders. The locator is shared by the
// whole process, so the entry is taken out again in TearDown, before the temporary folder member
// is destroyed.
class CommonDataFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        ServiceLocator::put(std::make_shared<FixedStandardFolders>(temp.path().toStdString()));
        // Must follow the registration above, since the path comes from the registered folders.
        documents = QString::fromStdString(StandardFolders::instance().documents());
    }
    void TearDown() override { ServiceLocator::remove<StandardFolders>(); }

    TempFolder temp;
    QString documents;
};

TEST_F(CommonDataFiles, filePathIsADatedNameInTheDocumentsFolder)
{
    const QString path = QString::fromStdString(CommonData::filePath("All-Data", "txt"));
    // The folder is escaped because a path may hold characters with a meaning in a pattern. After
    // the name come date, hour and minute, then thirteen digits.
    EXPECT_TRUE(QRegularExpression(
        "^" + QRegularExpression::escape(documents) + "/All-Data_\\d{4}_\\d{2}_\\d{2}_\\d{2}_\\d{2}_\\d{13}\\.txt$")
                    .match(path)
                    .hasMatch())
        << path.toStdString();
    // The slashes in the requested name must not lead out of the documents folder.
    const QString hostile = QString::fromStdString(CommonData::filePath("../x/y", "xlsx"));
    EXPECT_EQ(QFileInfo(hostile).absolutePath(), QFileInfo(documents).absoluteFilePath());
}

TEST_F(CommonDataFiles, downloadWritesUnderDownloadsAndReplaces)
{
    const std::vector<char> first { 'a', 'b', 'c' };
    const std::string path = awaitProcessingEvents(CommonData::downLoadFile(first, "/report.xlsx"));
    EXPECT_EQ(path, StandardFolders::instance().downloads() + "/report.xlsx");
    // The second write is shorter on purpose: leftover bytes of "abc" would show up after the "z".
    awaitProcessingEvents(CommonData::downLoadFile({ 'z' }, "/report.xlsx"));
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("z"));

    // The returned path tells where the file really went, and it has to be directly in the
    // downloads folder.
    const std::string escaped = awaitProcessingEvents(CommonData::downLoadFile(first, "/../outside.xlsx"));
    EXPECT_EQ(QFileInfo(QString::fromStdString(escaped)).absolutePath(),
        QFileInfo(QString::fromStdString(StandardFolders::instance().downloads())).absoluteFilePath());
}

TEST(CommonDataFullDisk, aFailedWriteLeavesTheOlderFileWholeAndNoPartialFile)
{
    // The folders lie on the small disk here, so this test registers and removes them itself
    // instead of using the fixture.
    FullDisk disk;
    ServiceLocator::put(std::make_shared<FixedStandardFolders>(disk.path().toStdString()));
    const std::vector<char> older(100, 'o');
    const std::string downloadPath = awaitProcessingEvents(CommonData::downLoadFile(older, "/report.xlsx"));
    const QString documents = QString::fromStdString(StandardFolders::instance().documents());
    // The older file has to be written before the disk is filled, as it is the one that must
    // survive.
    disk.fill();
    // A small file stays in the write buffer until the end; a large one fails on its way.
    for (const std::size_t size : { std::size_t { 3 }, std::size_t { 64 * 1024 } }) {
        SCOPED_TRACE(size);
        const std::vector<char> bytes(size, 'n');
        for (QFuture<std::string> write : { CommonData::downLoadFile(bytes, "/report.xlsx"),
                 CommonData::downLoadFileFormat(std::make_shared<const std::vector<char>>(bytes), "Report") }) {
            // Waiting on the future rethrows what the write threw, so the failure reaches the
            // caller instead of being lost in the background.
            EXPECT_THROW(write.waitForFinished(), std::exception);
        }
        EXPECT_EQ(fileContent(QString::fromStdString(downloadPath)), std::string(older.begin(), older.end()));
        // One name in the listing means that the failed writes left no visible second file beside
        // the old one.
        EXPECT_EQ(QDir(QString::fromStdString(StandardFolders::instance().downloads())).entryList(QDir::Files),
            QStringList { "report.xlsx" });
        EXPECT_TRUE(QDir(documents).entryList(QDir::Files).isEmpty());
    }
    ServiceLocator::remove<StandardFolders>();
}

TEST_F(CommonDataFiles, deleteSaveFileRemovesOneWorkDataFilePerCall)
{
    // Which of the two goes first is left open; the counts fall from 2 to 1 to 0, and a further
    // call with nothing to remove must also finish normally.
    touch(documents + "/Save_Work_Data_2024_03_05_14_07_1709647620000.txt");
    touch(documents + "/Save_Work_Data_2024_03_06_09_00_1709715600000.txt");
    awaitProcessingEvents(CommonData::deleteSaveFile());
    EXPECT_EQ(QDir(documents).entryList(QDir::Files).size(), 1);
    awaitProcessingEvents(CommonData::deleteSaveFile());
    EXPECT_TRUE(QDir(documents).entryList(QDir::Files).isEmpty());
    awaitProcessingEvents(CommonData::deleteSaveFile());
}

TEST_F(CommonDataFiles, deleteSaveFileLeavesOtherFilesAndFoldersAlone)
{
    // The first name holds the prefix in its middle, not at its start. The second matches fully
    // but is a folder, and the file inside shows that it was not emptied either.
    touch(documents + "/My notes about Save_Work_Data_.docx");
    QDir(documents).mkdir("Save_Work_Data_2024_03_05_14_07_1.txt");
    touch(documents + "/Save_Work_Data_2024_03_05_14_07_1.txt/inside.txt");
    awaitProcessingEvents(CommonData::deleteSaveFile());
    EXPECT_TRUE(QFile::exists(documents + "/My notes about Save_Work_Data_.docx"));
    EXPECT_TRUE(QFile::exists(documents + "/Save_Work_Data_2024_03_05_14_07_1.txt/inside.txt"));
}

// Work-data files an earlier version left readable by others are the user's alone after the start, and
// what a quit cut short left beside one goes. Only the program's own names, only regular files, never
// through a link: a file of the user's, or one a link names, keeps its mode, and nothing beside a link's
// target in the user's folder is removed.
TEST_F(CommonDataFiles, theStartNarrowsEarlierWorkDataFilesAndRemovesWhatACutShortWriteLeft)
{
    const QString earlier = documents + "/Save_Work_Data_2024_03_05_14_07_1709647620000.txt";
    const QString notOurs = documents + "/Save_Work_Data_notes.txt";
    TempFolder mine;
    const QString linkedTarget = mine.file("notes.txt");
    const QString besideTheTarget = mine.file("notes.txt.241218");
    const QString linked = documents + "/Save_Work_Data_2024_03_06_09_00_1709715600000.txt";
    const QString besideTheLink = linked + ".Qm3kP0"; // as an earlier version named its temporary files
    const QString leftover = documents + "/Save_Work_Data_2024_03_07_09_00_1709802000000.txt.vantrel-tmp-Qm3kP0";
    const QString usersCopy = documents + "/Save_Work_Data_2024_03_05_14_07_1709647620000.txt.backup";
    // The mode is set explicitly, as the one a new file gets depends on the umask of the process.
    for (const QString& path :
        { earlier, notOurs, linkedTarget, besideTheTarget, besideTheLink, leftover, usersCopy }) {
        touch(path);
        ASSERT_EQ(::chmod(path.toLocal8Bit().constData(), 0644), 0);
    }
    ASSERT_TRUE(QFile::link(linkedTarget, linked));

    awaitProcessingEvents(CommonData::tidyEarlierWorkDataFiles());

    // A file that is gone reports 0, so each later check for 0644 also proves that the file still
    // exists. stat follows links, and the mask drops the file type bits.
    const auto mode = [](const QString& path) {
        struct stat status { };
        return ::stat(path.toLocal8Bit().constData(), &status) == 0 ? status.st_mode & 0777 : 0u;
    };
    EXPECT_EQ(mode(earlier), 0600u);
    // This name shares the prefix but has no date after it, so it is left alone.
    EXPECT_EQ(mode(notOurs), 0644u);
    EXPECT_EQ(mode(linkedTarget), 0644u);
    // The link itself must remain a link and not be replaced by a regular file.
    EXPECT_TRUE(QFileInfo(linked).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(leftover));
    EXPECT_EQ(mode(usersCopy), 0644u);
    EXPECT_EQ(mode(besideTheTarget), 0644u);
    EXPECT_EQ(mode(besideTheLink), 0644u);
}

// Another copy of the program (another data folder, the same Documents) writing its work-data file at
// this start keeps what it is writing, and puts it in place.
TEST_F(CommonDataFiles, theStartLeavesTheWorkDataFileAnotherCopyIsWriting)
{
    const QString workData = documents + "/Save_Work_Data_2024_03_07_09_00_1709802000000.txt";
    SecondCopy other({ "write", workData });
    // Waiting for this line makes sure the other process is in the middle of its write when the
    // tidying starts.
    ASSERT_EQ(other.nextLine(), "writing");

    awaitProcessingEvents(CommonData::tidyEarlierWorkDataFiles());

    other.send("commit");
    // The reply has to be read before the file is checked, or the check could run ahead of the
    // other process.
    EXPECT_EQ(other.nextLine(), "committed");
    EXPECT_EQ(fileContent(workData), "begun by the other copy, ended by it");
    // Hidden entries are listed too, so a temporary file left behind under a dot name would be
    // noticed.
    EXPECT_EQ(QDir(documents).entryList(QDir::Files | QDir::Hidden), QStringList { QFileInfo(workData).fileName() });
}

TEST(CommonDataPermission, asksOnceWhenNotGrantedAndReportsTheNewStatus)
{
    auto permissions = std::make_shared<FakePermissionService>();
    ServiceLocator::put(permissions);
    EXPECT_TRUE(awaitProcessingEvents(CommonData::checkPermission()));
    // With the permission already granted, the user is not asked.
    EXPECT_EQ(permissions->requests, 0);

    // Refused and not granted on request: one question is asked, and the answer is still no.
    permissions->refuse(Permission::storage);
    EXPECT_FALSE(awaitProcessingEvents(CommonData::checkPermission()));
    EXPECT_EQ(permissions->requests, 1);

    // The status is still refused here, so a second request follows and its result is what gets
    // returned.
    permissions->grantOnRequest = true;
    EXPECT_TRUE(awaitProcessingEvents(CommonData::checkPermission()));
    EXPECT_EQ(permissions->requests, 2);
    ServiceLocator::remove<PermissionService>();
}

TEST(CommonDataPreferences, removeAlarmCodesRemovesThePickedCode)
{
    ServiceLocator::put(std::make_shared<JsonFileStore>());
    PreferencesStore::instance().setString(PreferenceKeys::alarmCodeData, "{}");
    EXPECT_TRUE(awaitProcessingEvents(CommonData::removeAlarmCodes()));
    // The key itself must be gone; storing an empty text under it would not pass.
    EXPECT_FALSE(PreferencesStore::instance().containsKey(PreferenceKeys::alarmCodeData));
}
