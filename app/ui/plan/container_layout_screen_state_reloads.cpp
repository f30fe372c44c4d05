/*
 * Loads the stored voyage back into the state groups and keeps them in step after a change: the
 * stowage rows come first, the bay computation follows from them, and the stored manifest is
 * matched last against the computed groups. Store answers come back through `life_`, so they are
 * handled only while the state exists, and hashing runs in the background on data the worker holds
 * itself. The smaller loaders read preferences, the signed-in user and the default input-alert
 * rules. Several methods return a finished future at once, so their callers cannot wait on it for
 * the data.
 */
#include "ui/plan/container_layout_screen_state.h"

#include "common/accounts/authentication.h"
#include "kit/widgets/common_widget.h"
#include "logic/plan/bay_plan_computation.h"
#include "logic/stowage/manifest_matching.h"
#include "models/input_alert_model.h"
#include "platform/settings/keys/home_keys.h"
#include "platform/settings/keys/import_keys.h"
#include "platform/settings/keys/temp_report_keys.h"
#include "platform/settings/preferences_store.h"
#include "platform/settings/version_info.h"
#include "platform_base/background_task.h"

#include <QDebug>
#include <set>

namespace {

// The hosted record is read in the background only; without it the screen works on, so no message.
void logUserRecordFailure(const char* what, const std::exception& error)
{
    qWarning() << what << error.what();
}

using StoredManifestNumbers = std::shared_ptr<const std::vector<std::string>>;
using PreparedManifestNumbers = std::shared_ptr<ManifestMatching::PreparedNumbers>;

// The stored manifest's numbers hashed, and merged into `outlined`, off the UI thread, as a manifest may
// have a million rows; they come back by pointer, as a future hands out copies of its result.
QFuture<PreparedManifestNumbers> prepareStoredNumbers(StoredManifestNumbers numbers, DistinctTextList outlined)
{
    // The worker gets its own hold on both lists through the captures, so it touches no member of
    // the state while the screen goes on.
    return runInBackground([numbers = std::move(numbers), outlined = std::move(outlined)] {
        auto prepared = std::make_shared<ManifestMatching::PreparedNumbers>(
            ManifestMatching::prepareNumbers(*numbers, ContainerLayoutScreenState::markNumber));
        // The merge starts from the numbers already outlined, and the manifest's marks are added
        // after them.
        prepared->merged = outlined;
        prepared->merged.appendAll(prepared->marks);
        return prepared;
    });
}

} // namespace

void ContainerLayoutScreenState::showStoreFailure(const char* what, const std::exception& error)
{
    // The log and the toast carry the same two parts. With "The stowage rows could not be read"
    // and an error text of "disk full", the toast reads "The stowage rows could not be read: disk
    // full".
    qWarning() << what << error.what();
    CommonWidget::commonToast(QStringLiteral("%1: %2").arg(QString::fromUtf8(what), QString::fromUtf8(error.what())));
}

QFuture<bool> ContainerLayoutScreenState::reloadContainerList()
{
    return store_->getBaplieContainerTable().then(life_.context(),
        life_(
            [this](QFuture<std::shared_ptr<std::vector<DataInfo>>> answer) {
                // The continuation takes the future itself and not its value, so a failed read is
                // thrown by result() inside this try and becomes a false answer.
                try {
                    // Taken, not copied: the rows are the ship's whole plan.
                    plan_->takeRows(std::move(*answer.result()));
                } catch (const std::exception& error) {
                    showStoreFailure("The stowage rows could not be read", error);
                    return false;
                }
                // An empty table still counts as a successful read, but a plan computed from
                // earlier rows must not outlive them.
                if (plan().containerList.empty())
                    dropPlan();
                // True means only that the rows were read; callers test containerList themselves
                // before they compute anything.
                return true;
            },
            [] { return false; }));
}

// Returns before the rows are read. The rest hangs on the reload's answer, as the computation, the
// manifest match and the readings need the rows in place.
QFuture<void> ContainerLayoutScreenState::getInitData()
{
    getSaveReportValue();
    reloadContainerList().then(life_.context(), life_([this](bool read) {
        if (!read || plan().containerList.empty()) {
            // This path never gets to the manifest match, whose end turns the loader off, so it is
            // turned off here.
            switchLoader(false);
            return;
        }
        // The computation has to be started before the manifest is asked for, because
        // withStoredManifest waits for planComputed() before it hands the numbers on.
        bayCalculationLogic(false);
        withStoredManifest([this](StoredManifestNumbers numbers) { getReefExcelData(std::move(numbers)); });
        getAllTempData();
        getVoyageNoFromPref();
    }));
    return QtFuture::makeReadyFuture();
}

