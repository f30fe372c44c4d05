/*
 * Opens links and files with the desktop's applications and tells the caller how that went.
 * "launch" and "openFile" each check their argument first, then share openUrl, which picks the
 * replacement opener or desktop_opener, and answerOf, which turns the outcome into the reply.
 * "canLaunch" stops after the link check, so its yes does not promise that an application exists.
 */
#include "plugins/url_launcher/url_launcher_plugin.h"

#include "engine/method_call.h"
#include "engine/method_channel.h"
#include "plugins/desktop_opener/desktop_opener.h"

#include <QFileInfo>

namespace {

using desktop_opener::Result;

std::function<bool(const QUrl&)>& opener()
{
    static std::function<bool(const QUrl&)> open;
    return open;
}

// Answers `done` once the desktop's opener has told whether it opened the link or file: at its end,
// so that an opener that gives up after a while is told as well.
void openUrl(const QUrl& url, std::function<void(const Result&)> done)
{
    if (!opener()) {
        desktop_opener::open(url, std::move(done), desktop_opener::Answer::onEnd);
        return;
    }
    // The replacement only says yes or no, so a no is reported as "noAppToOpen".
    if (opener()(url))
        done({ Result::Kind::opened, {} });
    else
        done({ Result::Kind::noApplication, "no application on this computer opens it" });
}

QUrl urlOf(const engine::Json& arguments)
{
    const std::string text = arguments.is_object() ? arguments.value("url", "") : "";
    // Strict parsing makes a malformed link invalid instead of repairing it; a missing "url"
    // becomes empty text, which is invalid too.
    return QUrl(QString::fromStdString(text), QUrl::StrictMode);
}

bool isLaunchable(const QUrl& url)
{
    static const QStringList schemes { "http", "https", "mailto", "tel", "file" };
    return url.isValid() && schemes.contains(url.scheme().toLower());
}

// The answer of "launch" and "openFile": {"type", "message"}, the message saying why it was not opened.
engine::Json answerOf(const Result& result)
{
    switch (result.kind) {
    case Result::Kind::opened:
        return { { "type", "done" }, { "message", "done" } };
    case Result::Kind::notFound:
        return { { "type", "fileNotFound" }, { "message", result.reason } };
    case Result::Kind::noApplication:
        return { { "type", "noAppToOpen" }, { "message", result.reason } };
    case Result::Kind::failed:
        break;
    }
    // Reached by `failed`, which leaves the switch.
    return { { "type", "error" }, { "message", result.reason } };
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
                if (!isLaunchable(url)) {
                    // A refusal is sent as a successful reply whose "type" tells the outcome, so
                    // the caller reads it as it reads the other answers.
                    result->success(answerOf({ Result::Kind::noApplication, "it is not a web, mail or file link" }));
                    return;
                }
                openUrl(url, [result](const Result& opened) { result->success(answerOf(opened)); });
            } else if (call.method == "openFile") {
                const std::string path = call.arguments.is_object() ? call.arguments.value("path", "") : "";
                const QFileInfo file(QString::fromStdString(path));
                // Existence is the only test, so a folder passes as well.
                if (path.empty() || !file.exists()) {
                    result->success({ { "type", "fileNotFound" }, { "message", "the file does not exist: " + path } });
                    return;
                }
                // The path is made absolute because a relative one would give a URL without a full
                // location. Building the URL from a local path also keeps "#" in a name such as
                // "a#1.pdf" from starting a fragment.
                openUrl(QUrl::fromLocalFile(file.absoluteFilePath()),
                    [result](const Result& opened) { result->success(answerOf(opened)); });
            } else {
                result->notImplemented();
            }
        });
}
