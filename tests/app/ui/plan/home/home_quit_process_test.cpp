#include "support/temp_folder.h"
#include "support/test_paths.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <csignal>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <vector>

namespace {

constexpr int storedReadings = 50000;

struct QuitRun {
    bool ended = false;
    QProcess::ExitStatus how = QProcess::CrashExit;
    int status = -1;
    QString output;
    QString errors;
};

QuitRun quitDuringStoreJob(const TempFolder& home)
{
    QProcess process;
    process.start(testBinPath("quit_during_store_job"), { home.path(), QString::number(storedReadings) });
    QuitRun run;
    run.ended = process.waitForFinished(120000);
    if (!run.ended)
        process.kill();
    run.how = process.exitStatus();
    run.status = process.exitCode();
    run.output = QString::fromUtf8(process.readAllStandardOutput());
    run.errors = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// The folders of the program's own in `temporary`.
QStringList programTempFolders(const QString& temporary)
{
    return QDir(temporary).entryList({ "Vantrel-*", "vantrel-samples-*" }, QDir::Dirs | QDir::NoDotAndDotDot);
}

// The work-data files in `documents` that are not among `before`, each read whole.
std::vector<nlohmann::json> newWorkDataFiles(const QString& documents, const QStringList& before)
{
    std::vector<nlohmann::json> files;
    for (const QString& name : QDir(documents).entryList({ "Save_Work_Data_*.txt" }, QDir::Files)) {
        if (before.contains(name))
            continue;
        QFile file(QDir(documents).filePath(name));
        files.push_back(file.open(QIODevice::ReadOnly)
                ? nlohmann::json::parse(file.readAll().toStdString(), nullptr, false)
                : nlohmann::json(nlohmann::json::value_t::discarded));
    }
    return files;
}

} // namespace

// A signal ends the program as the quit question's "Yes" does, without asking: it ends with 0, the
// work-data file holds every reading and the program's temporary folder is gone. A second signal while
// the file is written is told and dropped.
TEST(HomeQuitProcess, aSignalEndsWithZeroAWholeWorkDataFileAndNoTemporaryFolderLeft)
{
    TempFolder home;
    const QString documents = home.file("Documents");
    const QString temporary = home.file("tmp");
    ASSERT_TRUE(QDir().mkpath(temporary));
    for (const int signal : { SIGTERM, SIGINT, SIGHUP }) {
        SCOPED_TRACE(signal);
        const QStringList before = QDir(documents).entryList({ "Save_Work_Data_*.txt" }, QDir::Files);
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("TMPDIR", temporary);
        process.setProcessEnvironment(environment);
        process.start(testBinPath("quit_during_store_job"), { home.path(), QString::number(storedReadings), "signal" });
        ASSERT_TRUE(process.waitForStarted());
        QString output;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                output += QString::fromUtf8(process.readAllStandardOutput());
                return output.contains("home ready") || process.state() == QProcess::NotRunning;
            },
            120000))
            << "the home screen did not load";
        ASSERT_TRUE(output.contains("home ready")) << process.readAllStandardError().toStdString();
        EXPECT_EQ(programTempFolders(temporary).size(), 1);

        // Two kinds, as two of one kind pending at once are one.
        ASSERT_EQ(::kill(static_cast<pid_t>(process.processId()), signal), 0);
        ASSERT_EQ(::kill(static_cast<pid_t>(process.processId()), signal == SIGTERM ? SIGHUP : SIGTERM), 0);
        const bool ended = process.waitForFinished(120000);
        if (!ended)
            process.kill();
        ASSERT_TRUE(ended) << "the program did not end";
        const QString errors = QString::fromUtf8(process.readAllStandardError());
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << errors.toStdString();
        EXPECT_EQ(process.exitCode(), 0) << errors.toStdString();
        EXPECT_TRUE(errors.contains("work-data file written")) << errors.toStdString();
        EXPECT_EQ(errors.count("Vantrel ends without asking: "), 1) << errors.toStdString();
        EXPECT_EQ(errors.count(QRegularExpression("Vantrel is ending already: SIG[A-Z]+ ignored")), 1)
            << errors.toStdString();

        const std::vector<nlohmann::json> written = newWorkDataFiles(documents, before);
        ASSERT_EQ(written.size(), 1u);
        ASSERT_FALSE(written.front().is_discarded()) << "the work-data file is not whole";
        EXPECT_EQ(written.front()["tempReportData"].size(), static_cast<size_t>(storedReadings));
        EXPECT_TRUE(programTempFolders(temporary).isEmpty()) << programTempFolders(temporary).join(' ').toStdString();
    }
}

// The program ends while the store worker still steps a reload over every reading: it ends with 0, the
// work-data file holds every reading, and a job asked for after the end is refused with a word. Three
// quits on one home: each run finds the store the last one closed.
TEST(HomeQuitProcess, quittingWhileALongStoreJobRunsEndsWithZeroAndAWholeWorkDataFile)
{
    TempFolder home;
    const QString documents = home.file("Documents");
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        const QStringList before = QDir(documents).entryList({ "Save_Work_Data_*.txt" }, QDir::Files);
        const QuitRun run = quitDuringStoreJob(home);
        ASSERT_TRUE(run.ended) << "the program did not end";
        EXPECT_EQ(run.how, QProcess::NormalExit) << run.errors.toStdString();
        EXPECT_EQ(run.status, 0) << run.errors.toStdString();
        EXPECT_TRUE(run.errors.contains("work-data file written")) << run.errors.toStdString();
        EXPECT_TRUE(run.output.contains("a job after the end: The store is closed: Vantrel is ending."))
            << run.output.toStdString();

        QStringList written = QDir(documents).entryList({ "Save_Work_Data_*.txt" }, QDir::Files);
        for (const QString& old : before)
            written.removeAll(old);
        ASSERT_EQ(written.size(), 1) << written.join(' ').toStdString();
        QFile file(QDir(documents).filePath(written.front()));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const auto data = nlohmann::json::parse(file.readAll().toStdString(), nullptr, false);
        ASSERT_FALSE(data.is_discarded()) << "the work-data file is not whole";
        ASSERT_TRUE(data["tempReportData"].is_array());
        EXPECT_EQ(data["tempReportData"].size(), static_cast<size_t>(storedReadings));
        // Nothing of the write is left beside it.
        EXPECT_TRUE(QDir(documents).entryList({ "Save_Work_Data_*.txt.*" }, QDir::Files | QDir::Hidden).isEmpty());
    }
}
