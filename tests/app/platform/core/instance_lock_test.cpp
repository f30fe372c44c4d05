/*
 * Checks that one data folder is held by one running copy at a time. InstanceLock::acquire()
 * answers held, anotherCopy or failed, with a notice when the lock file's path cannot be used and
 * a reason when the folder cannot. The tests play one copy themselves and start the other through
 * SecondCopy, whose first line tells what it got; when that copy goes first, its line has to be
 * read before this process tries, or the two would race. isLocked() looks at the file from outside
 * InstanceLock, to tell a lock on it from its mere presence.
 */
#include "platform/core/instance_lock.h"
#include "support/read_only_folder.h"
#include "support/second_copy.h"
#include "support/temp_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <optional>
#include <sys/file.h>
#include <unistd.h>

namespace {

using Kind = InstanceLock::Outcome::Kind;

// The pid of a process that has ended.
qint64 endedProcess()
{
    QProcess process;
    process.start("true", {});
    EXPECT_TRUE(process.waitForStarted());
    // The pid has to be read before the wait for the end, because QProcess gives 0 once the
    // process has finished.
    const qint64 pid = process.processId();
    EXPECT_TRUE(process.waitForFinished());
    return pid;
}

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A failed ASSERT leaves this helper and not the test that called it, so the caller runs on
    // with the failure recorded.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Whether a lock is held on the file, as a copy that tries to take it finds.
bool isLocked(const QString& path)
{
    const int descriptor = ::open(path.toLocal8Bit().constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    // flock belongs to the open file description, so a fresh open() conflicts even with a lock
    // this same process holds through another one. If the lock is free the probe takes it for a
    // moment, and closing the descriptor gives it back.
    const bool locked = ::flock(descriptor, LOCK_EX | LOCK_NB) != 0;
    ::close(descriptor);
    return locked;
}

// The test's own XDG_RUNTIME_DIR is taken away: the lock must not depend on it.
class InstanceLockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved_ = qgetenv("XDG_RUNTIME_DIR");
        // qgetenv gives an empty array both for an unset and for an empty variable, so the flag is
        // needed to restore the right one.
        hadOne_ = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
        qunsetenv("XDG_RUNTIME_DIR");
    }
    void TearDown() override
    {
        if (hadOne_)
            qputenv("XDG_RUNTIME_DIR", saved_);
    }

private:
    QByteArray saved_;
    bool hadOne_ = false;
};

} // namespace

TEST_F(InstanceLockTest, aLockHeldByAnotherRunningCopyRefusesTheStartUntilThatCopyEnds)
{
    TempFolder folder;
    const std::string support = folder.file("Support").toStdString();
    EXPECT_EQ(QString::fromStdString(InstanceLock::lockFilePath(support)), folder.file("Support/vantrel.lock"));
    ASSERT_EQ(InstanceLock::acquire(support).kind, Kind::held) << "the folder is made when missing";
    EXPECT_EQ(InstanceLock::acquire(support).kind, Kind::held) << "this process holds it already";

    TempFolder other;
    const std::string otherSupport = other.path().toStdString();
    SecondCopy running({ "lock", other.path() });
    ASSERT_EQ(running.nextLine(), "held");
    const InstanceLock::Outcome refused = InstanceLock::acquire(otherSupport);
    EXPECT_EQ(refused.kind, Kind::anotherCopy);
    EXPECT_EQ(refused.lockFile, InstanceLock::lockFilePath(otherSupport));
    // kill() ends the copy without an orderly release, so the next start depends on the system
    // dropping the lock along with the process.
    running.kill();
    EXPECT_EQ(InstanceLock::acquire(otherSupport).kind, Kind::held) << "a lock ends with the copy that held it";
}

// What a lock file holds says nothing: one that no running copy locks never refuses a start, and the start
// leaves it as it found it.
TEST_F(InstanceLockTest, aLockFileNoRunningCopyHoldsNeverRefusesTheStartWhateverItHolds)
{
    // An earlier version wrote its pid, program and machine; this one's process is gone.
    QByteArray earlierVersions;
    {
        TempFolder sample;
        QLockFile lock(sample.file("vantrel.lock"));
        ASSERT_TRUE(lock.tryLock(0));
        // Read while the lock is held, because unlock() removes the file.
        earlierVersions = contentOf(sample.file("vantrel.lock"));
        lock.unlock();
        const qsizetype lineEnd = earlierVersions.indexOf('\n');
        ASSERT_GT(lineEnd, 0);
        earlierVersions.replace(0, lineEnd, QByteArray::number(endedProcess()));
    }
    // The length 13 keeps the zero byte and the 0xff after it, where a plain C string would end
    // after the line break. The last row names this test's own pid, so a start that went by the
    // number would take the file as held.
    const struct {
        const char* what;
        QByteArray content;
    } cases[] = {
        { "empty, as a power cut right after a start leaves it", {} },
        { "other text", QByteArray("not a lock\n\0\xff", 13) },
        { "an earlier version's, its process gone", earlierVersions },
        { "the pid of a process that is running", QByteArray::number(QCoreApplication::applicationPid()) + "\n" },
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.what);
        TempFolder folder;
        const QString lockFile = folder.file("vantrel.lock");
        writeFile(lockFile, entry.content);
        const InstanceLock::Outcome outcome = InstanceLock::acquire(folder.path().toStdString());
        EXPECT_EQ(outcome.kind, Kind::held);
        EXPECT_EQ(outcome.notice, "");
        EXPECT_TRUE(isLocked(lockFile)) << "this copy holds it now";
        EXPECT_EQ(contentOf(lockFile), entry.content);
    }
}

