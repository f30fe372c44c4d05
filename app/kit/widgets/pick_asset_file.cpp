#include "kit/widgets/pick_asset_file.h"

#include "platform/settings/app_assets.h"
#include "platform_base/program_temp_folder.h"
#include "platform_base/standard_folders.h"
#include "platform_base/whole_file.h"

#include "platform_base/background_task.h"
#include <QDir>
#include <QFile>

namespace {

// The user's alone, under a random name, so no other user can plant or read the copies; made anew when
// removed under us (a temporary-files clean-up) rather than failing every copy.
QString privateFolder()
{
    return QString::fromStdString(
        ProgramTempFolder::path(StandardFolders::instance().temporary(), ProgramTempFolder::samplesPrefix));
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
