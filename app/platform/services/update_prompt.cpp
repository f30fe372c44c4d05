#include "platform/services/update_prompt.h"

#include "platform/core/clock.h"
#include "platform/services/link_opener.h"
#include "platform/settings/app_version.h"
#include "platform/settings/link_settings.h"
#include "platform/settings/preferences_store.h"
#include "platform/settings/version_info.h"
#include "platform_base/network_failure.h"

#include <QCoreApplication>
#include <QDebug>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPromise>
#include <QUrl>
#include <atomic>
#include <charconv>
#include <memory>
#include <nlohmann/json.hpp>

namespace {

// A listing is a few lines; anything much larger is not one.
constexpr qint64 maxListingBytes = 64 * 1024;
// As a browser does: a moved listing is followed a few times, not round a loop.
constexpr int maxListingRedirects = 5;

// A connection to the unspecified address (0.0.0.0, [::]) reaches this computer too.
bool onThisComputer(const QUrl& url)
{
    const QString host = url.host();
    const QHostAddress address(host);
    return host == "localhost" || address.isLoopback() || address == QHostAddress(QHostAddress::AnyIPv4)
        || address == QHostAddress(QHostAddress::AnyIPv6);
}

// The listing decides whether users are sent to update, so it is read over https, or plain http only
// from this computer (a listing served for tests or a local mirror). Every address a redirect leads to
// is held to the same, and one elsewhere may not send the request to this computer. The moves are
// followed here, not by Qt, so that an address is judged before anything is sent to it.
std::optional<std::string> refusedAddress(const QUrl& url)
{
    if (url.scheme() == "https" && !url.host().isEmpty())
        return std::nullopt;
    if (url.scheme() == "http" && onThisComputer(url))
        return std::nullopt;
    return "is not https (plain http only on this computer)";
}

std::optional<std::string> refusedHop(const QUrl& from, const QUrl& to)
{
    if (auto refused = refusedAddress(to))
        return refused;
    if (onThisComputer(to) && !onThisComputer(from))
        return "is on this computer, and the listing was not";
    return std::nullopt;
}

std::string largeAnswerText()
{
    return "the update listing's answer was larger than " + std::to_string(maxListingBytes / 1024) + " KiB";
}

std::atomic<long long>& requestTimeoutMs()
{
    static std::atomic<long long> timeout { std::chrono::milliseconds(UpdatePrompt::defaultTimeout).count() };
    return timeout;
}

long long epochMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::instance().now().time_since_epoch()).count();
}

// The version and build number a listing names, or nothing when it is not a listing.
std::optional<std::pair<std::string, std::string>> readListing(const QByteArray& body)
{
    const auto listing = nlohmann::json::parse(body.begin(), body.end(), nullptr, false);
    if (!listing.is_object() || !listing.contains("version") || !listing["version"].is_string())
        return std::nullopt;
    std::string build;
    if (auto it = listing.find("buildNumber"); it != listing.end()) {
        if (it->is_number_unsigned())
            build = std::to_string(it->get<unsigned long long>());
        else if (it->is_string())
            build = it->get<std::string>();
        else
            return std::nullopt;
    }
    return std::pair { listing["version"].get<std::string>(), build };
}

// Qt Network's failure as the screens name it.
std::string unreachedReason(QNetworkReply::NetworkError error)
{
    NetworkFailure failure = NetworkFailure::other;
    switch (error) {
    case QNetworkReply::HostNotFoundError:
        failure = NetworkFailure::addressNotFound;
        break;
    case QNetworkReply::ProxyNotFoundError:
        failure = NetworkFailure::proxyNotFound;
        break;
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::ProxyConnectionRefusedError:
        failure = NetworkFailure::refused;
        break;
    // The transfer time-out ends the request as cancelled; nothing else cancels it.
    case QNetworkReply::TimeoutError:
    case QNetworkReply::ProxyTimeoutError:
    case QNetworkReply::OperationCanceledError:
        failure = NetworkFailure::timedOut;
        break;
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
        failure = NetworkFailure::brokeOff;
        break;
    case QNetworkReply::SslHandshakeFailedError:
        failure = NetworkFailure::notSecure;
        break;
    default:
        break;
    }
    return "the update listing could not be reached: " + networkFailureWords(failure);
}

// A check that learnt nothing, and why; every one is logged.
UpdatePrompt::Check failed(const std::string& why)
{
    qWarning().noquote() << "no update check:" << QString::fromStdString(why);
    return { .failure = why };
}

