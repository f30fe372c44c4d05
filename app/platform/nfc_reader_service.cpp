/*
 * Holds the process-wide NFC reader service: the PC/SC one is made at the first request unless
 * another is installed, and installing null brings the default back.
 */
#include "platform/nfc_reader_service.h"

#include "platform/pcsc_nfc_reader_service.h"

namespace {
std::shared_ptr<NfcReaderService>& installed()
{
    static std::shared_ptr<NfcReaderService> service;
    return service;
}
} // namespace

NfcReaderService& NfcReaderService::instance()
{
    if (!installed())
        installed() = std::make_shared<PcscNfcReaderService>();
    return *installed();
}

void NfcReaderService::setInstance(std::shared_ptr<NfcReaderService> service)
{
    installed() = std::move(service);
}
