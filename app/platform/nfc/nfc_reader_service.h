#pragma once

#include "platform/nfc/nfc_tag.h"

#include <QFuture>
#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// The poll ended without a tag within its time-out.
class NfcTimeoutError : public std::runtime_error {
public:
    NfcTimeoutError()
        : std::runtime_error("Polling tag timeout")
    {
    }
};

// Any other failure of the reader (no service, no reader, a refused command, a second poll).
class NfcReaderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The reader's service is not there and did not come back while the poll waited for it.
class NfcUnavailableError : public NfcReaderError {
public:
    using NfcReaderError::NfcReaderError;
};

// The NFC tag reader. One poll at a time: a poll while another is outstanding fails with NfcReaderError.
class NfcReaderService {
public:
    virtual ~NfcReaderService() = default;

    // `notSupported` when there is no reader service or no reader.
    virtual QFuture<NfcAvailability> availability() = 0;
    // Waits for one tag; a tag left lying on the reader is reported once, then again only after it was
    // taken away. Fails with NfcTimeoutError when the time passes, with NfcUnavailableError when the
    // reader's service is gone.
    virtual QFuture<NfcTag> poll(std::chrono::milliseconds timeout) = 0;
    // Sends a hexadecimal command to the tag of the last poll; gives the reply in hexadecimal.
    virtual QFuture<std::string> transceive(const std::string& command, std::chrono::milliseconds timeout) = 0;
    virtual QFuture<std::vector<std::string>> readNdefRecords() = 0;
    virtual QFuture<void> setProgressMessage(const std::string& message) = 0;
    // Ends the current scanning (a waiting poll fails) and releases the reader.
    virtual QFuture<void> finish(const std::optional<std::string>& closingMessage = std::nullopt) = 0;

    // The PC/SC service unless a test registered another in the ServiceLocator.
    static NfcReaderService& instance();
};
