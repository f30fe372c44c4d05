#pragma once

#include <QFuture>
#include <QHostAddress>
#include <QList>
#include <QString>

// The addresses a host name stands for, behind an interface so tests can name hosts of their own.
class HostResolver {
public:
    using ServiceKey = HostResolver;

    virtual ~HostResolver() = default;
    // In the order to try them; none when the name stands for nothing. Looked up off the window's thread;
    // the answer comes back on the thread that asked, which runs an event loop.
    virtual QFuture<QList<QHostAddress>> addressesOf(const QString& name) = 0;

    // The system's resolver unless a test installed another.
    static HostResolver& instance();
};

// The system's own (QHostInfo, which looks up on Qt's threads).
class SystemHostResolver final : public HostResolver {
public:
    QFuture<QList<QHostAddress>> addressesOf(const QString& name) override;
};
