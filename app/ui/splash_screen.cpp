/*
 * Paints the logo and name, then decides which screen comes first. After a delay the main store is
 * checked; a problem is put to the user, who quits or goes on without saving. Next the remembered
 * user is reloaded, and decide replaces the splash with home for a verified user or with sign-in
 * for anyone else. Failures of the store check or the reload are logged and the path goes on, so
 * neither leaves the user stuck here.
 */
#include "ui/splash_screen.h"

#include "common/accounts/account_state.h"
#include "common/helpers/common_data.h"
#include "common/store/sql_helper_voyage.h"
#include "kit/dialogs/choice_dialog.h"
#include "kit/dialogs/navigator.h"
#include "kit/look/app_logo.h"
#include "kit/look/font_const_style.h"
#include "platform/services/window_close_handler.h"
#include "platform_base/owner_only.h"
#include "ship/database/database_helper.h"
#include "ui/splash_routes.h"

#include <QCoreApplication>
#include <QDebug>
#include <QPainter>
#include <QTimer>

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
{
    setObjectName("SplashScreen");
    pixmap_ = AppLogo::logo();
    // The timer is bound to this widget, so it does not fire once the splash is destroyed.
    QTimer::singleShot(delayMs, this, [this] { checkStore(); });
}

void SplashScreen::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Logo, gap and text are centred as one block. At a height of 1000 with text 40 high, the logo
    // takes 200 and the gap 50, so the block starts at (1000 - 290) / 2 = 355 and the text at 605.
    const int logoHeight = height() * 20 / 100;
    const int gap = height() * 5 / 100;
    const TextStyle style = FontConstStyle::style(TextRole::splashTitle, this);
    const QFont font = style.font;
    const int textHeight = QFontMetrics(font).height();
    int top = (height() - logoHeight - gap - textHeight) / 2;
    if (!pixmap_.isNull() && logoHeight > 0) {
        // The width follows from the picture's proportions; qMax keeps the division from ever
        // being by zero.
        const int logoWidth = pixmap_.width() * logoHeight / qMax(1, pixmap_.height());
        painter.drawPixmap(QRect((width() - logoWidth) / 2, top, logoWidth, logoHeight), pixmap_);
    }
    // Moves down even when no logo was drawn, so the name keeps its place.
    top += logoHeight + gap;
    painter.setFont(font);
    painter.setPen(style.color);
    painter.drawText(QRect(0, top, width(), textHeight), Qt::AlignCenter, "Vantrel");
}

void SplashScreen::checkStore()
{
    // The patrol store opens only with the patrol module, maybe never in a run; one made by an earlier
    // version with the ordinary mode is the user's alone from the start, as the main store is.
    owner_only::narrowIfPresent(ship::DatabaseHelper::databasePath());
    // Not waited for: the store check starts at once, and a failure here is only logged.
    CommonData::tidyEarlierWorkDataFiles().onFailed([](const std::exception& error) {
        qWarning() << "the earlier work-data files were not tidied:" << error.what();
    });
    SqlHelperVoyage::checkStore()
        .then(life_.context(), life_([this](const std::optional<StoreProblem>& problem) {
            if (problem)
                showStoreProblem(*problem);
            else
                checkLogin();
        }))
        .onFailed(life_.context(), life_([this](const std::exception& e) {
            // The check itself broke down; the screens still show each failing store operation.
            qWarning() << "the main store check failed:" << e.what();
            checkLogin();
        }));
}

void SplashScreen::showStoreProblem(const StoreProblem& problem)
{
    std::vector<ChoiceDialog::Choice> choices { { "Quit", false } };
    // The flag of each choice is the answer the dialog gives back. Going on is offered only if the
    // store can at least be read; otherwise Quit is the single choice.
    if (problem.readable)
        choices.push_back({ "Continue without saving", true });
    auto* dialog = new ChoiceDialog(
        this, QString::fromStdString(StoreProblem::title()), QString::fromStdString(problem.message()), choices);
    dialog->setObjectName("storeProblemDialog");
    dialog->showModal().then(life_.context(), life_([this](const QVariant& goOn) {
        // An empty QVariant converts to false, so an answer without a value quits as well.
        if (!goOn.toBool()) {
            WindowCloseHandler::closeWindow();
            return;
        }
        // The login check waits until the switch to running without saving has finished.
        SqlHelperVoyage::continueWithoutSaving().then(life_.context(), life_([this] { checkLogin(); }));
    }));
}

void SplashScreen::checkLogin()
{
    AccountState& accounts = AccountState::instance();
    // With nobody signed in there is nothing to reload.
    if (!accounts.currentUser()) {
        decide();
        return;
    }
    // The reload can fail in two ways: by throwing before there is a future, caught below, or
    // through the future. In the chain onFailed stands before then, so a failure is logged and
    // turned into a normal finish, and decide runs either way.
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
        .onFailed(life_.context(),
            life_([](const std::exception& e) { qWarning() << "reload of the signed-in user failed:" << e.what(); }))
        .then(life_.context(), life_([this] { decide(); }));
}

void SplashScreen::decide()
{
    // Read again here, because the reload may have changed the user or the verified flag. A
    // signed-in user whose address is not verified goes to sign-in too.
    const std::optional<AccountState::User> user = AccountState::instance().currentUser();
    if (user && user->isEmailVerified)
        goToHome();
    else
        goToLogin();
    logUserAfterReload();
}

void SplashScreen::goToHome()
{
    // Without a navigator above this widget nothing happens and the splash stays.
    if (Navigator* navigator = Navigator::of(this))
        navigator->replaceAll(SplashRoutes::homeScreen(false, false));
}

void SplashScreen::goToLogin()
{
    if (Navigator* navigator = Navigator::of(this))
        navigator->replaceAll(SplashRoutes::loginScreen());
}

// Runs after the splash has been told to give way, so it uses no member, and its callbacks are
// bound to the application object and capture only a string. They can thus still run when this
// screen is gone. The outcome is only logged and does not change the screen already chosen.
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

#include "moc_splash_screen.cpp"
