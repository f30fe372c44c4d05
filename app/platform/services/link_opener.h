#pragma once

#include "platform/services/url_launcher.h"

#include <QFuture>
#include <string>

// The one way the program opens a web or mail link: hands it to the system's handler and yields
// whether it was opened. A link that is not opened, at once or when the opener fails later, is told
// to the user (a toast naming the link, or the mail's recipient, and why) and logged; the flag is
// false then. An empty link (an address not set) is only logged.
QFuture<bool> openLink(const std::string& link, UrlLauncher::Mode mode = UrlLauncher::Mode::platformDefault);
