#pragma once

#include "platform/nfc/nfc_reader_service.h"

#include <memory>

class QThreadPool;
struct PcscCalls;

// The NFC reader service over PC/SC (pcsc-lite here, WinSCard on Windows: one API), which USB
// contactless (CCID) and built-in readers speak. Every reader call runs on the service's own thread;
// finish() cancels a waiting poll at once. availability() asks on a thread and context of its own. The tag id is the
// reader's UID answer (FF CA 00 00 00).
class PcscNfcReaderService final : public NfcReaderService {
public:
    PcscNfcReaderService();
    // On other calls than the smart-card library's: a stand-in service, for tests.
    explicit PcscNfcReaderService(const PcscCalls& calls);
    ~PcscNfcReaderService() override;

    QFuture<NfcAvailability> availability() override;
    QFuture<NfcTag> poll(std::chrono::milliseconds timeout) override;
    // PC/SC has no per-command time-out; the reader's own applies.
    QFuture<std::string> transceive(const std::string& command, std::chrono::milliseconds timeout) override;
    // Reads a Type 2 tag's memory page by page (FF B0) and decodes its NDEF message.
    QFuture<std::vector<std::string>> readNdefRecords() override;
    // A desktop reader has no display: the message is only logged.
    QFuture<void> setProgressMessage(const std::string& message) override;
    QFuture<void> finish(const std::optional<std::string>& closingMessage) override;

    // How many times a poll began to wait for a card, the readers listed: a test waits for a poll to be
    // waiting instead of giving it a head start.
    int waitsEntered() const;

    struct State;

private:
    template <class Job> auto onThread(QThreadPool* thread, Job job);
    template <class Job> auto onReaderThread(Job job);

    std::shared_ptr<State> state_;
    QThreadPool* thread_;
    QThreadPool* probeThread_;
};
