#pragma once

#include <QFuture>
#include <memory>
#include <string>
#include <vector>

// Hands files to the system for sharing; the desktop opens the folder that holds them.
class ShareService {
public:
    using ServiceKey = ShareService;

    enum class Outcome { success, dismissed, unavailable };

    virtual ~ShareService() = default;
    virtual QFuture<Outcome> shareFiles(const std::vector<std::string>& paths, const std::string& text = {}) = 0;

    // Over the channel "vantrel/share" (method "shareFiles"; argument {"paths", "text"}; answer an outcome name).
    static ShareService& instance();
};
