/*
 * Sends open, save and folder requests over a method channel and turns the JSON answers into
 * paths, or into a PlatformFile for an opened file. Every answer passes through pathOf, so a
 * cancelled dialog reaches the caller as an empty optional and not as a failure. Callers get the
 * implementation through FilePicker::instance(), which goes by way of the service locator.
 */
#include "platform/services/file_picker.h"
#include "platform_base/service_locator.h"

#include "engine/method_channel.h"

#include <QFile>
#include <QFileInfo>
#include <nlohmann/json.hpp>

namespace {

// An empty string, a null or any other JSON type counts as no choice, so the continuations need
// only test the optional.
std::optional<std::string> pathOf(const engine::Json& value)
{
    if (value.is_string() && !value.get<std::string>().empty())
        return value.get<std::string>();
    return std::nullopt;
}

class ChannelFilePicker final : public FilePicker {
public:
    QFuture<std::optional<FilePickerResult>> pickFile(const Options& options) override
    {
        engine::Json arguments = { { "confirmButtonText", "Open" }, { "title", options.dialogTitle } };
        arguments["extensions"] = options.allowedExtensions;
        // Copied out because the continuation runs later, when the caller's options may be gone.
        const bool withData = options.withData;
        return channel().invokeMethod("openFile", std::move(arguments)).then([withData](const engine::Json& value) {
            std::optional<FilePickerResult> result;
            const std::optional<std::string> path = pathOf(value);
            if (!path)
                return result;
            const QString qpath = QString::fromStdString(*path);
            // For "/tmp/a.txt" the name is "a.txt". The bytes start unset, which tells "not asked
            // for" apart from an empty file's zero bytes.
            PlatformFile file { *path, QFileInfo(qpath).fileName().toStdString(), QFileInfo(qpath).size(), {} };
            if (withData) {
                QFile input(qpath);
                // Throwing here fails the returned future, so an unreadable file is not mistaken
                // for a cancelled dialog.
                if (!input.open(QIODevice::ReadOnly))
                    throw std::runtime_error("cannot read " + *path);
                const QByteArray data = input.readAll();
                file.bytes = std::vector<char>(data.begin(), data.end());
            }
            result = FilePickerResult { { std::move(file) } };
            return result;
        });
    }

    QFuture<std::optional<std::string>> saveFile(const std::string& dialogTitle, const std::string& fileName) override
    {
        return channel()
            .invokeMethod("getSavePath", { { "title", dialogTitle }, { "suggestedName", fileName } })
            .then([](const engine::Json& value) { return pathOf(value); });
    }

    QFuture<std::optional<std::string>> pickDirectory(const std::string& dialogTitle) override
    {
        return channel()
            .invokeMethod("getDirectoryPath", { { "title", dialogTitle } })
            .then([](const engine::Json& value) { return pathOf(value); });
    }

private:
    static engine::MethodChannel channel() { return engine::MethodChannel("vantrel/file_selector"); }
};

} // namespace

FilePicker& FilePicker::instance()
{
    return ServiceLocator::findOr<FilePicker>([] { return std::make_shared<ChannelFilePicker>(); });
}
