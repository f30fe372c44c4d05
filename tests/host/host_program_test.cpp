/*
 * Runs the built host program as a child process and judges it by its exit code, its output and
 * the files it leaves. The HostProgram tests copy the program to a folder of its own and put the
 * fixture library beside it, in the working folder or nowhere. The later tests start the program
 * where it was built, with the real application, to check the lock on a home folder, the end by a
 * signal and the removal of temporary folders. Home, data and configuration paths point into a
 * temporary folder, so the user's files stay out of the runs.
 */
#include "host_fixture.h"
#include "support/temp_folder.h"
#include "support/test_paths.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

// The built program copied into a folder of its own, so the test decides what lies beside it.
class HostProgram : public ::testing::Test {
protected:
    void SetUp() override
    {
        program_ = folder_.file("vantrel");
        ASSERT_TRUE(QFile::copy(testBinPath("vantrel"), program_));
        // The copy has to be executable to be started, so it gets the permissions of the built
        // program.
        QFile(program_).setPermissions(QFile::permissions(testBinPath("vantrel")));
        QDir(home_.path()).mkpath(".");
    }

    // The folder is the caller's choice: beside the program the library should be found, in the
    // working folder it should not.
    void PutFixtureLibraryInto(const QString& folder)
    {
        ASSERT_TRUE(QDir(folder).mkpath("data"));
        ASSERT_TRUE(QFile::copy(FixtureLibraryPath(), QDir(folder).filePath("data/app.so")));
    }

    // Headless, with the program's libraries found where they were built and the user's files kept apart.
    void Run(const QStringList& arguments, const QString& workingFolder)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("LD_LIBRARY_PATH", testBinPath({}));
        environment.insert("HOME", home_.path());
        environment.insert("XDG_DATA_HOME", home_.file("share"));
        environment.insert("XDG_CONFIG_HOME", home_.file("config"));
        // A QProcess takes its environment and working folder at the start, so both are set before
        // it.
        process_.setProcessEnvironment(environment);
        process_.setWorkingDirectory(workingFolder);
        process_.start(program_, arguments);
        ASSERT_TRUE(process_.waitForStarted());
    }

    // Fills output_ and errors_ only after the program has ended, so the checks see everything it
    // printed. A failed assertion leaves just this helper, and the calling test goes on.
    void WaitForExit()
    {
        ASSERT_TRUE(process_.waitForFinished(30000)) << "the program did not end";
        output_ = QString::fromUtf8(process_.readAllStandardOutput());
        errors_ = QString::fromUtf8(process_.readAllStandardError());
    }

    TempFolder folder_;
    TempFolder home_;
    QString program_;
    QProcess process_;
    QString output_;
    QString errors_;
};

// No entry is named, so the fixture's default one runs, which closes its window once shown.
TEST_F(HostProgram, closingTheWindowEndsTheProgramWithZeroAfterItWasShown)
{
    PutFixtureLibraryInto(folder_.path());
    Run({ "word", "with blank", "" }, home_.path());
    WaitForExit();
    EXPECT_EQ(process_.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process_.exitCode(), 0) << errors_.toStdString();
    EXPECT_TRUE(output_.contains("window shown visible")) << output_.toStdString();
}

TEST_F(HostProgram, theApplicationGetsExactlyTheArgumentsAfterTheProgramName)
{
    PutFixtureLibraryInto(folder_.path());
    Run({ "word", "with blank", "" }, home_.path());
    WaitForExit();
    // Keeps just the argument lines, as the fixture also prints its limits and the window's state.
    // The empty third argument must show up as "argument []".
    QStringList arguments;
    for (const QString& line : output_.split('\n'))
        if (line.startsWith("argument "))
            arguments << line;
    EXPECT_EQ(arguments, (QStringList { "argument [word]", "argument [with blank]", "argument []" }));
}

