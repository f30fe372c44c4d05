#include "plugins/url_launcher/url_launcher_plugin.h"

#include "engine/method_channel.h"

#include <QDesktopServices>
#include <QFileInfo>

namespace {

std::function<bool(const QUrl&)>& opener()
{
    static std::function<bool(const QUrl&)> open;
    return open;
}

bool openUrl(const QUrl& url)
{
    return opener() ? opener()(url) : QDesktopServices::openUrl(url);
}

QUrl urlOf(const engine::Json& arguments)
{
    const std::string text = arguments.is_object() ? arguments.value("url", "") : "";
    return QUrl(QString::fromStdString(text), QUrl::StrictMode);
}

bool isLaunchable(const QUrl& url)
{
    static const QStringList schemes { "http", "https", "mailto", "tel", "file" };
    return url.isValid() && schemes.contains(url.scheme().toLower());
}

} // namespace

void UrlLauncherPluginSetOpener(std::function<bool(const QUrl&)> open)
{
    opener() = std::move(open);
}

void UrlLauncherPluginRegisterWithRegistrar(engine::PluginRegistrar&)
{
    engine::MethodChannel("vantrel/url_launcher")
        .setMethodCallHandler([](const engine::MethodCall& call, std::shared_ptr<engine::MethodResult> result) {
            if (call.method == "canLaunch") {
                result->success(isLaunchable(urlOf(call.arguments)));
            } else if (call.method == "launch") {
                const QUrl url = urlOf(call.arguments);
                result->success(isLaunchable(url) && openUrl(url));
            } else if (call.method == "openFile") {
                const std::string path = call.arguments.is_object() ? call.arguments.value("path", "") : "";
                const QFileInfo file(QString::fromStdString(path));
                if (path.empty() || !file.exists())
                    result->success({ { "type", "fileNotFound" }, { "message", "the file does not exist: " + path } });
                else if (openUrl(QUrl::fromLocalFile(file.absoluteFilePath())))
                    result->success({ { "type", "done" }, { "message", "done" } });
                else
                    result->success({ { "type", "noAppToOpen" }, { "message", "no application opens this file" } });
            } else {
                result->notImplemented();
            }
        });
}
