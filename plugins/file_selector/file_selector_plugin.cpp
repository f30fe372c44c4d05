#include "plugins/file_selector/file_selector_plugin.h"

#include "engine/method_call.h"
#include "engine/method_channel.h"
#include "plugins/file_selector/dialog_start_folder.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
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

QString allFiles()
{
    return QStringLiteral("All Files (*)");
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

// Qt's file dialog writes its state (history, view, last folder) to Qt's own settings file, synced to disk,
// whenever one is destroyed: a dialog made for each pick kept the window waiting for a busy disk right
// after every pick. So the plug-in keeps one dialog, beside the window it opens over, and sets it up
// afresh for each request; its state is written when that window goes.
QFileDialog& keptDialog(QWidget* parent)
{
    static QPointer<QFileDialog> dialog;
    if (!dialog)
        dialog = new QFileDialog(parent);
    // Only over another window: just closed, the dialog itself may still count as the active one, and
    // between windows there may be none.
    else if (parent && parent != dialog && dialog->parentWidget() != parent)
        dialog->setParent(parent, dialog->windowFlags());
    return *dialog;
}

// What a new dialog would show: no file named, none selected.
void clearChoice(QFileDialog& dialog)
{
    if (auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        name->clear();
    for (auto* view : dialog.findChildren<QAbstractItemView*>())
        view->clearSelection();
}

QString runDialog(const FileDialogRequest& request)
{
    if (replacedDialogs())
        return replacedDialogs()(request);
    QFileDialog& dialog = keptDialog(QApplication::activeWindow());
    dialog.setWindowTitle(request.title);
    dialog.setOption(QFileDialog::ShowDirsOnly, request.kind == FileDialogRequest::Kind::pickFolder);
    dialog.setNameFilter(request.filter.isEmpty() ? allFiles() : request.filter);
    clearChoice(dialog);
    switch (request.kind) {
    case FileDialogRequest::Kind::openFile:
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setDirectory(request.start);
        break;
    case FileDialogRequest::Kind::saveFile:
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setDirectory(QFileInfo(request.start).absolutePath());
        dialog.selectFile(QFileInfo(request.start).fileName());
        break;
    case FileDialogRequest::Kind::pickFolder:
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setDirectory(request.start);
        break;
    }
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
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
