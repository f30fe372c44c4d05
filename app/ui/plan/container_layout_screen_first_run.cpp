#include "ui/plan/container_layout_screen.h"

#include "kit/dialogs/modal_dialog.h"
#include "kit/widgets/common_widget.h"
#include "platform/settings/keys/home_keys.h"
#include "platform/settings/preferences_store.h"
#include "ship/patrol_module.h"
#include "ui/plan/container_layout_screen_state.h"

#include <QDebug>

QFuture<void> ContainerLayoutScreen::importPatrolSample(QPointer<ModalDialog> progress)
{
    // Without a record yet (no network) the checkpoints carry an empty user name.
    const std::optional<LoginUserDetail>& user = state_->session().userRecord;
    const std::string userName = user ? user->email.value_or("") : "";
    return ship::PatrolModule::seedFromSampleSheet(userName)
        .then(life_.context(), life_([this, progress] {
            PreferencesStore::instance().setBool(PreferenceKeys::isNewUser, false);
            state_->endFirstRun();
            if (progress)
                progress->finish();
        }))
        .onFailed(life_.context(), life_([progress](const std::exception& error) {
            // The first run stays open: the next start imports every sample again.
            qWarning() << "first run: the patrol sample failed:" << error.what();
            if (progress)
                progress->finish();
            CommonWidget::commonToast(QString::fromUtf8(error.what()));
        }));
}
