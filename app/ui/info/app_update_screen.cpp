/*
 * Checks for a newer version of the app and shows the outcome on one of four stacked pages:
 * offline, checking, result, or no listing set. Connectivity reports, the start-up timer and the
 * "check again" button all lead to checkForUpdates(), which lets only one request run at a time.
 * Its answer is stored in a few flags, and redraw() derives the visible page and its texts from
 * them. Code that changes a flag therefore has to call redraw() afterwards. An available update
 * also opens a dialog that can lead to the store listing.
 */
#include "ui/info/app_update_screen.h"

#include "kit/dialogs/choice_dialog.h"
#include "kit/look/color_const.h"
#include "kit/look/font_const_style.h"
#include "kit/look/line_icons.h"
#include "kit/look/material_icons.h"
#include "platform/services/update_prompt.h"
#include "platform/settings/link_settings.h"
#include "ui/info/info_page.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr auto reAlertInterval = std::chrono::seconds(1);
constexpr int statusIconSize = 72;
constexpr const char* failedIconName = "error_outline";

// The values are indexes into the page stack, so their order must match the order in which the
// constructor adds the pages.
enum Page { offlinePage, checkingPage, resultPage, unsetPage };

bool listingIsSet()
{
    return !LinkSettings::current().updateListingUrl.empty();
}

// The first entry alone decides: an empty list, or one that starts with none, counts as offline.
bool onlineFrom(const std::vector<ConnectivityResult>& results)
{
    return !results.empty() && results.front() != ConnectivityResult::none;
}

QLabel* centredText(const QString& text, const QFont& font)
{
    auto* label = new QLabel(text);
    label->setFont(font);
    // Size and weight are repeated in the style sheet because a style sheet in force takes
    // precedence over setFont().
    label->setStyleSheet(QStringLiteral("font-size: %1px; font-weight: %2;").arg(font.pixelSize()).arg(font.weight()));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

} // namespace

AppUpdateScreen::AppUpdateScreen(QWidget* parent)
    : QWidget(parent)
    , pages_(new QStackedWidget)
{
    setObjectName("AppUpdateScreen");
    QVBoxLayout* layout = buildInfoPage(this, "App Update", false);
    layout->addStretch(1);
    layout->addWidget(pages_);
    layout->addStretch(1);

    auto* offline = new QWidget;
    auto* offlineLayout = new QVBoxLayout(offline);
    offlineLayout->addWidget(centredText(
        "No internet connection.\nPlease connect to the internet and try again.", FontConstStyle::statusTextStyle()));
    pages_->addWidget(offline);

    auto* checking = new QWidget;
    auto* checkingLayout = new QVBoxLayout(checking);
    auto* bar = new QProgressBar;
    bar->setRange(0, 0); // turning without an end
    bar->setTextVisible(false);
    bar->setFixedSize(160, 6);
    spinner_ = bar;
    checkingText_ = centredText("Checking for updates...", FontConstStyle::statusTextStyle());
    checkingLayout->addWidget(bar, 0, Qt::AlignHCenter);
    checkingLayout->addSpacing(12);
    checkingLayout->addWidget(checkingText_);
    pages_->addWidget(checking);

    auto* result = new QWidget;
    auto* resultLayout = new QVBoxLayout(result);
    resultLayout->setSpacing(8);
    icon_ = new QLabel;
    icon_->setObjectName("statusIcon");
    icon_->setAlignment(Qt::AlignCenter);
    // Title and text start empty; redraw() fills them for each outcome.
    title_ = centredText("", FontConstStyle::statusTitleStyle());
    text_ = centredText("", FontConstStyle::statusTextStyle());
    checkAgain_ = new QPushButton("Tap to check again");
    checkAgain_->setFlat(true);
    checkAgain_->setCursor(Qt::PointingHandCursor);
    checkAgain_->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; min-width: 0;"
                                              " min-height: 28px; color: %1; font-size: %2px; font-weight: 400; }")
                                   .arg(ColorConst::secondaryTextColor(this).name())
                                   .arg(FontConstStyle::statusHintStyle().pixelSize()));
    connect(checkAgain_, &QPushButton::clicked, this, &AppUpdateScreen::checkForUpdates);
    resultLayout->addWidget(icon_);
    resultLayout->addWidget(title_);
    resultLayout->addWidget(text_);
    resultLayout->addWidget(checkAgain_, 0, Qt::AlignHCenter);
    pages_->addWidget(result);

    auto* unset = new QWidget;
    auto* unsetLayout = new QVBoxLayout(unset);
    unsetLayout->addWidget(centredText(missingListingText(), FontConstStyle::statusTextStyle()));
    pages_->addWidget(unset);

    // Needs all four pages and the result labels in place, as it selects pages by index and writes
    // into the labels. It also gives the screen a fitting page before any connectivity answer
    // arrives.
    redraw();
    initConnectivityWatcher();
    runUpdateCheck();
}

