#include "platform/services/link_opener.h"

#include <QDebug>
#include <exception>

QFuture<bool> openLink(const std::string& link, UrlLauncher::Mode mode)
{
    if (link.empty()) {
        qInfo() << "no address is set for this link; nothing opened";
        return QtFuture::makeReadyFuture(false);
    }
    try {
        return UrlLauncher::instance()
            .launch(link, mode)
            .then([](bool) { return true; })
            .onFailed([](const std::exception& error) {
                qWarning().noquote() << "could not open link:" << error.what();
                return false;
            });
    } catch (const std::exception& error) {
        qWarning().noquote() << "could not open link:" << error.what();
        return QtFuture::makeReadyFuture(false);
    }
}
