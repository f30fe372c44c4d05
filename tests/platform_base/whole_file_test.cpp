#include "platform_base/whole_file.h"
#include "support/file_mode.h"
#include "support/full_disk.h"
#include "support/temp_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

TEST(WholeFileTest, aSmallFileOnAFullDiskFailsAndTheOlderFileStaysWhole)
{
    FullDisk disk;
    const QString older = disk.file("preferences.json");
    writeFileForTest(older, R"({"VoyageNo":"V1"})");
    disk.fill();

    for (const std::string& bytes : { std::string("{}"), std::string(300, 'x'), std::string(600'000, 'y') }) {
        SCOPED_TRACE(bytes.size());
        EXPECT_THROW(whole_file::write(older.toStdString(), bytes), whole_file::WholeFileError);
        EXPECT_EQ(fileContent(older), R"({"VoyageNo":"V1"})");
        EXPECT_THROW(whole_file::write(disk.file("new.txt").toStdString(), bytes), whole_file::WholeFileError);
        EXPECT_FALSE(QFileInfo::exists(disk.file("new.txt")));
    }
    // No temporary file is left behind to take the space.
    QStringList left = QDir(disk.path()).entryList(QDir::Files | QDir::Hidden);
    left.removeAll(".filler");
    EXPECT_EQ(left, QStringList { "preferences.json" });

    disk.release();
    whole_file::write(older.toStdString(), "{}");
    EXPECT_EQ(fileContent(older), "{}");
}

// Nearly full, a large write stops part of the way, where Qt keeps no reason of its own ("Unknown
// error"); the reason shown is the system's, and the file and its folder are named apart.
TEST(WholeFileTest, theFailureNamesTheFileItsFolderAndTheSystemsReason)
{
    const struct {
        std::size_t roomLeft;
        std::size_t size;
    } cases[] = { { 0, 3 }, { 0, 600'000 }, { 8192, 600'000 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.roomLeft << " left, " << c.size << " written");
        FullDisk disk;
        disk.fill(c.roomLeft);
        const std::string path = disk.file("Repair_Report_Summary_05-03-2024_1709647620000.xlsx").toStdString();
        try {
            whole_file::write(path, std::string(c.size, 'x'));
            ADD_FAILURE() << "the write did not fail";
        } catch (const whole_file::WholeFileError& error) {
            EXPECT_EQ(error.reason(), disk.noRoomReason());
            EXPECT_EQ(error.path(), path);
            EXPECT_EQ(error.fileName(), "Repair_Report_Summary_05-03-2024_1709647620000.xlsx");
            EXPECT_EQ(error.folder(), disk.path().toStdString());
            EXPECT_EQ(std::string(error.what()),
                "Cannot write Repair_Report_Summary_05-03-2024_1709647620000.xlsx in " + disk.path().toStdString()
                    + ": " + disk.noRoomReason());
        }
    }
}

TEST(WholeFileTest, aMissingFolderFailsAndAnOwnerOnlyFileIsReadableByTheUserAlone)
{
    FullDisk disk;
    EXPECT_THROW(whole_file::write(disk.file("no/such/folder.txt").toStdString(), "x"), whole_file::WholeFileError);

    const QString token = disk.file("session.json");
    whole_file::write(token.toStdString(), "secret", whole_file::Access::ownerOnly);
    EXPECT_EQ(fileContent(token), "secret");
    EXPECT_EQ(QFileInfo(token).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);
}

// A file the user took the write permission from keeps its content and its mode, whoever runs the
// program (an administrator's write would otherwise go through).
TEST(WholeFileTest, aFileTheUserMadeReadOnlyIsNeitherReplacedNorWidened)
{
    const struct {
        mode_t mode;
        whole_file::Access access;
    } cases[] = {
        { 0444, whole_file::Access::ordinary },
        { 0444, whole_file::Access::ownerOnly },
        { 0400, whole_file::Access::ownerOnly },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::oct << c.mode << " " << int(c.access));
        TempFolder folder;
        const QString path = folder.file("preferences.json");
        writeFileForTest(path, R"({"VoyageNo":"V1"})");
        ASSERT_EQ(::chmod(path.toLocal8Bit().constData(), c.mode), 0);
        try {
            whole_file::write(path.toStdString(), "{}", c.access);
            ADD_FAILURE() << "the read-only file was replaced";
        } catch (const whole_file::WholeFileError& error) {
            EXPECT_EQ(error.reason(), "the file is read-only");
            EXPECT_EQ(error.fileName(), "preferences.json");
        }
        EXPECT_EQ(fileContent(path), R"({"VoyageNo":"V1"})");
        EXPECT_EQ(fileMode(path), c.mode);
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList { "preferences.json" });
    }
}

