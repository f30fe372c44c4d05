#pragma once

#include "platform/services/system_file_opener.h"

#include <vector>

// Test double: records every opened path and answers with `answer`.
class FakeSystemFileOpener final : public SystemFileOpener {
public:
    std::vector<std::string> opened;
    Result answer { ResultType::done, "done" };

    QFuture<Result> open(const std::string& path) override
    {
        opened.push_back(path);
        return QtFuture::makeReadyFuture(answer);
    }
};