TEST_F(HostProgram, startedUnderALowLimitOfOpenFilesTheApplicationRunsWithTheHardLimit)
{
    rlimit ours {};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &ours), 0);
    constexpr rlim_t low = 64;
    // With a hard limit of 64 or less, lowering the soft limit to 64 would leave nothing to raise.
    if (ours.rlim_max <= low)
        GTEST_SKIP() << "the hard limit of open files is too low to show a raise";
    // Runs in the child between fork and exec, so the test's own limits stay as they are. Only the
    // soft limit falls: with a hard limit of 4096 the program starts at 64 of 4096 and must report
    // 4096 of 4096.
    process_.setChildProcessModifier([] {
        rlimit files {};
        getrlimit(RLIMIT_NOFILE, &files);
        files.rlim_cur = low;
        setrlimit(RLIMIT_NOFILE, &files);
    });
    PutFixtureLibraryInto(folder_.path());
    Run({}, home_.path());
    WaitForExit();
    const QString hard = QString::number(static_cast<unsigned long long>(ours.rlim_max));
    EXPECT_TRUE(output_.contains("open files " + hard + " of " + hard)) << output_.toStdString();
}

TEST_F(HostProgram, aMissingApplicationLibraryEndsWithOneAndNothingPlantedInTheWorkingFolderIsLoaded)
{
    TempFolder working;
    // The library lies in the working folder and not beside the program, so a lookup by relative
    // path would find it and print "window shown".
    PutFixtureLibraryInto(working.path());
    Run({}, working.path());
    WaitForExit();
    EXPECT_EQ(process_.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process_.exitCode(), 1);
    EXPECT_FALSE(output_.contains("window shown")) << output_.toStdString();
    EXPECT_TRUE(errors_.contains("application library not found")) << errors_.toStdString();
    // The message must name the program's own folder, which shows where the library was looked
    // for.
    EXPECT_TRUE(errors_.contains(folder_.path())) << errors_.toStdString();
}

TEST_F(HostProgram, startedWithoutADisplayItEndsWithOneAndOneClearLine)
{
    PutFixtureLibraryInto(folder_.path());
    const struct {
        const char* what;
        const char* platform; // nullptr: the platform Qt picks by itself
        const char* line;
    } cases[] = {
        { "no display at all", nullptr, "Vantrel cannot start: no display is set (DISPLAY or WAYLAND_DISPLAY)" },
        { "the X11 platform asked for", "xcb", "Vantrel cannot start: no display is set (DISPLAY or WAYLAND_DISPLAY)" },
        { "an unknown window system", "nowhere", "Vantrel cannot start: the window system \"nowhere\"" },
    };
    for (const auto& c : cases) {
        // Starts its own process instead of calling Run, which would set the offscreen platform
        // and so need no display.
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The machine running the tests may have these set, so they are cleared before a case adds
        // its own platform.
        for (const char* name : { "QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY" })
            environment.remove(name);
        if (c.platform)
            environment.insert("QT_QPA_PLATFORM", c.platform);
        environment.insert("LD_LIBRARY_PATH", testBinPath({}));
        environment.insert("HOME", home_.path());
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(home_.path());
        process.start(program_, {});
        ASSERT_TRUE(process.waitForFinished(30000)) << c.what;
        const QString errors = QString::fromUtf8(process.readAllStandardError()).trimmed();
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << c.what << ": " << errors.toStdString();
        EXPECT_EQ(process.exitCode(), 1) << c.what;
        // The text was trimmed, so no newline left in it means a single line.
        EXPECT_EQ(errors.count('\n'), 0) << c.what << ": " << errors.toStdString();
        EXPECT_TRUE(errors.startsWith(c.line)) << c.what << ": " << errors.toStdString();
    }
}

// The real program with the real application, headless, on its own home folder and temporary folder
// ("tmp" in the home): the machine's own holds what other runs keep, which a start would sweep.
void StartWithTheApplication(QProcess& process, const TempFolder& home)
{
    // Made before the start, because TMPDIR has to name a folder that exists.
    ASSERT_TRUE(QDir().mkpath(home.file("tmp")));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("TMPDIR", home.file("tmp"));
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("HOME", home.path());
    environment.insert("XDG_DATA_HOME", home.file("share"));
    environment.insert("XDG_CONFIG_HOME", home.file("config"));
    environment.insert("XDG_DOCUMENTS_DIR", home.file("Documents"));
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(home.path());
    process.start(testBinPath("vantrel"), {});
    ASSERT_TRUE(process.waitForStarted());
}

