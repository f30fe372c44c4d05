#pragma once

#include <QWidget>

class QLabel;

// The first page: the logo and the product name. After 300 ms it reloads the signed-in user (a failed
// reload is ignored) and replaces the whole stack with the home screen when that user's address is
// verified, else with the sign-in screen.
class SplashScreen : public QWidget {
    Q_OBJECT
public:
    static constexpr int delayMs = 300;

    explicit SplashScreen(QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void checkLogin();
    void decide();
    void goToHome();
    void goToLogin();
    static void logUserAfterReload();

    QLabel* logo_;
    QWidget* gap_;
    QPixmap pixmap_;
};
