#pragma once

#include <QFuture>
#include <memory>
#include <string>

// Hands links (https:, mailto:, file:) to the system's handler.
class UrlLauncher {
public:
    using ServiceKey = UrlLauncher;

    enum class Mode { platformDefault, externalApplication };

    virtual ~UrlLauncher() = default;
    virtual QFuture<bool> canLaunch(const std::string& url) = 0;
    // True when the system took the link.
    virtual QFuture<bool> launch(const std::string& url, Mode mode = Mode::platformDefault) = 0;

    // Over the channel "vantrel/url_launcher" (methods "canLaunch", "launch"; argument {"url", "mode"}).
    static UrlLauncher& instance();
};
