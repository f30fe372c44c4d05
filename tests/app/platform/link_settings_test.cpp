/*
 * LinkSettings::load() reads the JSON file named by VANTREL_BACKEND_OPTIONS; an address that is
 * missing or not a text comes out empty, and BackendOptions gives the same store address from that
 * file.
 */
#include "platform/backend_options.h"
#include "platform/link_settings.h"
#include "support/temp_folder.h"

#include <fstream>
#include <gtest/gtest.h>

TEST(LinkSettings, readsEachAddressFromTheBackendOptionsFileAndLeavesTheRestEmpty)
{
    TempFolder folder;
    const std::string path = folder.path().toStdString() + "/options.json";
    std::ofstream(path) << R"({"clientOptions": {}, "supportMailbox": "help@example.org",
        "storeListingUrl": "https://example.org/store", "updateListingUrl": "https://example.org/v.json",
        "reviewPageUrl": 7})";
    // Has to be set before load(), which finds the file through it.
    setenv("VANTREL_BACKEND_OPTIONS", path.c_str(), 1);
    const LinkSettings links = LinkSettings::load();
    EXPECT_EQ(links.supportMailbox, "help@example.org");
    EXPECT_EQ(links.storeListingUrl, BackendOptions::load().storeListingUrl);
    EXPECT_EQ(links.storeListingUrl, "https://example.org/store");
    EXPECT_EQ(links.updateListingUrl, "https://example.org/v.json");
    EXPECT_EQ(links.reviewPageUrl, ""); // not a text
    EXPECT_EQ(links.desktopDownloadUrl, "");
    EXPECT_EQ(links.firewallDocumentationUrl, "");

    // The same path is overwritten with text that is no JSON, and load() still returns, with the
    // address empty.
    std::ofstream(path) << "{ broken";
    EXPECT_EQ(LinkSettings::load().supportMailbox, "");
    unsetenv("VANTREL_BACKEND_OPTIONS");
}
