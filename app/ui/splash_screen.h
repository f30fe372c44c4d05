#pragma once

#include "platform/core/lifetime.h"

#include <QPixmap>
#include <QWidget>

// The first page: the logo and the product name. After 300 ms it checks the main store, then reloads the
// signed-in user (a failed reload is ignored) and replaces the whole stack with the home screen when that
// user's address is verified, else with the sign-in screen. A store that cannot be used is told first: the
// user quits, or goes on without saving when the store can still be read.
struct StoreProblem;

class SplashScreen : public QWidget {
    Q_OBJECT
public:
    static constexpr int delayMs = 300;

    explicit SplashScreen(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void checkStore();
    void showStoreProblem(const StoreProblem& problem);
    void checkLogin();
    void decide();
    void goToHome();
    void goToLogin();
    static void logUserAfterReload();

    QPixmap pixmap_;
    // Last: what is bound to it stops before anything else goes.
    Lifetime life_;
};
