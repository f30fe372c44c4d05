#pragma once

#include "platform/services/host_resolver.h"

#include <QPromise>
#include <map>

// Test double: answers the names it was given with their addresses, and asks the system for the others.
class FakeHostResolver final : public HostResolver {
public:
    std::map<QString, QList<QHostAddress>> names;

    QFuture<QList<QHostAddress>> addressesOf(const QString& name) override
    {
        const auto known = names.find(name);
        if (known == names.end())
            return system_.addressesOf(name);
        QPromise<QList<QHostAddress>> promise;
        promise.start();
        promise.addResult(known->second);
        promise.finish();
        return promise.future();
    }

private:
    SystemHostResolver system_;
};