namespace {

constexpr std::size_t streamedDiskSize = 8 << 20;

// Five pieces of 1 MB, each of its own letter, so a lost, doubled or reordered piece shows.
std::vector<std::string> megabytePieces()
{
    std::vector<std::string> pieces;
    for (char letter = 'a'; letter < 'f'; ++letter)
        pieces.emplace_back(1 << 20, letter);
    return pieces;
}

} // namespace

TEST(WholeFileTest, aStreamedFileHoldsEveryPieceInOrderOnceCommitted)
{
    FullDisk disk(streamedDiskSize);
    const QString target = disk.file("Save_Work_Data.txt");
    writeFileForTest(target, "older");
    std::string whole;
    {
        whole_file::Writer file(target.toStdString());
        for (const std::string& piece : megabytePieces()) {
            file.append(piece);
            whole += piece;
            EXPECT_EQ(fileContent(target), "older") << "the target changed before the commit";
        }
        file.commit();
    }
    EXPECT_EQ(fileContent(target), whole);
}

// The disk fills while the pieces go out: the writer fails with the system's reason at the piece (or the
// final flush) that finds no room, gives up, and the older file stays whole with nothing left beside it.
TEST(WholeFileTest, aDiskThatFillsHalfWayThroughAStreamedFileLeavesTheOlderFileWhole)
{
    FullDisk disk(streamedDiskSize);
    const QString target = disk.file("Save_Work_Data.txt");
    writeFileForTest(target, "older");
    disk.fill(5 * (1 << 20) / 2);

    bool failed = false;
    int accepted = 0;
    {
        whole_file::Writer file(target.toStdString());
        try {
            for (const std::string& piece : megabytePieces()) {
                file.append(piece);
                ++accepted;
            }
            file.commit();
        } catch (const whole_file::WholeFileError& error) {
            failed = true;
            EXPECT_EQ(error.reason(), disk.noRoomReason());
        }
        ASSERT_TRUE(failed) << "five megabytes fitted in two and a half";
        EXPECT_GE(accepted, 1) << "the disk was full before the first piece, not half way";
        EXPECT_THROW(file.append("more"), whole_file::WholeFileError);
        EXPECT_THROW(file.commit(), whole_file::WholeFileError);
    }
    EXPECT_EQ(fileContent(target), "older");
    QStringList left = QDir(disk.path()).entryList(QDir::Files | QDir::Hidden);
    left.removeAll(".filler");
    EXPECT_EQ(left, QStringList { "Save_Work_Data.txt" });
}

// Whatever the umask, nothing a private write makes is readable by others at any moment: neither the
// file being written beside the target nor the result. An ordinary file keeps the ordinary mode.
TEST(WholeFileTest, aPrivateFileIsReadableByTheUserAloneFromItsFirstMomentWhateverTheUmask)
{
    const struct {
        const char* what;
        whole_file::Access access;
        std::optional<mode_t> older; // none: no file yet
        mode_t after;
    } cases[] = {
        { "a new private file", whole_file::Access::ownerOnly, std::nullopt, 0600 },
        { "a private file replacing an ordinary one", whole_file::Access::ownerOnly, 0644, 0600 },
        { "a new ordinary file", whole_file::Access::ordinary, std::nullopt, 0666 },
        { "an ordinary file replacing a private one", whole_file::Access::ordinary, 0600, 0600 },
    };
    struct NoUmask {
        mode_t saved = ::umask(0);
        ~NoUmask() { ::umask(saved); }
    } const noUmask;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const QString target = folder.file("Save_Work_Data.txt");
        if (c.older) {
            writeFileForTest(target, "older");
            ASSERT_EQ(::chmod(target.toLocal8Bit().constData(), *c.older), 0);
        }
        {
            whole_file::Writer file(target.toStdString(), c.access);
            file.append("the voyage");
            if (c.access == whole_file::Access::ownerOnly) {
                const QStringList made = QDir(folder.path()).entryList({ "Save_Work_Data.txt.*" }, QDir::Files);
                ASSERT_EQ(made.size(), 1) << "the file being written lies beside the target";
                EXPECT_EQ(fileMode(folder.file(made.front())), 0600u);
            }
            file.commit();
        }
        EXPECT_EQ(fileMode(target), c.after);
        EXPECT_EQ(fileContent(target), "the voyage");
    }
}

