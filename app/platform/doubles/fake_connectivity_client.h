#pragma once

#include "platform/services/connectivity_client.h"

#include <QPromise>

// Test double: answers the one-time query with `current` and sends changes only when a test calls emitChange.
class FakeConnectivityClient final : public ConnectivityClient {
public:
    std::vector<ConnectivityResult> current { ConnectivityResult::none };
    int queries = 0;
    // When set, the one-time answer waits for releaseAnswer().
    bool holdAnswer = false;

    QFuture<std::vector<ConnectivityResult>> checkConnectivity() override
    {
        ++queries;
        if (!holdAnswer)
            return QtFuture::makeReadyFuture(current);
        held_ = std::make_shared<QPromise<std::vector<ConnectivityResult>>>();
        held_->start();
        return held_->future();
    }

    void releaseAnswer()
    {
        if (!held_)
            return;
        held_->addResult(current);
        held_->finish();
        held_.reset();
    }

    void emitChange(const std::vector<ConnectivityResult>& results) { publish(results); }

private:
    std::shared_ptr<QPromise<std::vector<ConnectivityResult>>> held_;
};
