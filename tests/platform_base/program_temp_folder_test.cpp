/*
 * Tests ProgramTempFolder inside a temporary base folder. path() makes a folder for this run,
 * named by a prefix, a dash and six more characters, and removeLeftovers() deletes folders of that
 * form which no copy holds and returns how many went. The first test mixes such folders with near
 * misses and held ones; the second follows this run's own folder through reuse, removal and making
 * anew.
 */
#include "platform_base/program_temp_folder.h"
#include "support/temp_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void makeFile(const QString& path)
{
    QFile file(path);
    // A failed assertion returns from this helper only; the calling test goes on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("kept");
}

// lstat looks at the link itself, so a link whose target is gone still counts as existing.
bool exists(const QString& path)
{
    struct stat status { };
    return ::lstat(path.toLocal8Bit().constData(), &status) == 0;
}

// Holds a folder as another running copy does: a lock on the folder itself.
class OtherCopysHold {
public:
    // flock ties a lock to the opened descriptor, not to the process, so this separate open
    // conflicts with another one in the same test just as a second program would.
    explicit OtherCopysHold(const QString& folder)
        : descriptor_(::open(folder.toLocal8Bit().constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        if (descriptor_ >= 0)
            ::flock(descriptor_, LOCK_EX);
    }
    // Closing the descriptor also releases the lock.
    ~OtherCopysHold()
    {
        if (descriptor_ >= 0)
            ::close(descriptor_);
    }
    // A copy would close the same descriptor twice.
    OtherCopysHold(const OtherCopysHold&) = delete;
    OtherCopysHold& operator=(const OtherCopysHold&) = delete;

private:
    int descriptor_;
};

} // namespace

// What killed runs left goes with all it holds; nothing else in the folder is touched, a link is never
// followed (neither the one in place of a folder nor one inside a left folder), and a folder that a
// running copy holds, this one's included, stays.
TEST(ProgramTempFolder, aStartRemovesOnlyTheFoldersOfEarlierRunsThatNoCopyHolds)
{
    TempFolder base;
    TempFolder outside;
    const QDir in(base.path());
    makeFile(outside.file("target.txt"));

    // Both names end in a dash and six letters or digits, under different prefixes. The nested
    // content makes the removal recurse, and the links lead outside to show whether it follows
    // them.
    for (const char* left : { "Vantrel-abc123", "vantrel-samples-Xy12Z9" }) {
        ASSERT_TRUE(in.mkpath(QString(left) + "/inner"));
        makeFile(in.filePath(QString(left) + "/check_ff000000_18.png"));
        makeFile(in.filePath(QString(left) + "/inner/sample.xlsx"));
        ASSERT_TRUE(QFile::link(outside.file("target.txt"), in.filePath(QString(left) + "/link.txt")));
        ASSERT_TRUE(QFile::link(outside.path(), in.filePath(QString(left) + "/inner/folder-link")));
    }
    // The first two and the last have a fitting name but are a link, a file or a locked folder;
    // the others each break the name's form in one way.
    const struct {
        const char* name;
        const char* what;
    } kept[] = {
        { "Vantrel-lnk001", "a link to a folder" },
        { "Vantrel-file01", "a file" },
        { "Vantrel-abc12", "five letters" },
        { "Vantrel-abc1234", "seven letters" },
        { "Vantrel-ab.123", "a dot among them" },
        { "Vantrel_abc123", "no dash" },
        { "vantrel-abc123", "another case" },
        { "Other-abc123", "another prefix" },
        { "Vantrel-held01", "held by another running copy" },
    };
    ASSERT_TRUE(QFile::link(outside.path(), in.filePath("Vantrel-lnk001")));
    makeFile(in.filePath("Vantrel-file01"));
    for (const char* folder : { "Vantrel-abc12", "Vantrel-abc1234", "Vantrel-ab.123", "Vantrel_abc123",
             "vantrel-abc123", "Other-abc123", "Vantrel-held01" })
        ASSERT_TRUE(in.mkpath(folder));
    // Lives to the end of the test, so the lock is held throughout removeLeftovers.
    OtherCopysHold otherCopy(in.filePath("Vantrel-held01"));
    // Made before the removal so that this run's folder is there to be wrongly deleted; the count
    // of 2 covers the two left folders alone.
    const QString own = QString::fromStdString(ProgramTempFolder::path(base.path().toStdString(), "Vantrel"));

    EXPECT_EQ(ProgramTempFolder::removeLeftovers(base.path().toStdString()), 2);
    EXPECT_FALSE(exists(in.filePath("Vantrel-abc123")));
    EXPECT_FALSE(exists(in.filePath("vantrel-samples-Xy12Z9")));
    for (const auto& k : kept)
        EXPECT_TRUE(exists(in.filePath(k.name))) << k.what;
    EXPECT_TRUE(QFileInfo(in.filePath("Vantrel-lnk001")).isSymLink());
    EXPECT_TRUE(QFileInfo(own).isDir()) << "this run's own folder";
    // Links in both removed folders led to this file, so it would be gone had one been followed.
    EXPECT_TRUE(QFile::exists(outside.file("target.txt")));
}

TEST(ProgramTempFolder, theFolderIsTheUsersAloneKeptForTheRunAndMadeAnewWhenRemoved)
{
    TempFolder base;
    const std::string first = ProgramTempFolder::path(base.path().toStdString(), "vantrel-samples");
    const QString name = QFileInfo(QString::fromStdString(first)).fileName();
    EXPECT_TRUE(name.startsWith("vantrel-samples-")) << name.toStdString();
    // The prefix with its dash has 16 characters, so the whole name has 22.
    EXPECT_EQ(name.size(), QString("vantrel-samples-").size() + 6);
    struct stat status { };
    ASSERT_EQ(::lstat(first.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    EXPECT_EQ(ProgramTempFolder::path(base.path().toStdString(), "vantrel-samples"), first);

    // Takes the folder away behind the class's back: the path given before is now stale, and the
    // next call must notice that and make a folder.
    ASSERT_TRUE(QDir(QString::fromStdString(first)).removeRecursively());
    const std::string again = ProgramTempFolder::path(base.path().toStdString(), "vantrel-samples");
    EXPECT_TRUE(QFileInfo(QString::fromStdString(again)).isDir());
    // The folder made anew must be held like the first; otherwise it would be counted here and
    // deleted.
    EXPECT_EQ(ProgramTempFolder::removeLeftovers(base.path().toStdString()), 0) << "held by this run";
}
