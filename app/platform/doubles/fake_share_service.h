#pragma once

#include "platform/services/share_service.h"

#include <optional>
#include <stdexcept>

// Test double: records every shared set of files and answers `outcome`, or fails with `failure` when
// one is set (the channel gone).
class FakeShareService final : public ShareService {
public:
    std::vector<std::vector<std::string>> shared;
    Outcome outcome = Outcome::success;
    std::optional<std::string> failure;

    QFuture<Outcome> shareFiles(const std::vector<std::string>& paths, const std::string&) override
    {
        shared.push_back(paths);
        if (failure)
            return QtFuture::makeExceptionalFuture<Outcome>(std::make_exception_ptr(std::runtime_error(*failure)));
        return QtFuture::makeReadyFuture(outcome);
    }
};