void AppUpdateScreen::initConnectivityWatcher()
{
    checkInternetAndInit();
    connectivitySubscription_
        = ConnectivityClient::instance().subscribe([this](const std::vector<ConnectivityResult>& results) {
              // Each report that says online starts a check, so regaining the connection needs no
              // tap. A report of offline only switches the page.
              isOnline = onlineFrom(results);
              redraw();
              if (isOnline)
                  checkForUpdates();
          });
}

void AppUpdateScreen::checkInternetAndInit()
{
    // This single query sets the state and the page but starts no check; that is left to the
    // watcher and the start-up timer. If it fails, the online flag keeps its value.
    ConnectivityClient::instance()
        .checkConnectivity()
        .then(life_.context(), life_([this](const std::vector<ConnectivityResult>& results) {
            const ConnectivityResult first = results.empty() ? ConnectivityResult::none : results.front();
            isOnline = first != ConnectivityResult::none;
            redraw();
        }))
        .onFailed(life_.context(),
            life_([](const std::exception& error) { qWarning() << "connectivity query failed:" << error.what(); }));
}

void AppUpdateScreen::runUpdateCheck()
{
    // After the first frame, once the one-time connectivity answer had its chance to arrive.
    QTimer::singleShot(0, this, [this] {
        // Forgetting earlier prompts is not essential to the check, so a failure here is logged
        // and the check still runs.
        try {
            UpdatePrompt::clearSavedSettings();
        } catch (const std::exception& error) {
            qWarning() << "remembered update prompts not cleared:" << error.what();
        }
        checkForUpdates();
    });
}

QString AppUpdateScreen::missingListingText()
{
    return QStringLiteral("Updates cannot be checked in this installation: no update listing is set "
                          "(\"updateListingUrl\" in backend_options.json).");
}

void AppUpdateScreen::checkForUpdates()
{
    // Nothing is changed in these cases: redraw() already shows the offline page or the one about
    // the missing listing.
    if (!isOnline || !listingIsSet())
        return;
    // Set before the test for a running check, so a call that joins one still shows the checking
    // page instead of an older result.
    isChecking = true;
    hasResult = false;
    redraw();
    // The screen's start and the connectivity watch's first report come together: the check under way
    // answers for both, so the listing is asked once.
    if (std::exchange(checkUnderWay_, true))
        return;
    UpdatePrompt(reAlertInterval, true)
        .checkForUpdate()
        .then(life_.context(), life_([this](const UpdatePrompt::Check& check) {
            checkUnderWay_ = false;
            isChecking = false;
            hasResult = true;
            // The outcome is split into two flags; when both are false, the app is up to date.
            updateAvailable = check.outcome == UpdatePrompt::Outcome::updateAvailable;
            checkFailed = check.outcome == UpdatePrompt::Outcome::failed;
            failure_ = QString::fromStdString(check.failure);
            redraw();
            // Comes after redraw(), so the page behind the dialog already shows the available
            // update.
            if (updateAvailable)
                showUpdateDialog();
        }));
}

