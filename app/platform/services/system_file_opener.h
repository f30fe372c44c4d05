#pragma once

#include <QFuture>
#include <memory>
#include <string>

// Opens a file with the system's default application for its type.
class SystemFileOpener {
public:
    using ServiceKey = SystemFileOpener;

    enum class ResultType { done, fileNotFound, noAppToOpen, error };
    struct Result {
        ResultType type = ResultType::error;
        std::string message;
    };

    virtual ~SystemFileOpener() = default;
    virtual QFuture<Result> open(const std::string& path) = 0;

    // Over the channel "vantrel/url_launcher" (method "openFile"; argument {"path"}; answer {"type", "message"}).
    static SystemFileOpener& instance();
};
