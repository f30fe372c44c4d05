#include "ui/root_application_startup.h"

#include "common/accounts/account_state.h"
#include "engine/method_channel.h"
#include "kit/look/app_theme.h"
#include "logic/info/theme_controller.h"
#include "platform/core/instance_lock.h"
#include "platform/core/user_notice.h"
#include "platform/services/backend_core.h"
#include "platform/services/system_color_scheme.h"
#include "platform/settings/key_value_box.h"
#include "platform_base/owner_only.h"
#include "platform_base/program_temp_folder.h"
#include "platform_base/service_locator.h"
#include "platform_base/standard_folders.h"
#include "ui/already_running_screen.h"
#include "ui/root_application.h"
#include "ui/root_application_error_screen.h"

#include <QCoreApplication>
#include <QDebug>
#include <QTimer>

namespace {

// The screens shown instead of the root have no theme controller: they follow the desktop.
void applySystemTheme()
{
    AppTheme::apply(SystemColorScheme::isDark() ? AppTheme::darkTheme() : AppTheme::lightTheme());
}

void showError(const std::function<void(QWidget*)>& run, const QString& reason,
    RootApplicationErrorScreen::Cause cause = RootApplicationErrorScreen::Cause::accountService)
{
    qCritical() << "start-up failed:" << reason;
    applySystemTheme();
    run(new RootApplicationErrorScreen(reason, cause));
}

// A data folder the user made read-only stays so; that nothing can be saved in it is told once the
// window can show it, as a setting that cannot be saved is.
void tellWhenTheDataFolderCannotBeWritten()
{
    const std::string folder = StandardFolders::instance().applicationSupport();
    if (owner_only::canWriteIn(folder))
        return;
    qWarning() << "the data folder cannot be written:" << QString::fromStdString(folder);
    UserNotice::show(QString("Nothing can be saved: Vantrel cannot write in its data folder %1")
                         .arg(QString::fromStdString(folder)));
}

void finishStartup(const std::function<void(QWidget*)>& run, const QString& lockNotice)
{
    try {
        AccountState::instance().listenAuthState([](const std::optional<AccountState::User>& user) {
            if (user)
                qInfo() << "User is signed in:" << QString::fromStdString(user->uid);
            else
                qInfo() << "User is currently signed out";
        });
        PreferencesStore& box = KeyValueBox::open();
        ServiceLocator::put(std::make_shared<ThemeController>(box));
        run(createRootApplication());
        tellWhenTheDataFolderCannotBeWritten();
        if (!lockNotice.isEmpty())
            UserNotice::show(lockNotice);
    } catch (const std::exception& e) {
        showError(run, QString::fromUtf8(e.what()));
    }
}

void startBackend(const std::function<void(QWidget*)>& run, const QString& lockNotice)
{
    QFuture<void> backend;
    try {
        backend = BackendCore::initialize();
    } catch (const std::exception& e) {
        showError(run, QString::fromUtf8(e.what()));
        return;
    }
    backend.then(QCoreApplication::instance(), [run, lockNotice] { finishStartup(run, lockNotice); })
        .onFailed(QCoreApplication::instance(), [run](const std::exception& e) {
            const auto* refused = dynamic_cast<const engine::PlatformException*>(&e);
            showError(run, QString::fromUtf8(e.what()),
                refused && refused->code() == "core/account-file" ? RootApplicationErrorScreen::Cause::accountFile
                                                                  : RootApplicationErrorScreen::Cause::accountService);
        });
}

// What killed runs of this user left in the temporary folder goes; a folder that a running copy holds
// (on this home folder or another) stays.
void removeLeftoverTempFolders()
{
    const int removed = ProgramTempFolder::removeLeftovers(StandardFolders::instance().temporary());
    if (removed > 0)
        qInfo() << "removed" << removed << "temporary folders that earlier runs left";
}

// A second copy on the same home folder starts nothing, not even the embedded account service.
void startFirstCopy(const std::function<void(QWidget*)>& run)
{
    removeLeftoverTempFolders();
    SystemColorScheme::captureStartupPalette();
    AppTheme::loadFonts();
    const std::string folder = StandardFolders::instance().applicationSupport();
    const InstanceLock::Outcome lock = InstanceLock::acquire(folder);
    if (lock.kind == InstanceLock::Outcome::Kind::failed) {
        showError(run, QString::fromStdString(lock.reason), RootApplicationErrorScreen::Cause::dataFolder);
        return;
    }
    if (lock.kind == InstanceLock::Outcome::Kind::anotherCopy) {
        qCritical() << "start-up stopped: Vantrel is already running on this home folder";
        applySystemTheme();
        run(new AlreadyRunningScreen(QString::fromStdString(lock.lockFile)));
        return;
    }
    startBackend(run, QString::fromStdString(lock.notice));
}

} // namespace

void startApplication(const std::function<void(QWidget*)>& run)
{
    // The host registers its plug-ins right after the entry returns; channel calls wait for the loop.
    QTimer::singleShot(0, QCoreApplication::instance(), [run] { startFirstCopy(run); });
}
