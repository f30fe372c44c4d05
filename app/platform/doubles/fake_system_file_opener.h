#pragma once

#include "platform/services/system_file_opener.h"

#include <optional>
#include <stdexcept>
#include <vector>

// Test double: records every opened path and answers `result`, or fails with `failure` when one is
// set (the channel gone).
class FakeSystemFileOpener final : public SystemFileOpener {
public:
    std::vector<std::string> opened;
    Result result { ResultType::done, "done" };
    std::optional<std::string> failure;

    QFuture<Result> open(const std::string& path) override
    {
        opened.push_back(path);
        if (failure)
            return QtFuture::makeExceptionalFuture<Result>(std::make_exception_ptr(std::runtime_error(*failure)));
        return QtFuture::makeReadyFuture(result);
    }
};
