#pragma once

#include "platform/core/lifetime.h"
#include "platform/services/update_prompt.h"

#include <QWidget>
#include <chrono>

class ModalDialog;

// The update prompt's ready-made alert around a page: the first time the page is shown it checks the
// update listing and, when a newer version is published and a prompt for it is due, opens a modal alert
// that a click outside does not close: "Ignore" (never again for this version), "Later" (again after the
// re-alert interval) and "Update Now" (opens the store listing). Every prompt is remembered. While
// another dialog is open the alert waits for it to close.
//
//   navigator->replaceAll(new UpdateAlert(new HomeScreen));
class UpdateAlert : public QWidget {
    Q_OBJECT
public:
    static constexpr auto defaultReAlertInterval = std::chrono::hours(72);
    // How often a waiting alert looks again whether the other dialog has closed.
    static constexpr int freeCheckMs = 200;

    explicit UpdateAlert(
        QWidget* page, std::chrono::milliseconds reAlertInterval = defaultReAlertInterval, QWidget* parent = nullptr);

    // The alert on screen now, or nullptr.
    ModalDialog* alert() const { return alert_; }

signals:
    // After a check has ended, whether or not it opened the alert.
    void checked(bool prompted);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showAlertWhenFree(const std::string& publishedVersion);
    void showAlert(const std::string& publishedVersion);

    UpdatePrompt prompt_;
    ModalDialog* alert_ = nullptr;
    bool started_ = false;
    // Last: what is bound to it stops before anything else goes.
    Lifetime life_;
};
