#pragma once

#include <memory>
#include <string>

// Opening a written file with the system's default application, and handing it to the system's share
// function. Neither is awaited and a failure is not reported. Tests install a recording double.
class DownloadFileActions {
public:
    virtual ~DownloadFileActions() = default;
    virtual void openFile(const std::string& path) = 0;
    virtual void shareFile(const std::string& path) = 0;

    static DownloadFileActions& instance();
    static void setInstance(std::shared_ptr<DownloadFileActions> actions);
};

// The desktop's handlers; sharing shows the file's folder, from where the user passes it on.
class SystemDownloadFileActions final : public DownloadFileActions {
public:
    void openFile(const std::string& path) override;
    void shareFile(const std::string& path) override;
};
