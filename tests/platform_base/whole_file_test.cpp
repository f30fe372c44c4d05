#include "platform_base/whole_file.h"
#include "support/full_disk.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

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

TEST(WholeFileTest, theFailureNamesTheFileAndTheReason)
{
    FullDisk disk;
    disk.fill();
    const std::string path = disk.file("a.txt").toStdString();
    try {
        whole_file::write(path, "abc");
        FAIL() << "the write did not fail";
    } catch (const whole_file::WholeFileError& error) {
        const std::string text = error.what();
        EXPECT_TRUE(text.starts_with("Cannot write " + path + ": ")) << text;
        EXPECT_GT(text.size(), ("Cannot write " + path + ": ").size()) << text;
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
