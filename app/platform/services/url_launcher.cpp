#include "platform/services/url_launcher.h"
#include "platform_base/service_locator.h"

#include "engine/method_channel.h"

namespace {

class ChannelUrlLauncher final : public UrlLauncher {
public:
    QFuture<bool> canLaunch(const std::string& url) override { return call("canLaunch", { { "url", url } }); }

    QFuture<bool> launch(const std::string& url, Mode mode) override
    {
        return call("launch",
            { { "url", url },
                { "mode", mode == Mode::externalApplication ? "externalApplication" : "platformDefault" } });
    }

private:
    static QFuture<bool> call(const std::string& method, engine::Json arguments)
    {
        return engine::MethodChannel("vantrel/url_launcher")
            .invokeMethod(method, std::move(arguments))
            .then([](const engine::Json& value) { return value.is_boolean() && value.get<bool>(); });
    }
};

} // namespace

UrlLauncher& UrlLauncher::instance()
{
    return ServiceLocator::findOr<UrlLauncher>([] { return std::make_shared<ChannelUrlLauncher>(); });
}