// A folder or a link in the lock's place is no lock file: the start goes on and says what the path is,
// leaves it and what it names alone, and still refuses a second copy on the folder.
TEST_F(InstanceLockTest, aLockPathThatIsNoFileIsNamedAndLeftAloneAndASecondCopyIsStillRefused)
{
    TempFolder mine;
    const QString usersFile = mine.file("notes.txt");
    writeFile(usersFile, "the user's");
    const struct {
        const char* what;
        QString target; // of the link; empty for a folder
        std::string named;
    } cases[] = {
        { "a folder", {}, "it is a folder" },
        { "a link to a file of the user's", usersFile, "it is a symbolic link to " + usersFile.toStdString() },
        { "a dangling link", mine.file("gone.lock"),
            "it is a symbolic link to " + mine.file("gone.lock").toStdString() },
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.what);
        TempFolder folder;
        const std::string support = folder.path().toStdString();
        const QString lockPath = folder.file("vantrel.lock");
        if (entry.target.isEmpty()) {
            ASSERT_TRUE(QDir().mkdir(lockPath));
            writeFile(lockPath + "/inside.txt", "kept");
        } else {
            ASSERT_TRUE(QFile::link(entry.target, lockPath));
        }

        const InstanceLock::Outcome outcome = InstanceLock::acquire(support);
        EXPECT_EQ(outcome.kind, Kind::held);
        EXPECT_EQ(outcome.notice,
            "Vantrel does not use " + lockPath.toStdString() + " as its lock: " + entry.named
                + ". It is left as it is; remove it to have the lock there again.");
        SecondCopy second({ "lock", folder.path() });
        // The lock path itself is unusable here, so the refusal shows that both copies meet at
        // some other lock for the same folder.
        EXPECT_EQ(second.nextLine(), "anotherCopy");

        if (entry.target.isEmpty()) {
            EXPECT_EQ(QDir(lockPath).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList { "inside.txt" });
        } else {
            EXPECT_EQ(QFileInfo(lockPath).symLinkTarget(), entry.target);
        }
        EXPECT_EQ(contentOf(usersFile), "the user's");
        // Opening a link reaches its target, so a lock taken through the link would show up on the
        // user's file.
        EXPECT_FALSE(isLocked(usersFile));
        EXPECT_FALSE(QFileInfo::exists(mine.file("gone.lock"))) << "no file is made where a link points";
    }
}

// Whether the folder can hold its own lock or not, and whatever the copies' environments, two copies on one
// folder never both run.
TEST_F(InstanceLockTest, twoCopiesOnOneReadOnlyFolderNeverBothRunWhateverTheirEnvironments)
{
    // The first copy starts while the folder is read-only in each case. In the last one the second
    // copy can make a lock file the first could not, and must still notice the first.
    const struct {
        const char* what;
        bool lockFileThere;
        bool writableForTheSecond;
    } cases[] = {
        { "no lock file can be made", false, false },
        { "a lock file is there to lock read-only", true, false },
        { "the folder was made writable after the first copy started", false, true },
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.what);
        TempFolder home;
        const QString support = home.file("Support");
        ASSERT_TRUE(QDir().mkdir(support));
        // Has to come before the folder turns read-only, when no file could be added.
        if (entry.lockFileThere)
            writeFile(support + "/vantrel.lock", {});
        std::optional<ReadOnlyFolder> readOnly;
        readOnly.emplace(support);

        TempFolder runtime;
        // The first copy gets runtime folders this process does not share, so a lock placed by
        // XDG_RUNTIME_DIR or TMPDIR would go unseen by the other.
        QProcessEnvironment elsewhere = QProcessEnvironment::systemEnvironment();
        elsewhere.insert("XDG_RUNTIME_DIR", runtime.path());
        elsewhere.insert("TMPDIR", runtime.path());
        SecondCopy first({ "lock", support }, elsewhere);
        ASSERT_EQ(first.nextLine(), "held");
        if (entry.writableForTheSecond)
            readOnly.reset();

        EXPECT_EQ(InstanceLock::acquire(support.toStdString()).kind, Kind::anotherCopy);
        first.kill();
        EXPECT_EQ(InstanceLock::acquire(support.toStdString()).kind, Kind::held);
        // With no file and no write access the folder is held without a lock file in it; in the
        // last case this process has made one by now.
        EXPECT_EQ(QFileInfo::exists(support + "/vantrel.lock"), entry.lockFileThere || entry.writableForTheSecond);
    }
}

// A folder that cannot be used is not taken for another copy's: the outcome names the real cause.
TEST_F(InstanceLockTest, aFolderThatCannotBeUsedSaysWhyInsteadOfClaimingAnotherCopy)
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
    // The cause after the colon is left open; the message has to name the folder asked for, two
    // levels below the one that cannot be written.
    EXPECT_TRUE(made.reason.starts_with("Vantrel cannot create its data folder " + uncreatable + ": ")) << made.reason;
}
