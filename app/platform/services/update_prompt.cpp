/*
 * Decides whether a newer version is published and whether the user should be told now. A check
 * goes from the configured address through fetchListing to judge(), which reads the JSON and
 * compares it with the running version; each fault on the way becomes a Check whose outcome is
 * failed. The prompt memory is separate: shouldPrompt() only reads the preferences that
 * rememberPrompt() and ignoreVersion() write, so a caller has to record a shown prompt itself.
 */
#include "platform/services/update_prompt.h"

#include "platform/core/clock.h"
#include "platform/services/link_opener.h"
#include "platform/services/listing_fetch.h"
#include "platform/settings/app_version.h"
#include "platform/settings/keys/update_prompt_keys.h"
#include "platform/settings/link_settings.h"
#include "platform/settings/preferences_store.h"
#include "platform/settings/version_info.h"

#include <QDebug>
#include <QUrl>
#include <atomic>
#include <charconv>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

namespace {

// Shared by all instances and held in milliseconds, 10000 at first. Each check reads it when it
// starts, so a change affects later checks and not one already running.
std::atomic<long long>& requestTimeoutMs()
{
    static std::atomic<long long> timeout { std::chrono::milliseconds(UpdatePrompt::defaultTimeout).count() };
    return timeout;
}

// Both the saved prompt time and the time compared with it come from here, so they share one clock
// and one unit.
long long epochMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::instance().now().time_since_epoch()).count();
}

// The version and build number a listing names, or nothing when it is not a listing.
std::optional<std::pair<std::string, std::string>> readListing(const QByteArray& body)
{
    // With exceptions switched off, malformed text gives a discarded value, which fails the
    // is_object() test like any other non-listing.
    const auto listing = nlohmann::json::parse(body.begin(), body.end(), nullptr, false);
    if (!listing.is_object() || !listing.contains("version") || !listing["version"].is_string())
        return std::nullopt;
    // Stays empty when the listing has no build number, which is allowed; one of the wrong kind
    // rejects the whole listing.
    std::string build;
    if (auto it = listing.find("buildNumber"); it != listing.end()) {
        // 42 and "42" both give "42". The parser stores non-negative integers as unsigned, so -1
        // and 4.5 fit neither branch and are refused.
        if (it->is_number_unsigned())
            build = std::to_string(it->get<unsigned long long>());
        else if (it->is_string())
            build = it->get<std::string>();
        else
            return std::nullopt;
    }
    return std::pair { listing["version"].get<std::string>(), build };
}

// A check that learnt nothing, and why; every one is logged.
UpdatePrompt::Check failed(const std::string& why)
{
    qWarning().noquote() << "no update check:" << QString::fromStdString(why);
    // The outcome keeps its default, failed, and the published version stays empty.
    return { .failure = why };
}

UpdatePrompt::Check judge(const QByteArray& body, bool log)
{
    const auto listing = readListing(body);
    const auto published = listing ? AppVersion::parse(listing->first, listing->second) : std::nullopt;
    const VersionInfo& running = VersionInfo::current();
    const auto installed = AppVersion::parse(running.versionName, running.versionCode);
    // Either version failing to parse ends the check, since there is nothing to compare; an
    // unreadable installed version is reported with the same words.
    if (!published || !installed)
        return failed("the update listing's answer was not understood");
    const bool newer = published->isNewerThan(*installed);
    if (log)
        qInfo().noquote() << "update listing:" << QString::fromStdString(listing->first)
                          << "installed:" << QString::fromStdString(running.productVersion)
                          << (newer ? "update" : "no update");
    // An equal or older published version gives upToDate. The version text is passed on as the
    // listing wrote it, the form in which prompts are remembered.
    return { newer ? UpdatePrompt::Outcome::updateAvailable : UpdatePrompt::Outcome::upToDate, listing->first };
}

} // namespace

UpdatePrompt::UpdatePrompt(std::chrono::milliseconds reAlertInterval, bool debugLogging)
    : reAlertInterval_(reAlertInterval)
    , debugLogging_(debugLogging)
{
}