void ContainerLayoutScreenState::getReefExcelData(std::shared_ptr<const std::vector<std::string>> manifestNumbers)
{
    // The old count and differences are reset before the check for an empty manifest, so a voyage
    // without one shows no match left from before.
    manifest_->takeMatch(0, 0, {});
    if (!manifestNumbers || manifestNumbers->empty())
        return;
    // The stored rows carry only their numbers: the walk counts and compares nothing.
    const DistinctTextList outlined = manifest().manifestMatchList;
    // The identity of the outlined list is noted before the work starts and given to mergeNumbers
    // with the result, which tells it which list the merge was built on.
    prepareStoredNumbers(std::move(manifestNumbers), outlined)
        .then(life_.context(), life_([this, basedOn = outlined.identity()](QFuture<PreparedManifestNumbers> done) {
            try {
                const PreparedManifestNumbers prepared = done.result();
                // Without bay groups a null pointer goes in, not a reference to an empty optional.
                const int matched
                    = ManifestMatching::matchCount(plan().bayGroups ? &*plan().bayGroups : nullptr, *prepared);
                manifest_->takeMatch(matched, 0, {});
                manifest_->mergeNumbers(basedOn, std::move(prepared->merged), std::move(prepared->marks));
            } catch (const std::exception& error) {
                showStoreFailure("The stored manifest could not be matched", error);
            }
            // Stands after the try block so that the loader ends after a failed match as well as
            // after a good one.
            switchLoader(false);
        }));
}

void ContainerLayoutScreenState::getReportData()
{
    const auto stored = PreferencesStore::instance().getStringList(PreferenceKeys::newReportData);
    // A missing preference becomes an empty header, which the home panels take as no open report.
    report_->takeHeader(stored ? *stored : std::vector<std::string>());
}

void ContainerLayoutScreenState::getFileName()
{
    getFilterContainerData();
    getHighlightContainerData();
    PreferencesStore& preferences = PreferencesStore::instance();
    // The name goes with the stored stowage text: every flow that drops the text removes the name too
    // (clearing the data, the all-data import), and a name kept past that would send the export to a
    // text that is gone.
    session_->takeEdiFileName(preferences.getString(PreferenceKeys::ediFileName).value_or(""));
    // Unlike the EDI name above, which becomes empty when none is stored, the manifest's file
    // names are replaced only by a list that has entries.
    if (const auto names = preferences.getStringList(PreferenceKeys::excelFileName); names && !names->empty())
        manifest_->takeFileNames(*names);
}

// For a user who is not new, showDialog is stored as false and both flags are false. For a new
// user the dialog flag follows the stored value and counts as true while none is stored: new and
// unset gives true, true; new and stored false gives true, false.
void ContainerLayoutScreenState::readStartFlags()
{
    PreferencesStore& preferences = PreferencesStore::instance();
    const bool newUser = preferences.getBool(PreferenceKeys::isNewUser).value_or(false);
    if (!newUser)
        preferences.setBool(PreferenceKeys::showDialog, false);
    flags_->takeStartFlags(newUser, newUser && preferences.getBool(PreferenceKeys::showDialog).value_or(true));
}

QFuture<void> ContainerLayoutScreenState::fetchUserData()
{
    AuthenticationHelper auth;
    const std::optional<AuthUser> user = auth.getUser();
    if (!user)
        return QtFuture::makeReadyFuture();
    // The account's own data is shown at once; the hosted record follows when its read answers.
    session_->takeUser(AccountState::User { user->uid, user->email, user->emailVerified });
    const std::string uid = user->uid;
    // The try covers an exception thrown while the read is being started; onFailed covers one that
    // arrives through the future.
    try {
        UserDataCollection::findByUserId(uid)
            .then(life_.context(), life_([this, uid](const std::optional<LoginUserDetail>& record) {
                if (!record)
                    return;
                session_->takeUserRecord(*record);
                const VersionInfo& version = VersionInfo::current();
                // This chain is not returned to the outer one, so the outer onFailed would not see
                // its failure and it needs a handler of its own. An empty answer leaves the record
                // taken above in place.
                UserDataCollection::updateVersionIfNeeded(uid, *record, version.versionName, version.versionCode)
                    .then(life_.context(), life_([this](const std::optional<LoginUserDetail>& updated) {
                        if (!updated)
                            return;
                        session_->takeUserRecord(*updated);
                    }))
                    .onFailed(life_.context(), life_([](const std::exception& error) {
                        logUserRecordFailure("Updating the user record's version failed:", error);
                    }));
            }))
            .onFailed(life_.context(), life_([](const std::exception& error) {
                logUserRecordFailure("Reading the user record failed:", error);
            }));
    } catch (const std::exception& error) {
        logUserRecordFailure("Reading the user record failed:", error);
    }
    return QtFuture::makeReadyFuture();
}

