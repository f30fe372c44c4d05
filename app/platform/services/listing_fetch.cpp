#include "platform/services/listing_fetch.h"

#include "platform/services/host_resolver.h"
#include "platform/services/this_computer_address.h"
#include "platform_base/log_text.h"
#include "platform_base/network_failure.h"

#include <QCoreApplication>
#include <QDebug>
#include <QHostAddress>
#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QPromise>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <memory>
#include <optional>

namespace {

// A listing is a few lines; anything much larger is not one.
constexpr qint64 maxListingBytes = 64 * 1024;
// As a browser does: a moved listing is followed a few times, not round a loop.
constexpr int maxListingRedirects = 5;

std::string unreachedText(NetworkFailure failure)
{
    return "the update listing could not be reached: " + networkFailureWords(failure);
}

std::string largeAnswerText()
{
    return "the update listing's answer was larger than " + std::to_string(maxListingBytes / 1024) + " KiB";
}

// An address a server named, as the check tells it: a long one is cut.
std::string shown(const QUrl& url)
{
    return textForTheLog(url.toString(QUrl::FullyEncoded).toStdString());
}

// Qt Network's failure as the screens name it.
NetworkFailure networkFailureOf(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::HostNotFoundError:
        return NetworkFailure::addressNotFound;
    case QNetworkReply::ProxyNotFoundError:
        return NetworkFailure::proxyNotFound;
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::ProxyConnectionRefusedError:
        return NetworkFailure::refused;
    case QNetworkReply::TimeoutError:
    case QNetworkReply::ProxyTimeoutError:
        return NetworkFailure::timedOut;
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
        return NetworkFailure::brokeOff;
    case QNetworkReply::SslHandshakeFailedError:
        return NetworkFailure::notSecure;
    default:
        return NetworkFailure::other;
    }
}

