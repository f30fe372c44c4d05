#include "support/temp_folder.h"
#include "support/test_paths.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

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

} // namespace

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
