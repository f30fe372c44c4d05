#include "ui/plan/home/home_work_data.h"

#include "common/helpers/common_data.h"
#include "platform/services/permission_service.h"
#include "platform_base/standard_folders.h"
#include "platform_base/whole_file.h"
#include "ui/plan/container_layout_screen_state.h"

#include <QFileInfo>
#include <stdexcept>

namespace {

using Outcome = HomeWorkData::Outcome;

Outcome failure(const std::exception& error)
{
    // A failed write names its file and folder itself.
    if (const auto* write = dynamic_cast<const whole_file::WholeFileError*>(&error))
        return Outcome { Outcome::Kind::failed, {},
            "The work-data file cannot be written: " + std::string(write->what()) };
    const std::string what = error.what();
    std::string folder;
    try {
        folder = StandardFolders::instance().documents();
    } catch (const std::exception&) {
        folder = "the Documents folder";
    }
    return Outcome { Outcome::Kind::failed, {}, what + " (folder: " + folder + ")" };
}

QFuture<Outcome> writeWhenGranted(ContainerLayoutScreenState& state, PermissionStatus status, std::string path)
{
    if (status == PermissionStatus::denied)
        return QtFuture::makeReadyFuture(Outcome { Outcome::Kind::denied, {}, {} });
    if (status == PermissionStatus::permanentlyDenied)
        return QtFuture::makeReadyFuture(Outcome { Outcome::Kind::permanentlyDenied, {}, {} });
    return state.writeWorkDataFile(path).then([path] { return Outcome { Outcome::Kind::written, path, {} }; });
}

} // namespace

QFuture<Outcome> HomeWorkData::exportSaveDatafile(ContainerLayoutScreenState& state)
{
    // The document is built and written on the store worker, straight into the file: the window only
    // asks for the permission and waits (a voyage's file reaches hundreds of megabytes).
    QFuture<PermissionStatus> answer;
    std::string path;
    try {
        path = CommonData::filePath("Save_Work_Data", "txt");
        PermissionService& permissions = PermissionService::instance();
        answer = permissions.status(Permission::mediaLibrary)
                     .then([&permissions](PermissionStatus status) {
                         if (status == PermissionStatus::denied)
                             return permissions.request(Permission::mediaLibrary);
                         return QtFuture::makeReadyFuture(status);
                     })
                     .unwrap();
    } catch (const std::exception& error) {
        return QtFuture::makeReadyFuture(failure(error));
    }
    return answer
        .then(state.life().context(),
            state.life()([&state, path](PermissionStatus status) { return writeWhenGranted(state, status, path); }))
        .unwrap()
        .onFailed([](const std::exception& error) { return failure(error); });
}
