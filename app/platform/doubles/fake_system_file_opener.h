#pragma once

#include "platform/services/system_file_opener.h"

#include <vector>

// Test double: records every opened path.
class FakeSystemFileOpener final : public SystemFileOpener {
public:
    std::vector<std::string> opened;

    QFuture<Result> open(const std::string& path) override
    {
        opened.push_back(path);
        return QtFuture::makeReadyFuture(Result { ResultType::done, "done" });
    }
};
