// Any bytes read off a tag (its answer to reset, its data area, an NDEF message) end in texts or the
// reader's std::invalid_argument, never a read past the bytes given.
#include "platform/nfc/nfc_tag.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>

using namespace nfc_bytes;

namespace {

template <class Read>
void tryRead(Read read)
{
    try {
        read();
    } catch (const std::invalid_argument&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Bytes bytes(data, data + size);
    (void)describeAtr(bytes);
    tryRead([&] { (void)ndefRecordTexts(bytes); });
    tryRead([&] { (void)ndefRecordTexts(ndefMessageOfType2(bytes)); });
    tryRead([&] { (void)fromHex(std::string(bytes.begin(), bytes.end())); });
    return 0;
}
