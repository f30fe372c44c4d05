#include "platform/nfc/pcsc_nfc_reader_service.h"
#include "support/temp_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLockFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTest>
#include <arpa/inet.h>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <winscard.h>

using namespace std::chrono_literals;
using nfc_bytes::Bytes;

namespace {

// A Type 2 tag on the virtual reader: it speaks the virtual reader's socket protocol (a two-byte
// length, then a control byte or a command) and answers the reader's UID and READ BINARY commands.
class VirtualTag {
public:
    VirtualTag(int port, Bytes uid)
        : uid_(std::move(uid))
    {
        socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_port = htons(uint16_t(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = ::connect(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        if (connected_)
            thread_ = std::thread([this] { serve(); });
    }
    ~VirtualTag() { remove(); }

    bool connected() const { return connected_; }
    // Taking the tag away: the reader sees the card leave.
    void remove()
    {
        if (socket_ >= 0) {
            ::shutdown(socket_, SHUT_RDWR);
            if (thread_.joinable())
                thread_.join();
            ::close(socket_);
            socket_ = -1;
        }
    }

    // Memory from page 3: capability container, then a text record "Deck 3".
    static Bytes memory()
    {
        Bytes data = nfc_bytes::fromHex("E1100600"
                                        "030DD1010954"
                                        "02656E4465636B2033"
                                        "FE");
        data.resize(16 * 4, 0);
        return data;
    }
    static Bytes atr()
    {
        Bytes atr = nfc_bytes::fromHex("3B8F8001804F0CA00000030603000300000000");
        uint8_t check = 0;
        for (size_t i = 1; i < atr.size(); ++i)
            check ^= atr[i];
        atr.push_back(check);
        return atr;
    }

private:
    bool readExactly(uint8_t* into, size_t count)
    {
        while (count) {
            const ssize_t got = ::recv(socket_, into, count, 0);
            if (got <= 0)
                return false;
            into += got;
            count -= size_t(got);
        }
        return true;
    }
    void send(const Bytes& reply)
    {
        const uint8_t length[2] = { uint8_t(reply.size() >> 8), uint8_t(reply.size()) };
        ::send(socket_, length, 2, MSG_NOSIGNAL);
        ::send(socket_, reply.data(), reply.size(), MSG_NOSIGNAL);
    }
    Bytes answer(const Bytes& command)
    {
        if (command.size() >= 4 && command[0] == 0xFF && command[1] == 0xCA) {
            Bytes reply = uid_;
            reply.insert(reply.end(), { 0x90, 0x00 });
            return reply;
        }
        if (command.size() >= 5 && command[0] == 0xFF && command[1] == 0xB0) {
            const Bytes all = memory();
            const size_t from = (size_t(command[3]) - 3) * 4;
            Bytes reply(16, 0);
            for (size_t i = 0; i < 16 && from + i < all.size(); ++i)
                reply[i] = all[from + i];
            reply.insert(reply.end(), { 0x90, 0x00 });
            return reply;
        }
        return { 0x6D, 0x00 };
    }
    void serve()
    {
        for (;;) {
            uint8_t length[2];
            if (!readExactly(length, 2))
                return;
            Bytes message((size_t(length[0]) << 8) | length[1]);
            if (!readExactly(message.data(), message.size()))
                return;
            if (message.size() == 1) {
                if (message[0] == 0x04)
                    send(atr());
            } else {
                send(answer(message));
            }
        }
    }

    Bytes uid_;
    int socket_ = -1;
    bool connected_ = false;
    std::thread thread_;
};

int freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// Whether the smart-card service sees a card on any reader now, asked on a context of the test's own. The
// service looks at the virtual reader every 400 ms: a tag laid down again before it saw the last one leave
// would be to it the same card that never left.
// The service takes new contexts: its socket is there (the daemon may load the reader's driver first).
bool serviceAnswers()
{
    SCARDCONTEXT context = 0;
    if (SCardEstablishContext(SCARD_SCOPE_SYSTEM, nullptr, nullptr, &context) != SCARD_S_SUCCESS)
        return false;
    SCardReleaseContext(context);
    return true;
}

bool serviceSeesACard()
{
    SCARDCONTEXT context = 0;
    if (SCardEstablishContext(SCARD_SCOPE_SYSTEM, nullptr, nullptr, &context) != SCARD_S_SUCCESS)
        return false;
    bool present = false;
    DWORD length = 0;
    if (SCardListReaders(context, nullptr, nullptr, &length) == SCARD_S_SUCCESS) {
        std::string names(length, '\0');
        if (SCardListReaders(context, nullptr, names.data(), &length) == SCARD_S_SUCCESS) {
            for (const char* name = names.c_str(); *name; name += std::strlen(name) + 1) {
                SCARD_READERSTATE reader {};
                reader.szReader = name;
                reader.dwCurrentState = SCARD_STATE_UNAWARE;
                if (SCardGetStatusChange(context, 0, &reader, 1) == SCARD_S_SUCCESS)
                    present = present || (reader.dwEventState & SCARD_STATE_PRESENT);
            }
        }
    }
    SCardReleaseContext(context);
    return present;
}

template <class T> T await(QFuture<T> future)
{
    while (!future.isFinished())
        QCoreApplication::processEvents();
    return future.result();
}

// A private smart-card service with one virtual reader on a free port.
class PcscVirtualReaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every daemon serves the one /run/pcscd socket: tests run in parallel take turns. A turn may last
        // longer than Qt's thirty seconds after which a lock counts as left behind on a busy machine; only
        // a holder that is gone leaves it.
        machineLock.setStaleLockTime(0);
        if (!machineLock.tryLock(120000))
            GTEST_SKIP() << "another test kept the smart-card service for two minutes";
        const QString pcscd = QStandardPaths::findExecutable("pcscd", { "/usr/sbin", "/usr/bin" });
        const QString driver = "/usr/lib/pcsc/drivers/serial/libifdvpcd.so";
        if (pcscd.isEmpty() || !QFile::exists(driver))
            GTEST_SKIP() << "pcscd or the virtual reader driver (vsmartcard-vpcd) is not installed";
        port = freePort();
        QDir(folder.path()).mkpath("conf");
        QFile conf(folder.file("conf/vpcd"));
        conf.open(QIODevice::WriteOnly);
        conf.write(QString("FRIENDLYNAME \"Virtual PCD\"\nDEVICENAME /dev/null:%1\nLIBPATH %2\nCHANNELID %1\n")
                       .arg(port)
                       .arg(driver)
                       .toUtf8());
        conf.close();
        // The daemon always serves /run/pcscd; one already running there would be another's.
        if (QFile::exists("/run/pcscd/pcscd.comm"))
            GTEST_SKIP() << "a pcscd is running already; the test needs its own with the virtual reader";
        pcscdPath = pcscd;
        if (const std::string failure = startDaemon(); !failure.empty())
            GTEST_SKIP() << failure;
    }
    void TearDown() override { stopDaemon(); }

    // Empty once the daemon serves the virtual reader, else why not. Asked through PC/SC instead of a
    // probing tag, the readiness check lays no card on the reader that a waiting poll could see.
    enum class Probe { tag, readerList };
    std::string startDaemon(Probe probe = Probe::tag)
    {
        daemon.setProcessChannelMode(QProcess::MergedChannels);
        daemon.start(pcscdPath, { "--foreground", "--config", folder.file("conf") });
        if (!daemon.waitForStarted(5000))
            return "pcscd did not start: " + daemon.errorString().toStdString();
        // The virtual reader listens once the daemon has loaded its driver, which may come before the
        // daemon takes contexts: a tag probe waits for both. A busy machine takes its time with either.
        QElapsedTimer waited;
        waited.start();
        PcscNfcReaderService asker;
        bool readerListens = false;
        while (waited.elapsed() < 30000 && daemon.state() == QProcess::Running) {
            if (probe == Probe::readerList) {
                if (asker.availability().result() == NfcAvailability::available)
                    return {};
            } else {
                if (!readerListens)
                    readerListens = VirtualTag(port, {}).connected();
                if (readerListens && serviceAnswers())
                    return {};
            }
            std::this_thread::sleep_for(50ms);
        }
        return "pcscd with the virtual reader did not come up (another pcscd running?): "
            + daemon.readAll().toStdString();
    }
    void stopDaemon()
    {
        if (daemon.state() == QProcess::Running) {
            daemon.terminate();
            if (!daemon.waitForFinished(5000))
                daemon.kill();
        }
    }

    QLockFile machineLock { QDir::tempPath() + "/vantrel-pcscd-test.lock" };
    TempFolder folder;
    QString pcscdPath;
    QProcess daemon;
    int port = 0;
};

// Waits until the service's poll has begun waiting for a card more than `before` times.
bool pollWaits(const PcscNfcReaderService& service, int before = 0)
{
    return QTest::qWaitFor([&] { return service.waitsEntered() > before; }, 15000);
}

// Runs events until the future has finished or `limit` has passed; tells whether it finished.
template <class T> bool finishesWithin(QFuture<T> future, std::chrono::milliseconds limit)
{
    QElapsedTimer timer;
    timer.start();
    while (!future.isFinished() && timer.elapsed() < limit.count())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return future.isFinished();
}

TEST_F(PcscVirtualReaderTest, ATagOnTheReaderIsReportedOnceWithItsIdTypeAndNdefRecords)
{
    PcscNfcReaderService service;
    EXPECT_EQ(await(service.availability()), NfcAvailability::available);

    // No tag yet: the poll times out.
    QFuture<NfcTag> empty = service.poll(700ms);
    while (!empty.isFinished())
        QCoreApplication::processEvents();
    EXPECT_THROW(empty.waitForFinished(), NfcTimeoutError);

    VirtualTag tag(port, { 0x04, 0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6 });
    ASSERT_TRUE(tag.connected());
    const NfcTag read = await(service.poll(10s));
    EXPECT_EQ(read.id, "04A1B2C3D4E5F6");
    EXPECT_EQ(read.standard, "ISO 14443-3 (Type A)");
    EXPECT_EQ(read.type, NfcTagType::mifareUltralight);
    EXPECT_EQ(await(service.readNdefRecords()), std::vector<std::string> { "Deck 3" });
    EXPECT_EQ(await(service.transceive("FFCA000000", 15s)), "04A1B2C3D4E5F69000");
    await(service.finish(std::nullopt).then([] { return 0; }));

    // The same tag still lying there is not reported again; a second poll meanwhile is refused.
    QFuture<NfcTag> again = service.poll(800ms);
    QFuture<NfcTag> second = service.poll(800ms);
    while (!again.isFinished() || !second.isFinished())
        QCoreApplication::processEvents();
    EXPECT_THROW(second.waitForFinished(), NfcReaderError);
    EXPECT_THROW(again.waitForFinished(), NfcTimeoutError);

    // Taken away and laid down again once the service saw it leave, it is reported again.
    tag.remove();
    ASSERT_TRUE(QTest::qWaitFor([] { return !serviceSeesACard(); }, 10000)) << "the service still sees the tag";
    VirtualTag back(port, { 0x04, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66 });
    ASSERT_TRUE(back.connected());
    EXPECT_EQ(await(service.poll(10s)).id, "04112233445566");
}

TEST_F(PcscVirtualReaderTest, FinishEndsAWaitingPollAtOnce)
{
    PcscNfcReaderService service;
    QFuture<NfcTag> waiting = service.poll(30s);
    ASSERT_TRUE(pollWaits(service));
    service.finish(std::string("Finished!"));
    // Well before its own time-out, which would end it with NfcTimeoutError instead.
    ASSERT_TRUE(finishesWithin(waiting, 15s));
    EXPECT_THROW(waiting.waitForFinished(), NfcReaderError);
}

TEST_F(PcscVirtualReaderTest, AvailabilityIsAnsweredAtOnceWhileAPollWaits)
{
    PcscNfcReaderService service;
    QFuture<NfcTag> waiting = service.poll(30s);
    ASSERT_TRUE(pollWaits(service));
    QFuture<NfcAvailability> asked = service.availability();
    const bool answered = finishesWithin(asked, 2s);
    service.finish(std::nullopt);
    ASSERT_TRUE(finishesWithin(waiting, 5s));
    ASSERT_TRUE(answered) << "the question waited behind the poll";
    EXPECT_EQ(asked.result(), NfcAvailability::available);
}

TEST_F(PcscVirtualReaderTest, AfterTheServiceRestartsTheFirstScanFindsTheReaderAgain)
{
    PcscNfcReaderService service;
    EXPECT_EQ(await(service.availability()), NfcAvailability::available);
    // A poll that ends by its time-out keeps the reader's context for the next scan.
    QFuture<NfcTag> empty = service.poll(500ms);
    ASSERT_TRUE(finishesWithin(empty, 5s));
    EXPECT_THROW(empty.waitForFinished(), NfcTimeoutError);

    stopDaemon();
    const std::string failure = startDaemon();
    ASSERT_EQ(failure, "");
    VirtualTag tag(port, { 0x04, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06 });
    ASSERT_TRUE(tag.connected());
    QFuture<NfcTag> scan = service.poll(10s);
    ASSERT_TRUE(finishesWithin(scan, 15s));
    try {
        EXPECT_EQ(scan.result().id, "04010203040506");
    } catch (const std::exception& error) {
        ADD_FAILURE() << "the first scan after the restart failed: " << error.what();
    }
    EXPECT_EQ(await(service.availability()), NfcAvailability::available);
}

TEST_F(PcscVirtualReaderTest, APollThatLosesTheServiceWaitsForItsReturnAndElseSaysTheReaderIsGone)
{
    PcscNfcReaderService service;
    // Restarted while the poll waits: the poll finds the reader again and takes the tag.
    QFuture<NfcTag> scan = service.poll(20s);
    ASSERT_TRUE(pollWaits(service));
    const int waitsBeforeTheRestart = service.waitsEntered();
    stopDaemon();
    ASSERT_EQ(startDaemon(Probe::readerList), "");
    // Waiting again, on the restarted service.
    ASSERT_TRUE(pollWaits(service, waitsBeforeTheRestart) || scan.isFinished());
    if (scan.isFinished()) {
        try {
            FAIL() << "the poll ended while the service restarted, with the tag " << scan.result().id;
        } catch (const std::exception& error) {
            FAIL() << "the poll gave up while the service restarted: " << error.what();
        }
    }
    VirtualTag tag(port, { 0x04, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F });
    ASSERT_TRUE(tag.connected());
    ASSERT_TRUE(finishesWithin(scan, 15s));
    try {
        EXPECT_EQ(scan.result().id, "040A0B0C0D0E0F");
    } catch (const std::exception& error) {
        ADD_FAILURE() << "the poll did not outlast the restart: " << error.what();
    }

    // Stopped for good: after a few seconds the poll says the reader is gone, not that time ran out.
    tag.remove();
    const int waitsBeforeTheLastPoll = service.waitsEntered();
    QFuture<NfcTag> lost = service.poll(30s);
    ASSERT_TRUE(pollWaits(service, waitsBeforeTheLastPoll));
    stopDaemon();
    // Before its own 30 s are up; a poll that gave up at once on the service's last answers would end
    // with another error than this one.
    ASSERT_TRUE(finishesWithin(lost, 20s));
    EXPECT_THROW(lost.waitForFinished(), NfcUnavailableError);
}

// The client library keeps the first socket name it reads, so this runs in a process of its own (as
// CTest runs every test).
// The smart-card library reads the service's address from the environment once per process, so the
// case without a service runs in a process of its own: the tests after it still reach the real one.
TEST(PcscNfcReaderService, WithoutASmartCardServiceTheReaderIsNotSupported)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            TempFolder folder;
            qputenv("PCSCLITE_CSOCK_NAME", folder.file("nobody-listens.comm").toUtf8());
            PcscNfcReaderService service;
            const bool notSupported = await(service.availability()) == NfcAvailability::notSupported;
            QFuture<NfcTag> poll = service.poll(1s);
            while (!poll.isFinished())
                QCoreApplication::processEvents();
            bool unavailable = false;
            try {
                poll.waitForFinished();
            } catch (const NfcUnavailableError&) {
                unavailable = true;
            } catch (...) {
            }
            std::fprintf(stderr, "availability %s, poll %s\n", notSupported ? "not supported" : "other",
                unavailable ? "unavailable" : "other");
            std::_Exit(notSupported && unavailable ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "availability not supported, poll unavailable");
}

} // namespace
