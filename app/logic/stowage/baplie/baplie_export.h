#pragma once

#include "logic/stowage/baplie/baplie_screen_host.h"
#include "platform/core/lifetime.h"

#include <QFuture>
#include <QObject>
#include <functional>
#include <memory>
#include <optional>
#include <string>

// Writes the home screen's stowage list as a BAPLIE file in the Downloads folder and opens the
// screen's "Download File" dialog for it.
class BaplieExport : public QObject {
    Q_OBJECT
public:
    explicit BaplieExport(BaplieScreenHost& host, QObject* parent = nullptr);

    // Completes with the written file's path, or nothing when no file was written.
    QFuture<std::optional<std::string>> exportAddedContainerEdi();

private:
    // Makes the file's segments on a worker and writes them as they come. `storedText` is the imported
    // file's text for a reused header (null when there is none); the worker moves it out.
    void writeText(
        std::shared_ptr<std::string> storedText, const std::function<void(std::optional<std::string>)>& finish);
    void fail(const std::string& message, const std::function<void(std::optional<std::string>)>& finish);

    BaplieScreenHost& host_;
    // Last: what is bound to it stops before anything else goes.
    Lifetime life_;
};
