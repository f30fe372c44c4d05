/*
 * Saves the reading typed on the container page, as a chain of steps that each start the next. The
 * save is first checked against the settings, voyage and report; then the alert rules are loaded
 * and compared with the form, and raised alerts must be confirmed before anything is written. The
 * write comes next, and messages about invalid values are shown after it, before the page closes.
 * rules_ and raised_ carry the result of the comparison between the steps, and a failure in
 * loading or writing ends the chain with the page still open.
 */
#include "ui/containers/container_info_screen.h"

#include "common/store/sql_helper_voyage.h"
#include "kit/dialogs/navigator.h"
#include "kit/widgets/common_widget.h"
#include "kit/widgets/custom_text_form_field.h"
#include "logic/containers/input_alert_check.h"
#include "logic/containers/reading_save.h"
#include "platform/settings/keys/temp_report_keys.h"
#include "platform/settings/keys/voyage_keys.h"
#include "platform/settings/preferences_store.h"
#include "ui/containers/container_form_parts.h"

#include <QPointer>
#include <QTimer>

namespace {

// The pause between the "Alert" dialog's Ok and the save.
constexpr int alertOkDelayMs = 200;

QString fromUtf8(const std::string& text)
{
    return QString::fromStdString(text);
}

} // namespace

void ContainerInfoScreen::saveContainerInfo()
{
    // A second press while a check or a write is running is ignored, so two chains do not overlap
    // there.
    if (busy_)
        return;
    PreferencesStore& preferences = PreferencesStore::instance();
    // A setting that was never written counts as false. The result is a message when saving is
    // refused and empty when it may go on.
    const auto refusal = ReadingSave::refusal(preferences.getBool(PreferenceKeys::createNewVoyage).value_or(false),
        preferences.getBool(PreferenceKeys::createNewTemp).value_or(false), reportClosed_, voyage_, reportHeader_);
    if (refusal) {
        CommonWidget::commonToast(fromUtf8(*refusal));
        return;
    }
    checkDifference();
}

void ContainerInfoScreen::checkDifference()
{
    setBusy(true);
    // Cleared before the rules load, so a failed load does not leave the alerts of an earlier
    // attempt behind.
    raised_.clear();
    SqlHelperVoyage::getInputAlertTable()
        .then(life_.context(), life_([this](std::vector<InputAlertModel> rules) {
            rules_ = std::move(rules);
            // The leading :: is needed: inside the class the plain name finds this member
            // function, which hides the free function of the same name.
            raised_ = ::checkDifference(rules_, form_);
            // Released before the branch, because the alert dialog waits for the user;
            // saveTempData sets it again for its own write.
            setBusy(false);
            if (!raised_.empty())
                inputAlertDataPopup();
            else
                saveTempData(false);
        }))
        .onFailed(life_.context(), life_([this](const std::exception& error) {
            setBusy(false);
            CommonWidget::commonToast(QString::fromUtf8(error.what()));
        }));
}

void ContainerInfoScreen::inputAlertDataPopup()
{
    QStringList lines;
    for (const auto& rule : raised_)
        lines << fromUtf8(inputAlertLine(rule));
    lines << "(Note: You can modify the input alerts in Settings)";
    ContainerFormParts::messageDialog(
        this, "inputAlertDialog", "Alert", lines, { { "ReCheck", "recheck" }, { "Ok", "ok" } })
        .then(life_.context(), life_([this](QVariant choice) {
            if (choice.toString() == "ok") {
                // The timer has this screen as its context, so the save is dropped if the screen
                // is destroyed during the pause.
                QTimer::singleShot(alertOkDelayMs, this, [this] { saveTempData(true); });
                return;
            }
            // After the dialog has gone, or the window's own focus restore would win.
            QTimer::singleShot(0, this, [this] {
                // Two lookups can come up empty: the raised rules may yield no field to focus, and
                // the form may have no editor for it. Focus then stays where it is.
                if (const auto field = recheckFocusField(raised_))
                    if (CustomTextFormField* edit = formField(*field))
                        edit->editor()->setFocus(Qt::OtherFocusReason);
            });
        }));
}

void ContainerInfoScreen::saveTempData(bool withAlerts)
{
    setBusy(true);
    // Collected before the write starts and captured by value, so the messages describe the form
    // as it was submitted. They do not stop the write; they only decide what is shown after it.
    const std::vector<std::string> invalid = ReadingSave::invalidMessages(form_);
    ReadingSave::write(storedReading_, container_, voyage_, reportHeader_, form_, withAlerts)
        .then(life_.context(), life_([this, invalid](bool inserted) {
            setBusy(false);
            if (!invalid.empty()) {
                invalidDataInfoPopup(inserted, invalid);
                return;
            }
            CommonWidget::commonToast(inserted ? ReadingSave::addedMessage : ReadingSave::updatedMessage);
            closeScreen();
        }))
        .onFailed(life_.context(), life_([this](const std::exception& error) {
            setBusy(false);
            CommonWidget::commonToast(QString::fromUtf8(error.what()));
        }));
}

// Reports the invalid values once the write has succeeded. The dialog's answer is ignored, since
// the reading is already stored: the added or updated toast follows and the page closes.
void ContainerInfoScreen::invalidDataInfoPopup(bool inserted, const std::vector<std::string>& messages)
{
    QStringList lines;
    for (const auto& message : messages)
        lines << fromUtf8(message);
    ContainerFormParts::messageDialog(this, "invalidDataDialog", "Invalid Data", lines, { { "OK", true } })
        .then(life_.context(), life_([this, inserted](QVariant) {
            CommonWidget::commonToast(inserted ? ReadingSave::addedMessage : ReadingSave::updatedMessage);
            closeScreen();
        }));
}

void ContainerInfoScreen::closeScreen()
{
    Navigator::closePage(this);
}
