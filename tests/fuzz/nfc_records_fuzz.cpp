// Any bytes read off a tag (its answer to reset, its data area, an NDEF message) end in texts or the
// reader's std::invalid_argument, never a read past the bytes given.
#include "fuzz_reads.h"
#include "platform/nfc/nfc_tag.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace nfc_bytes;
    const Bytes bytes(data, data + size);
    (void)describeAtr(bytes);
    tryRead<std::invalid_argument>([&] { (void)ndefRecordTexts(bytes); });
    tryRead<std::invalid_argument>([&] { (void)ndefRecordTexts(ndefMessageOfType2(bytes)); });
    tryRead<std::invalid_argument>([&] { (void)fromHex(std::string(bytes.begin(), bytes.end())); });
    return 0;
}
