/*
 * Turns raw tag bytes into things the app can show, without touching a reader. Hexadecimal
 * conversion works both ways, the answer-to-reset is matched against known patterns to name the
 * tag's technology, and NDEF reading takes two steps: first the message is cut out of the tag's
 * memory, then its records become texts. Both NDEF steps check each length against the bytes left
 * before they read, and throw std::invalid_argument when data is cut short.
 */
#include "platform/nfc/nfc_tag.h"

#include <array>
#include <stdexcept>

namespace nfc_bytes {

std::string toHex(const Bytes& bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (std::uint8_t byte : bytes) {
        text += digits[byte >> 4];
        text += digits[byte & 0x0F];
    }
    return text;
}

namespace {
int digitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    // Negative, so that it cannot be mistaken for the digit 0.
    return -1;
}
} // namespace

Bytes fromHex(const std::string& text)
{
    if (text.size() % 2)
        throw std::invalid_argument("hexadecimal text of odd length: " + text);
    Bytes bytes;
    for (size_t i = 0; i < text.size(); i += 2) {
        const int high = digitValue(text[i]);
        const int low = digitValue(text[i + 1]);
        if (high < 0 || low < 0)
            throw std::invalid_argument("not a hexadecimal text: " + text);
        // The first character is the high half: "b0" gives 11 and 0, so 11 * 16 + 0 = 176.
        bytes.push_back(std::uint8_t(high << 4 | low));
    }
    return bytes;
}

AtrInfo describeAtr(const Bytes& atr)
{
    // A contactless reader builds the answer-to-reset itself: 3B 8n 80 01, then the historical bytes.
    if (atr.size() < 5 || atr[0] != 0x3B || (atr[1] & 0xF0) != 0x80 || atr[2] != 0x80 || atr[3] != 0x01)
        return { "ISO 7816", NfcTagType::iso7816 };
    // The low half of the second byte counts the historical bytes: 8F announces 15.
    const size_t historical = atr[1] & 0x0F;
    // A storage card: 80 4F 0C, the registered application id A0 00 00 03 06, standard byte, card name.
    static const std::array<std::uint8_t, 8> storagePrefix { 0x80, 0x4F, 0x0C, 0xA0, 0x00, 0x00, 0x03, 0x06 };
    // Eleven bytes are the prefix (8), the standard byte (1) and the card name (2). With the 4
    // bytes before them, indexes up to 14 can be read below.
    if (historical >= 11 && atr.size() >= 4 + 11
        && std::equal(storagePrefix.begin(), storagePrefix.end(), atr.begin() + 4)) {
        const std::uint8_t standard = atr[12];
        // The high byte comes first: 00 03 is 0x0003, a mifareUltralight.
        const unsigned name = unsigned(atr[13]) << 8 | atr[14];
        if (standard == 0x11)
            return { "ISO 18092", NfcTagType::iso18092 };
        if (standard == 0x0B || standard == 0x0C)
            return { "ISO 15693", NfcTagType::iso15693 };
        switch (name) {
        case 0x0001:
        case 0x0002:
        case 0x0026:
            return { "ISO 14443-3 (Type A)", NfcTagType::mifareClassic };
        case 0x0003:
        case 0x003A:
        case 0x003D:
            return { "ISO 14443-3 (Type A)", NfcTagType::mifareUltralight };
        // For an unlisted name the standard byte still decides between the Type A and Type B text,
        // but the type stays unknown.
        default:
            return { standard == 0x07 ? "ISO 14443-3 (Type B)" : "ISO 14443-3 (Type A)", NfcTagType::unknown };
        }
    }
    // A processor card: Type B answers with the 8 bytes of its ATQB, Type A with the bytes of its ATS.
    if (historical == 8)
        return { "ISO 14443-4 (Type B)", NfcTagType::iso7816 };
    return { "ISO 14443-4 (Type A)", NfcTagType::iso7816 };
}

