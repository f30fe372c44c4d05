#include "logic/stowage/import_file_pick.h"
#include "logic/stowage/import_sheet_text.h"

#include <QDebug>
#include <QFile>
#include <QPromise>
#include <stdexcept>

std::pair<QFuture<ImportOutcome>, std::function<void(ImportOutcome)>> newImportOutcome()
{
    auto promise = std::make_shared<QPromise<ImportOutcome>>();
    promise->start();
    return { promise->future(), [promise](ImportOutcome outcome) {
                promise->addResult(outcome);
                promise->finish();
            } };
}

void pickImportFile(QObject* context, ImportScreenHost& host, std::optional<FilePickerResult> prepared,
    const FilePicker::Options& options, std::function<void(std::optional<PlatformFile>)> next,
    std::function<void()> failed)
{
    auto firstFile = [](const std::optional<FilePickerResult>& picked) -> std::optional<PlatformFile> {
        if (!picked || picked->files.empty())
            return std::nullopt;
        return picked->files.front();
    };
    if (prepared) {
        next(firstFile(prepared));
        return;
    }
    FilePicker::instance().pickFile(options).then(
        context, [&host, next, failed, firstFile](QFuture<std::optional<FilePickerResult>> picked) {
            std::optional<FilePickerResult> result;
            try {
                result = picked.result();
            } catch (...) {
                const std::string message = ImportSheetText::pickFailureText(std::current_exception());
                try {
                    host.closeLoader();
                    host.showToast(message);
                } catch (const std::exception& e) {
                    qWarning() << "An import could not report:" << e.what();
                }
                failed();
                return;
            }
            next(firstFile(result));
        });
}

void pickSheetFile(QObject* context, ImportScreenHost& host, std::optional<FilePickerResult> prepared,
    const FilePicker::Options& options, std::function<void()> cancelled, std::function<void(const PlatformFile&)> next,
    std::function<void(ImportOutcome)> finish)
{
    pickImportFile(
        context, host, std::move(prepared), options,
        [&host, cancelled, next, finish](std::optional<PlatformFile> file) {
            if (!host.isShown())
                finish(ImportOutcome::Stopped);
            else if (!file)
                cancelled();
            else
                next(*file);
        },
        [finish] { finish(ImportOutcome::PickFailed); });
}

std::string readPickedBytes(const PlatformFile& file)
{
    if (file.bytes)
        return std::string(file.bytes->begin(), file.bytes->end());
    QFile source(QString::fromStdString(file.path));
    if (!source.open(QIODevice::ReadOnly))
        throw std::runtime_error("Cannot read " + file.name + ": " + source.errorString().toStdString());
    if (static_cast<std::uintmax_t>(source.size()) > maximumImportFileSize)
        throw std::runtime_error("File is too large for an import");
    const QByteArray bytes = source.readAll();
    if (source.error() != QFileDevice::NoError)
        throw std::runtime_error("Cannot read " + file.name + ": " + source.errorString().toStdString());
    return bytes.toStdString();
}

void failImport(ImportScreenHost& host, const char* importName, const std::string& message, ImportOutcome outcome,
    const std::function<void(ImportOutcome)>& finish)
{
    try {
        host.closeLoader();
        host.showToast(message);
    } catch (const std::exception& e) {
        qWarning() << "The" << importName << "import could not report:" << e.what();
    }
    finish(outcome);
}
