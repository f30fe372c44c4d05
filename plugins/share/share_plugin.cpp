/*
 * Answers "shareFiles" by showing the user a folder rather than handing files over. The first path
 * is checked, its folder becomes a file URL, and that URL goes to the replacement opener if one is
 * set, otherwise to desktop_opener, whose callback then gives the answer.
 */
#include "plugins/share/share_plugin.h"

#include "engine/method_call.h"
#include "engine/method_channel.h"

#include "plugins/desktop_opener/desktop_opener.h"

#include <QFileInfo>

namespace {

std::function<bool(const QUrl&)>& opener()
{
    // Created at first use and looked up on each call, so a replacement set after registration
    // still takes effect.
    static std::function<bool(const QUrl&)> open;
    return open;
}

} // namespace

void SharePluginSetOpener(std::function<bool(const QUrl&)> open)
{
    opener() = std::move(open);
}

// The desktop has no share sheet: sharing opens the folder that holds the first file, so the user
// can attach it to a mail or copy it.
void SharePluginRegisterWithRegistrar(engine::PluginRegistrar&)
{
    engine::MethodChannel("vantrel/share")
        .setMethodCallHandler([](const engine::MethodCall& call, std::shared_ptr<engine::MethodResult> result) {
            if (call.method != "shareFiles") {
                result->notImplemented();
                return;
            }
            const engine::Json paths = call.arguments.is_object() ? call.arguments.value("paths", engine::Json::array())
                                                                  : engine::Json::array();
            // Only the first entry is checked: later ones are ignored, whatever they hold.
            if (!paths.is_array() || paths.empty() || !paths[0].is_string()) {
                result->error("invalid-arguments", "no file to share");
                return;
            }
            const QFileInfo file(QString::fromStdString(paths[0].get<std::string>()));
            if (!file.exists()) {
                result->error("file-not-found", "the file does not exist: " + paths[0].get<std::string>());
                return;
            }
            // The file name is dropped: "/home/u/a.pdf" opens "/home/u". A relative path is
            // resolved against the working directory.
            const QUrl folder = QUrl::fromLocalFile(file.absolutePath());
            if (opener()) {
                result->success(opener()(folder) ? "success" : "unavailable");
                return;
            }
            // The captured pointer keeps the result alive until the opener reports.
            desktop_opener::open(folder, [result](const desktop_opener::Result& opened) {
                result->success(opened.kind == desktop_opener::Result::Kind::opened ? "success" : "unavailable");
            });
        });
}
