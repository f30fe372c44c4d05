#include "kit/widgets/pick_asset_file.h"

#include "platform/settings/app_assets.h"
#include "platform_base/standard_folders.h"
#include "platform_base/whole_file.h"

#include "platform_base/background_task.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace {

// Made with owner-only permissions under a random name, so no other user can plant or read the copies.
QString privateFolder()
{
    static std::mutex mutex;
    static std::unique_ptr<QTemporaryDir> folder;
    std::lock_guard lock(mutex);
    // A folder removed under us (a temporary-files clean-up) is made anew rather than failing every copy.
    if (!folder || !QDir(folder->path()).exists()) {
        const QString base = QString::fromStdString(StandardFolders::instance().temporary());
        auto made = std::make_unique<QTemporaryDir>(QDir(base).filePath("vantrel-samples-XXXXXX"));
        if (!made->isValid())
            throw std::runtime_error("cannot create a private temporary folder: " + made->errorString().toStdString());
        folder = std::move(made);
    }
    return folder->path();
}

} // namespace

QFuture<FilePickerResult> PickAssetFile::pickExcelFIle(const QString& assetPath)
{
    return runInBackground([assetPath] {
        const QByteArray bytes = AppAssets::load(assetPath);
        const int slash = assetPath.lastIndexOf('/');
        const QString name = slash < 0 ? assetPath : assetPath.mid(slash + 1);
        const QString path = QDir(privateFolder()).filePath(name);
        whole_file::write(
            path.toStdString(), std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        PlatformFile picked { path.toStdString(), name.toStdString(), bytes.size(),
            std::vector<char>(bytes.begin(), bytes.end()) };
        return FilePickerResult { { std::move(picked) } };
    });
}
