#pragma once

#include <string>
#include <vector>

// A compound file (the OLE2 container) with one directory sector after its header: the root entry and
// a stream entry for each of `streams`. Enough to tell an encrypted workbook from an old .xls one.
inline std::string compoundFile(const std::vector<std::u16string>& streams)
{
    std::string bytes(512, '\0');
    bytes.replace(0, 8, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    bytes[0x1E] = 9; // 512-byte sectors
    auto entry = [&bytes](const std::u16string& name, char type) {
        std::string slot(128, '\0');
        for (std::size_t i = 0; i < name.size(); ++i) {
            slot[2 * i] = char(name[i] & 0xFF);
            slot[2 * i + 1] = char(name[i] >> 8);
        }
        slot[64] = char((name.size() + 1) * 2);
        slot[66] = type;
        bytes += slot;
    };
    entry(u"Root Entry", 5);
    for (const std::u16string& stream : streams)
        entry(stream, 2);
    bytes.resize(1024, '\0');
    return bytes;
}
