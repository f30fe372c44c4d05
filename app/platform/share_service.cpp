/*
 * Shares files by sending their paths and a text over a method channel and turning the reply into
 * an Outcome once it arrives. The service in use sits in one static pointer, which instance fills
 * on demand and setInstance replaces.
 */
#include "platform/share_service.h"

#include "engine/method_channel.h"

namespace {

class ChannelShareService final : public ShareService {
public:
    QFuture<Outcome> shareFiles(const std::vector<std::string>& paths, const std::string& text) override
    {
        return engine::MethodChannel("vantrel/share")
            .invokeMethod("shareFiles", { { "paths", paths }, { "text", text } })
            .then([](const engine::Json& value) {
                const std::string name = value.is_string() ? value.get<std::string>() : "";
                if (name == "success")
                    return Outcome::success;
                if (name == "dismissed")
                    return Outcome::dismissed;
                // Any other reply, including one that is not text, counts as unavailable.
                return Outcome::unavailable;
            });
    }
};

std::shared_ptr<ShareService>& current()
{
    static std::shared_ptr<ShareService> service;
    return service;
}

} // namespace

ShareService& ShareService::instance()
{
    if (!current())
        current() = std::make_shared<ChannelShareService>();
    return *current();
}

void ShareService::setInstance(std::shared_ptr<ShareService> service)
{
    // After a null pointer is set, the next instance() call builds the channel service anew.
    current() = std::move(service);
}
