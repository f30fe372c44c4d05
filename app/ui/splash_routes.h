#pragma once

#include <functional>

class QWidget;

// The two screens the splash leads to. The accounts module registers the sign-in screen and the home
// module the bay-plan home screen at start-up; until they do, placeholders stand in.
class SplashRoutes {
public:
    using LoginFactory = std::function<QWidget*()>;
    using HomeFactory = std::function<QWidget*(bool skipStartChecks, bool showDesktopInvitation)>;

    static void setLoginScreen(LoginFactory factory);
    static void setHomeScreen(HomeFactory factory);

    static QWidget* loginScreen();
    static QWidget* homeScreen(bool skipStartChecks, bool showDesktopInvitation);
};
