#include "plugins/file_selector/file_selector_plugin.h"
#include "plugins/permissions/permissions_plugin.h"
#include "plugins/share/share_plugin.h"
#include "plugins/url_launcher/url_launcher_plugin.h"

#include "engine/method_channel.h"
#include "support/temp_folder.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

engine::Json call(const char* channel, const char* method, engine::Json arguments = nullptr)
{
    QFuture<engine::Json> future = engine::MethodChannel(channel).invokeMethod(method, std::move(arguments));
    EXPECT_TRUE(future.isFinished());
    return future.result();
}

} // namespace

TEST(PermissionsPlugin, grantsEveryPermissionOnTheDesktop)
{
    engine::PluginRegistrar registrar(nullptr, "permissions");
    PermissionsPluginRegisterWithRegistrar(registrar);
    EXPECT_EQ(call("vantrel/permissions", "checkPermissionStatus", { { "permission", "storage" } }), "granted");
    EXPECT_EQ(call("vantrel/permissions", "requestPermission", { { "permission", "mediaLibrary" } }), "granted");
}

TEST(UrlLauncherPlugin, handsLinksAndFilesToTheDesktop)
{
    engine::PluginRegistrar registrar(nullptr, "url_launcher");
    UrlLauncherPluginRegisterWithRegistrar(registrar);
    std::vector<QUrl> opened;
    UrlLauncherPluginSetOpener([&](const QUrl& url) {
        opened.push_back(url);
        return true;
    });
    EXPECT_EQ(call("vantrel/url_launcher", "canLaunch", { { "url", "mailto:support@example.com?subject=Hi" } }), true);
    EXPECT_EQ(call("vantrel/url_launcher", "canLaunch", { { "url", "not a link" } }), false);
    EXPECT_EQ(call("vantrel/url_launcher", "launch", { { "url", "https://example.com" } }), true);

    TempFolder temp;
    QFile file(temp.file("report.xlsx"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_EQ(call("vantrel/url_launcher", "openFile", { { "path", temp.file("report.xlsx").toStdString() } })["type"],
        "done");
    EXPECT_EQ(call("vantrel/url_launcher", "openFile", { { "path", temp.file("missing.xlsx").toStdString() } })["type"],
        "fileNotFound");
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1], QUrl::fromLocalFile(temp.file("report.xlsx")));
    UrlLauncherPluginSetOpener(nullptr);
}

TEST(SharePlugin, opensTheFolderOfTheSharedFile)
{
    engine::PluginRegistrar registrar(nullptr, "share");
    SharePluginRegisterWithRegistrar(registrar);
    std::vector<QUrl> opened;
    SharePluginSetOpener([&](const QUrl& url) {
        opened.push_back(url);
        return true;
    });
    TempFolder temp;
    QFile file(temp.file("data.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_EQ(call("vantrel/share", "shareFiles", { { "paths", { temp.file("data.txt").toStdString() } } }), "success");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(temp.path()));

    QFuture<engine::Json> missing
        = engine::MethodChannel("vantrel/share").invokeMethod("shareFiles", { { "paths", { "/nowhere/x" } } });
    EXPECT_THROW(missing.result(), engine::PlatformException);
    SharePluginSetOpener(nullptr);
}

TEST(FileSelectorPlugin, refusesUnknownMethods)
{
    engine::PluginRegistrar registrar(nullptr, "file_selector");
    FileSelectorPluginRegisterWithRegistrar(registrar);
    QFuture<engine::Json> future = engine::MethodChannel("vantrel/file_selector").invokeMethod("pickEverything");
    EXPECT_THROW(future.result(), engine::PlatformException);
}