void UpdatePrompt::clearSavedSettings()
{
    PreferencesStore& store = PreferencesStore::instance();
    for (PreferenceKey key : { PreferenceKeys::updatePromptIgnoredVersion, PreferenceKeys::updatePromptLastTime,
             PreferenceKeys::updatePromptLastVersion })
        store.remove(key);
}

QFuture<UpdatePrompt::Check> UpdatePrompt::checkForUpdate() const
{
    const std::string address = LinkSettings::current().updateListingUrl;
    const QUrl url(QString::fromStdString(address));
    // An address without a scheme, such as "example/listing.json", is relative and treated like
    // one not set. The Check returned is failed with an empty failure text, which sets this case
    // apart from a real fault.
    if (address.empty() || !url.isValid() || url.isRelative()) {
        qInfo() << "no update listing address is set; no update check";
        return QtFuture::makeReadyFuture(Check {});
    }
    // Copied so that the continuation does not need this object, which may be gone when the answer
    // arrives.
    const bool log = debugLogging_;
    return fetchListing(url, std::chrono::milliseconds(requestTimeoutMs().load()))
        .then([log](const ListingAnswer& answer) {
            return answer.failure.empty() ? judge(answer.body, log) : failed(answer.failure);
        });
}

QFuture<bool> UpdatePrompt::isUpdateAvailable() const
{
    // A failed check gives false here, just like an up-to-date one.
    return checkForUpdate().then([](const Check& check) { return check.outcome == Outcome::updateAvailable; });
}

bool UpdatePrompt::shouldPrompt(const std::string& publishedVersion) const
{
    const PreferencesStore& store = PreferencesStore::instance();
    // A setting never stored is an empty optional and equals no version, so nothing counts as
    // ignored then.
    if (store.getString(PreferenceKeys::updatePromptIgnoredVersion) == publishedVersion)
        return false;
    // The interval holds only for the version last prompted for; a different one is due at once.
    if (store.getString(PreferenceKeys::updatePromptLastVersion) != publishedVersion)
        return true;
    const std::string last = store.getString(PreferenceKeys::updatePromptLastTime).value_or("");
    long long lastMs = 0;
    auto [ptr, error] = std::from_chars(last.data(), last.data() + last.size(), lastMs);
    // The whole text must be a number: an empty time or "1700x" cannot be trusted as a date, so
    // the prompt is due.
    if (error != std::errc() || ptr != last.data() + last.size())
        return true;
    // With an interval of 3000 ms and a prompt at 1000, the next is due from 4000 on, that moment
    // included.
    return epochMs() - lastMs >= reAlertInterval_.count();
}

void UpdatePrompt::rememberPrompt(const std::string& publishedVersion) const
{
    PreferencesStore& store = PreferencesStore::instance();
    store.setString(PreferenceKeys::updatePromptLastTime, std::to_string(epochMs()));
    store.setString(PreferenceKeys::updatePromptLastVersion, publishedVersion);
}

void UpdatePrompt::ignoreVersion(const std::string& publishedVersion) const
{
    // One version is held at a time, so ignoring another replaces it and a later release prompts
    // again.
    PreferencesStore::instance().setString(PreferenceKeys::updatePromptIgnoredVersion, publishedVersion);
}

void UpdatePrompt::setRequestTimeout(std::chrono::milliseconds timeout)
{
    requestTimeoutMs() = timeout.count();
}

bool UpdatePrompt::storeListingIsSet()
{
    return !LinkSettings::current().storeListingUrl.empty();
}

std::string UpdatePrompt::missingStoreListingText()
{
    return "No store listing is set in this installation (\"storeListingUrl\" in backend_options.json), so it cannot "
           "be opened from here.";
}

QFuture<void> UpdatePrompt::openStoreListing()
{
    const std::string address = LinkSettings::current().storeListingUrl;
    if (address.empty()) {
        qInfo() << "no store listing address is set; nothing opened";
        return QtFuture::makeReadyFuture();
    }
    // The result is dropped because callers only wait for the attempt to end.
    return openLink(address, UrlLauncher::Mode::externalApplication).then([](bool) {});
}
