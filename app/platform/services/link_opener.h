#pragma once

#include "platform/services/url_launcher.h"

#include <QFuture>
#include <string>

// The screens' `open`: hands a web or mail link to the system's handler and yields true once it was
// handed over, whatever the handler answered. A failed hand-off is logged and yields false. An empty
// link (an address not set) is only logged.
QFuture<bool> openLink(const std::string& link, UrlLauncher::Mode mode = UrlLauncher::Mode::platformDefault);
