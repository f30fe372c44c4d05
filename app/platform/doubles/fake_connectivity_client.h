#pragma once

#include "platform/connectivity_client.h"

#include <QPromise>

// Test double: answers the one-time query with `current` and sends changes only when a test calls emitChange.
class FakeConnectivityClient final : public ConnectivityClient {
public:
    std::vector<ConnectivityResult> current { ConnectivityResult::none };
    int queries = 0;
    int subscriptions = 0;

    QFuture<std::vector<ConnectivityResult>> checkConnectivity() override
    {
        ++queries;
        return QtFuture::makeReadyValueFuture(current);
    }

    void subscribe(Listener listener) override
    {
        ++subscriptions;
        listener_ = std::move(listener);
    }

    void emitChange(const std::vector<ConnectivityResult>& results)
    {
        if (listener_)
            listener_(results);
    }

private:
    Listener listener_;
};