// Renaming over a link would put a file in its place: links that lead round in a circle are refused with
// the reason, and stay.
TEST(WholeFileTest, linksInACircleAreRefusedWithTheReasonAndLeftAsTheyAre)
{
    TempFolder folder;
    const QString a = folder.file("preferences.json");
    const QString b = folder.file("b.json");
    ASSERT_TRUE(QFile::link(b, a));
    ASSERT_TRUE(QFile::link(a, b));
    for (const whole_file::Access access : { whole_file::Access::ordinary, whole_file::Access::ownerOnly }) {
        try {
            whole_file::write(a.toStdString(), "{}", access);
            ADD_FAILURE() << "the write went through";
        } catch (const whole_file::WholeFileError& error) {
            EXPECT_EQ(error.reason(), "its symbolic links lead round in a circle");
        }
        const std::optional<whole_file::WholeFileError> refused = whole_file::whyNotWritable(a.toStdString());
        ASSERT_TRUE(refused.has_value());
        EXPECT_EQ(refused->reason(), "its symbolic links lead round in a circle");
    }
    EXPECT_EQ(QFileInfo(a).symLinkTarget(), b);
    EXPECT_EQ(QFileInfo(b).symLinkTarget(), a);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).size(), 2);
}

// What a write cut short by a crash left beside its file goes at the next write of that file: only names
// with the program's mark. The user's own files of a like name (those an earlier version's temporary
// files had too, which cannot be told from them), links, and what a write still under way makes stay.
TEST(WholeFileTest, theNextWriteRemovesWhatACrashedWriteLeftAndNothingElse)
{
    TempFolder folder;
    const QString target = folder.file("preferences.json");
    const struct {
        const char* name;
        bool removed;
    } entries[] = {
        { "preferences.json.vantrel-tmp-aB3xY9", true },
        { "preferences.json.vantrel-tmp-QWERTY", true },
        { "preferences.json.241218", false }, // a date: the user's own copy
        { "preferences.json.OLD001", false },
        { "preferences.json.aB3xY9", false },
        { "preferences.json.backup", false },
        { "preferences.json.vantrel-tmp-aB3xY", false },
        { "preferences.json.vantrel-tmp-aB3xY9.old", false },
        { "preferences.json.vantrel-tmp-aB3x-9", false },
        { "box.json.vantrel-tmp-aB3xY9", false },
    };
    for (const auto& entry : entries)
        writeFileForTest(folder.file(entry.name), "half a file");
    TempFolder elsewhere;
    writeFileForTest(elsewhere.file("kept"), "the user's");
    ASSERT_TRUE(QFile::link(elsewhere.file("kept"), folder.file("preferences.json.vantrel-tmp-Lk0000")));

    whole_file::Writer underWay(target.toStdString(), whole_file::Access::ownerOnly);
    underWay.append("{\"VoyageNo\":");
    whole_file::write(target.toStdString(), "{}", whole_file::Access::ownerOnly);
    EXPECT_EQ(fileContent(target), "{}");
    for (const auto& entry : entries)
        EXPECT_EQ(QFileInfo::exists(folder.file(entry.name)), !entry.removed) << entry.name;
    EXPECT_TRUE(QFileInfo(folder.file("preferences.json.vantrel-tmp-Lk0000")).isSymLink());
    EXPECT_EQ(fileContent(elsewhere.file("kept")), "the user's");
    underWay.append("\"V1\"}");
    underWay.commit();
    EXPECT_EQ(fileContent(target), "{\"VoyageNo\":\"V1\"}") << "the write under way was not taken for a leftover";
}
