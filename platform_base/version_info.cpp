/*
 * Builds the version record once, on the first call, and gives each caller the same constant
 * object.
 */
#include "platform_base/version_info.h"

#ifndef VANTREL_COMPANY_NAME
#define VANTREL_COMPANY_NAME "app.vantrel"
#endif

const VersionInfo& VersionInfo::current()
{
    static const VersionInfo info { "Vantrel", std::string(VANTREL_VERSION_NAME) + "+" + VANTREL_VERSION_CODE,
        VANTREL_VERSION_NAME, VANTREL_VERSION_CODE, VANTREL_COMPANY_NAME };
    return info;
}
