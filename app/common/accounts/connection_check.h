#pragma once

#include "platform/core/lifetime.h"
#include "platform/services/connectivity_client.h"

#include <QObject>
#include <vector>

// The application's online state. One instance, made by the root application and handed to every
// screen below it; screens read it when the user acts (`ConnectionCheck::of(this)->isOnline`).
// `changed()` is emitted after every change of either field.
class ConnectionCheck : public QObject {
    Q_OBJECT
public:
    explicit ConnectionCheck(ConnectivityClient& client, QObject* parent = nullptr);

    bool isOnline = false;
    std::vector<ConnectivityResult> connectivityResults { ConnectivityResult::none };

    // Starts watching once; later calls do nothing.
    void initConnectionCheck();
    void isNetAvailable();
    void isNetNotAvailable();
    bool isWatching() const { return subscribed_; }

    // The check handed to `object` by the nearest scope above it (the root's), else the root's own.
    static ConnectionCheck* of(const QObject* object);
    static void provide(QObject* scope, ConnectionCheck* check);

signals:
    void changed();

private:
    void onChange(const std::vector<ConnectivityResult>& results);
    void onOneTimeAnswer(const std::vector<ConnectivityResult>& results);

    ConnectivityClient& client_;
    ConnectivitySubscription subscription_;
    bool subscribed_ = false;
    bool changeSeen_ = false;
    // Last: what is bound to it stops before anything else goes.
    Lifetime life_;
};
