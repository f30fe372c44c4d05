// Any bytes a client sends to the embedded service's link server end in a request, a refusal or a
// wait for more; a whole request, its query and its form included, ends in a page, never a crash.
#include "plugins/firebase_core/local_account_store.h"
#include "plugins/firebase_core/local_action_link_server.h"
#include "plugins/firebase_core/local_action_page.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>

namespace {

LocalAccountStore& store()
{
    static LocalAccountStore* const accounts = [] {
        std::string path = (std::filesystem::temp_directory_path() / "action-fuzz-XXXXXX").string();
        if (!mkdtemp(path.data()))
            std::abort();
        return new LocalAccountStore(path);
    }();
    return *accounts;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const ParsedActionRequest parsed
        = parseActionRequest(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    if (!parsed.complete || parsed.bad)
        return 0;
    try {
        (void)answerActionRequest(store(), parsed.request);
    } catch (const std::exception&) {
        // A store that cannot answer ends the request with a server error; the listener catches it.
    }
    return 0;
}
