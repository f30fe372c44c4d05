#pragma once

#include "platform_base/platform_base_export.h"

#include <string>

// The program's version information: what the version service reports and what names the
// application-support folder. The company name is a build setting.
struct PLATFORM_BASE_EXPORT VersionInfo {
    std::string productName;
    std::string productVersion; // "1.0.111+111"
    std::string versionName; // "1.0.111"
    std::string versionCode; // "111"
    std::string companyName;

    static const VersionInfo& current();
};