void AppUpdateScreen::showUpdateDialog()
{
    QString text = "A new version of the app is available.";
    std::vector<ChoiceDialog::Choice> choices;
    // Without a store listing there is nothing "Update Now" could open: the dialog says what is missing.
    if (UpdatePrompt::storeListingIsSet()) {
        text += " Would you like to update now?";
        // The second part of each choice is the value the dialog's future gives when that button
        // is pressed.
        choices = { { "Later", false }, { "Update Now", true } };
    } else {
        text += " " + QString::fromStdString(UpdatePrompt::missingStoreListingText());
        choices = { { "OK", false } };
    }
    auto* dialog = new ChoiceDialog(this, "Update Available", text, choices);
    dialog->setObjectName("updateAvailableDialog");
    dialog->setMinimumWidth(280);
    dialog->showModal().then(life_.context(), life_([this](const QVariant& choice) {
        // "Later" and "OK" give false, and an empty value also converts to false, so only "Update
        // Now" opens the listing.
        if (choice.toBool())
            launchPlayStore();
    }));
}

void AppUpdateScreen::launchPlayStore()
{
    UpdatePrompt::openStoreListing();
}

// Selects the page from the flags in order of precedence: a missing listing, then being offline,
// then a check without a result, then the result. The result labels are reused between outcomes,
// so each branch sets everything the other may have changed.
void AppUpdateScreen::redraw()
{
    // Without a listing there is nothing to ask, online or not: the page says what is missing.
    if (!listingIsSet()) {
        pages_->setCurrentIndex(unsetPage);
        return;
    }
    if (!isOnline) {
        pages_->setCurrentIndex(offlinePage);
        return;
    }
    // The second condition covers the time before the first check has begun: the screen is online
    // but has nothing to report yet.
    if (isChecking || !hasResult) {
        pages_->setCurrentIndex(checkingPage);
        return;
    }
    pages_->setCurrentIndex(resultPage);
    const QColor green = ColorConst::successColor(this);
    if (updateAvailable) {
        icon_->setPixmap(LineIcons::pixmap(LineIcons::Shape::update, statusIconSize, green));
        title_->setText("Update is available!");
        // Needed because an earlier failed check leaves the title hidden.
        title_->setVisible(true);
        text_->setText("Please update to the latest version.");
    } else {
        // A check that got no answer shows a warning, not the tick of "No update available".
        icon_->setPixmap(checkFailed
                ? MaterialIcons::pixmap(failedIconName, ColorConst::errorColor(this), statusIconSize)
                : LineIcons::pixmap(LineIcons::Shape::checkCircle, statusIconSize, green));
        // A check that got no answer does not claim there is no update.
        title_->setText(checkFailed ? QString() : QStringLiteral("No update available"));
        // Hidden rather than just empty, so the layout gives the title no room.
        title_->setVisible(!checkFailed);
        QString text = checkFailed ? QStringLiteral("Could not check for updates.")
                                   : QStringLiteral("You have the latest version.");
        // A failure of "connection refused" adds a second line reading "Connection refused.";
        // without a failure text the first sentence stands alone.
        if (checkFailed && !failure_.isEmpty())
            text += "\n" + failure_.left(1).toUpper() + failure_.mid(1) + ".";
        text_->setText(text);
    }
    // An available update leaves nothing to check again; the other two outcomes offer another try.
    checkAgain_->setVisible(!updateAvailable);
}

// Collects the texts of the current page, labels before buttons. Visibility is judged relative to
// the page stack, so it works even while the screen itself is not shown. The icon label has a
// pixmap and no text, so it is skipped. After a failed check the list is the failure text followed
// by "Tap to check again".
QStringList AppUpdateScreen::shownTexts() const
{
    QStringList texts;
    for (QLabel* label : pages_->currentWidget()->findChildren<QLabel*>())
        if (!label->text().isEmpty() && label->isVisibleTo(pages_))
            texts << label->text();
    for (QPushButton* button : pages_->currentWidget()->findChildren<QPushButton*>())
        if (button->isVisibleTo(pages_))
            texts << button->text();
    return texts;
}

#include "moc_app_update_screen.cpp"
