#pragma once

// The program's version information. The application's platform services read the same values: the
// application-support folder is named after the company and product, the version service reports
// product and version.
struct VersionResource {
    const char* productName;
    const char* fileDescription;
    const char* internalName;
    const char* originalFilename;
    const char* productVersion;
    const char* fileVersion;
    const char* companyName;

    static const VersionResource& program();
};

// Publishes the version information as the application's name, version and organisation.
void ApplyVersionResource();
