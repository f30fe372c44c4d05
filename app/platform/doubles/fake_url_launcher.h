#pragma once

#include "platform/services/url_launcher.h"

#include <vector>

// Test double: records every launched link.
class FakeUrlLauncher final : public UrlLauncher {
public:
    std::vector<std::string> launched;
    bool accept = true;

    QFuture<bool> canLaunch(const std::string&) override { return QtFuture::makeReadyFuture(accept); }
    QFuture<bool> launch(const std::string& url, Mode) override
    {
        launched.push_back(url);
        return QtFuture::makeReadyFuture(accept);
    }
};
