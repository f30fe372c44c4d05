/*
 * Talks to the helper process through its pipes: lines go to its standard input, answers come from
 * its standard output, and its errors pass straight to the test's own error stream.
 */
#include "support/second_copy.h"
#include "support/test_paths.h"

SecondCopy::SecondCopy(const QStringList& arguments, const QProcessEnvironment& environment)
{
    process_.setProcessEnvironment(environment);
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(testBinPath("second_copy"), arguments);
    process_.waitForStarted();
}

SecondCopy::~SecondCopy()
{
    if (process_.state() == QProcess::NotRunning)
        return;
    // The end of input lets the copy finish by itself; it is killed only if the default wait of 30
    // seconds runs out.
    process_.closeWriteChannel();
    if (!process_.waitForFinished())
        kill();
}

QString SecondCopy::nextLine()
{
    // Bounded only so that a copy that hangs fails the test instead of stopping the run.
    while (!process_.canReadLine() && process_.waitForReadyRead(60'000)) { }
    // Output that stops without a line break does not count as a line, so it gives an empty string
    // too.
    return process_.canReadLine() ? QString::fromUtf8(process_.readLine()).trimmed() : QString();
}

void SecondCopy::send(const QString& line)
{
    process_.write((line + "\n").toUtf8());
    process_.waitForBytesWritten();
}

void SecondCopy::kill()
{
    process_.kill();
    process_.waitForFinished();
}
