#include "plugins/window_close/end_signals.h"

#include <QCoreApplication>
#include <QDebug>
#include <QPointer>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace end_signals {

namespace {

constexpr int watched[] = { SIGTERM, SIGINT, SIGHUP };

// Never closed: a signal may come at any time until the process is gone, and a closed descriptor's
// number could by then name another file.
int pipeEnds[2] = { -1, -1 };

void writeSignal(int signal)
{
    // Only what is safe in a signal handler: one write, errno kept for the code the signal interrupted.
    const int saved = errno;
    const unsigned char number = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(pipeEnds[1], &number, 1);
    errno = saved;
}

std::function<void(int)>& listener()
{
    static std::function<void(int)> onSignal;
    return onSignal;
}

void readSignals()
{
    unsigned char numbers[16];
    ssize_t count = 0;
    while ((count = ::read(pipeEnds[0], numbers, sizeof numbers)) > 0)
        for (ssize_t i = 0; i < count; ++i)
            if (const std::function<void(int)> onSignal = listener())
                onSignal(numbers[i]);
}

bool installHandlers()
{
    if (::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0) {
        qWarning("the end signals cannot be watched: %s", std::strerror(errno));
        return false;
    }
    struct sigaction action { };
    action.sa_handler = writeSignal;
    sigemptyset(&action.sa_mask);
    // The calls the signal interrupts go on instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    for (int signal : watched)
        ::sigaction(signal, &action, nullptr);
    return true;
}

} // namespace

void watch(std::function<void(int signal)> onSignal)
{
    static const bool installed = installHandlers();
    listener() = std::move(onSignal);
    if (!installed)
        return;
    // One reader per application object; it goes with the object.
    static QPointer<QSocketNotifier> reader;
    if (!reader) {
        reader = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, QCoreApplication::instance());
        QObject::connect(reader, &QSocketNotifier::activated, reader, [] { readSignals(); });
    }
}

const char* nameOf(int signal)
{
    switch (signal) {
    case SIGTERM:
        return "SIGTERM";
    case SIGINT:
        return "SIGINT";
    case SIGHUP:
        return "SIGHUP";
    default:
        return "a signal";
    }
}

} // namespace end_signals
