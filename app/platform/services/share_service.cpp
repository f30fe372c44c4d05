/*
 * Sends the share request over a method channel and turns the reply into an Outcome in the
 * future's continuation; instance() gives ServiceLocator this channel version as the fallback.
 */
#include "platform/services/share_service.h"
#include "platform_base/service_locator.h"

#include "engine/method_channel.h"

#include <nlohmann/json.hpp>

namespace {

class ChannelShareService final : public ShareService {
public:
    QFuture<Outcome> shareFiles(const std::vector<std::string>& paths, const std::string& text) override
    {
        return engine::MethodChannel("vantrel/share")
            .invokeMethod("shareFiles", { { "paths", paths }, { "text", text } })
            .then([](const engine::Json& value) {
                // A reply that is not a string becomes an empty name, which matches neither word
                // below and so ends as unavailable.
                const std::string name = value.is_string() ? value.get<std::string>() : "";
                if (name == "success")
                    return Outcome::success;
                if (name == "dismissed")
                    return Outcome::dismissed;
                return Outcome::unavailable;
            });
    }
};

} // namespace

ShareService& ShareService::instance()
{
    return ServiceLocator::findOr<ShareService>([] { return std::make_shared<ChannelShareService>(); });
}