QFuture<void> ContainerLayoutScreenState::insertInputAlertData()
{
    return store_->getInputAlertTable().then(
        life_.context(), life_([this](QFuture<std::vector<InputAlertModel>> answer) {
            try {
                // A table with even one rule is left alone, so the defaults never mix with rules
                // already stored.
                if (!answer.result().empty())
                    return;
            } catch (const std::exception& error) {
                showStoreFailure("The input-alert rules could not be read", error);
                return;
            }
            for (const char* title : { "Loading temp - Set temp", "Delivery air temp - Set temp",
                     "Ret. air temp - Del. air temp", "CO2 (actual) - CO2(set)", "O2(actual) - O2(set)" }) {
                InputAlertModel rule;
                rule.title = title;
                rule.value = 5.0;
                rule.isAllow = 0;
                // Five separate inserts: a failed one shows its own message and does not stop the
                // others. The method's future does not wait for them.
                store_->insertInputAlertTable(rule)
                    .then(life_.context(), life_([](int64_t) {}))
                    .onFailed(life_.context(), life_([this](const std::exception& error) {
                        showStoreFailure("A default input-alert rule could not be stored", error);
                    }));
            }
        }));
}

// Works on the port last put into the flags by choosePortToDelete. The answer is true once the
// delete has succeeded, while the reload, the computation and the recount may still be running.
QFuture<bool> ContainerLayoutScreenState::deleteAllContainerOfPort()
{
    return store_->deleteBaplieContainerByPort(screenFlags().portToDelete.value_or(""))
        .then(life_.context(),
            life_(
                [this](QFuture<int> deleted) {
                    try {
                        deleted.result();
                    } catch (const std::exception& error) {
                        qWarning() << "Deleting the port's containers failed:" << error.what();
                        return false;
                    }
                    // The rows are emptied before the reload so that the deleted containers are
                    // not listed while the store is read again.
                    plan_->takeRows({});
                    reloadContainerList().then(life_.context(), life_([this](bool read) {
                        // reloadContainerList has already shown the message for a failed read.
                        if (!read)
                            return;
                        // With no rows left the reload has dropped the plan, so there is nothing
                        // to compute; the recount runs in either case, as the old count belongs to
                        // the old rows.
                        if (!plan().containerList.empty())
                            bayCalculationLogic(false);
                        recountManifestMatch();
                    }));
                    return true;
                },
                // The state went away before the store answered.
                [] { return false; }));
}

void ContainerLayoutScreenState::withStoredManifest(std::function<void(StoredManifestNumbers)> then)
{
    // Only the numbers: a stored manifest may have a million rows.
    store_->getExcelFileNumbers().then(
        life_.context(), life_([this, then = std::move(then)](QFuture<StoredManifestNumbers> stored) {
            try {
                // The manifest group holds the numbers while the computation is awaited, and
                // takeStoredRows fetches them from there just before `then` is called.
                manifest_->holdStoredRows(stored.result());
            } catch (const std::exception& error) {
                showStoreFailure("The reefer manifest could not be read", error);
                return;
            }
            // The match needs the groups; the computation runs off the UI thread, so wait for it.
            planComputed().then(life_.context(), life_([this, then] { then(manifest_->takeStoredRows()); }));
        }));
}

void ContainerLayoutScreenState::recountManifestMatch()
{
    withStoredManifest([this](StoredManifestNumbers numbers) {
        // No numbers means no stored manifest to count, and the present match stays as it is.
        if (!numbers)
            return;
        // Nothing is outlined anew here: an empty list goes in, and of the prepared result only
        // the count is used.
        prepareStoredNumbers(std::move(numbers), {})
            .then(life_.context(), life_([this](QFuture<PreparedManifestNumbers> done) {
                try {
                    const int matched
                        = ManifestMatching::matchCount(plan().bayGroups ? &*plan().bayGroups : nullptr, *done.result());
                    // The set-point findings of the last import stay: only the count follows the plan.
                    manifest_->takeMatch(matched, manifest().manifestInvalidTempCount, manifest().manifestDifferences);
                } catch (const std::exception& error) {
                    showStoreFailure("The stored manifest could not be matched", error);
                }
            }));
    });
}
