/*
 * Finds the registered reader service, with a factory for the PC/SC one as fallback.
 */
#include "platform/nfc/nfc_reader_service.h"

#include "platform/nfc/pcsc_nfc_reader_service.h"
#include "platform_base/service_locator.h"

NfcReaderService& NfcReaderService::instance()
{
    return ServiceLocator::findOr<NfcReaderService>([] { return std::make_shared<PcscNfcReaderService>(); });
}