// A failure to connect to one address of a name, after which the next may still answer.
bool connectionNotMade(QNetworkReply::NetworkError error)
{
    return error == QNetworkReply::ConnectionRefusedError || error == QNetworkReply::UnknownNetworkError;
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

// Why a finished reply that is not a move holds no listing to read; `stopped` is why the check itself
// stopped it, if it did.
std::optional<std::string> failureOf(const QNetworkReply& reply, const std::string& stopped)
{
    if (!stopped.empty())
        return stopped;
    const int status = statusOf(reply);
    // Reached, but its body did not inflate (gzip, deflate, ...).
    if (reply.error() == QNetworkReply::UnknownContentError && status == 200)
        return "the update listing's answer could not be read";
    // An answer broken off after its status line is no answer either.
    if (reply.error() != QNetworkReply::NoError && (status == 0 || status == 200 || isMove(status)))
        return unreachedText(networkFailureOf(reply.error()));
    // Asked only without a copy to compare with, so this answer says nothing of the listing.
    if (status == 304)
        return "the update listing answered \"not modified\" (status 304) to a request that did not ask whether it "
               "changed";
    if (status != 200)
        return "the update listing answered with status " + std::to_string(status);
    // Arrived whole before the progress could stop it.
    if (reply.bytesAvailable() > maxListingBytes)
        return largeAnswerText();
    return std::nullopt;
}

// Where a move leads, against the address it was asked at, or why it leads nowhere the check can go.
struct MoveTarget {
    std::optional<QUrl> url;
    std::string failure;
};

MoveTarget moveTarget(const QNetworkReply& reply, const QUrl& asked)
{
    const std::string moved = "the update listing's address moved (status " + std::to_string(statusOf(reply)) + ")";
    // Qt drops every header of an answer when one of them is too large to read (above 100 KiB).
    if (reply.rawHeaderList().isEmpty())
        return { .failure = moved + ", but its answer's headers could not be read" };
    const QByteArray location = reply.rawHeader("Location").trimmed();
    if (location.isEmpty())
        return { .failure = moved + " without saying where" };
    const QUrl target = QUrl::fromEncoded(location, QUrl::StrictMode);
    if (!target.isValid())
        return { .failure = moved + " to an address that is not valid" };
    return { .url = asked.resolved(target) };
}

// One check: its requests, one per address the listing moves to, the moves taken so far, and whether
// it has ended (answered, refused or out of time), after which nothing it started goes on.
struct ListingFetch {
    QPointer<QNetworkAccessManager> network;
    QPromise<ListingAnswer> promise;
    int moves = 0;
    bool ended = false;
};

void endFetch(const std::shared_ptr<ListingFetch>& fetch, ListingAnswer answer)
{
    if (fetch->ended)
        return;
    fetch->ended = true;
    fetch->promise.addResult(std::move(answer));
    fetch->promise.finish();
    // Takes the request under way with it.
    fetch->network->deleteLater();
}

void failFetch(const std::shared_ptr<ListingFetch>& fetch, std::string why)
{
    endFetch(fetch, { .failure = std::move(why) });
}

// One address the check is at: where it was asked, and whether the address that answered the move
// that led here is on this computer (nothing for the listing's own address).
struct Hop {
    QUrl url;
    std::optional<bool> fromThisComputer;

    std::string refusal(const std::string& why) const
    {
        if (!fromThisComputer)
            return "the update listing's address " + why;
        return "the update listing moved to " + shown(url) + ", which " + why;
    }
};

constexpr const char* notSecure = "is not https (plain http only on this computer)";

void visitHop(const std::shared_ptr<ListingFetch>& fetch, const Hop& hop);

// The request to one judged address, with the name kept for the server.
QNetworkRequest pinnedRequest(const QUrl& url, const QHostAddress& address)
{
    QUrl pinned = url;
    pinned.setHost(address.toString());
    QNetworkRequest request(pinned);
    request.setRawHeader("Host", url.authority(QUrl::FullyEncoded | QUrl::RemoveUserInfo).toLatin1());
    if (url.scheme() == "https")
        request.setPeerVerifyName(url.host());
    // HTTP/2 would name the address connected to, not the host, as the request's authority.
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    // Moves are followed here, not by Qt, so that each address is judged before anything is sent to it.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    return request;
}

// Why the check stops at a move instead of asking for its address; nothing when the move is followed.
std::optional<std::string> refusedMove(const ListingFetch& fetch, const QUrl& from, const QUrl& to)
{
    if (fetch.moves == maxListingRedirects)
        return "the update listing moved more than " + std::to_string(maxListingRedirects) + " times";
    if (from.scheme() == "https" && to.scheme() == "http")
        return "the update listing moved from https to plain http";
    return std::nullopt;
}

void askAddress(
    const std::shared_ptr<ListingFetch>& fetch, const Hop& hop, const QList<QHostAddress>& addresses, qsizetype index)
{
    QNetworkReply* reply = fetch->network->get(pinnedRequest(hop.url, addresses[index]));
    // Why the check itself stopped the answer: too large.
    auto stopped = std::make_shared<std::string>();
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply, stopped](qint64 received, qint64) {
        if (received > maxListingBytes && stopped->empty()) {
            *stopped = largeAnswerText();
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, fetch->network, [fetch, reply, hop, addresses, index, stopped] {
        reply->deleteLater();
        if (fetch->ended)
            return;
        if (stopped->empty() && statusOf(*reply) == 0 && connectionNotMade(reply->error())
            && index + 1 < addresses.size()) {
            askAddress(fetch, hop, addresses, index + 1);
            return;
        }
        if (stopped->empty() && reply->error() == QNetworkReply::NoError && isMove(statusOf(*reply))) {
            const MoveTarget target = moveTarget(*reply, hop.url);
            if (!target.url)
                return failFetch(fetch, target.failure);
            if (const auto refused = refusedMove(*fetch, hop.url, *target.url))
                return failFetch(fetch, *refused);
            ++fetch->moves;
            visitHop(fetch, { *target.url, reachesThisComputer(addresses[index]) });
            return;
        }
        const auto failure = failureOf(*reply, *stopped);
        if (failure && reply->error() != QNetworkReply::NoError)
            qInfo().noquote() << "update listing reply:"
                              << QString::fromStdString(textForTheLog(reply->errorString().toStdString()));
        if (failure)
            return failFetch(fetch, *failure);
        endFetch(fetch, { .body = reply->read(maxListingBytes) });
    });
}

// Judges where the addresses of a hop lead, then asks the first of them.
void judgeAddresses(const std::shared_ptr<ListingFetch>& fetch, const Hop& hop, const QList<QHostAddress>& addresses)
{
    if (addresses.isEmpty())
        return failFetch(fetch, unreachedText(NetworkFailure::addressNotFound));
    const auto here = std::count_if(addresses.begin(), addresses.end(), reachesThisComputer);
    if (hop.url.scheme() == "http" && here < addresses.size())
        return failFetch(fetch, hop.refusal(notSecure));
    if (hop.fromThisComputer && !*hop.fromThisComputer && here > 0)
        return failFetch(fetch, hop.refusal("is on this computer, and the listing was not"));
    askAddress(fetch, hop, addresses, 0);
}

void visitHop(const std::shared_ptr<ListingFetch>& fetch, const Hop& hop)
{
    const QString scheme = hop.url.scheme();
    const QString host = hop.url.host();
    if ((scheme != "https" && scheme != "http") || host.isEmpty())
        return failFetch(fetch, hop.refusal(notSecure));
    if (const QHostAddress literal(host); !literal.isNull())
        return judgeAddresses(fetch, hop, { literal });
    HostResolver::instance().addressesOf(host).then(fetch->network, [fetch, hop](const QList<QHostAddress>& addresses) {
        if (!fetch->ended)
            judgeAddresses(fetch, hop, addresses);
    });
}

} // namespace

QFuture<ListingAnswer> fetchListing(const QUrl& url, std::chrono::milliseconds bound)
{
    auto fetch = std::make_shared<ListingFetch>();
    fetch->network = new QNetworkAccessManager(QCoreApplication::instance());
    fetch->promise.start();
    QFuture<ListingAnswer> answer = fetch->promise.future();
    auto* deadline = new QTimer(fetch->network);
    deadline->setSingleShot(true);
    QObject::connect(deadline, &QTimer::timeout, fetch->network,
        [fetch] { failFetch(fetch, unreachedText(NetworkFailure::timedOut)); });
    deadline->start(bound);
    visitHop(fetch, { url, std::nullopt });
    return answer;
}
