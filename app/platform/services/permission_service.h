#pragma once

#include <QFuture>
#include <memory>
#include <string>

enum class Permission { storage, manageExternalStorage, mediaLibrary };
enum class PermissionStatus { granted, denied, permanentlyDenied };

// Reads and requests the system's permissions. On the desktop every permission is granted; tests
// install a double that refuses.
class PermissionService {
public:
    using ServiceKey = PermissionService;

    virtual ~PermissionService() = default;
    virtual QFuture<PermissionStatus> status(Permission permission) = 0;
    virtual QFuture<PermissionStatus> request(Permission permission) = 0;

    // Over the channel "vantrel/permissions" (methods "checkPermissionStatus", "requestPermission",
    // argument {"permission": name}, answer a status name).
    static PermissionService& instance();

    static std::string permissionName(Permission permission);
};