// Walks blocks of tag, length and value until the first block with tag 03. For 01 03 A0 10 44 03
// 02 D0 00 FE it skips three value bytes after 01 03, then returns D0 00. An empty result can also
// mean a message block of length zero.
Bytes ndefMessageOfType2(const Bytes& data)
{
    size_t at = 0;
    while (at < data.size()) {
        const std::uint8_t tag = data[at++];
        // A zero byte is padding without a length, so only that byte is passed.
        if (tag == 0x00)
            continue;
        if (tag == 0xFE)
            break;
        if (at >= data.size())
            throw std::invalid_argument("NDEF block without length");
        size_t length = data[at++];
        // FF announces a two-byte length, high byte first: FF 01 2C means 300.
        if (length == 0xFF) {
            if (at + 2 > data.size())
                throw std::invalid_argument("NDEF block without length");
            length = size_t(data[at]) << 8 | data[at + 1];
            at += 2;
        }
        if (at + length > data.size())
            throw std::invalid_argument("NDEF block longer than the tag's memory");
        if (tag == 0x03)
            return Bytes(data.begin() + long(at), data.begin() + long(at + length));
        at += length;
    }
    return {};
}

namespace {
// The URI prefixes of the well-known URI record, by their code.
const char* const uriPrefixes[] = { "", "http://www.", "https://www.", "http://", "https://",
    "tel:", "mailto:", "ftp://anonymous:anonymous@", "ftp://ftp.", "ftps://", "sftp://", "smb://", "nfs://", "ftp://",
    "dav://", "news:", "telnet://", "imap:", "rtsp://", "urn:", "pop:", "sip:", "sips:", "tftp:", "btspp://",
    "btl2cap://", "btgoep://", "tcpobex://", "irdaobex://", "file://",
    "urn:epc:id:", "urn:epc:tag:", "urn:epc:pat:", "urn:epc:raw:", "urn:epc:", "urn:nfc:" };

std::string text(const Bytes& bytes, size_t from, size_t to)
{
    return std::string(bytes.begin() + long(from), bytes.begin() + long(to));
}
} // namespace

// Reads records one after another: header, type length, payload length, optional id length, then
// type, id and payload. One malformed record throws, and the texts gathered before it are lost.
std::vector<std::string> ndefRecordTexts(const Bytes& message)
{
    std::vector<std::string> records;
    size_t at = 0;
    while (at < message.size()) {
        const std::uint8_t header = message[at++];
        const bool shortRecord = header & 0x10;
        const bool hasId = header & 0x08;
        const int tnf = header & 0x07;
        // Checks that the bytes are there but does not move the position; it has to be called
        // before each read from the message.
        auto need = [&](size_t count) {
            if (at + count > message.size())
                throw std::invalid_argument("NDEF record cut short");
        };
        need(1);
        const size_t typeLength = message[at++];
        size_t payloadLength = 0;
        if (shortRecord) {
            need(1);
            payloadLength = message[at++];
        } else {
            need(4);
            payloadLength = size_t(message[at]) << 24 | size_t(message[at + 1]) << 16 | size_t(message[at + 2]) << 8
                | message[at + 3];
            at += 4;
        }
        size_t idLength = 0;
        if (hasId) {
            need(1);
            idLength = message[at++];
        }
        // One check covers type, id and payload, so the slices below stay inside the message.
        need(typeLength + idLength + payloadLength);
        const std::string type = text(message, at, at + typeLength);
        // The id is stepped over and does not appear in the text.
        at += typeLength + idLength;
        const size_t payload = at;
        at += payloadLength;
        if (tnf == 1 && type == "T" && payloadLength > 0) {
            // The low six bits of the first payload byte give the language code's length. For 02
            // "enHi" that is 2, so the text starts three bytes in and is "Hi".
            const size_t languageLength = message[payload] & 0x3F;
            // The minimum keeps the start inside the record: a language length beyond the payload
            // gives an empty text.
            records.push_back(text(message, std::min(at, payload + 1 + languageLength), at));
        } else if (tnf == 1 && type == "U" && payloadLength > 0) {
            const std::uint8_t code = message[payload];
            // Code 5 with "112" gives "tel:112"; a code outside the table adds no prefix.
            const char* prefix = code < std::size(uriPrefixes) ? uriPrefixes[code] : "";
            records.push_back(prefix + text(message, payload + 1, at));
        } else if (tnf == 2) {
            records.push_back(type + ": " + text(message, payload, at));
        } else if (tnf != 0) {
            // Text and URI records with an empty payload also land here, giving "T: " or "U: ".
            // Records with a tnf of 0 add nothing.
            records.push_back(type + ": " + toHex(Bytes(message.begin() + long(payload), message.begin() + long(at))));
        }
        // Bytes after the record that carries this flag are not read.
        if (header & 0x40)
            break; // message end
    }
    return records;
}

} // namespace nfc_bytes
