#include "platform/nfc/pcsc_nfc_reader_service.h"
#include "platform/nfc/pcsc_calls.h"

#include <QDebug>
#include <QPromise>
#include <QThreadPool>
#include <algorithm>
#include <atomic>
#include <optional>
#include <thread>

#ifndef SCARD_E_NO_READERS_AVAILABLE
#define SCARD_E_NO_READERS_AVAILABLE ((LONG)0x8010002E)
#endif

struct PcscNfcReaderService::State {
    explicit State(const PcscCalls& calls)
        : calls(calls)
    {
    }
    const PcscCalls calls;
    // Written on the reader thread; read by finish() on any thread to cancel a waiting poll.
    std::atomic<SCARDCONTEXT> context { 0 };
    std::atomic<bool> hasContext { false };
    std::atomic<bool> polling { false };
    // Set by finish(): a poll that has not reached its wait yet ends too.
    std::atomic<bool> cancelRequested { false };
    SCARDHANDLE card = 0;
    DWORD protocol = 0;
    // The card last reported and its reader's event count then: the same card still lying there is
    // not reported again.
    std::string reportedReader;
    DWORD reportedEvents = 0;
    // How many times a poll began to wait for a card (tests wait for a poll to be waiting), and how many
    // of those short waits the service answered.
    std::atomic<int> waitsEntered { 0 };
    std::atomic<int> waitsAnswered { 0 };
};

