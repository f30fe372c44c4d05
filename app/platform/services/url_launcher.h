#pragma once

#include <QFuture>
#include <memory>
#include <string>

// Hands links (https:, mailto:, file:) to the system's handler.
class UrlLauncher {
public:
    using ServiceKey = UrlLauncher;

    enum class Mode { platformDefault, externalApplication };

    // What the system did with a link: opened it, or why not in a few plain words.
    struct Outcome {
        bool opened = false;
        std::string reason;
    };

    virtual ~UrlLauncher() = default;
    virtual QFuture<bool> canLaunch(const std::string& url) = 0;
    // Answers once the system's opener has ended: a failure is told however late it comes.
    virtual QFuture<Outcome> launch(const std::string& url, Mode mode = Mode::platformDefault) = 0;

    // Over the channel "vantrel/url_launcher" (methods "canLaunch", "launch"; argument {"url", "mode"};
    // "launch" answers {"type", "message"}, the type "done" when it was opened).
    static UrlLauncher& instance();
};
