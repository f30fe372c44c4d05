/*
 * Compares the program's name and version across the places that hold them: the VersionResource
 * record, the VersionInfo that the application reads, and the identity that ApplyVersionResource
 * gives to QCoreApplication.
 */
#include "host/version_resource.h"
#include "platform_base/version_info.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

TEST(VersionResource, carriesTheProgramsNameAndVersion)
{
    const VersionResource& resource = VersionResource::program();
    // EXPECT_STREQ compares the characters; EXPECT_EQ on two C strings would compare their
    // addresses.
    EXPECT_STREQ(resource.productName, "Vantrel");
    EXPECT_STREQ(resource.fileDescription, "Vantrel");
    EXPECT_STREQ(resource.internalName, "Vantrel");
    EXPECT_STREQ(resource.originalFilename, "Vantrel.exe");
    EXPECT_STREQ(resource.productVersion, "1.0.111+111");
    EXPECT_STREQ(resource.fileVersion, "1.0.111+111");
}

TEST(VersionResource, agreesWithWhatTheApplicationReads)
{
    const VersionResource& resource = VersionResource::program();
    const VersionInfo& application = VersionInfo::current();
    EXPECT_EQ(application.productName, resource.productName);
    EXPECT_EQ(application.productVersion, resource.productVersion);
    EXPECT_EQ(application.companyName, resource.companyName);
}

TEST(VersionResource, isPublishedAsTheApplicationsIdentity)
{
    // These values are static in QCoreApplication, so they stay set for tests that run later in
    // the same process.
    ApplyVersionResource();
    EXPECT_EQ(QCoreApplication::applicationName(), "Vantrel");
    EXPECT_EQ(QCoreApplication::applicationVersion(), "1.0.111+111");
    EXPECT_EQ(QCoreApplication::organizationName(), VersionResource::program().companyName);
}

} // namespace
