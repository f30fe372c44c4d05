#pragma once

#include "support/test_paths.h"

#include <QProcess>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// Runs the system's python3 (the one with openpyxl) on a script of tests/support, feeding `input` on
// standard input; gives what it prints. A failing script fails the calling test.
inline std::string runPythonScript(
    const std::string& script, const std::vector<std::string>& arguments, const std::string& input = {})
{
    QStringList args { testSourcePath(QString::fromStdString("tests/support/" + script)) };
    for (const auto& argument : arguments)
        args << QString::fromStdString(argument);
    QProcess process;
    process.start("/usr/bin/python3", args);
    if (!process.waitForStarted(10000)) {
        ADD_FAILURE() << "python3 did not start";
        return {};
    }
    process.write(input.data(), static_cast<qint64>(input.size()));
    process.closeWriteChannel();
    process.waitForFinished(120000);
    const QByteArray out = process.readAllStandardOutput();
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        ADD_FAILURE() << script << " failed: " << process.readAllStandardError().toStdString();
    return out.toStdString();
}
