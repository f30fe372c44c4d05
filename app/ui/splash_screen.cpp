#include "ui/splash_screen.h"

#include "common/account_state.h"
#include "platform/app_assets.h"
#include "platform/navigator.h"
#include "ui/splash_routes.h"

#include <QCoreApplication>
#include <QDebug>
#include <QLabel>
#include <QResizeEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QString describe(const std::optional<AccountState::User>& user)
{
    if (!user)
        return "no user";
    return QStringLiteral("%1 (verified: %2)").arg(QString::fromStdString(user->uid)).arg(user->isEmailVerified);
}

} // namespace

SplashScreen::SplashScreen(QWidget* parent)
    : QWidget(parent)
    , logo_(new QLabel)
    , gap_(new QWidget)
{
    setObjectName("SplashScreen");
    pixmap_.load(AppAssets::path("assets/logo Pelorix Systems - globe.png"));
    logo_->setAlignment(Qt::AlignCenter);
    auto* name = new QLabel("Vantrel");
    name->setAlignment(Qt::AlignCenter);
    name->setStyleSheet("font-size: 25px; font-weight: 700;");

    auto* layout = new QVBoxLayout(this);
    layout->addStretch(1);
    layout->addWidget(logo_);
    layout->addWidget(gap_);
    layout->addWidget(name);
    layout->addStretch(1);

    QTimer::singleShot(delayMs, this, [this] { checkLogin(); });
}

void SplashScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int height = event->size().height();
    gap_->setFixedHeight(height * 5 / 100);
    const int logoHeight = qMax(1, height * 20 / 100);
    logo_->setFixedHeight(logoHeight);
    if (!pixmap_.isNull())
        logo_->setPixmap(pixmap_.scaledToHeight(logoHeight, Qt::SmoothTransformation));
}

void SplashScreen::checkLogin()
{
    AccountState& accounts = AccountState::instance();
    if (!accounts.currentUser()) {
        decide();
        return;
    }
    QFuture<void> reload;
    try {
        reload = accounts.reload();
    } catch (const std::exception& e) {
        qWarning() << "reload of the signed-in user failed:" << e.what();
        decide();
        return;
    }
    // An offline reload fails; the remembered sign-in still counts.
    reload
        .onFailed(
            this, [](const std::exception& e) { qWarning() << "reload of the signed-in user failed:" << e.what(); })
        .then(this, [this] { decide(); });
}

void SplashScreen::decide()
{
    const std::optional<AccountState::User> user = AccountState::instance().currentUser();
    if (user && user->isEmailVerified)
        goToHome();
    else
        goToLogin();
    logUserAfterReload();
}

void SplashScreen::goToHome()
{
    if (Navigator* navigator = Navigator::of(this))
        navigator->replaceAll(SplashRoutes::homeScreen(false, false));
}

void SplashScreen::goToLogin()
{
    if (Navigator* navigator = Navigator::of(this))
        navigator->replaceAll(SplashRoutes::loginScreen());
}

void SplashScreen::logUserAfterReload()
{
    AccountState& accounts = AccountState::instance();
    const QString before = describe(accounts.currentUser());
    try {
        accounts.reload()
            .then(QCoreApplication::instance(),
                [before] {
                    qInfo() << "signed-in user before reload:" << before
                            << "after:" << describe(AccountState::instance().currentUser());
                })
            .onFailed(QCoreApplication::instance(),
                [](const std::exception& e) { qInfo() << "signed-in user reload failed:" << e.what(); });
    } catch (const std::exception& e) {
        qInfo() << "signed-in user reload failed:" << e.what();
    }
}
