#include "plugins/file_selector/file_selector_plugin.h"

#include "engine/method_call.h"
#include "engine/method_channel.h"
#include "plugins/file_selector/dialog_start_folder.h"

#include <QApplication>
#include <QFileDialog>
#include <QStringList>
#include <memory>

namespace {

std::string textArgument(const engine::Json& arguments, const char* key)
{
    if (!arguments.is_object() || !arguments.contains(key) || !arguments[key].is_string())
        return {};
    return arguments[key].get<std::string>();
}

QString filterOf(const engine::Json& arguments)
{
    if (!arguments.is_object() || !arguments.contains("extensions") || !arguments["extensions"].is_array())
        return {};
    QStringList patterns;
    for (const auto& extension : arguments["extensions"]) {
        if (extension.is_string())
            patterns << "*." + QString::fromStdString(extension.get<std::string>());
    }
    return patterns.isEmpty() ? QString() : QStringLiteral("Files (%1)").arg(patterns.join(' '));
}

engine::Json pathOrNull(const QString& path)
{
    return path.isEmpty() ? engine::Json() : engine::Json(path.toStdString());
}

std::function<QString(const FileDialogRequest&)>& replacedDialogs()
{
    static std::function<QString(const FileDialogRequest&)> dialogs;
    return dialogs;
}

QString runDialog(const FileDialogRequest& request)
{
    if (replacedDialogs())
        return replacedDialogs()(request);
    QWidget* parent = QApplication::activeWindow();
    switch (request.kind) {
    case FileDialogRequest::Kind::openFile:
        return QFileDialog::getOpenFileName(parent, request.title, request.start, request.filter);
    case FileDialogRequest::Kind::saveFile:
        return QFileDialog::getSaveFileName(parent, request.title, request.start);
    case FileDialogRequest::Kind::pickFolder:
        return QFileDialog::getExistingDirectory(parent, request.title, request.start);
    }
    return {};
}

} // namespace

void FileSelectorPluginRegisterWithRegistrar(engine::PluginRegistrar&)
{
    auto start = std::make_shared<DialogStartFolder>();
    engine::MethodChannel("vantrel/file_selector")
        .setMethodCallHandler([start](const engine::MethodCall& call, std::shared_ptr<engine::MethodResult> result) {
            using Kind = FileDialogRequest::Kind;
            const QString title = QString::fromStdString(textArgument(call.arguments, "title"));
            if (call.method == "openFile") {
                const QString path = runDialog({ Kind::openFile, title, start->folder(), filterOf(call.arguments) });
                start->rememberFile(path);
                result->success(pathOrNull(path));
            } else if (call.method == "getSavePath") {
                const QString name = QString::fromStdString(textArgument(call.arguments, "suggestedName"));
                const QString path = runDialog({ Kind::saveFile, title, start->savePath(name), {} });
                start->rememberFile(path);
                result->success(pathOrNull(path));
            } else if (call.method == "getDirectoryPath") {
                const QString path = runDialog({ Kind::pickFolder, title, start->folder(), {} });
                start->rememberFolder(path);
                result->success(pathOrNull(path));
            } else {
                result->notImplemented();
            }
        });
}

void FileSelectorPluginSetDialogs(std::function<QString(const FileDialogRequest&)> dialogs)
{
    replacedDialogs() = std::move(dialogs);
}
