#pragma once

#include <QFuture>
#include <chrono>
#include <string>

// The application-update prompt: fetches the update listing (a small JSON document naming the published
// version, see the README) and compares it with the running version. An address not set, a listing that
// cannot be reached, refuses, answers too slowly or is not understood means "no update": nobody is
// prompted because of a fault. It also remembers the prompts it showed (in the preferences store): the
// version the user chose to ignore, and the time and version of the last prompt. How the listing is
// fetched, and which addresses it may be fetched from: see fetchListing.
class UpdatePrompt {
public:
    enum class Outcome { updateAvailable, upToDate, failed };
    struct Check {
        Outcome outcome = Outcome::failed;
        std::string publishedVersion; // as the listing wrote it; empty when it could not be read
        // Why the check failed, in a few words ("the update listing could not be reached: the
        // connection was refused"); empty unless it failed on the network or in the listing.
        std::string failure;
    };

    static constexpr auto defaultTimeout = std::chrono::seconds(10);

    explicit UpdatePrompt(std::chrono::milliseconds reAlertInterval, bool debugLogging = false);

    // Forgets every remembered prompt.
    static void clearSavedSettings();

    // Runs on the UI thread (Qt Network); never fails: faults give Outcome::failed.
    QFuture<Check> checkForUpdate() const;
    // Yes when the listing's version is higher than the running one.
    QFuture<bool> isUpdateAvailable() const;

    // Whether a prompt for `publishedVersion` is due: not ignored, and not shown for it within the
    // re-alert interval.
    bool shouldPrompt(const std::string& publishedVersion) const;
    void rememberPrompt(const std::string& publishedVersion) const;
    void ignoreVersion(const std::string& publishedVersion) const;

    // Opens the store listing in an external application (a failure is told, see openLink); an address
    // not set is only logged: without one, the prompts do not offer to open it (storeListingIsSet) and
    // say what is missing (missingStoreListingText).
    static QFuture<void> openStoreListing();
    static bool storeListingIsSet();
    static std::string missingStoreListingText();

    // The time allowed for the whole check, every lookup, move and byte included; tests shorten it.
    static void setRequestTimeout(std::chrono::milliseconds timeout);

private:
    std::chrono::milliseconds reAlertInterval_;
    bool debugLogging_;
};
