#include "plugins/firebase_core/backend_test_support.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace backend_test;

TEST(FirebaseCorePlugin, choosesTheLocalServiceWithoutAnApiKey)
{
    TempFolder folder;
    registerPlugins();
    EXPECT_EQ(initialize(folder.path().toStdString())["backend"], "local");
    EXPECT_EQ(initialize(folder.path().toStdString(), Json { { "apiKey", "" } })["backend"], "local");
}

TEST(FirebaseCorePlugin, choosesTheHostedServiceWhenEveryAddressIsSet)
{
    TempFolder folder;
    registerPlugins();
    Json options { { "apiKey", "key" }, { "projectId", "demo-vantrel" },
        { "identityToolkitUrl", "http://127.0.0.1:9/identitytoolkit.googleapis.com/v1" },
        { "secureTokenUrl", "http://127.0.0.1:9/securetoken.googleapis.com/v1" },
        { "firestoreUrl", "http://127.0.0.1:9/v1" } };
    EXPECT_EQ(initialize(folder.path().toStdString(), options)["backend"], "hosted");
}

TEST(FirebaseCorePlugin, refusesHostedOptionsWithoutTheirAddresses)
{
    TempFolder folder;
    registerPlugins();
    struct Case {
        const char* missing;
    } cases[] = { { "identityToolkitUrl" }, { "secureTokenUrl" }, { "firestoreUrl" }, { "projectId" } };
    for (const Case& c : cases) {
        Json options { { "apiKey", "key" }, { "projectId", "demo-vantrel" },
            { "identityToolkitUrl", "http://127.0.0.1:9/a" }, { "secureTokenUrl", "http://127.0.0.1:9/b" },
            { "firestoreUrl", "http://127.0.0.1:9/c" } };
        options.erase(c.missing);
        EXPECT_EQ(failureCode("vantrel/firebase_core", "initializeApp",
                      { { "options", options }, { "dataFolder", folder.path().toStdString() } }),
            "core/invalid-options")
            << c.missing;
    }
}

TEST(FirebaseCorePlugin, acceptsPlainHttpOnlyForThisComputer)
{
    TempFolder folder;
    registerPlugins();
    const struct {
        const char* address;
        bool accepted;
    } cases[] = {
        { "https://identitytoolkit.example.com/v1", true },
        { "http://127.0.0.1:9099/identitytoolkit.googleapis.com/v1", true },
        { "http://localhost:9099/v1", true },
        { "http://LOCALHOST/v1", true },
        { "http://[::1]:9099/v1", true },
        { "http://accounts.example.com/v1", false },
        { "http://192.168.1.20:9099/v1", false },
        { "http://127.0.0.1.example.com/v1", false },
        { "http://localhost@evil.example.com/v1", false },
        { "ftp://127.0.0.1/v1", false },
        { "127.0.0.1:9099", false },
        // User info, wherever it stands, hides the host the requests really go to.
        { "http://127.0.0.1:9@192.0.2.2:18099/v1", false },
        { "http://127.0.0.1\\@192.0.2.2/v1", false },
        { "http://127.0.0.1;x@192.0.2.2/v1", false },
        { "http://[::1]@192.0.2.2/v1", false },
        { "http://@127.0.0.1/v1", false },
        { "https://user:secret@accounts.example.com/v1", false },
        // The scheme as libcurl reads it.
        { "HTTPS://accounts.example.com/v1", true },
        { "HTTP://127.0.0.1:9099/v1", true },
        { "HTTP://192.0.2.2/v1", false },
        // Numeric spellings libcurl turns into the loopback address, and ones it does not.
        { "http://127.1:9099/v1", true },
        { "http://2130706433:9099/v1", true },
        { "http://[0:0:0:0:0:0:0:1]:9099/v1", true },
        { "http://[::ffff:192.0.2.2]/v1", false },
        { "http://127.0.0.300/v1", false },
        // A trailing dot makes a name for the resolver, not this computer.
        { "http://localhost./v1", false },
        { "http://127.0.0.1./v1", false },
        { "https://accounts.example.com./v1", true },
    };
    for (const auto& c : cases) {
        const Json options { { "apiKey", "key" }, { "projectId", "demo-vantrel" }, { "identityToolkitUrl", c.address },
            { "secureTokenUrl", "https://token.example.com/v1" }, { "firestoreUrl", "https://store.example.com/v1" } };
        const Json arguments { { "options", options }, { "dataFolder", folder.path().toStdString() } };
        if (c.accepted)
            EXPECT_EQ(initialize(folder.path().toStdString(), options)["backend"], "hosted") << c.address;
        else
            EXPECT_EQ(failureCode("vantrel/firebase_core", "initializeApp", arguments), "core/invalid-options")
                << c.address;
    }
}
