#include "plugins/file_selector/file_selector_plugin.h"

#include "engine/method_channel.h"

#include <QApplication>
#include <QFileDialog>
#include <QStringList>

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

} // namespace

void FileSelectorPluginRegisterWithRegistrar(engine::PluginRegistrar&)
{
    engine::MethodChannel("vantrel/file_selector")
        .setMethodCallHandler([](const engine::MethodCall& call, std::shared_ptr<engine::MethodResult> result) {
            QWidget* parent = QApplication::activeWindow();
            const QString title = QString::fromStdString(textArgument(call.arguments, "title"));
            if (call.method == "openFile") {
                result->success(pathOrNull(QFileDialog::getOpenFileName(parent, title, {}, filterOf(call.arguments))));
            } else if (call.method == "getSavePath") {
                const QString name = QString::fromStdString(textArgument(call.arguments, "suggestedName"));
                result->success(pathOrNull(QFileDialog::getSaveFileName(parent, title, name)));
            } else if (call.method == "getDirectoryPath") {
                result->success(pathOrNull(QFileDialog::getExistingDirectory(parent, title)));
            } else {
                result->notImplemented();
            }
        });
}
