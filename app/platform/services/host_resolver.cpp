/*
 * Looks up host names with QHostInfo and bridges its callback to a future.
 */
#include "platform/services/host_resolver.h"
#include "platform_base/service_locator.h"

#include <QHostInfo>
#include <QPromise>
#include <memory>

HostResolver& HostResolver::instance()
{
    return ServiceLocator::findOr<HostResolver>([] { return std::make_shared<SystemHostResolver>(); });
}

QFuture<QList<QHostAddress>> SystemHostResolver::addressesOf(const QString& name)
{
    // Shared so that the callback keeps the promise alive after this function has returned.
    auto promise = std::make_shared<QPromise<QList<QHostAddress>>>();
    promise->start();
    QFuture<QList<QHostAddress>> answer = promise->future();
    QHostInfo::lookupHost(name, [promise](const QHostInfo& info) {
        // A failed lookup finishes with an empty list, not a failed future.
        promise->addResult(info.error() == QHostInfo::NoError ? info.addresses() : QList<QHostAddress>());
        promise->finish();
    });
    return answer;
}
