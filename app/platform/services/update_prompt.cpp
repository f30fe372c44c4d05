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

// Qt Network's failure as the screens name it; `cut` when the check itself stopped an answer too large.
std::string unreachedReason(QNetworkReply::NetworkError error, bool cut)
{
    if (cut)
        return "the update listing's answer was too large to be one";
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

UpdatePrompt::Check judge(const QByteArray& body, bool log)
{
    const auto listing = readListing(body);
    const auto published = listing ? AppVersion::parse(listing->first, listing->second) : std::nullopt;
    const VersionInfo& running = VersionInfo::current();
    const auto installed = AppVersion::parse(running.versionName, running.versionCode);
    if (!published || !installed) {
        qWarning() << "update listing not understood";
        return { .failure = "the update listing's answer was not understood" };
    }
    const bool newer = published->isNewerThan(*installed);
    if (log)
        qInfo().noquote() << "update listing:" << QString::fromStdString(listing->first)
                          << "installed:" << QString::fromStdString(running.productVersion)
                          << (newer ? "update" : "no update");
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
    if (address.empty() || !url.isValid() || url.isRelative()) {
        qInfo() << "no update listing address is set; no update check";
        return QtFuture::makeReadyFuture(Check {});
    }
    auto promise = std::make_shared<QPromise<Check>>();
    promise->start();
    QFuture<Check> future = promise->future();

    auto* network = new QNetworkAccessManager(QCoreApplication::instance());
    QNetworkRequest request(url);
    request.setTransferTimeout(static_cast<int>(requestTimeoutMs().load()));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = network->get(request);
    const bool log = debugLogging_;
    auto cut = std::make_shared<bool>(false);
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply, cut](qint64 received, qint64) {
        if (received > maxListingBytes) {
            *cut = true;
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, network, [promise, reply, network, log, cut] {
        Check check;
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // An answer broken off (or cut as too large) after its status line is no answer either.
        if (reply->error() != QNetworkReply::NoError && (status == 0 || status == 200)) {
            qWarning().noquote() << "update listing not reached:" << reply->errorString();
            check.failure = unreachedReason(reply->error(), *cut);
        } else if (status != 200) {
            qWarning() << "update listing answered" << status;
            check.failure = "the update listing answered with status " + std::to_string(status);
        } else if (reply->bytesAvailable() > maxListingBytes) {
            // Arrived whole before the progress could cut it.
            check.failure = unreachedReason(reply->error(), true);
        } else {
            check = judge(reply->read(maxListingBytes), log);
        }
        promise->addResult(check);
        promise->finish();
        reply->deleteLater();
        network->deleteLater();
    });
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

QFuture<void> UpdatePrompt::openStoreListing()
{
    const std::string address = LinkSettings::current().storeListingUrl;
    if (address.empty()) {
        qInfo() << "no store listing address is set; nothing opened";
        return QtFuture::makeReadyFuture();
    }
    return openLink(address, UrlLauncher::Mode::externalApplication).then([](bool) {});
}