namespace {

using State = PcscNfcReaderService::State;
using nfc_bytes::Bytes;

constexpr long long waitSliceMs = 250;
// A restarted service takes a moment to listen again; a poll that lost it waits this long for it.
constexpr std::chrono::seconds serviceReturnGrace { 5 };
constexpr std::chrono::milliseconds serviceRetryPause { 200 };

std::string pcscError(LONG rv)
{
    return pcsc_stringify_error(rv);
}

// The smart-card service went away under the context (stopped or restarted): every later call on
// that context fails the same way, so it is dropped and a new one made.
class ServiceLostError : public NfcReaderError {
public:
    using NfcReaderError::NfcReaderError;
};

// Any other failure of a call on the context. A service that is stopping answers with all sorts of
// codes (access denied, among others) before it refuses new contexts; whether it meant the answer shows
// on a fresh context.
class ContextFailedError : public NfcReaderError {
public:
    using NfcReaderError::NfcReaderError;
};

bool serviceLost(LONG rv)
{
    return rv == SCARD_E_NO_SERVICE || rv == SCARD_E_SERVICE_STOPPED || rv == SCARD_E_INVALID_HANDLE
        || rv == SCARD_F_COMM_ERROR;
}

[[noreturn]] void fail(const std::string& what, LONG rv)
{
    if (serviceLost(rv))
        throw ServiceLostError(what + pcscError(rv));
    throw ContextFailedError(what + pcscError(rv));
}

void ensureContext(State& state)
{
    if (state.hasContext)
        return;
    SCARDCONTEXT context = 0;
    const LONG rv = state.calls.establishContext(SCARD_SCOPE_SYSTEM, nullptr, nullptr, &context);
    if (rv != SCARD_S_SUCCESS)
        fail("no smart-card service: ", rv);
    state.context = context;
    state.hasContext = true;
}

void releaseCard(State& state)
{
    if (state.card) {
        state.calls.disconnect(state.card, SCARD_LEAVE_CARD);
        state.card = 0;
    }
}

void releaseContext(State& state)
{
    releaseCard(state);
    if (state.hasContext) {
        state.calls.releaseContext(state.context);
        state.hasContext = false;
    }
}

std::vector<std::string> readerNames(State& state)
{
    DWORD length = 0;
    std::string buffer;
    for (;;) {
        LONG rv = state.calls.listReaders(state.context, nullptr, nullptr, &length);
        if (rv == SCARD_E_NO_READERS_AVAILABLE)
            return {};
        if (rv != SCARD_S_SUCCESS)
            fail("no reader: ", rv);
        buffer.assign(length, '\0');
        rv = state.calls.listReaders(state.context, nullptr, buffer.data(), &length);
        // A reader added between the two calls (a service starting up adds them one by one): ask again.
        if (rv == SCARD_E_INSUFFICIENT_BUFFER)
            continue;
        if (rv == SCARD_E_NO_READERS_AVAILABLE)
            return {};
        if (rv != SCARD_S_SUCCESS)
            fail("no reader: ", rv);
        break;
    }
    std::vector<std::string> names;
    for (size_t at = 0; at < buffer.size() && buffer[at];) {
        names.emplace_back(buffer.c_str() + at);
        at += names.back().size() + 1;
    }
    return names;
}

Bytes transmit(State& state, const Bytes& command)
{
    if (!state.card)
        throw NfcReaderError("no tag present");
    const SCARD_IO_REQUEST* pci = state.protocol == SCARD_PROTOCOL_T0 ? SCARD_PCI_T0 : SCARD_PCI_T1;
    Bytes reply(258);
    DWORD length = DWORD(reply.size());
    const LONG rv
        = state.calls.transmit(state.card, pci, command.data(), DWORD(command.size()), nullptr, reply.data(), &length);
    if (rv != SCARD_S_SUCCESS)
        throw NfcReaderError("tag command failed: " + pcscError(rv));
    reply.resize(length);
    return reply;
}

// The reply's data when it ends in 90 00.
Bytes dataOf(const Bytes& reply, const char* what)
{
    if (reply.size() < 2 || reply[reply.size() - 2] != 0x90 || reply.back() != 0x00)
        throw NfcReaderError(std::string(what) + " refused: " + nfc_bytes::toHex(reply));
    return Bytes(reply.begin(), reply.end() - 2);
}

NfcTag connect(State& state, const std::string& reader)
{
    releaseCard(state);
    LONG rv = state.calls.connect(state.context, reader.c_str(), SCARD_SHARE_SHARED,
        SCARD_PROTOCOL_T0 | SCARD_PROTOCOL_T1, &state.card, &state.protocol);
    if (rv != SCARD_S_SUCCESS) {
        state.card = 0;
        throw NfcReaderError("tag not reachable: " + pcscError(rv));
    }
    Bytes atr(MAX_ATR_SIZE);
    DWORD atrLength = DWORD(atr.size());
    DWORD readerLength = 0;
    DWORD cardState = 0;
    DWORD protocol = 0;
    rv = state.calls.status(state.card, nullptr, &readerLength, &cardState, &protocol, atr.data(), &atrLength);
    if (rv != SCARD_S_SUCCESS)
        throw NfcReaderError("tag not reachable: " + pcscError(rv));
    atr.resize(atrLength);
    const nfc_bytes::AtrInfo info = nfc_bytes::describeAtr(atr);
    NfcTag tag;
    tag.id = nfc_bytes::toHex(dataOf(transmit(state, { 0xFF, 0xCA, 0x00, 0x00, 0x00 }), "tag id"));
    tag.standard = info.standard;
    tag.type = info.type;
    return tag;
}

NfcTag waitUntil(State& state, std::chrono::steady_clock::time_point deadline)
{
    ensureContext(state);
    for (;;) {
        if (std::chrono::steady_clock::now() >= deadline)
            throw NfcTimeoutError();
        const std::vector<std::string> names = readerNames(state);
        std::vector<SCARD_READERSTATE> states(names.size() + 1);
        for (size_t i = 0; i < names.size(); ++i) {
            states[i].szReader = names[i].c_str();
            states[i].dwCurrentState = SCARD_STATE_UNAWARE;
        }
        // Wakes the wait when a reader is plugged in.
        states.back().szReader = "\\\\?PnP?\\Notification";
        states.back().dwCurrentState = DWORD(names.size()) << 16;
        LONG rv = state.calls.getStatusChange(state.context, 0, states.data(), DWORD(states.size()));
        // A reader that went between the listing and the look: list them again.
        if (rv == SCARD_E_UNKNOWN_READER)
            continue;
        if (rv != SCARD_S_SUCCESS && rv != SCARD_E_TIMEOUT)
            fail("reader failed: ", rv);
        for (;;) {
            bool readersChanged = false;
            for (size_t i = 0; i < names.size(); ++i) {
                const DWORD event = states[i].dwEventState;
                const DWORD events = event >> 16;
                if (names[i] == state.reportedReader && !(event & SCARD_STATE_PRESENT))
                    state.reportedReader.clear();
                if ((event & SCARD_STATE_PRESENT) && !(event & SCARD_STATE_MUTE)
                    && !(names[i] == state.reportedReader && events == state.reportedEvents)) {
                    NfcTag tag = connect(state, names[i]);
                    state.reportedReader = names[i];
                    state.reportedEvents = events;
                    return tag;
                }
                states[i].dwCurrentState = event & ~SCARD_STATE_CHANGED;
            }
            if (states.back().dwEventState & SCARD_STATE_CHANGED)
                readersChanged = true;
            states.back().dwCurrentState = states.back().dwEventState & ~SCARD_STATE_CHANGED;
            if (readersChanged)
                break;
            ++state.waitsEntered;
            // Short waits, so a cancel that comes between two waits is seen too.
            do {
                if (state.cancelRequested)
                    throw NfcReaderError("Session invalidated");
                const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                    deadline - std::chrono::steady_clock::now());
                if (left.count() <= 0)
                    throw NfcTimeoutError();
                rv = state.calls.getStatusChange(state.context, DWORD(std::min<long long>(left.count(), waitSliceMs)),
                    states.data(), DWORD(states.size()));
                if (rv == SCARD_E_TIMEOUT || rv == SCARD_S_SUCCESS)
                    ++state.waitsAnswered;
            } while (rv == SCARD_E_TIMEOUT);
            if (rv == SCARD_E_CANCELLED)
                throw NfcReaderError("Session invalidated");
            if (rv != SCARD_S_SUCCESS)
                fail("reader failed: ", rv);
        }
    }
}

