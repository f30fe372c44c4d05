/*
 * Runs the account emulator as a child process. start() picks the ports, writes the configuration
 * and settings into the private folder, launches the tool on the test Node and reads its output
 * until it reports ready. baseUrl() is meaningful only after that, since the port is 0 until
 * start() picks one.
 */
#include "support/auth_emulator.h"
#include "support/test_node.h"

#include "support/test_paths.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

namespace {

// Listening on port 0 makes the system choose an unused port; the probe closes on return, which
// leaves the number for the emulator to bind.
int freeLoopbackPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

} // namespace

bool AuthEmulator::nodeAvailable()
{
    return !testNode().isEmpty();
}

AuthEmulator::AuthEmulator() = default;

AuthEmulator::~AuthEmulator()
{
    // A polite stop comes first, then a kill after ten seconds. Both are waited for, so the
    // process is gone before the members, and with them its working folder, are destroyed.
    if (process_ && process_->state() != QProcess::NotRunning) {
        process_->terminate();
        if (!process_->waitForFinished(10000)) {
            process_->kill();
            process_->waitForFinished(5000);
        }
    }
}

std::string AuthEmulator::baseUrl() const
{
    return "http://127.0.0.1:" + std::to_string(port_);
}

bool AuthEmulator::start(std::string* why)
{
    const QString firebase = testSourcePath("node_modules/.bin/firebase");
    if (!QFile::exists(firebase)) {
        *why = "firebase-tools is not installed (node_modules/.bin/firebase)";
        return false;
    }
    port_ = freeLoopbackPort();
    // The hub and logging ports are chosen too, so that these helpers do not fall back on their
    // fixed default ports.
    const QString config = QString(R"({"emulators": {"auth": {"host": "127.0.0.1", "port": %1},
        "hub": {"host": "127.0.0.1", "port": %2}, "logging": {"host": "127.0.0.1", "port": %3},
        "ui": {"enabled": false}}})")
                               .arg(port_)
                               .arg(freeLoopbackPort())
                               .arg(freeLoopbackPort());
    QFile file(folder_.filePath("firebase.json"));
    file.open(QIODevice::WriteOnly);
    file.write(config.toUtf8());
    file.close();

    process_ = std::make_unique<QProcess>();
    process_->setWorkingDirectory(folder_.path());
    // Errors arrive in the same stream as normal output, so the failure text below holds both.
    process_->setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The tool looks for its settings under HOME, so it finds the ones written below and leaves
    // the user's own alone.
    environment.insert("HOME", folder_.path());
    // The tool asks the internet at every start for its message of the day, unless it runs in CI, and
    // would check for a newer version; usage reports stay off in its settings. Nothing leaves this computer.
    environment.insert("CI", "true");
    environment.insert("NO_UPDATE_NOTIFIER", "1");
    QDir(folder_.path()).mkpath(".config/configstore");
    QFile settings(folder_.filePath(".config/configstore/firebase-tools.json"));
    settings.open(QIODevice::WriteOnly);
    settings.write(R"({"usage": false})");
    settings.close();
    // Whatever the emulator starts of its own runs on the same Node.
    const QString node = testNode();
    environment.insert("PATH", QFileInfo(node).absolutePath() + ":" + environment.value("PATH"));
    process_->setProcessEnvironment(environment);
    // The "demo-" prefix marks a project with no real one behind it, so no login is needed. The id
    // must equal projectId().
    process_->start(node, { firebase, "emulators:start", "--only", "auth", "--project", "demo-vantrel" });
    if (!process_->waitForStarted(10000)) {
        *why = "the emulator did not start: " + process_->errorString().toStdString();
        return false;
    }
    QByteArray output;
    QDeadlineTimer deadline(90000);
    // Output is accumulated, so a ready line split across two reads is still found. Each wait
    // lasts at most 200 ms, which keeps the 90-second deadline effective.
    while (!deadline.hasExpired()) {
        process_->waitForReadyRead(200);
        output += process_->readAll();
        if (output.contains("All emulators ready"))
            return true;
        // An early exit ends the wait at once, with what the tool printed as the reason.
        if (process_->state() == QProcess::NotRunning)
            break;
    }
    *why = "the emulator did not become ready:\n" + output.toStdString();
    // After a timeout the process may still be running; the destructor stops it.
    return false;
}
