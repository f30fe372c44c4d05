/*
 * Wraps a page in a widget that, on its first showing, runs one update check and may ask the
 * officer about the new version. The check's result passes through the wait for other dialogs to
 * the choice dialog, whose answer goes back to the prompt. Both continuations run through life_,
 * so neither touches a wrapper that is gone.
 */
#include "kit/dialogs/update_alert.h"

#include "kit/dialogs/choice_dialog.h"
#include "platform/settings/version_info.h"

#include <QTimer>
#include <QVBoxLayout>

UpdateAlert::UpdateAlert(QWidget* page, std::chrono::milliseconds reAlertInterval, QWidget* parent)
    : QWidget(parent)
    , prompt_(reAlertInterval)
{
    setObjectName(page->objectName());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(page);
}

void UpdateAlert::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Qt sends a show event each time the page comes back into view; only the first finds started_
    // false and goes on.
    if (std::exchange(started_, true))
        return;
    prompt_.checkForUpdate().then(life_.context(), life_([this](const UpdatePrompt::Check& check) {
        const bool due
            = check.outcome == UpdatePrompt::Outcome::updateAvailable && prompt_.shouldPrompt(check.publishedVersion);
        if (due)
            showAlertWhenFree(check.publishedVersion);
        // A due prompt is reported at once, even while its alert still waits for another dialog.
        emit checked(due);
    }));
}

void UpdateAlert::showAlertWhenFree(const std::string& publishedVersion)
{
    // One start-up dialog at a time: the alert waits while another (the desktop invitation) is open.
    if (ModalDialog::topmost()) {
        QTimer::singleShot(freeCheckMs, this, [this, publishedVersion] { showAlertWhenFree(publishedVersion); });
        return;
    }
    showAlert(publishedVersion);
}

void UpdateAlert::showAlert(const std::string& publishedVersion)
{
    // Recorded before the dialog opens, so closing it without a choice still counts as a prompt.
    prompt_.rememberPrompt(publishedVersion);
    QString text = QStringLiteral("Vantrel %1 is out; this computer has %2.")
                       .arg(QString::fromStdString(publishedVersion),
                           QString::fromStdString(VersionInfo::current().versionName));
    // The numbers come back as the dialog's result: 0 and 2 are acted on below, 1 needs nothing
    // more.
    std::vector<ChoiceDialog::Choice> choices { { "Ignore", 0 }, { "Later", 1 } };
    // Without a store listing there is nothing "Update Now" could open: the alert says what is missing.
    if (UpdatePrompt::storeListingIsSet()) {
        text += "\nWould you like to get it now?";
        choices.push_back({ "Update Now", 2 });
    } else {
        text += "\n" + QString::fromStdString(UpdatePrompt::missingStoreListingText());
    }
    auto* dialog = new ChoiceDialog(this, "Update available", text, choices);
    dialog->setObjectName("updateAlert");
    alert_ = dialog;
    dialog->showModal().then(life_.context(), life_([this, publishedVersion](const QVariant& choice) {
        alert_ = nullptr;
        if (!choice.isValid())
            return;
        if (choice.toInt() == 0)
            prompt_.ignoreVersion(publishedVersion);
        else if (choice.toInt() == 2)
            UpdatePrompt::openStoreListing();
    }));
}

#include "moc_update_alert.cpp"
