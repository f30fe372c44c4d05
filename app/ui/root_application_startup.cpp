#include "ui/root_application_startup.h"

#include "common/accounts/account_state.h"
#include "common/look/app_theme.h"
#include "logic/info/theme_controller.h"
#include "platform/services/backend_core.h"
#include "platform/services/system_color_scheme.h"
#include "platform/settings/key_value_box.h"
#include "platform_base/service_locator.h"
#include "ui/root_application.h"
#include "ui/root_application_error_screen.h"

#include <QCoreApplication>
#include <QDebug>
#include <QTimer>

namespace {

void showError(const std::function<void(QWidget*)>& run, const QString& reason)
{
    qCritical() << "start-up failed:" << reason;
    AppTheme::apply(SystemColorScheme::isDark() ? AppTheme::darkTheme() : AppTheme::lightTheme());
    run(new RootApplicationErrorScreen(reason));
}

void finishStartup(const std::function<void(QWidget*)>& run)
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
    } catch (const std::exception& e) {
        showError(run, QString::fromUtf8(e.what()));
    }
}

void startBackend(const std::function<void(QWidget*)>& run)
{
    SystemColorScheme::captureStartupPalette();
    AppTheme::loadFonts();
    QFuture<void> backend;
    try {
        backend = BackendCore::initialize();
    } catch (const std::exception& e) {
        showError(run, QString::fromUtf8(e.what()));
        return;
    }
    backend.then(QCoreApplication::instance(), [run] { finishStartup(run); })
        .onFailed(QCoreApplication::instance(),
            [run](const std::exception& e) { showError(run, QString::fromUtf8(e.what())); });
}

} // namespace

void startApplication(const std::function<void(QWidget*)>& run)
{
    // The host registers its plug-ins right after the entry returns; channel calls wait for the loop.
    QTimer::singleShot(0, QCoreApplication::instance(), [run] { startBackend(run); });
}
