#pragma once

#include "platform/nfc/nfc_reader_service.h"

#include <QFuture>

namespace ship {

// The reader's time base: a poll waits four of these, each tag command one.
constexpr std::chrono::milliseconds scanTimeUnit { 15000 };

// The commands a freshly read tag gets by its standard and type, one after the other; the replies are
// not used. A failed command fails the future; a failed NDEF read is ignored.
QFuture<void> exchangeWithTag(NfcReaderService& reader, const NfcTag& tag);

} // namespace ship
