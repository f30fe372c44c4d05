#include "platform/core/instance_lock.h"
#include "support/read_only_folder.h"
#include "support/temp_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// The pid of a process that has ended.
qint64 endedProcess()
{
    QProcess process;
    process.start("true", {});
    EXPECT_TRUE(process.waitForStarted());
    const qint64 pid = process.processId();
    EXPECT_TRUE(process.waitForFinished());
    return pid;
}

using Kind = InstanceLock::Outcome::Kind;

// The user's runtime folder, private to the test.
class InstanceLockRuntime : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved_ = qgetenv("XDG_RUNTIME_DIR");
        hadOne_ = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    }
    void TearDown() override
    {
        if (hadOne_)
            qputenv("XDG_RUNTIME_DIR", saved_);
        else
            qunsetenv("XDG_RUNTIME_DIR");
    }

    TempFolder runtime;

private:
    QByteArray saved_;
    bool hadOne_ = false;
};

} // namespace

TEST(InstanceLockTest, aLockHeldByAnotherCopyRefusesTheStartUntilItIsLetGo)
{
    TempFolder folder;
    const std::string support = folder.file("Support").toStdString();
    const QString path = QString::fromStdString(InstanceLock::lockFilePath(support));
    EXPECT_EQ(path, folder.file("Support/vantrel.lock"));

    ASSERT_EQ(InstanceLock::acquire(support).kind, Kind::held) << "the folder is made when missing";
    EXPECT_EQ(InstanceLock::acquire(support).kind, Kind::held) << "this process holds it already";

    TempFolder other;
    const std::string otherSupport = other.path().toStdString();
    QLockFile otherCopy(QString::fromStdString(InstanceLock::lockFilePath(otherSupport)));
    ASSERT_TRUE(otherCopy.tryLock(0));
    EXPECT_EQ(InstanceLock::acquire(otherSupport).kind, Kind::anotherCopy);
    otherCopy.unlock();
    EXPECT_EQ(InstanceLock::acquire(otherSupport).kind, Kind::held);
}

TEST(InstanceLockTest, aLockLeftByAProcessThatIsGoneIsTakenOver)
{
    TempFolder folder;
    const std::string support = folder.path().toStdString();
    const QString path = QString::fromStdString(InstanceLock::lockFilePath(support));
    // A lock file as a copy that was killed leaves it: written whole, its pid no longer running.
    QByteArray content;
    {
        QLockFile sample(path);
        ASSERT_TRUE(sample.tryLock(0));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        content = file.readAll();
        sample.unlock();
    }
    const qsizetype lineEnd = content.indexOf('\n');
    ASSERT_GT(lineEnd, 0);
    content.replace(0, lineEnd, QByteArray::number(endedProcess()));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    EXPECT_EQ(InstanceLock::acquire(support).kind, Kind::held);
}

// No lock can be made in a folder that cannot be written; the one in the user's runtime folder still
// refuses a second copy there, whichever copy holds it.
TEST_F(InstanceLockRuntime, aReadOnlyFolderIsGuardedByTheLockInTheRuntimeFolder)
{
    TempFolder folder;
    const std::string support = folder.path().toStdString();
    const QString runtimeLock = QString::fromStdString(InstanceLock::runtimeLockFilePath(support));
    EXPECT_TRUE(runtimeLock.startsWith(runtime.path() + "/vantrel-")) << runtimeLock.toStdString();
    const ReadOnlyFolder readOnly(folder.path());
    {
        QLockFile otherCopy(runtimeLock);
        ASSERT_TRUE(otherCopy.tryLock(0));
        EXPECT_EQ(InstanceLock::acquire(support).kind, Kind::anotherCopy);
    }
    ASSERT_EQ(InstanceLock::acquire(support).kind, Kind::held);
    QLockFile secondCopy(runtimeLock);
    EXPECT_FALSE(secondCopy.tryLock(0)) << "this copy holds the runtime folder's lock";
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(InstanceLock::lockFilePath(support))));

    // A folder that another copy locked in the folder itself is refused as before.
    TempFolder other;
    QLockFile earlierVersion(QString::fromStdString(InstanceLock::lockFilePath(other.path().toStdString())));
    ASSERT_TRUE(earlierVersion.tryLock(0));
    EXPECT_EQ(InstanceLock::acquire(other.path().toStdString()).kind, Kind::anotherCopy);
}

// A folder that cannot be used is not taken for another copy's: the outcome names the real cause.
TEST_F(InstanceLockRuntime, aFolderThatCannotBeUsedSaysWhyInsteadOfClaimingAnotherCopy)
{
    TempFolder home;
    const QString dangling = home.file("Support");
    ASSERT_TRUE(QFile::link(home.file("gone/Support"), dangling));
    const InstanceLock::Outcome linked = InstanceLock::acquire(dangling.toStdString());
    EXPECT_EQ(linked.kind, Kind::failed);
    EXPECT_EQ(linked.reason,
        "Vantrel cannot use its data folder " + dangling.toStdString() + ": it is a symbolic link to "
            + home.file("gone/Support").toStdString()
            + ", which does not exist. Make that folder, or remove the link.");

    const QString share = home.file("share");
    ASSERT_TRUE(QDir().mkdir(share));
    const ReadOnlyFolder readOnly(share);
    const std::string uncreatable = share.toStdString() + "/app.vantrel/Vantrel";
    const InstanceLock::Outcome made = InstanceLock::acquire(uncreatable);
    EXPECT_EQ(made.kind, Kind::failed);
    EXPECT_TRUE(made.reason.starts_with("Vantrel cannot create its data folder " + uncreatable + ": ")) << made.reason;
}
