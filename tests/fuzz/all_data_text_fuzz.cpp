// Any text given as an all-data file ends in its records or the reader's error, and the streaming
// reader accepts exactly what the tree reader accepts.
#include "support/all_data_reference.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <nlohmann/json.hpp>

namespace {

bool readsStreaming(std::string_view text)
{
    try {
        (void)all_data_reference::readText(text);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool readsThroughTree(std::string_view text)
{
    try {
        (void)all_data_reference::fromJson(OrderedJson::parse(text));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (readsStreaming(text) != readsThroughTree(text))
        std::abort();
    return 0;
}
