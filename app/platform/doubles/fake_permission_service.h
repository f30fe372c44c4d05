/*
 * Answers permission queries from a map that a test fills, with futures that are already finished.
 * A permission missing from the map counts as granted, and a request ends in the same lookup as a
 * plain query.
 */
#pragma once

#include "platform/services/permission_service.h"

#include <map>

// Test double: every permission granted unless a test refuses it; a request can grant it.
class FakePermissionService final : public PermissionService {
public:
    std::map<Permission, PermissionStatus> statuses;
    bool grantOnRequest = false;
    int requests = 0;

    void refuse(Permission permission) { statuses[permission] = PermissionStatus::denied; }

    QFuture<PermissionStatus> status(Permission permission) override
    {
        auto it = statuses.find(permission);
        return QtFuture::makeReadyFuture(it == statuses.end() ? PermissionStatus::granted : it->second);
    }

    QFuture<PermissionStatus> request(Permission permission) override
    {
        ++requests;
        // The grant is stored, so later status calls see it too; without the flag a refused
        // permission stays denied.
        if (grantOnRequest)
            statuses[permission] = PermissionStatus::granted;
        return status(permission);
    }
};
