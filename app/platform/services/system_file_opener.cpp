/*
 * Asks the platform side over a method channel to open a file and translates its reply into a
 * Result; instance() gives ServiceLocator this channel version as the fallback.
 */
#include "platform/services/system_file_opener.h"
#include "platform_base/service_locator.h"

#include "engine/method_channel.h"

#include <nlohmann/json.hpp>

namespace {

class ChannelFileOpener final : public SystemFileOpener {
public:
    QFuture<Result> open(const std::string& path) override
    {
        return engine::MethodChannel("vantrel/url_launcher")
            .invokeMethod("openFile", { { "path", path } })
            .then([](const engine::Json& value) {
                // Starts as ResultType::error, so a reply that is no object, or names a type not
                // listed below, stays an error.
                Result result;
                const std::string type = value.is_object() ? value.value("type", "") : "";
                if (type == "done")
                    result.type = ResultType::done;
                else if (type == "fileNotFound")
                    result.type = ResultType::fileNotFound;
                else if (type == "noAppToOpen")
                    result.type = ResultType::noAppToOpen;
                // The message is kept for every type, including done; it is empty when the reply
                // has none.
                result.message = value.is_object() ? value.value("message", "") : "";
                return result;
            });
    }
};

} // namespace

SystemFileOpener& SystemFileOpener::instance()
{
    return ServiceLocator::findOr<SystemFileOpener>([] { return std::make_shared<ChannelFileOpener>(); });
}
