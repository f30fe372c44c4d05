/*
 * Holds the program's version information in one constant record and passes its product name,
 * version and company to Qt.
 */
#include "host/version_resource.h"

#include <QCoreApplication>

const VersionResource& VersionResource::program()
{
    // Made on first use and kept until the program ends, so the returned reference stays valid;
    // the initialisers follow the order of the fields.
    static const VersionResource resource { "Vantrel", "Vantrel", "Vantrel", "Vantrel.exe", VANTREL_HOST_VERSION,
        VANTREL_HOST_VERSION, VANTREL_HOST_COMPANY_NAME };
    return resource;
}

void ApplyVersionResource()
{
    const VersionResource& resource = VersionResource::program();
    QCoreApplication::setApplicationName(QString::fromUtf8(resource.productName));
    QCoreApplication::setApplicationVersion(QString::fromUtf8(resource.productVersion));
    QCoreApplication::setOrganizationName(QString::fromUtf8(resource.companyName));
}
