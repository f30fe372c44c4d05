/*
 * Asks the platform for permission states over a method channel and turns its answers into
 * PermissionStatus values. A permission travels as the text from permissionName(), and the JSON
 * reply passes through statusFromJson() before the caller's future completes. The channel-backed
 * service is made on first use unless setInstance() has put another in place.
 */
#include "platform/permission_service.h"

#include "engine/method_channel.h"

namespace {

PermissionStatus statusFromJson(const engine::Json& value)
{
    // A reply that is not a string becomes an empty name, which matches neither word below and so
    // ends as denied, like an unknown word.
    const std::string name = value.is_string() ? value.get<std::string>() : "";
    if (name == "granted")
        return PermissionStatus::granted;
    if (name == "permanentlyDenied")
        return PermissionStatus::permanentlyDenied;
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

std::shared_ptr<PermissionService>& current()
{
    static std::shared_ptr<PermissionService> service;
    return service;
}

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
    // Reached only by a value that is none of the enumerators above.
    return "storage";
}

PermissionService& PermissionService::instance()
{
    if (!current())
        current() = std::make_shared<ChannelPermissionService>();
    return *current();
}

void PermissionService::setInstance(std::shared_ptr<PermissionService> service)
{
    current() = std::move(service);
}
