/*
 * Chooses the commands for a tag from its standard first and its type second, and gives back one
 * future that ends when the last command has ended.
 */
#include "ship/utils/tag_exchange.h"

#include <QCoreApplication>

namespace ship {

QFuture<void> exchangeWithTag(NfcReaderService& reader, const NfcTag& tag)
{
    QObject* context = QCoreApplication::instance();
    auto send
        = [&reader](const char* command) { return reader.transceive(command, scanTimeUnit).then([](std::string) {}); };
    if (tag.standard == "ISO 14443-4 (Type B)")
        return send("00B0950000").then(context, [send] { return send("00A4040009A00000000386980701"); }).unwrap();
    switch (tag.type) {
    case NfcTagType::iso18092:
        return send("060080080100");
    case NfcTagType::mifareUltralight:
    case NfcTagType::mifareClassic:
    case NfcTagType::iso15693:
        return reader.readNdefRecords().then([](std::vector<std::string>) {}).onFailed([](const std::exception&) {});
    case NfcTagType::webUsb:
        return send("00A4040006D27600012401");
    default:
        return QtFuture::makeReadyFuture();
    }
}

} // namespace ship
