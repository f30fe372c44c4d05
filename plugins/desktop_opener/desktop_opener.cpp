#include "plugins/desktop_opener/desktop_opener.h"

#include <QDebug>
#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <memory>

namespace desktop_opener {

namespace {

std::chrono::milliseconds& gracePeriod()
{
    static std::chrono::milliseconds period { 3000 };
    return period;
}

// xdg-open's exit statuses (xdg-utils): 2 a file that does not exist, 3 no program for it, 4 the
// program failed.
Result resultOfExit(int status)
{
    switch (status) {
    case 0:
        return { Result::Kind::opened, {} };
    case 2:
        return { Result::Kind::notFound, "it does not exist" };
    case 3:
        return { Result::Kind::noApplication, "no application on this computer opens it" };
    case 4:
        return { Result::Kind::failed, "the application that should open it failed" };
    default:
        return { Result::Kind::failed, "the system's opener failed (status " + std::to_string(status) + ")" };
    }
}

// One run of xdg-open: answers on its exit or its failure to start, or (when asked) as opened when the
// grace period ends first; then waits until the opener ends, logs a late failure, and deletes itself.
class OpenerRun {
public:
    OpenerRun(const QString& program, const QString& target, std::function<void(const Result&)> done, Answer when)
        : done_(std::move(done))
    {
        process_.setProgram(program);
        process_.setArguments({ target });
        process_.setStandardInputFile(QProcess::nullDevice());
        process_.setStandardOutputFile(QProcess::nullDevice());
        QObject::connect(&process_, &QProcess::readyReadStandardError, &process_, [this] {
            // Kept for the log; an opener that talks on forever is cut short.
            if (errors_.size() < 4096)
                errors_ += process_.readAllStandardError();
            else
                process_.readAllStandardError();
        });
        QObject::connect(&process_, &QProcess::finished, &process_, [this](int status, QProcess::ExitStatus how) {
            answer(how == QProcess::NormalExit ? resultOfExit(status)
                                               : Result { Result::Kind::failed, "the system's opener crashed" });
            end();
        });
        QObject::connect(&process_, &QProcess::errorOccurred, &process_, [this](QProcess::ProcessError error) {
            if (error != QProcess::FailedToStart)
                return;
            answer({ Result::Kind::noApplication, "the system's opener could not be started" });
            end();
        });
        if (when == Answer::onHandOver)
            QTimer::singleShot(gracePeriod(), &process_, [this] {
                if (process_.state() != QProcess::NotRunning)
                    answer({ Result::Kind::opened, {} });
            });
        process_.start();
    }

private:
    void answer(const Result& result)
    {
        if (result.kind != Result::Kind::opened)
            qWarning().noquote() << process_.program() << process_.arguments().join(' ')
                                 << (done_ ? "did not open it:" : "failed after it had handed over:")
                                 << QString::fromStdString(result.reason) << QString::fromLocal8Bit(errors_).trimmed();
        if (!done_)
            return;
        auto done = std::move(done_);
        done_ = nullptr;
        done(result);
    }
    // Deleted once the event that ended the run has been handled, not within it.
    void end()
    {
        QTimer::singleShot(0, [this] { delete this; });
    }

    QProcess process_;
    QByteArray errors_;
    std::function<void(const Result&)> done_;
};

} // namespace

void setGracePeriod(std::chrono::milliseconds period)
{
    gracePeriod() = period;
}

void open(const QUrl& url, std::function<void(const Result&)> done, Answer when)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    const QString xdgOpen = QStandardPaths::findExecutable("xdg-open");
    if (!xdgOpen.isEmpty()) {
        new OpenerRun(xdgOpen, url.isLocalFile() ? url.toLocalFile() : QString::fromLatin1(url.toEncoded()),
            std::move(done), when);
        return;
    }
#endif
    // The system's own hand-over (the shell on Windows, the portal or another launcher elsewhere)
    // answers at once.
    if (QDesktopServices::openUrl(url))
        done({ Result::Kind::opened, {} });
    else
        done({ Result::Kind::noApplication, "no application on this computer opens it" });
}

} // namespace desktop_opener
