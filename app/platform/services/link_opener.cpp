/*
 * Passes a link to the UrlLauncher and folds every way it can go wrong into a false result.
 * Refusals, later failures and immediate exceptions all meet in tellNotOpened, which logs and
 * shows one message.
 */
#include "platform/services/link_opener.h"

#include "platform/core/user_notice.h"

#include <QDebug>
#include <QUrl>
#include <exception>

namespace {

// A mail link's whole text carries its subject and body; the user needs its recipient.
QString shownLink(const std::string& link)
{
    const QString text = QString::fromStdString(link);
    if (!text.startsWith("mailto:", Qt::CaseInsensitive))
        return text;
    // The query is cut off before decoding, so an encoded "?" in the recipient survives.
    // "mailto:a%40b?subject=Hi" gives "a@b".
    const QString recipient = QUrl::fromPercentEncoding(text.mid(7).section('?', 0, 0).toUtf8());
    return recipient.isEmpty() ? QStringLiteral("a new mail") : "a new mail to " + recipient;
}

// "Could not open https://...: why." (or "... a new mail to support@...: why.").
bool tellNotOpened(const std::string& link, const QString& reason)
{
    const QString message = QStringLiteral("Could not open %1: %2.").arg(shownLink(link), reason);
    qWarning().noquote() << message;
    UserNotice::show(message);
    return false;
}

} // namespace

QFuture<bool> openLink(const std::string& link, UrlLauncher::Mode mode)
{
    if (link.empty()) {
        qInfo() << "no address is set for this link; nothing opened";
        return QtFuture::makeReadyFuture(false);
    }
    try {
        return UrlLauncher::instance()
            .launch(link, mode)
            .then([link](const UrlLauncher::Outcome& outcome) {
                // tellNotOpened runs only when the link was not opened, and its constant false
                // becomes the result.
                return outcome.opened || tellNotOpened(link, QString::fromStdString(outcome.reason));
            })
            .onFailed(
                [link](const std::exception& error) { return tellNotOpened(link, QString::fromUtf8(error.what())); });
    } catch (const std::exception& error) {
        // Catches what is thrown before there is a future for onFailed to act on.
        return QtFuture::makeReadyFuture(tellNotOpened(link, QString::fromUtf8(error.what())));
    }
}
