#pragma once

#include <functional>

class QWidget;

// The two screens the splash leads to: the bay-plan home screen, and the sign-in screen, which the
// accounts module registers at start-up (a placeholder stands in until it does). Tests set both.
class SplashRoutes {
public:
    using LoginFactory = std::function<QWidget*()>;
    using HomeFactory = std::function<QWidget*(bool skipStartChecks, bool showDesktopInvitation)>;

    static void setLoginScreen(LoginFactory factory);
    static void setHomeScreen(HomeFactory factory);

    static QWidget* loginScreen();
    static QWidget* homeScreen(bool skipStartChecks, bool showDesktopInvitation);
};
