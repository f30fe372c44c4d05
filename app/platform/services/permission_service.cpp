/*
 * Checks and requests permissions over a method channel, naming each permission as text on the way
 * out and reading a status name on the way back. Both operations share one private call and differ
 * only in the method they invoke.
 */
#include "platform/services/permission_service.h"
#include "platform_base/service_locator.h"

#include "engine/method_channel.h"

#include <nlohmann/json.hpp>

namespace {

PermissionStatus statusFromJson(const engine::Json& value)
{
    // A value that is not a string becomes an empty name, which falls through to denied below.
    const std::string name = value.is_string() ? value.get<std::string>() : "";
    if (name == "granted")
        return PermissionStatus::granted;
    if (name == "permanentlyDenied")
        return PermissionStatus::permanentlyDenied;
    // Unknown names end here too, so an unexpected answer never counts as granted.
    return PermissionStatus::denied;
}

class ChannelPermissionService final : public PermissionService {
public:
    QFuture<PermissionStatus> status(Permission permission) override
    {
        return call("checkPermissionStatus", permission);
    }
    QFuture<PermissionStatus> request(Permission permission) override { return call("requestPermission", permission); }

private:
    static QFuture<PermissionStatus> call(const std::string& method, Permission permission)
    {
        return engine::MethodChannel("vantrel/permissions")
            .invokeMethod(method, { { "permission", permissionName(permission) } })
            .then([](const engine::Json& value) { return statusFromJson(value); });
    }
};

} // namespace

std::string PermissionService::permissionName(Permission permission)
{
    switch (permission) {
    case Permission::storage:
        return "storage";
    case Permission::manageExternalStorage:
        return "manageExternalStorage";
    case Permission::mediaLibrary:
        return "mediaLibrary";
    }
    // Reached only by a value outside the enumerators above; a new enumerator needs its own case
    // or it would be sent as "storage".
    return "storage";
}

PermissionService& PermissionService::instance()
{
    return ServiceLocator::findOr<PermissionService>([] { return std::make_shared<ChannelPermissionService>(); });
}
