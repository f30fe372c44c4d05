#include "ui/plan/home/home_work_data.h"

#include "common/helpers/common_data.h"
#include "common/store/store_work.h"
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

bool granted(PermissionStatus status)
{
    return status != PermissionStatus::denied && status != PermissionStatus::permanentlyDenied;
}

Outcome refusal(PermissionStatus status)
{
    const bool denied = status == PermissionStatus::denied;
    return Outcome { denied ? Outcome::Kind::denied : Outcome::Kind::permanentlyDenied, {}, {} };
}

} // namespace

QFuture<Outcome> HomeWorkData::exportSaveDatafile(ContainerLayoutScreenState& state, Telling tell)
{
    if (!tell)
        tell = [](const std::string&) {};
    StoreWork& work = state.storeWork();
    // Closed first, before anything waits: an import that gets its file from now on stores nothing.
    QFuture<void> settled = work.close();
    tell(StoreWork::waitText(work.holding()));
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
        work.reopen();
        return QtFuture::makeReadyFuture(failure(error));
    }
    return answer
        .then(state.life().context(), state.life()([&state, path, settled, tell](PermissionStatus status) mutable {
            if (!granted(status))
                return QtFuture::makeReadyFuture(refusal(status));
            // The imports' transactions are on the store worker before the file's job, which runs
            // after them.
            return settled
                .then(state.life().context(), state.life()([&state, path, tell] {
                    tell(StoreWork::waitText({}));
                    return state.writeWorkDataFile(path);
                }))
                .unwrap()
                .then([path] {
                    return Outcome { Outcome::Kind::written, path, {} };
                });
        }))
        .unwrap()
        .onFailed([](const std::exception& error) { return failure(error); })
        .then(state.life().context(),
            state.life()(
                [&state](Outcome outcome) {
                    if (outcome.kind != Outcome::Kind::written)
                        state.storeWork().reopen();
                    return outcome;
                },
                // The home screen went first: nobody waits for this outcome any more.
                [] {
                    return Outcome { Outcome::Kind::failed, {}, "The home screen was closed." };
                }));
}
