#include "platform/core/instance_lock.h"
#include "support/read_only_folder.h"
#include "support/temp_folder.h"

#include <QFile>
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

} // namespace

TEST(InstanceLockTest, aLockHeldByAnotherCopyRefusesTheStartUntilItIsLetGo)
{
    TempFolder folder;
    const std::string support = folder.file("Support").toStdString();
    const QString path = QString::fromStdString(InstanceLock::lockFilePath(support));
    EXPECT_EQ(path, folder.file("Support/vantrel.lock"));

    ASSERT_TRUE(InstanceLock::acquire(support)) << "the folder is made when missing";
    EXPECT_TRUE(InstanceLock::acquire(support)) << "this process holds it already";

    TempFolder other;
    const std::string otherSupport = other.path().toStdString();
    QLockFile otherCopy(QString::fromStdString(InstanceLock::lockFilePath(otherSupport)));
    ASSERT_TRUE(otherCopy.tryLock(0));
    EXPECT_FALSE(InstanceLock::acquire(otherSupport));
    otherCopy.unlock();
    EXPECT_TRUE(InstanceLock::acquire(otherSupport));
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

    EXPECT_TRUE(InstanceLock::acquire(support));
}

// No lock can be made in a folder that cannot be written, and no copy can write the stores there either:
// the start goes on (and says why nothing is saved) instead of saying that another copy runs.
TEST(InstanceLockTest, aReadOnlyFolderStartsWithoutALockUnlessAnotherCopyHoldsOne)
{
    for (const bool heldByAnother : { false, true }) {
        SCOPED_TRACE(heldByAnother ? "held by another copy" : "free");
        TempFolder folder;
        const std::string support = folder.path().toStdString();
        QLockFile otherCopy(QString::fromStdString(InstanceLock::lockFilePath(support)));
        if (heldByAnother) {
            ASSERT_TRUE(otherCopy.tryLock(0));
        }
        const ReadOnlyFolder readOnly(folder.path());
        EXPECT_EQ(InstanceLock::acquire(support), !heldByAnother);
    }
}
