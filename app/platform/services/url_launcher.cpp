/*
 * Passes links to the platform side over one method channel and reduces the replies to a yes or
 * no, or to an Outcome with a reason; instance() gives ServiceLocator this channel version as the
 * fallback.
 */
#include "platform/services/url_launcher.h"
#include "platform_base/service_locator.h"

#include "engine/method_channel.h"

#include <nlohmann/json.hpp>

namespace {

class ChannelUrlLauncher final : public UrlLauncher {
public:
    QFuture<bool> canLaunch(const std::string& url) override
    {
        return channel().invokeMethod("canLaunch", { { "url", url } }).then([](const engine::Json& value) {
            // The type is tested first because get<bool>() throws on other JSON; such a reply
            // counts as no.
            return value.is_boolean() && value.get<bool>();
        });
    }

    QFuture<Outcome> launch(const std::string& url, Mode mode) override
    {
        return channel()
            .invokeMethod("launch",
                { { "url", url },
                    { "mode", mode == Mode::externalApplication ? "externalApplication" : "platformDefault" } })
            .then([](const engine::Json& value) {
                Outcome outcome;
                // Only an object of type "done" counts as opened; every other reply is a failure.
                outcome.opened = value.is_object() && value.value("type", "") == "done";
                if (!outcome.opened) {
                    outcome.reason = value.is_object() ? value.value("message", "") : "";
                    // A failure always carries a reason, so callers can show it without testing
                    // for empty text.
                    if (outcome.reason.empty())
                        outcome.reason = "the system did not open it";
                }
                return outcome;
            });
    }

private:
    static engine::MethodChannel channel() { return engine::MethodChannel("vantrel/url_launcher"); }
};

} // namespace

UrlLauncher& UrlLauncher::instance()
{
    return ServiceLocator::findOr<UrlLauncher>([] { return std::make_shared<ChannelUrlLauncher>(); });
}
