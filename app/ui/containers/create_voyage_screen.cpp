/*
 * Creates a voyage or edits an existing one, and records it in the settings as the current voyage.
 * The constructor fills the form from the given voyage or from the remembered vessel, and save()
 * picks the matching path by the same condition. Both paths copy the texts, write the database row
 * asynchronously and touch the settings only after that write succeeds. Fields are found by their
 * label texts, so the labels in the constructor and in the save methods must stay identical. A
 * failure at any database step ends in failed(), which keeps the form open.
 */
#include "ui/containers/create_voyage_screen.h"

#include "common/store/sql_helper_voyage.h"
#include "kit/dialogs/date_time_picker.h"
#include "kit/widgets/common_widget.h"
#include "platform/settings/keys/voyage_keys.h"
#include "platform/settings/preferences_store.h"
#include "ui/display_text.h"

#include <QPushButton>

namespace {

// A copy of the form's six texts, taken when saving starts and captured by value, so edits made
// during the database work do not reach the row or the settings. It is filled by position, so the
// order of the members must match the order of the initialisers in saveNew() and saveEdit().
struct VoyageTexts {
    std::string voyageNo, myFrom, myTo, leftBerth, vesselName, IMONo;
};

} // namespace

CreateVoyageScreen::CreateVoyageScreen(bool isNew, std::optional<VoyageModel> voyage, QWidget* parent)
    : FormScreenBase("CreateVoyageScreen", "Voyage Form", parent)
    , isNew_(isNew)
    , voyage_(std::move(voyage))
{
    addField("Voyage no");
    addField("From");
    addField("To");
    addTapField("Left berth SBE", [this](CommonWidgetTextField* field) { selectDate(field); });
    addField("Vessel name");
    addField("IMO number");
    connect(addFootButton(isNew_ ? "Save" : "Update"), &QPushButton::clicked, this, &CreateVoyageScreen::save);
    // Editing needs both the flag and a voyage. Without a voyage the form is treated as new even
    // though its button reads "Update", and save() then creates a row.
    if (!isNew_ && voyage_) {
        field("Voyage no")->setText(displayText(voyage_->voyageNo));
        field("From")->setText(displayText(voyage_->myFrom));
        field("To")->setText(displayText(voyage_->myTo));
        field("Left berth SBE")->setText(displayText(voyage_->leftBerth));
        field("Vessel name")->setText(displayText(voyage_->vesselName));
        field("IMO number")->setText(displayText(voyage_->IMONo));
    } else {
        getVoyageDataFromPref();
    }
}

// Prefills the vessel's name and IMO number from the last values stored, as these can carry over
// from one voyage to the next. A setting that is absent leaves its field untouched.
void CreateVoyageScreen::getVoyageDataFromPref()
{
    PreferencesStore& preferences = PreferencesStore::instance();
    if (auto vessel = preferences.getString(PreferenceKeys::vesselName))
        field("Vessel name")->setText(QString::fromStdString(*vessel));
    if (auto imo = preferences.getString(PreferenceKeys::imoNo))
        field("IMO number")->setText(QString::fromStdString(*imo));
}

void CreateVoyageScreen::selectDate(CommonWidgetTextField* target)
{
    DateTimePicker::instance().pickFormDate(this).then(life_.context(), life_([target](std::optional<QDate> date) {
        // Cancelling the picker leaves the earlier date in place.
        if (date)
            target->setText(date->toString("yyyy-MM-dd"));
    }));
}

void CreateVoyageScreen::save()
{
    if (isBusy())
        return;
    startAttempt();
    // The current voyage is named in the settings: a row they cannot name would be lost to the next run
    // (its voyage box empty), so nothing is stored when they cannot be saved.
    if (refusedWhileSettingsCannotBeSaved("voyage"))
        return;
    // The opposite of the constructor's edit condition, which also guarantees that saveEdit() has
    // a voyage to dereference.
    if (isNew_ || !voyage_)
        saveNew();
    else
        saveEdit();
}

// Looks the voyage number up before inserting, and any row found refuses the save with the form
// left open. The insert is started inside the lookup's continuation, so it cannot run before the
// answer is known.
void CreateVoyageScreen::saveNew()
{
    const VoyageTexts t { field("Voyage no")->text().toStdString(), field("From")->text().toStdString(),
        field("To")->text().toStdString(), field("Left berth SBE")->text().toStdString(),
        field("Vessel name")->text().toStdString(), field("IMO number")->text().toStdString() };
    setBusy(true);
    SqlHelperVoyage::getVoyageDataFromVoyageNo(t.voyageNo)
        .then(life_.context(), life_([this, t](std::vector<VoyageModel> existing) {
            if (!existing.empty()) {
                tellAttempt("Voyage number already exist");
                setBusy(false);
                return;
            }
            SqlHelperVoyage::createVoyage(t.voyageNo, t.myFrom, t.myTo, t.leftBerth, t.vesselName, t.IMONo)
                .then(life_.context(), life_([this, t](int64_t) {
                    // Written only once the row is stored, so a failed insert leaves no
                    // current voyage that has no row.
                    PreferencesStore& preferences = PreferencesStore::instance();
                    preferences.setString(PreferenceKeys::vesselName, t.vesselName);
                    preferences.setString(PreferenceKeys::voyageNo, t.voyageNo);
                    preferences.setString(PreferenceKeys::imoNo, t.IMONo);
                    preferences.setBool(PreferenceKeys::createNewVoyage, true);
                    setBusy(false);
                    // A setting that could not be saved has been told; no success over it.
                    if (preferences.changesSaved())
                        CommonWidget::commonToast("Voyage created successfully.");
                    closeForm();
                }))
                .onFailed(life_.context(), life_([this](const std::exception& error) { failed(error); }));
        }))
        .onFailed(life_.context(), life_([this](const std::exception& error) { failed(error); }));
}

void CreateVoyageScreen::saveEdit()
{
    const VoyageTexts t { field("Voyage no")->text().toStdString(), field("From")->text().toStdString(),
        field("To")->text().toStdString(), field("Left berth SBE")->text().toStdString(),
        field("Vessel name")->text().toStdString(), field("IMO number")->text().toStdString() };
    setBusy(true);
    // The row is addressed by its id, so the voyage number itself can be changed.
    SqlHelperVoyage::updateVoyage(voyage_->id, t.voyageNo, t.myFrom, t.myTo, t.leftBerth, t.vesselName, t.IMONo)
        .then(life_.context(), life_([this, t](int) {
            PreferencesStore& preferences = PreferencesStore::instance();
            // The number is written again because it may have been edited. With the flag set
            // beside it, the edited voyage becomes the current one.
            preferences.setString(PreferenceKeys::voyageNo, t.voyageNo);
            preferences.setBool(PreferenceKeys::createNewVoyage, true);
            // The success toast depends on the settings being saved, but the form closes either
            // way, since the row is already updated.
            if (preferences.changesSaved())
                CommonWidget::commonToast("Voyage updated successfully.");
            setBusy(false);
            closeForm();
        }))
        .onFailed(life_.context(), life_([this](const std::exception& error) { failed(error); }));
}

// Shared end of the failed database steps: the busy state is released so that the user can try
// again with the texts still in the form.
void CreateVoyageScreen::failed(const std::exception& error)
{
    setBusy(false);
    tellAttempt(QString::fromUtf8(error.what()));
}

#include "moc_create_voyage_screen.cpp"
