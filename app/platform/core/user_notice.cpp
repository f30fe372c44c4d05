/*
 * Hands a message to the one sink of the process on the application's thread, or to the log when
 * there is no application or no sink.
 */
#include "platform/core/user_notice.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMetaObject>
#include <mutex>

namespace {

std::mutex& sinkMutex()
{
    static std::mutex mutex;
    return mutex;
}

UserNotice::Sink& currentSink()
{
    static UserNotice::Sink sink;
    return sink;
}

} // namespace

void UserNotice::setSink(Sink sink)
{
    const std::lock_guard lock(sinkMutex());
    currentSink() = std::move(sink);
}

void UserNotice::show(const QString& message)
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!application) {
        qWarning() << "notice:" << message;
        return;
    }
    // Queued even on the application's own thread: show() returns first, and the sink set by then
    // gets the message.
    QMetaObject::invokeMethod(
        application,
        [message] {
            // Copied under the lock but called outside it, so that a sink may call setSink without
            // a deadlock.
            Sink sink;
            {
                const std::lock_guard lock(sinkMutex());
                sink = currentSink();
            }
            if (sink)
                sink(message);
            else
                qWarning() << "notice:" << message;
        },
        Qt::QueuedConnection);
}