NfcTag waitForTag(State& state, std::chrono::milliseconds timeout)
{
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + timeout;
    // A service that stopped or restarted (before or during the poll) refuses the context it gave: the
    // poll makes a new one at once, and while the service is not back it tries again for a few seconds
    // before it reports the reader gone.
    std::optional<Clock::time_point> giveUpAt;
    // After another failure, the waits answered by then: the same failure again before the service
    // answered a wait came from a service that is there, and is told.
    constexpr int noFailure = -1;
    int failedAtAnswer = noFailure;
    for (;;) {
        try {
            return waitUntil(state, deadline);
        } catch (const ContextFailedError& e) {
            if (failedAtAnswer == state.waitsAnswered)
                throw NfcReaderError(e.what());
            qDebug() << "NFC reader:" << e.what() << "- asking the service again";
            failedAtAnswer = state.waitsAnswered;
            releaseContext(state);
            state.reportedReader.clear();
            // A service that is stopping gets a moment to be gone, so the fresh context meets its end
            // rather than its last answers.
            std::this_thread::sleep_for(serviceRetryPause);
            if (state.cancelRequested)
                throw NfcReaderError("Session invalidated");
        } catch (const ServiceLostError& e) {
            failedAtAnswer = noFailure;
            if (!giveUpAt)
                qDebug() << "NFC reader:" << e.what();
            releaseContext(state);
            // The event counts of the card last reported were the old service's.
            state.reportedReader.clear();
            const auto now = Clock::now();
            if (!giveUpAt) {
                giveUpAt = std::min(deadline, now + serviceReturnGrace);
                continue;
            }
            if (now >= *giveUpAt)
                throw NfcUnavailableError(std::string("the smart-card service is gone: ") + e.what());
            std::this_thread::sleep_for(std::min<Clock::duration>(serviceRetryPause, *giveUpAt - now));
            if (state.cancelRequested)
                throw NfcReaderError("Session invalidated");
        }
    }
}

// Asks the service as it runs now, on a context of its own that is released at once.
NfcAvailability probeService(const PcscCalls& calls)
{
    SCARDCONTEXT context = 0;
    LONG rv = calls.establishContext(SCARD_SCOPE_SYSTEM, nullptr, nullptr, &context);
    if (rv != SCARD_S_SUCCESS) {
        qDebug() << "NFC reader: no smart-card service:" << pcscError(rv).c_str();
        return NfcAvailability::notSupported;
    }
    DWORD length = 0;
    rv = calls.listReaders(context, nullptr, nullptr, &length);
    calls.releaseContext(context);
    if (rv != SCARD_S_SUCCESS && rv != SCARD_E_NO_READERS_AVAILABLE)
        qDebug() << "NFC reader: no reader:" << pcscError(rv).c_str();
    // An empty list is one terminating character.
    return rv == SCARD_S_SUCCESS && length > 1 ? NfcAvailability::available : NfcAvailability::notSupported;
}

