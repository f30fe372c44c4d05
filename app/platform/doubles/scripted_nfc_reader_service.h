#pragma once

#include "platform/nfc/nfc_reader_service.h"

#include <QPromise>
#include <algorithm>
#include <functional>
#include <memory>

// Test double: the availability and the tags a test scripts. A poll waits until the test presents a
// tag, times it out or the screen finishes; every call is recorded in order ("poll", "finish", ...).
class ScriptedNfcReaderService final : public NfcReaderService {
public:
    NfcAvailability nextAvailability = NfcAvailability::available;
    bool availabilityFails = false;
    // Commands that fail when sent ("00B0950000"); NDEF reads fail when set.
    std::vector<std::string> failingCommands;
    bool ndefFails = false;
    std::vector<std::string> ndefRecords;

    std::vector<std::string> calls;
    std::vector<std::string> commands;
    std::vector<std::string> progressMessages;
    int pollsStarted = 0;

    bool isPolling() const { return pending_ != nullptr; }

    void presentTag(const NfcTag& tag)
    {
        auto pending = std::exchange(pending_, nullptr);
        if (!pending)
            return;
        pending->addResult(tag);
        pending->finish();
    }
    void timeOut() { failPoll(std::make_exception_ptr(NfcTimeoutError())); }
    // Ends the waiting poll with `error` (a reader gone, a tag that left too early).
    void failPoll(std::exception_ptr error)
    {
        auto pending = std::exchange(pending_, nullptr);
        if (!pending)
            return;
        pending->setException(error);
        pending->finish();
    }

    QFuture<NfcAvailability> availability() override
    {
        calls.push_back("availability");
        if (availabilityFails)
            return QtFuture::makeExceptionalFuture<NfcAvailability>(
                std::make_exception_ptr(NfcReaderError("no service")));
        return QtFuture::makeReadyFuture(nextAvailability);
    }
    QFuture<NfcTag> poll(std::chrono::milliseconds timeout) override
    {
        calls.push_back("poll");
        lastPollTimeout = timeout;
        if (pending_)
            return QtFuture::makeExceptionalFuture<NfcTag>(std::make_exception_ptr(NfcReaderError("already polling")));
        ++pollsStarted;
        pending_ = std::make_shared<QPromise<NfcTag>>();
        pending_->start();
        return pending_->future();
    }
    QFuture<std::string> transceive(const std::string& command, std::chrono::milliseconds) override
    {
        calls.push_back("transceive");
        commands.push_back(command);
        if (std::find(failingCommands.begin(), failingCommands.end(), command) != failingCommands.end())
            return QtFuture::makeExceptionalFuture<std::string>(std::make_exception_ptr(NfcReaderError("tag lost")));
        return QtFuture::makeReadyFuture(std::string("9000"));
    }
    QFuture<std::vector<std::string>> readNdefRecords() override
    {
        calls.push_back("readNdefRecords");
        if (ndefFails)
            return QtFuture::makeExceptionalFuture<std::vector<std::string>>(
                std::make_exception_ptr(NfcReaderError("no NDEF")));
        return QtFuture::makeReadyFuture(ndefRecords);
    }
    QFuture<void> setProgressMessage(const std::string& message) override
    {
        calls.push_back("setProgressMessage");
        progressMessages.push_back(message);
        return QtFuture::makeReadyFuture();
    }
    QFuture<void> finish(const std::optional<std::string>& closingMessage) override
    {
        calls.push_back(closingMessage ? "finish:" + *closingMessage : "finish");
        failPoll(std::make_exception_ptr(NfcReaderError("Session invalidated")));
        return QtFuture::makeReadyFuture();
    }

    std::chrono::milliseconds lastPollTimeout { 0 };

private:
    std::shared_ptr<QPromise<NfcTag>> pending_;
};