TEST(HostProgramWithTheApplication, startsTheRealApplicationAndKeepsRunning)
{
    TempFolder home;
    QProcess process;
    StartWithTheApplication(process, home);
    // Here a timeout is the good result: false means the program was still running after three
    // seconds.
    const bool ended = process.waitForFinished(3000);
    EXPECT_FALSE(ended) << "ended with " << process.exitCode() << ": " << process.readAllStandardError().toStdString();
    process.kill();
    // Waits for the killed process to be gone before its home folder goes out of scope.
    process.waitForFinished();
}

TEST(HostProgramWithTheApplication, aSecondStartOnOneHomeFolderIsRefusedAndAKilledCopyBlocksNothing)
{
    TempFolder home;
    const QString lockFile = home.file("share/app.vantrel/Vantrel/vantrel.lock");
    const QString refusal = "Vantrel is already running";
    QProcess first;
    StartWithTheApplication(first, home);
    // The lock file shows that the first copy has come far enough; without this wait the second
    // could win the lock.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(lockFile); }, 10000));

    QProcess second;
    StartWithTheApplication(second, home);
    QString told;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            // Each read empties the buffer, so the pieces are joined in case the message arrives
            // in parts.
            told += QString::fromUtf8(second.readAllStandardError());
            return told.contains(refusal);
        },
        10000))
        << told.toStdString();
    // Ended as a session's end would end it, the refused copy says that it did not run.
    second.terminate();
    ASSERT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    // Code 3 sets a refused copy apart from a normal end with 0 and a failed start with 1.
    EXPECT_EQ(second.exitCode(), 3);

    // Killed, the first copy leaves its lock file behind; the next start takes it over.
    first.kill();
    first.waitForFinished();
    // SIGKILL cannot be caught, so the first copy had no chance to remove its file. This makes
    // sure the third start really meets a leftover lock.
    ASSERT_TRUE(QFile::exists(lockFile));
    QProcess third;
    StartWithTheApplication(third, home);
    EXPECT_FALSE(third.waitForFinished(3000));
    EXPECT_FALSE(QString::fromUtf8(third.readAllStandardError()).contains(refusal));
    third.kill();
    third.waitForFinished();
}

// A signal (a shutdown, Ctrl+C, the terminal closed) ends the program as a quit does: with 0, its temporary
// folder removed. A start removes what a killed run left there.
TEST(HostProgramWithTheApplication, aSignalEndsTheProgramWithZeroAndNoTemporaryFolderIsLeft)
{
    for (const int signal : { SIGTERM, SIGINT, SIGHUP }) {
        SCOPED_TRACE(signal);
        TempFolder home;
        const QDir temporary(home.file("tmp"));
        // Plays the part of a folder left by a killed run; the file in it means that removing an
        // empty folder would not be enough.
        ASSERT_TRUE(temporary.mkpath("Vantrel-Left01"));
        QFile left(temporary.filePath("Vantrel-Left01/check_ffffffff_18.png"));
        ASSERT_TRUE(left.open(QIODevice::WriteOnly));
        left.close();
        // Leaves out the planted folder, so what is listed comes from the program started here.
        const auto ownFolders = [&] {
            QStringList folders = temporary.entryList({ "Vantrel-*" }, QDir::Dirs | QDir::NoDotAndDotDot);
            folders.removeAll("Vantrel-Left01");
            return folders;
        };

        QProcess process;
        StartWithTheApplication(process, home);
        // The signal is sent only after the program has made its own folder; otherwise finding
        // none at the end would prove nothing.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !ownFolders().isEmpty(); }, 20000)) << "the program made no folder";
        EXPECT_TRUE(QTest::qWaitFor([&] { return !temporary.exists("Vantrel-Left01"); }, 10000))
            << "the killed run's folder is still there";

        // Sent directly because QProcess can send only SIGTERM and SIGKILL by itself.
        ASSERT_EQ(::kill(static_cast<pid_t>(process.processId()), signal), 0);
        // On a timeout the program is killed before the assertion leaves the test, so it does not
        // run on.
        const bool ended = process.waitForFinished(30000);
        if (!ended)
            process.kill();
        ASSERT_TRUE(ended) << "the program did not end";
        // A signal left to its default action would be reported as a crash exit, so a normal exit
        // shows that the program handled it.
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << process.readAllStandardError().toStdString();
        EXPECT_EQ(process.exitCode(), 0);
        EXPECT_TRUE(ownFolders().isEmpty()) << ownFolders().join(' ').toStdString();
    }
}

} // namespace
