/*
 * Opens a file by sending its path over a method channel and turning the JSON reply into a Result.
 * One shared opener serves all callers; it is created on first use unless setInstance has put
 * another in its place.
 */
#include "platform/system_file_opener.h"

#include "engine/method_channel.h"

namespace {

class ChannelFileOpener final : public SystemFileOpener {
public:
    QFuture<Result> open(const std::string& path) override
    {
        return engine::MethodChannel("vantrel/url_launcher")
            .invokeMethod("openFile", { { "path", path } })
            .then([](const engine::Json& value) {
                Result result;
                // A reply that is not an object, or a type outside the three names below, leaves
                // the default type of Result.
                const std::string type = value.is_object() ? value.value("type", "") : "";
                if (type == "done")
                    result.type = ResultType::done;
                else if (type == "fileNotFound")
                    result.type = ResultType::fileNotFound;
                else if (type == "noAppToOpen")
                    result.type = ResultType::noAppToOpen;
                result.message = value.is_object() ? value.value("message", "") : "";
                return result;
            });
    }
};

std::shared_ptr<SystemFileOpener>& current()
{
    static std::shared_ptr<SystemFileOpener> opener;
    return opener;
}

} // namespace

SystemFileOpener& SystemFileOpener::instance()
{
    if (!current())
        current() = std::make_shared<ChannelFileOpener>();
    return *current();
}

void SystemFileOpener::setInstance(std::shared_ptr<SystemFileOpener> opener)
{
    // A null pointer here makes the next instance() build a ChannelFileOpener again.
    current() = std::move(opener);
}
