#pragma once

#include "platform/services/share_service.h"

// Test double: records every shared set of files.
class FakeShareService final : public ShareService {
public:
    std::vector<std::vector<std::string>> shared;

    QFuture<Outcome> shareFiles(const std::vector<std::string>& paths, const std::string&) override
    {
        shared.push_back(paths);
        return QtFuture::makeReadyFuture(Outcome::success);
    }
};