int statusOf(const QNetworkReply& reply)
{
    return reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

// The statuses that move a resource to the address in their Location header.
bool isMove(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// Where a move leads, against the address that answered it; nothing when it names no address.
std::optional<QUrl> moveTarget(const QNetworkReply& reply)
{
    if (reply.error() != QNetworkReply::NoError || !isMove(statusOf(reply)))
        return std::nullopt;
    const QByteArray location = reply.rawHeader("Location").trimmed();
    const QUrl target = QUrl::fromEncoded(location, QUrl::StrictMode);
    if (location.isEmpty() || !target.isValid())
        return std::nullopt;
    return reply.url().resolved(target);
}

// Why a finished reply holds no listing to read; `stopped` is why the check itself stopped it, if it did.
std::optional<std::string> failureOf(const QNetworkReply& reply, const std::string& stopped)
{
    if (!stopped.empty())
        return stopped;
    const int status = statusOf(reply);
    // An answer broken off after its status line is no answer either.
    if (reply.error() != QNetworkReply::NoError && (status == 0 || status == 200))
        return unreachedReason(reply.error());
    // Asked only without a copy to compare with, so this answer says nothing of the listing.
    if (status == 304)
        return "the update listing answered \"not modified\" (status 304) to a request that did not ask whether it "
               "changed";
    if (status >= 300 && status < 400)
        return "the update listing's address moved (status " + std::to_string(status) + ") without saying where";
    if (status != 200)
        return "the update listing answered with status " + std::to_string(status);
    // Arrived whole before the progress could stop it.
    if (reply.bytesAvailable() > maxListingBytes)
        return largeAnswerText();
    return std::nullopt;
}

UpdatePrompt::Check judge(const QByteArray& body, bool log)
{
    const auto listing = readListing(body);
    const auto published = listing ? AppVersion::parse(listing->first, listing->second) : std::nullopt;
    const VersionInfo& running = VersionInfo::current();
    const auto installed = AppVersion::parse(running.versionName, running.versionCode);
    if (!published || !installed)
        return failed("the update listing's answer was not understood");
    const bool newer = published->isNewerThan(*installed);
    if (log)
        qInfo().noquote() << "update listing:" << QString::fromStdString(listing->first)
                          << "installed:" << QString::fromStdString(running.productVersion)
                          << (newer ? "update" : "no update");
    return { newer ? UpdatePrompt::Outcome::updateAvailable : UpdatePrompt::Outcome::upToDate, listing->first };
}

// One check: its requests, one per address the listing moves to, and the moves taken so far.
struct ListingFetch {
    QNetworkAccessManager* network = nullptr;
    QPromise<UpdatePrompt::Check> promise;
    bool log = false;
    int moves = 0;
};

void finish(const std::shared_ptr<ListingFetch>& fetch, const UpdatePrompt::Check& check)
{
    fetch->promise.addResult(check);
    fetch->promise.finish();
    fetch->network->deleteLater();
}

// Why the check stops at a move instead of asking for its address; nothing when the move is followed.
std::optional<std::string> refusedMove(const ListingFetch& fetch, const QUrl& from, const QUrl& to)
{
    if (fetch.moves == maxListingRedirects)
        return "the update listing moved more than " + std::to_string(maxListingRedirects) + " times";
    if (from.scheme() == "https" && to.scheme() == "http")
        return "the update listing moved from https to plain http";
    if (const auto refused = refusedHop(from, to))
        return "the update listing moved to " + to.toString().toStdString() + ", which " + *refused;
    return std::nullopt;
}

void ask(const std::shared_ptr<ListingFetch>& fetch, const QUrl& url)
{
    QNetworkRequest request(url);
    request.setTransferTimeout(static_cast<int>(requestTimeoutMs().load()));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply* reply = fetch->network->get(request);
    // Why the check itself stopped the answer: too large.
    auto stopped = std::make_shared<std::string>();
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply, stopped](qint64 received, qint64) {
        if (received > maxListingBytes && stopped->empty()) {
            *stopped = largeAnswerText();
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, fetch->network, [fetch, reply, url, stopped] {
        reply->deleteLater();
        if (const auto next = stopped->empty() ? moveTarget(*reply) : std::nullopt) {
            if (const auto refused = refusedMove(*fetch, url, *next)) {
                finish(fetch, failed(*refused));
            } else {
                ++fetch->moves;
                ask(fetch, *next);
            }
            return;
        }
        const auto failure = failureOf(*reply, *stopped);
        if (failure && reply->error() != QNetworkReply::NoError)
            qInfo().noquote() << "update listing reply:" << reply->errorString();
        finish(fetch, failure ? failed(*failure) : judge(reply->read(maxListingBytes), fetch->log));
    });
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
    if (address.empty() || !url.isValid() || url.isRelative()) {
        qInfo() << "no update listing address is set; no update check";
        return QtFuture::makeReadyFuture(Check {});
    }
    if (const auto refused = refusedAddress(url))
        return QtFuture::makeReadyFuture(failed("the update listing's address " + *refused));
    auto fetch = std::make_shared<ListingFetch>();
    fetch->network = new QNetworkAccessManager(QCoreApplication::instance());
    fetch->log = debugLogging_;
    fetch->promise.start();
    QFuture<Check> future = fetch->promise.future();
    ask(fetch, url);
    return future;
}

QFuture<bool> UpdatePrompt::isUpdateAvailable() const
{
    return checkForUpdate().then([](const Check& check) { return check.outcome == Outcome::updateAvailable; });
}

bool UpdatePrompt::shouldPrompt(const std::string& publishedVersion) const
{
    const PreferencesStore& store = PreferencesStore::instance();
    if (store.getString(PreferenceKeys::updatePromptIgnoredVersion) == publishedVersion)
        return false;
    if (store.getString(PreferenceKeys::updatePromptLastVersion) != publishedVersion)
        return true;
    const std::string last = store.getString(PreferenceKeys::updatePromptLastTime).value_or("");
    long long lastMs = 0;
    auto [ptr, error] = std::from_chars(last.data(), last.data() + last.size(), lastMs);
    if (error != std::errc() || ptr != last.data() + last.size())
        return true;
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
    return openLink(address, UrlLauncher::Mode::externalApplication).then([](bool) {});
}
