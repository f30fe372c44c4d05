#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum class NfcAvailability { available, disabled, notSupported };

// The technology of a tag, as far as the reader tells it.
enum class NfcTagType {
    iso7816,
    iso15693,
    iso18092,
    mifareClassic,
    mifareDesfire,
    mifarePlus,
    mifareUltralight,
    webUsb,
    unknown
};

struct NfcTag {
    std::string id; // upper-case hexadecimal
    std::string standard; // e.g. "ISO 14443-4 (Type B)"
    NfcTagType type = NfcTagType::unknown;
};

// Byte work of the tag reader that needs no reader: hexadecimal texts, what a PC/SC contactless
// answer-to-reset says about the tag, and the NDEF records of a Type 2 tag's memory.
namespace nfc_bytes {

using Bytes = std::vector<std::uint8_t>;

std::string toHex(const Bytes& bytes);
// Throws std::invalid_argument for an odd length or a character that is not a hexadecimal digit.
Bytes fromHex(const std::string& text);

struct AtrInfo {
    std::string standard;
    NfcTagType type = NfcTagType::unknown;
};
AtrInfo describeAtr(const Bytes& atr);

// The NDEF message inside a Type 2 tag's memory from page 4 on (TLV blocks); empty when there is none.
// Throws std::invalid_argument when a length runs past the memory.
Bytes ndefMessageOfType2(const Bytes& dataArea);
// Each record as a displayable text: a well-known text record as its text, a URI record as the full
// URI, a MIME record as "type: payload", anything else as "type: hexadecimal payload".
std::vector<std::string> ndefRecordTexts(const Bytes& message);

} // namespace nfc_bytes
