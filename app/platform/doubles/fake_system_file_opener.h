#pragma once

#include "platform/system_file_opener.h"

#include <vector>

// Test double: records every opened path.
class FakeSystemFileOpener final : public SystemFileOpener {
public:
    std::vector<std::string> opened;

    QFuture<Result> open(const std::string& path) override
    {
        opened.push_back(path);
        return QtFuture::makeReadyValueFuture(Result { ResultType::done, "done" });
    }
};
