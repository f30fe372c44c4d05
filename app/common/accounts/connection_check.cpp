/*
 * Tracks whether the machine is online from two sources: a single query at the start and a
 * subscription to later changes. Both end in onChange() or the two small setters, which update the
 * public fields and emit changed(). provide() attaches a check to an object and remembers it as
 * the root, and of() finds it again by walking up the parents.
 */
#include "common/accounts/connection_check.h"

#include <QDebug>
#include <QPointer>
#include <QVariant>
#include <algorithm>

namespace {

constexpr const char* scopeProperty = "vantrelConnectionCheck";

// QPointer becomes null when the check is destroyed, so of() can return null but not a stale root.
QPointer<ConnectionCheck>& rootCheck()
{
    static QPointer<ConnectionCheck> check;
    return check;
}

bool contains(const std::vector<ConnectivityResult>& results, ConnectivityResult wanted)
{
    return std::find(results.begin(), results.end(), wanted) != results.end();
}

} // namespace

ConnectionCheck::ConnectionCheck(ConnectivityClient& client, QObject* parent)
    : QObject(parent)
    , client_(client)
{
}

void ConnectionCheck::isNetAvailable()
{
    isOnline = true;
    emit changed();
}

void ConnectionCheck::isNetNotAvailable()
{
    isOnline = false;
    emit changed();
}

void ConnectionCheck::initConnectionCheck()
{
    if (std::exchange(subscribed_, true))
        return;
    // Both callbacks can arrive after this object is gone; the guard is then null and they do
    // nothing.
    QPointer<ConnectionCheck> guard(this);
    client_.checkConnectivity()
        .then(life_.context(), life_([guard](const std::vector<ConnectivityResult>& results) {
            if (guard)
                guard->onOneTimeAnswer(results);
        }))
        .onFailed(life_.context(),
            life_([](const std::exception& e) { qWarning() << "connectivity query failed:" << e.what(); }));
    subscription_ = client_.subscribe([guard](const std::vector<ConnectivityResult>& results) {
        if (guard)
            guard->onChange(results);
    });
}

void ConnectionCheck::onOneTimeAnswer(const std::vector<ConnectivityResult>& results)
{
    // A service that never sends a first change event would otherwise leave a connected machine
    // offline for the whole run, so until the first change arrives the answer counts as one.
    if (!changeSeen_) {
        onChange(results);
        return;
    }
    // Once a change has been seen, a late answer can only switch to offline; a late "wifi" is
    // ignored because the change is newer.
    if (contains(results, ConnectivityResult::none))
        isNetNotAvailable();
}

void ConnectionCheck::onChange(const std::vector<ConnectivityResult>& results)
{
    changeSeen_ = true;
    connectivityResults = results;
    // Listeners called here see the new results with the old isOnline; the setter below emits
    // again once that is updated.
    emit changed();
    const char* rule = "fail";
    // The first match wins, so { vpn, wifi } is logged as "wifi". An empty list matches nothing,
    // logs "fail" and leaves isOnline as it was.
    if (contains(results, ConnectivityResult::wifi)) {
        rule = "wifi";
        isNetAvailable();
    } else if (contains(results, ConnectivityResult::mobile) || contains(results, ConnectivityResult::ethernet)) {
        rule = "mobile";
        isNetAvailable();
    } else if (contains(results, ConnectivityResult::vpn)) {
        rule = "vpn";
        isNetAvailable();
    } else if (contains(results, ConnectivityResult::other)) {
        rule = "other";
        isNetAvailable();
    } else if (contains(results, ConnectivityResult::none)) {
        rule = "none";
        isNetNotAvailable();
    }
    qInfo() << "connectivity:" << rule;
}

ConnectionCheck* ConnectionCheck::of(const QObject* object)
{
    for (const QObject* w = object; w; w = w->parent()) {
        // The search starts at the object itself, and a property that holds no ConnectionCheck
        // does not stop the walk.
        const QVariant value = w->property(scopeProperty);
        if (value.isValid())
            if (auto* check = qobject_cast<ConnectionCheck*>(value.value<QObject*>()))
                return check;
    }
    return rootCheck();
}

void ConnectionCheck::provide(QObject* scope, ConnectionCheck* check)
{
    scope->setProperty(scopeProperty, QVariant::fromValue<QObject*>(check));
    rootCheck() = check;
}

#include "moc_connection_check.cpp"
