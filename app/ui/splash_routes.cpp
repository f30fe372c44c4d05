/*
 * Keeps one replaceable factory for each of the two screens and calls it whenever that screen is
 * asked for. Without a factory, sign-in falls back to a placeholder and home to the container
 * layout screen inside the update alert. Setting a factory again replaces the earlier one, and an
 * empty one brings the fallback back.
 */
#include "ui/splash_routes.h"

#include "ui/info/info_screens_routes.h"
#include "ui/plan/container_layout_screen.h"
#include "ui/splash_placeholder_screen.h"

namespace {

SplashRoutes::LoginFactory& loginFactory()
{
    static SplashRoutes::LoginFactory factory;
    return factory;
}

SplashRoutes::HomeFactory& homeFactory()
{
    static SplashRoutes::HomeFactory factory;
    return factory;
}

} // namespace

void SplashRoutes::setLoginScreen(LoginFactory factory)
{
    loginFactory() = std::move(factory);
}

void SplashRoutes::setHomeScreen(HomeFactory factory)
{
    homeFactory() = std::move(factory);
}

QWidget* SplashRoutes::loginScreen()
{
    if (loginFactory())
        return loginFactory()();
    return new SplashPlaceholderScreen("LoginScreen");
}

QWidget* SplashRoutes::homeScreen(bool skipStartChecks, bool showDesktopInvitation)
{
    // A registered factory's screen is returned as it is; only the fallback below is wrapped in
    // the update alert.
    if (homeFactory())
        return homeFactory()(skipStartChecks, showDesktopInvitation);
    // The home screen comes inside the update prompt's alert, which checks the listing once it shows.
    return withUpdateAlert(new ContainerLayoutScreen(skipStartChecks, showDesktopInvitation));
}
