/*
 * Loads the link settings from a JSON file named by an environment variable and checks that
 * missing or unusable entries become empty texts without spoiling the others.
 */
#include "platform/services/backend_options.h"
#include "platform/settings/link_settings.h"
#include "support/temp_folder.h"

#include <fstream>
#include <gtest/gtest.h>

TEST(LinkSettings, readsEachAddressFromTheBackendOptionsFileAndLeavesTheRestEmpty)
{
    TempFolder folder;
    const std::string path = folder.path().toStdString() + "/options.json";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before load reads it.
    std::ofstream(path) << R"({"clientOptions": {}, "supportMailbox": "help@example.org",
        "storeListingUrl": "https://example.org/store", "updateListingUrl": "https://example.org/v.json",
        "reviewPageUrl": 7, "lineReportMailbox": "reports@line.example", "reeferHotline": "+45 1",
        "contactMobile": null})";
    // Must be set before load is called; the final 1 replaces a value the variable already has.
    setenv("VANTREL_BACKEND_OPTIONS", path.c_str(), 1);
    const LinkSettings links = LinkSettings::load();
    EXPECT_EQ(links.supportMailbox, "help@example.org");
    EXPECT_EQ(links.storeListingUrl, BackendOptions::load().storeListingUrl);
    EXPECT_EQ(links.storeListingUrl, "https://example.org/store");
    EXPECT_EQ(links.updateListingUrl, "https://example.org/v.json");
    EXPECT_EQ(links.reviewPageUrl, ""); // not a text
    EXPECT_EQ(links.desktopDownloadUrl, "");
    EXPECT_EQ(links.firewallDocumentationUrl, "");
    EXPECT_EQ(links.repairContacts.lineReportMailbox, "reports@line.example");
    EXPECT_EQ(links.repairContacts.reeferHotline, "+45 1");
    EXPECT_EQ(links.repairContacts.contactMobile, ""); // null
    EXPECT_EQ(links.repairContacts.serviceMailbox, "");

    // Replaces the whole file. The next load must read it again, and gives an empty text instead
    // of failing on the broken JSON.
    std::ofstream(path) << "{ broken";
    EXPECT_EQ(LinkSettings::load().supportMailbox, "");
    unsetenv("VANTREL_BACKEND_OPTIONS");
}
