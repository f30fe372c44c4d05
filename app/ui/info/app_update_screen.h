#pragma once

#include "platform/core/lifetime.h"
#include "platform/services/connectivity_client.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QStackedWidget;

// Tells the user whether a newer version is published on the update listing and offers to open the
// store listing. It works only while online and watches connectivity itself; its own watch ends when
// the screen closes, leaving the application's online state alone.
class AppUpdateScreen : public QWidget {
    Q_OBJECT
public:
    explicit AppUpdateScreen(QWidget* parent = nullptr);

    bool isOnline = false;
    bool isChecking = true;
    bool updateAvailable = false;
    bool hasResult = false;
    // The last finished check could not learn the published version.
    bool checkFailed = false;

    void checkForUpdates();
    // What the page says when no update listing is set in this installation.
    static QString missingListingText();
    // What the page says now, top to bottom (tests read it).
    QStringList shownTexts() const;
    QPushButton* checkAgainButton() const { return checkAgain_; }

private:
    void initConnectivityWatcher();
    void checkInternetAndInit();
    void runUpdateCheck();
    void showUpdateDialog();
    void launchPlayStore();
    void redraw();

    ConnectivitySubscription connectivitySubscription_;
    // A check waits for the listing's answer.
    bool checkUnderWay_ = false;
    QStackedWidget* pages_;
    QLabel* icon_;
    QLabel* title_;
    QLabel* text_;
    QString failure_; // why the last check failed, when it did
    QPushButton* checkAgain_;
    QWidget* spinner_;
    QLabel* checkingText_;
    // Last: what is bound to it stops before anything else goes.
    Lifetime life_;
};
