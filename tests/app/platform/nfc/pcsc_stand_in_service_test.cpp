/*
 * Runs the real reader service against PC/SC functions played by the test, to see how a poll tells
 * a service that is going away from one that is there and refuses. standInCalls resets the shared
 * state and hands out the function table, which the service under test then calls. The outcome is
 * steered by counting waits on the current context: the second wait stops the service, some
 * refused contexts follow, and the second wait on the new context finds a tag. The functions that
 * touch the shared state do so under its mutex, since the test reads it too.
 */
#include "platform/nfc/pcsc_calls.h"
#include "platform/nfc/pcsc_nfc_reader_service.h"

#include <QCoreApplication>
#include <cstring>
#include <gtest/gtest.h>
#include <mutex>
#include <string>

using namespace std::chrono_literals;

namespace {

// A smart-card service played by the test, with one reader. It serves one context at a time; calls on
// an older one fail as on a service that went. `answer` is what it says to a waiting poll: while it
// stops (then it refuses new contexts a few times and comes back with a tag on the reader), or always.
struct StandIn {
    // Guards the fields below; showReader and served take no lock themselves and rely on their
    // caller holding it.
    std::mutex mutex;
    LONG answer = SCARD_S_SUCCESS;
    bool refusesForGood = false;
    bool up = true;
    // Stays true once the service has stopped, even after `up` is true again. That is how
    // getStatusChange tells the wait that stops the service from the one that finds the tag.
    bool stopped = false;
    bool tagPresent = false;
    SCARDCONTEXT current = 0;
    int contexts = 0;
    int refusedContexts = 0;
    int waitsOnThisContext = 0;
};
StandIn standIn;

// The explicit \0 and the literal's own terminator give the double NUL that ends a PC/SC reader
// list, so sizeof is 20 for a name of 18 characters.
constexpr char readerNames[] = "Stand-in Reader 00\0";
constexpr int refusalsWhileAway = 3;
constexpr unsigned char uid[] = { 0x04, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF };

bool served(SCARDCONTEXT context)
{
    return standIn.up && context == standIn.current;
}

LONG establish(DWORD, LPCVOID, LPCVOID, LPSCARDCONTEXT context)
{
    std::lock_guard lock(standIn.mutex);
    if (!standIn.up) {
        // The third refusal already sets `up`, yet this call still fails: refusedContexts ends at
        // 3 and the fourth call gets a context.
        standIn.up = ++standIn.refusedContexts >= refusalsWhileAway;
        return SCARD_E_NO_SERVICE;
    }
    *context = standIn.current = SCARDCONTEXT(++standIn.contexts);
    standIn.waitsOnThisContext = 0;
    return SCARD_S_SUCCESS;
}

LONG release(SCARDCONTEXT)
{
    return SCARD_S_SUCCESS;
}

LONG listReaders(SCARDCONTEXT context, LPCSTR, LPSTR names, LPDWORD length)
{
    std::lock_guard lock(standIn.mutex);
    if (!served(context))
        return SCARD_E_INVALID_HANDLE;
    // PC/SC callers may ask with null names first, just to learn the length to allocate.
    if (names)
        std::memcpy(names, readerNames, sizeof readerNames);
    *length = sizeof readerNames;
    return SCARD_S_SUCCESS;
}

void showReader(SCARD_READERSTATE* states, DWORD count, bool changed)
{
    for (DWORD i = 0; i < count; ++i) {
        // This name is PC/SC's pseudo reader for readers coming and going. Echoing its state back
        // reports no such change.
        if (std::strcmp(states[i].szReader, "\\\\?PnP?\\Notification") == 0) {
            states[i].dwEventState = states[i].dwCurrentState;
            continue;
        }
        const DWORD now = standIn.tagPresent ? (SCARD_STATE_PRESENT | (1u << 16)) : SCARD_STATE_EMPTY;
        states[i].dwEventState = now | (changed ? SCARD_STATE_CHANGED : 0);
    }
}

LONG getStatusChange(SCARDCONTEXT context, DWORD timeout, SCARD_READERSTATE* states, DWORD count)
{
    std::lock_guard lock(standIn.mutex);
    if (!served(context))
        return SCARD_E_INVALID_HANDLE;
    // A zero timeout only asks for the present state, so it is not counted as a wait and cannot
    // set off the stop.
    if (timeout == 0) {
        showReader(states, count, true);
        return SCARD_S_SUCCESS;
    }
    ++standIn.waitsOnThisContext;
    if (standIn.refusesForGood)
        return standIn.answer;
    // The first wait ends as a plain time-out, so the stop meets a poll that has already waited
    // once. From here served() fails for this context, and the poll has to establish a new one.
    if (!standIn.stopped && standIn.waitsOnThisContext >= 2) {
        standIn.stopped = true;
        standIn.up = false;
        return standIn.answer;
    }
    if (standIn.stopped && standIn.waitsOnThisContext >= 2) {
        standIn.tagPresent = true;
        showReader(states, count, true);
        return SCARD_S_SUCCESS;
    }
    showReader(states, count, false);
    // Returned at once without sleeping through `timeout`, so a waiting poll comes round again
    // quickly.
    return SCARD_E_TIMEOUT;
}

// No call here ever blocks for its timeout, so there is nothing to wake.
LONG cancel(SCARDCONTEXT)
{
    return SCARD_S_SUCCESS;
}

LONG connect(SCARDCONTEXT, LPCSTR, DWORD, DWORD, LPSCARDHANDLE card, LPDWORD protocol)
{
    *card = 1;
    *protocol = SCARD_PROTOCOL_T1;
    return SCARD_S_SUCCESS;
}

LONG status(SCARDHANDLE, LPSTR, LPDWORD, LPDWORD, LPDWORD, LPBYTE atr, LPDWORD atrLength)
{
    // The same bytes as the mifareUltralight row in the tests of describeAtr; the caller's buffer
    // must hold all 20.
    const nfc_bytes::Bytes answer = nfc_bytes::fromHex("3B8F8001804F0CA0000003060300030000000068");
    std::memcpy(atr, answer.data(), answer.size());
    *atrLength = DWORD(answer.size());
    return SCARD_S_SUCCESS;
}

LONG transmit(
    SCARDHANDLE, const SCARD_IO_REQUEST*, LPCBYTE command, DWORD, SCARD_IO_REQUEST*, LPBYTE reply, LPDWORD replyLength)
{
    // Only the UID command is answered, with seven UID bytes and the status 90 00, nine bytes in
    // all. Any other command fails, so these tests can check a tag's id but not its records.
    if (command[0] != 0xFF || command[1] != 0xCA)
        return SCARD_E_PROTO_MISMATCH;
    std::memcpy(reply, uid, sizeof uid);
    reply[sizeof uid] = 0x90;
    reply[sizeof uid + 1] = 0x00;
    *replyLength = sizeof uid + 2;
    return SCARD_S_SUCCESS;
}

LONG disconnect(SCARDHANDLE, DWORD)
{
    return SCARD_S_SUCCESS;
}

// Call this before each service is built, as the state outlives a test. `current` and
// `waitsOnThisContext` are not reset because establish sets both. The table is filled by position,
// so its order must match the fields of PcscCalls.
PcscCalls standInCalls(LONG answer, bool refusesForGood)
{
    std::lock_guard lock(standIn.mutex);
    standIn.answer = answer;
    standIn.refusesForGood = refusesForGood;
    standIn.up = true;
    standIn.stopped = false;
    standIn.tagPresent = false;
    standIn.contexts = 0;
    standIn.refusedContexts = 0;
    return { establish, release, listReaders, getStatusChange, cancel, connect, status, transmit, disconnect };
}

template <class T> void awaitFinished(const QFuture<T>& future)
{
    while (!future.isFinished())
        QCoreApplication::processEvents();
}

// Codes a stopping service has been seen to answer, and others it might.
const LONG answersWhileStopping[] = { SCARD_W_SECURITY_VIOLATION, SCARD_F_INTERNAL_ERROR, SCARD_E_READER_UNAVAILABLE };

TEST(PcscStandInService, APollOutlastsAServiceThatStopsWhateverItAnswersAsItGoes)
{
    for (const LONG answer : answersWhileStopping) {
        SCOPED_TRACE(pcsc_stringify_error(answer));
        PcscNfcReaderService service(standInCalls(answer, false));
        QFuture<NfcTag> scan = service.poll(20s);
        awaitFinished(scan);
        try {
            // result() rethrows what the poll failed with, which the handler below turns into a
            // failure naming the error.
            EXPECT_EQ(scan.result().id, "04AABBCCDDEEFF");
        } catch (const std::exception& error) {
            ADD_FAILURE() << "the poll ended on the stopping service's answer: " << error.what();
        }
        // Declared after `service`, so the lock is released before the service is destroyed, whose
        // calls may need the same mutex.
        std::lock_guard lock(standIn.mutex);
        EXPECT_EQ(standIn.refusedContexts, refusalsWhileAway) << "the service was not asked while it was away";
    }
}

TEST(PcscStandInService, AServiceThatIsThereAndRefusesIsToldAtOnce)
{
    for (const LONG answer : answersWhileStopping) {
        SCOPED_TRACE(pcsc_stringify_error(answer));
        PcscNfcReaderService service(standInCalls(answer, true));
        QFuture<NfcTag> scan = service.poll(20s);
        awaitFinished(scan);
        try {
            scan.waitForFinished();
            ADD_FAILURE() << "the refusing service gave a tag";
        } catch (const NfcUnavailableError& error) {
            ADD_FAILURE() << "the refusal was called a service gone: " << error.what();
        } catch (const NfcReaderError& error) {
            EXPECT_NE(std::string(error.what()).find(pcsc_stringify_error(answer)), std::string::npos) << error.what();
        } catch (const std::exception& error) {
            ADD_FAILURE() << "another failure: " << error.what();
        }
        // Asked once more on a fresh context, not tried again for the seconds a returning service gets.
        std::lock_guard lock(standIn.mutex);
        // Counts granted contexts only: the first one and a single retry, both refused at their
        // first wait.
        EXPECT_EQ(standIn.contexts, 2);
    }
}

} // namespace