std::vector<std::string> readType2Ndef(State& state)
{
    auto readPages = [&](int page) {
        return dataOf(transmit(state, { 0xFF, 0xB0, 0x00, std::uint8_t(page), 0x10 }), "read");
    };
    const Bytes capability = readPages(3);
    if (capability.size() < 4 || capability[0] != 0xE1)
        throw NfcReaderError("tag holds no NDEF data");
    const size_t dataSize = size_t(capability[2]) * 8;
    Bytes data;
    // Page 3 answered 16 bytes: pages 4 to 6 come with it.
    data.insert(data.end(), capability.begin() + 4, capability.end());
    for (int page = 7; data.size() < dataSize && page < 256; page += 4) {
        const Bytes chunk = readPages(page);
        data.insert(data.end(), chunk.begin(), chunk.end());
    }
    if (data.size() > dataSize)
        data.resize(dataSize);
    return nfc_bytes::ndefRecordTexts(nfc_bytes::ndefMessageOfType2(data));
}

} // namespace

template <class Job> auto PcscNfcReaderService::onThread(QThreadPool* thread, Job job)
{
    using Result = std::invoke_result_t<Job, State&>;
    auto promise = std::make_shared<QPromise<Result>>();
    QFuture<Result> future = promise->future();
    promise->start();
    thread->start([promise, job = std::move(job), state = state_]() mutable {
        try {
            if constexpr (std::is_void_v<Result>)
                job(*state);
            else
                promise->addResult(job(*state));
        } catch (...) {
            promise->setException(std::current_exception());
        }
        promise->finish();
    });
    return future;
}

template <class Job> auto PcscNfcReaderService::onReaderThread(Job job)
{
    return onThread(thread_, std::move(job));
}

PcscNfcReaderService::PcscNfcReaderService()
    : PcscNfcReaderService(PcscCalls {})
{
}

PcscNfcReaderService::PcscNfcReaderService(const PcscCalls& calls)
    : state_(std::make_shared<State>(calls))
    , thread_(new QThreadPool)
    , probeThread_(new QThreadPool)
{
    for (QThreadPool* pool : { thread_, probeThread_ }) {
        pool->setMaxThreadCount(1);
        pool->setExpiryTimeout(-1);
    }
}

PcscNfcReaderService::~PcscNfcReaderService()
{
    state_->cancelRequested = true;
    if (state_->polling && state_->hasContext)
        state_->calls.cancel(state_->context);
    onReaderThread([](State& state) { releaseContext(state); });
    thread_->waitForDone();
    probeThread_->waitForDone();
    delete thread_;
    delete probeThread_;
}

QFuture<NfcAvailability> PcscNfcReaderService::availability()
{
    // Not on the reader's thread: a waiting poll would hold the answer up until it ended.
    return onThread(probeThread_, [](State& state) { return probeService(state.calls); });
}

int PcscNfcReaderService::waitsEntered() const
{
    return state_->waitsEntered;
}

QFuture<NfcTag> PcscNfcReaderService::poll(std::chrono::milliseconds timeout)
{
    if (state_->polling.exchange(true))
        return QtFuture::makeExceptionalFuture<NfcTag>(
            std::make_exception_ptr(NfcReaderError("a poll is running already")));
    state_->cancelRequested = false;
    return onReaderThread([timeout](State& state) {
        struct Done {
            State& state;
            ~Done() { state.polling = false; }
        } done { state };
        return waitForTag(state, timeout);
    });
}

QFuture<std::string> PcscNfcReaderService::transceive(const std::string& command, std::chrono::milliseconds)
{
    return onReaderThread(
        [command](State& state) { return nfc_bytes::toHex(transmit(state, nfc_bytes::fromHex(command))); });
}

QFuture<std::vector<std::string>> PcscNfcReaderService::readNdefRecords()
{
    return onReaderThread([](State& state) { return readType2Ndef(state); });
}

QFuture<void> PcscNfcReaderService::setProgressMessage(const std::string& message)
{
    qDebug() << "NFC reader:" << message.c_str();
    return QtFuture::makeReadyFuture();
}

QFuture<void> PcscNfcReaderService::finish(const std::optional<std::string>& closingMessage)
{
    if (closingMessage)
        qDebug() << "NFC reader:" << closingMessage->c_str();
    state_->cancelRequested = true;
    if (state_->polling && state_->hasContext)
        state_->calls.cancel(state_->context);
    return onReaderThread([](State& state) { releaseContext(state); });
}
