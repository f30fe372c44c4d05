#pragma once

#include "platform/nfc/nfc_reader_service.h"

#include <QPromise>
#include <algorithm>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

// Test double: the availability and the tags a test scripts. A poll waits until the test presents a
// tag, times it out or the screen finishes; every call is recorded in order ("poll", "finish", ...).
// Any other call may be held, so that a test can put its own steps between the call and its answer, as a
// real reader's thread does.
class ScriptedNfcReaderService final : public NfcReaderService {
public:
    NfcAvailability nextAvailability = NfcAvailability::available;
    bool availabilityFails = false;
    // Commands that fail when sent ("00B0950000"); NDEF reads fail when set.
    std::vector<std::string> failingCommands;
    bool ndefFails = false;
    std::vector<std::string> ndefRecords;
    // Calls, named as recorded ("availability", "setProgressMessage", "transceive", "finish:Finished!"),
    // that are answered only by answerHeld(); and those that fail when answered. A held "finish" still
    // ends a waiting poll at once, as the reader's cancel does; only its release waits.
    std::vector<std::string> holding;
    std::vector<std::string> failingCalls;

    std::vector<std::string> calls;
    std::vector<std::string> commands;
    std::vector<std::string> progressMessages;
    int pollsStarted = 0;

    bool isPolling() const { return pending_ != nullptr; }
    // Whether a call of that name waits for its answer.
    bool isHeld(const std::string& call) const
    {
        return std::any_of(held_.begin(), held_.end(), [&](const auto& entry) { return entry.first == call; });
    }
    // Answers the oldest held call of that name; whether there was one.
    bool answerHeld(const std::string& call)
    {
        auto found = std::find_if(held_.begin(), held_.end(), [&](const auto& entry) { return entry.first == call; });
        if (found == held_.end())
            return false;
        std::function<void()> answer = std::move(found->second);
        held_.erase(found);
        answer();
        return true;
    }
    void answerAllHeld()
    {
        while (!held_.empty())
            answerHeld(held_.front().first);
    }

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
        return reply<NfcAvailability>("availability", [this] {
            if (availabilityFails)
                throw NfcReaderError("no service");
            return nextAvailability;
        });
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
        commands.push_back(command);
        const bool fails = std::find(failingCommands.begin(), failingCommands.end(), command) != failingCommands.end();
        return reply<std::string>("transceive", [fails] {
            if (fails)
                throw NfcReaderError("tag lost");
            return std::string("9000");
        });
    }
    QFuture<std::vector<std::string>> readNdefRecords() override
    {
        return reply<std::vector<std::string>>("readNdefRecords", [this] {
            if (ndefFails)
                throw NfcReaderError("no NDEF");
            return ndefRecords;
        });
    }
    QFuture<void> setProgressMessage(const std::string& message) override
    {
        progressMessages.push_back(message);
        return reply<void>("setProgressMessage", [] {});
    }
    QFuture<void> finish(const std::optional<std::string>& closingMessage) override
    {
        const std::string call = closingMessage ? "finish:" + *closingMessage : "finish";
        failPoll(std::make_exception_ptr(NfcReaderError("Session invalidated")));
        return reply<void>(call, [] {});
    }

    std::chrono::milliseconds lastPollTimeout { 0 };

private:
    static bool named(const std::vector<std::string>& names, const std::string& call)
    {
        return std::find(names.begin(), names.end(), call) != names.end();
    }

    // Records `call` and answers it with what `outcome` gives or throws, now or, when held, later.
    template <class T, class Outcome> QFuture<T> reply(const std::string& call, Outcome outcome)
    {
        calls.push_back(call);
        auto promise = std::make_shared<QPromise<T>>();
        promise->start();
        auto answer = [promise, outcome = std::move(outcome), fails = named(failingCalls, call), call]() mutable {
            try {
                if (fails)
                    throw NfcReaderError(call + " refused");
                if constexpr (std::is_void_v<T>)
                    outcome();
                else
                    promise->addResult(outcome());
            } catch (...) {
                promise->setException(std::current_exception());
            }
            promise->finish();
        };
        if (named(holding, call))
            held_.emplace_back(call, std::move(answer));
        else
            answer();
        return promise->future();
    }

    std::shared_ptr<QPromise<NfcTag>> pending_;
    std::vector<std::pair<std::string, std::function<void()>>> held_;
};
