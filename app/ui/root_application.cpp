/*
 * Builds the widget that fills the application window and joins it to the program-wide services.
 * The constructor lays out the navigator, registers this widget as host for toasts and dialogs,
 * hands out the connection check, passes on the named routes, applies the theme and pushes the
 * splash last. After that, changes of the theme mode or of the desktop's colours lead back to
 * applyTheme.
 */
#include "ui/root_application.h"

#include "common/accounts/connection_check.h"
#include "kit/look/app_theme.h"
#include "logic/info/theme_controller.h"
#include "kit/dialogs/modal_dialog.h"
#include "kit/dialogs/toast.h"
#include "platform/services/connectivity_client.h"
#include "platform/services/system_color_scheme.h"
#include "platform_base/service_locator.h"
#include "ui/splash_screen.h"

#include <QVBoxLayout>

namespace {

// A function-local static is built on first use, so setAppRoutes can fill it before a
// RootApplication exists.
std::map<QString, Navigator::RouteBuilder>& appRoutes()
{
    static std::map<QString, Navigator::RouteBuilder> routes;
    return routes;
}

} // namespace

void RootApplication::setAppRoutes(std::map<QString, Navigator::RouteBuilder> routes)
{
    appRoutes() = std::move(routes);
}

RootApplication::RootApplication(ConnectivityClient& connectivity, QWidget* parent)
    : QWidget(parent)
    , navigator_(new Navigator)
    , connectionCheck_(new ConnectionCheck(connectivity, this))
{
    setObjectName("RootApplication");
    setWindowTitle("Vantrel");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(navigator_);

    Toast::setHost(this);
    ModalDialog::setHost(this);
    ConnectionCheck::provide(this, connectionCheck_);
    Navigator::setRoot(navigator_);
    navigator_->setRoutes(appRoutes());

    SystemColorScheme::captureStartupPalette();
    if (ServiceLocator::isRegistered<ThemeController>()) {
        ThemeController::to().themeMode.listen(this, [this](const ThemeMode&) { applyTheme(); });
    }
    // "Use System Theme" follows the desktop while the program runs.
    SystemColorScheme::watch(this, [this] { applyTheme(); });
    // Applied once directly, before the splash is pushed, so the first page does not wait for a
    // change of mode.
    applyTheme();

    connectionCheck_->initConnectionCheck();
    navigator_->push(new SplashScreen);
}

RootApplication::~RootApplication()
{
    // Cleared only while it is still this navigator: a root set since then by another object stays
    // in place.
    if (Navigator::root() == navigator_)
        Navigator::setRoot(nullptr);
}

void RootApplication::applyTheme()
{
    const bool dark = ServiceLocator::isRegistered<ThemeController>()
        ? ThemeController::to().isDark(SystemColorScheme::isDark())
        : SystemColorScheme::isDark();
    AppTheme::apply(dark ? AppTheme::darkTheme() : AppTheme::lightTheme());
}

QWidget* createRootApplication()
{
    return new RootApplication(ConnectivityClient::instance());
}

#include "moc_root_application.cpp"
