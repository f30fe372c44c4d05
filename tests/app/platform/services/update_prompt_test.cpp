#include "platform/services/update_prompt.h"
#include "platform/settings/keys/update_prompt_keys.h"
#include "platform_base/service_locator.h"

#include "platform/core/clock.h"
#include "platform/doubles/fake_host_resolver.h"
#include "platform/settings/json_file_store.h"
#include "platform/settings/link_settings.h"
#include "platform/settings/preferences_store.h"
#include "platform/settings/version_info.h"
#include "support/loopback_http_server.h"
#include "support/test_paths.h"

#include <QEventLoop>
#include <QFile>
#include <QFutureWatcher>
#include <QNetworkInterface>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <tuple>

using namespace std::chrono_literals;
using Outcome = UpdatePrompt::Outcome;

namespace {

class UpdatePromptTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        current = this;
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& message) {
            if (current)
                current->logged.push_back(message);
        });
        ServiceLocator::put<PreferencesStore>(std::make_shared<JsonFileStore>());
        ServiceLocator::put<Clock>(clock);
        UpdatePrompt::setRequestTimeout(generousTimeout);
        useListing(server.url());
    }
    void TearDown() override
    {
        qInstallMessageHandler(nullptr);
        current = nullptr;
        LinkSettings::setCurrent({});
        ServiceLocator::remove<Clock>();
        ServiceLocator::remove<HostResolver>();
        UpdatePrompt::setRequestTimeout(UpdatePrompt::defaultTimeout);
    }

    static void useListing(const std::string& url)
    {
        LinkSettings links;
        links.updateListingUrl = url;
        LinkSettings::setCurrent(links);
    }

    // In an event loop as the program's own, which deletes what is left for later in its own time.
    static UpdatePrompt::Check await(QFuture<UpdatePrompt::Check> future)
    {
        QEventLoop loop;
        QFutureWatcher<UpdatePrompt::Check> watcher;
        QObject::connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
        watcher.setFuture(future);
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        if (!future.isFinished())
            loop.exec();
        EXPECT_TRUE(future.isFinished());
        return future.isFinished() ? future.result() : UpdatePrompt::Check {};
    }

    static std::string running() { return VersionInfo::current().versionName; }
    static QByteArray listingOf(const std::string& version)
    {
        return QByteArray("{\"version\": \"") + version.c_str() + "\"}";
    }
    // The running version with its last part moved by `step`.
    static std::string shifted(int step)
    {
        const std::string name = running();
        const auto dot = name.rfind('.');
        return name.substr(0, dot + 1) + std::to_string(std::stoi(name.substr(dot + 1)) + step);
    }

    bool loggedWith(const std::string& text) const
    {
        return std::any_of(logged.begin(), logged.end(),
            [&](const QString& line) { return line.contains(QString::fromStdString(text)); });
    }

    // The whole check's time on a busy machine; the cases of a late listing shorten it.
    static constexpr auto generousTimeout = 5s;
    static constexpr auto shortTimeout = 400ms;

    std::shared_ptr<FixedClock> clock = std::make_shared<FixedClock>(Clock::TimePoint(1'700'000'000s));
    LoopbackHttpServer server;
    std::vector<QString> logged;
    static UpdatePromptTest* current;
};
UpdatePromptTest* UpdatePromptTest::current = nullptr;

} // namespace

TEST_F(UpdatePromptTest, theListingsVersionDecidesWhetherAnUpdateIsAvailable)
{
    const std::string code = VersionInfo::current().versionCode;
    const struct {
        QByteArray body;
        Outcome outcome;
    } cases[] = {
        { QByteArray("{\"version\": \"") + shifted(1).c_str() + "\"}", Outcome::updateAvailable },
        { QByteArray("{\"version\": \"") + running().c_str() + "\"}", Outcome::upToDate },
        { QByteArray("{\"version\": \"") + shifted(-1).c_str() + "\", \"buildNumber\": 999999}", Outcome::upToDate },
        { QByteArray("{\"version\": \"") + running().c_str()
                + "\", \"buildNumber\": " + QByteArray::number(std::stoi(code) + 1) + "}",
            Outcome::updateAvailable },
        { QByteArray("{\"version\": \"") + running().c_str() + "\", \"buildNumber\": \"" + code.c_str() + "\"}",
            Outcome::upToDate },
        { "{\"version\": \"next\"}", Outcome::failed },
        { "{\"version\": 2}", Outcome::failed },
        { "{\"release\": \"9.9.9\"}", Outcome::failed },
        { "{\"version\": \"9.9.9\", \"buildNumber\": true}", Outcome::failed },
        { "<html>not json</html>", Outcome::failed },
        { "", Outcome::failed },
    };
    for (const auto& c : cases) {
        server.answer(200, c.body);
        const auto check = await(UpdatePrompt(1s).checkForUpdate());
        EXPECT_EQ(check.outcome, c.outcome) << c.body.toStdString();
    }
    server.answer(200, QByteArray("{\"version\": \"") + shifted(1).c_str() + "\"}");
    auto available = UpdatePrompt(1s).isUpdateAvailable();
    EXPECT_TRUE(QTest::qWaitFor([&] { return available.isFinished(); }, 5000));
    EXPECT_TRUE(available.result());
}

TEST_F(UpdatePromptTest, aListingThatCannotBeHadMeansNoUpdateAndSaysWhyInAFewWords)
{
    const struct {
        const char* what;
        std::function<void()> listing;
        std::string failure;
    } cases[] = {
        { "not found", [this] { server.answer(404, "{\"version\": \"99.0.0\"}"); },
            "the update listing answered with status 404" },
        { "not modified", [this] { server.answer(304, ""); },
            "the update listing answered \"not modified\" (status 304) to a request that did not ask whether it "
            "changed" },
        { "not a listing", [this] { server.answer(200, "<html>not json</html>"); },
            "the update listing's answer was not understood" },
        { "too large", [this] { server.answer(200, QByteArray(200 * 1024, ' ')); },
            "the update listing's answer was larger than 64 KiB" },
        { "just too large", [this] { server.answer(200, QByteArray(64 * 1024 + 1, ' ')); },
            "the update listing's answer was larger than 64 KiB" },
        { "plain http elsewhere", [] { useListing("http://192.0.2.1/update.json"); },
            "the update listing's address is not https (plain http only on this computer)" },
        { "stalled",
            [this] {
                UpdatePrompt::setRequestTimeout(shortTimeout);
                server.stall();
            },
            "the update listing could not be reached: it did not answer in time" },
        { "not inflated",
            [this] {
                server.answerAt("/gzip", 200, "not gzip at all", "Content-Encoding: gzip\r\n");
                useListing(server.url("/gzip"));
            },
            "the update listing's answer could not be read" },
        { "refused", [] { useListing(LoopbackHttpServer::refusingUrl()); },
            "the update listing could not be reached: the connection was refused" },
        // A slow resolver must not turn this into a time-out.
        { "no such host",
            [] {
                UpdatePrompt::setRequestTimeout(10s);
                useListing("https://listing.vantrel.invalid/update.json");
            },
            "the update listing could not be reached: its address was not found (check the network connection)" },
        { "no address", [] { useListing(""); }, "" },
        { "no url", [] { useListing("not a url at all"); }, "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        UpdatePrompt::setRequestTimeout(generousTimeout);
        useListing(server.url());
        c.listing();
        logged.clear();
        const UpdatePrompt::Check check = await(UpdatePrompt(1s).checkForUpdate());
        EXPECT_EQ(check.outcome, Outcome::failed);
        EXPECT_EQ(check.failure, c.failure);
        // Every failure leaves its reason in the log.
        if (!c.failure.empty()) {
            EXPECT_TRUE(loggedWith(c.failure));
        }
    }
}

TEST_F(UpdatePromptTest, aMovedListingIsFollowedAFewTimesAndOnlyToAddressesTheFirstCouldHaveBeen)
{
    // /hop1 to /hop6 lead on to the next, /hop6 to the listing.
    for (int hop = 1; hop <= 6; ++hop) {
        const QString next = hop < 6 ? QStringLiteral("/hop%1").arg(hop + 1) : QStringLiteral("/listing.json");
        server.answerAt(
            QStringLiteral("/hop%1").arg(hop), hop % 2 ? 302 : 301, "", "Location: " + next.toUtf8() + "\r\n");
    }
    server.answerAt("/absolute", 307, "", "Location: " + QByteArray(server.url().c_str()) + "\r\n");
    server.answerAt("/nowhere", 302, "");
    server.answerAt("/elsewhere", 302, "", "Location: http://192.0.2.1/update.json\r\n");
    server.answerAt("/choices", 300, "", "Location: /listing.json\r\n");
    server.answerAt("/invalid", 302, "", "Location: http://[listing\r\n");
    // Past what Qt reads of a header: it then drops them all.
    server.answerAt("/huge", 302, "", "Location: /" + QByteArray(100 * 1024, 'a') + "\r\n");
    server.answer(200, QByteArray("{\"version\": \"") + shifted(1).c_str() + "\"}");
    const struct {
        const char* path;
        Outcome outcome;
        std::string failure;
    } cases[] = {
        { "/hop6", Outcome::updateAvailable, "" },
        { "/hop5", Outcome::updateAvailable, "" },
        { "/hop4", Outcome::updateAvailable, "" },
        { "/hop3", Outcome::updateAvailable, "" },
        { "/absolute", Outcome::updateAvailable, "" },
        { "/hop2", Outcome::updateAvailable, "" }, // five moves
        { "/hop1", Outcome::failed, "the update listing moved more than 5 times" },
        { "/nowhere", Outcome::failed, "the update listing's address moved (status 302) without saying where" },
        { "/elsewhere", Outcome::failed,
            "the update listing moved to http://192.0.2.1/update.json, which is not https (plain http only on this "
            "computer)" },
        // A choice of addresses is for a person to make.
        { "/choices", Outcome::failed, "the update listing answered with status 300" },
        { "/invalid", Outcome::failed,
            "the update listing's address moved (status 302) to an address that is not valid" },
        { "/huge", Outcome::failed,
            "the update listing's address moved (status 302), but its answer's headers could not be read" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        useListing(server.url(c.path));
        logged.clear();
        const UpdatePrompt::Check check = await(UpdatePrompt(1s).checkForUpdate());
        EXPECT_EQ(check.outcome, c.outcome);
        EXPECT_EQ(check.failure, c.failure);
        if (!c.failure.empty()) {
            EXPECT_TRUE(loggedWith(c.failure));
        }
    }
}

// A listing that keeps the check waiting, a byte or a move at a time, is late all the same.
TEST_F(UpdatePromptTest, theWholeCheckEndsWithinItsTime)
{
    // Five moves, as many as are followed.
    for (int hop = 1; hop <= 5; ++hop) {
        const QString next = hop < 5 ? QStringLiteral("/slow%1").arg(hop + 1) : QStringLiteral("/listing.json");
        server.answerAt(QStringLiteral("/slow%1").arg(hop), 302, "", "Location: " + next.toUtf8() + "\r\n");
    }
    // Each byte and each move comes well within the time the check allows, the whole well after it.
    const struct {
        const char* what;
        std::function<void()> listing;
    } cases[] = {
        { "a byte at a time",
            [this] {
                server.trickleInterval = 50ms;
                server.trickle(200, listingOf(shifted(1)) + QByteArray(30, ' '));
            } },
        { "a move at a time",
            [this] {
                server.answerDelay = 150ms;
                server.answer(200, listingOf(shifted(1)));
                useListing(server.url("/slow1"));
            } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        useListing(server.url());
        c.listing();
        UpdatePrompt::setRequestTimeout(shortTimeout);
        logged.clear();
        const UpdatePrompt::Check check = await(UpdatePrompt(1s).checkForUpdate());
        EXPECT_EQ(check.outcome, Outcome::failed);
        EXPECT_EQ(check.failure, "the update listing could not be reached: it did not answer in time");
        EXPECT_TRUE(loggedWith(check.failure));
        server.answerDelay = 0ms;
    }
}

// An address a server names is cut where the check tells it, in the log and on the screen.
TEST_F(UpdatePromptTest, aLongAddressAMoveNamesIsCut)
{
    const QByteArray path = "/" + QByteArray(10'000, 'a');
    const std::string elsewhere = "http://192.0.2.1" + path.toStdString();
    const std::string here = server.url(path);
    server.answerAt("/away", 302, "", "Location: " + QByteArray::fromStdString(elsewhere) + "\r\n");
    server.answerAt("/here", 302, "", "Location: " + QByteArray::fromStdString(here) + "\r\n");
    server.answer(404, "");
    const struct {
        const char* path;
        std::string failure;
    } cases[] = {
        { "/away",
            "the update listing moved to " + elsewhere.substr(0, 200) + "... (" + std::to_string(elsewhere.size())
                + " bytes in all), which is not https (plain http only on this computer)" },
        // Followed to an answer whose error Qt tells with the address it was asked at.
        { "/here", "the update listing answered with status 404" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        useListing(server.url(c.path));
        logged.clear();
        EXPECT_EQ(await(UpdatePrompt(1s).checkForUpdate()).failure, c.failure);
        EXPECT_TRUE(loggedWith(c.failure));
        for (const QString& line : logged)
            EXPECT_LT(line.size(), 400) << line.left(300).toStdString();
    }
}

// A name is judged by the addresses it stands for, and the request goes to one of those, whatever the
// system's resolver would answer when Qt connects.
TEST_F(UpdatePromptTest, aNameIsJudgedByTheAddressesItStandsFor)
{
    auto resolver = std::make_shared<FakeHostResolver>();
    resolver->names = {
        { "listing-here.test", { QHostAddress::LocalHost } },
        { "second-answers.test", { QHostAddress("127.0.0.2"), QHostAddress::LocalHost } },
        { "listing-mixed.test", { QHostAddress::LocalHost, QHostAddress("192.0.2.1") } },
    };
    ServiceLocator::put<HostResolver>(resolver);
    server.answer(200, listingOf(running()));
    const std::string port = std::to_string(server.serverPort());
    const struct {
        std::string host;
        std::string failure;
    } cases[] = {
        { "listing-here.test", "" },
        // Nothing listens on the first address; the second is asked.
        { "second-answers.test", "" },
        { "listing-mixed.test", "the update listing's address is not https (plain http only on this computer)" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.host);
        server.lastHead.clear();
        useListing("http://" + c.host + ":" + port + "/listing.json");
        const UpdatePrompt::Check check = await(UpdatePrompt(1s).checkForUpdate());
        EXPECT_EQ(check.failure, c.failure);
        EXPECT_EQ(check.outcome, c.failure.empty() ? Outcome::upToDate : Outcome::failed);
        // The server is told the name it was asked by.
        EXPECT_EQ(server.lastHead.contains(QByteArray::fromStdString("\r\nHost: " + c.host + ":" + port + "\r\n")),
            c.failure.empty());
    }
}

// Each allowed address of a moved listing is asked once, and the address of a move too many not at all.
TEST_F(UpdatePromptTest, eachAddressAMovedListingLeadsToIsAskedOnce)
{
    LoopbackHttpServer second;
    const auto at = [](const LoopbackHttpServer& where, const QString& path) {
        return "Location: http://127.0.0.1:" + QByteArray::number(where.serverPort()) + path.toUtf8() + "\r\n";
    };
    // /m1 to /m6 lead on to the next, from one server to the other, /m6 to the listing.
    for (int hop = 1; hop <= 6; ++hop) {
        LoopbackHttpServer& from = hop % 2 ? server : second;
        const LoopbackHttpServer& to = hop % 2 ? second : server;
        const QString next = hop < 6 ? QStringLiteral("/m%1").arg(hop + 1) : QStringLiteral("/listing.json");
        from.answerAt(QStringLiteral("/m%1").arg(hop), hop % 2 ? 307 : 303, "", at(to, next));
    }
    server.answer(200, QByteArray("{\"version\": \"") + shifted(1).c_str() + "\"}");

    useListing("http://127.0.0.1:" + std::to_string(second.serverPort()) + "/m2");
    EXPECT_EQ(await(UpdatePrompt(1s).checkForUpdate()).outcome, Outcome::updateAvailable);
    for (int hop = 2; hop <= 6; ++hop) {
        const LoopbackHttpServer& asked = hop % 2 ? server : second;
        EXPECT_EQ(asked.asked.at(QByteArray("/m") + QByteArray::number(hop)), 1) << hop;
    }
    EXPECT_EQ(server.asked.at("/listing.json"), 1);

    server.asked.clear();
    second.asked.clear();
    useListing(server.url("/m1"));
    EXPECT_EQ(await(UpdatePrompt(1s).checkForUpdate()).failure, "the update listing moved more than 5 times");
    EXPECT_EQ(second.asked.at("/m6"), 1);
    EXPECT_EQ(server.asked.count("/listing.json"), 0u);
}

namespace {

// An https listing on `address` with the test certificate (for "update-listing.test"), answering every
// request with `answer`, a whole HTTP answer; `heads` keeps the requests' heads. While it lives the
// default TLS settings trust its certificate, and with `anyName` the certificate of any address.
class TlsListing : public QSslServer {
public:
    TlsListing(const QHostAddress& address, const QByteArray& answer, bool anyName = true)
    {
        const QSslCertificate certificate(readFixture("listing_cert.pem"));
        QSslConfiguration own = QSslConfiguration::defaultConfiguration();
        own.setLocalCertificate(certificate);
        own.setPrivateKey(QSslKey(readFixture("listing_key.pem"), QSsl::Ec));
        setSslConfiguration(own);
        QSslConfiguration trusting = savedDefault_;
        trusting.setCaCertificates({ certificate });
        if (anyName)
            trusting.setPeerVerifyMode(QSslSocket::VerifyNone);
        QSslConfiguration::setDefaultConfiguration(trusting);
        connect(this, &QTcpServer::pendingConnectionAvailable, this, [this, answer] {
            while (QTcpSocket* socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket, answer] {
                    const QByteArray head = socket->readAll();
                    if (!head.contains("\r\n\r\n"))
                        return;
                    heads.push_back(head);
                    socket->write(answer);
                    socket->disconnectFromHost();
                });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
        listen(address);
    }
    ~TlsListing() override { QSslConfiguration::setDefaultConfiguration(savedDefault_); }

    static QByteArray moveTo(const QByteArray& location)
    {
        return "HTTP/1.1 302 Found\r\nLocation: " + location + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    }

    std::vector<QByteArray> heads;

private:
    static QByteArray readFixture(const QString& name)
    {
        QFile file(testSourcePath("tests/data/tls/" + name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    const QSslConfiguration savedDefault_ = QSslConfiguration::defaultConfiguration();
};

} // namespace

// A listing elsewhere may not move to this computer, in any spelling of its address nor by a name that
// stands for it, an https one not to plain http, and one on this computer not to plain http elsewhere; the
// address a move leads to is judged before anything is sent there, so the server at a refused address
// hears nothing, not even a connection. (Qt following the moves itself opened that connection in some
// tries, not all: each case is tried several times.)
TEST_F(UpdatePromptTest, theServerAtTheAddressOfARefusedMoveHearsNothing)
{
    if (!QSslSocket::supportsSsl())
        GTEST_SKIP() << "no TLS backend";
    // This computer's address on another interface is, to the check, an address elsewhere.
    const auto addresses = QNetworkInterface::allAddresses();
    const auto other = std::find_if(addresses.begin(), addresses.end(), [](const QHostAddress& address) {
        return !address.isLoopback() && address.protocol() == QAbstractSocket::IPv4Protocol;
    });
    if (other == addresses.end())
        GTEST_SKIP() << "this computer has no address but loopback";
    const std::string elsewhere = other->toString().toStdString();
    auto resolver = std::make_shared<FakeHostResolver>();
    resolver->names = {
        { "listing-here.test", { QHostAddress::LocalHost } },
        { "listing-mixed.test", { *other, QHostAddress::LocalHost } },
    };
    ServiceLocator::put<HostResolver>(resolver);
    // Both IPv4 and IPv6, so that [::] and the mapped forms would reach it too.
    LoopbackHttpServer refusedServer(QHostAddress::Any);
    ASSERT_TRUE(refusedServer.isListening());
    const std::string port = std::to_string(refusedServer.serverPort());
    const std::string here = "127.0.0.1:" + port;
    const auto onThisComputer = [&](const std::string& host) {
        const std::string location = "https://" + host + ":" + port + "/listing.json";
        return std::tuple { true, location,
            "the update listing moved to " + location + ", which is on this computer, and the listing was not" };
    };
    const std::tuple<bool, std::string, std::string> cases[] = {
        // the listing's own server: https elsewhere, or plain http on loopback; where it moves; the failure
        onThisComputer("127.0.0.1"),
        onThisComputer("127.1.2.3"),
        onThisComputer("0.0.0.0"),
        onThisComputer("[::]"),
        onThisComputer("[::1]"),
        onThisComputer("[::ffff:0.0.0.0]"),
        onThisComputer("[::ffff:127.1.2.3]"),
        onThisComputer("[::127.0.0.1]"),
        onThisComputer("localhost"),
        onThisComputer("listing-here.test"),
        onThisComputer("listing-mixed.test"),
        { true, "http://" + here + "/listing.json", "the update listing moved from https to plain http" },
        { false, "http://" + elsewhere + ":" + port + "/listing.json",
            "the update listing moved to http://" + elsewhere + ":" + port
                + "/listing.json, which is not https (plain http only on this computer)" },
    };
    constexpr int tries = 10;
    for (const auto& [https, location, failure] : cases) {
        SCOPED_TRACE(location);
        const QByteArray move = QByteArray::fromStdString(location);
        TlsListing tls(*other, TlsListing::moveTo(move));
        ASSERT_TRUE(tls.isListening());
        server.answerAt("/away", 302, "", "Location: " + move + "\r\n");
        useListing(https ? "https://" + elsewhere + ":" + std::to_string(tls.serverPort()) + "/update.json"
                         : server.url("/away"));
        for (int i = 0; i < tries; ++i)
            EXPECT_EQ(await(UpdatePrompt(1s).checkForUpdate()).failure, failure);
    }
    // A connection opened for a refused move would have come before this check's own.
    refusedServer.answer(200, listingOf(running()));
    useListing("http://" + here + "/listing.json");
    EXPECT_EQ(await(UpdatePrompt(1s).checkForUpdate()).outcome, Outcome::upToDate);
    EXPECT_EQ(refusedServer.connections, 1);
}

// Over https the name a listing is asked by stays what the server is told and what its certificate must
// name, while the connection goes to the address the name was judged by.
TEST_F(UpdatePromptTest, anHttpsListingAskedByNameIsCheckedAgainstThatName)
{
    if (!QSslSocket::supportsSsl())
        GTEST_SKIP() << "no TLS backend";
    auto resolver = std::make_shared<FakeHostResolver>();
    resolver->names = { { "update-listing.test", { QHostAddress::LocalHost } },
        { "other-listing.test", { QHostAddress::LocalHost } } };
    ServiceLocator::put<HostResolver>(resolver);
    const QByteArray listing = listingOf(shifted(1));
    TlsListing tls(QHostAddress::LocalHost,
        "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(listing.size()) + "\r\nConnection: close\r\n\r\n"
            + listing,
        false);
    ASSERT_TRUE(tls.isListening());
    const std::string port = std::to_string(tls.serverPort());

    useListing("https://update-listing.test:" + port + "/listing.json");
    EXPECT_EQ(await(UpdatePrompt(1s).checkForUpdate()).outcome, Outcome::updateAvailable);
    ASSERT_EQ(tls.heads.size(), 1u);
    EXPECT_TRUE(
        tls.heads.front().contains(QByteArray::fromStdString("\r\nHost: update-listing.test:" + port + "\r\n")));

    useListing("https://other-listing.test:" + port + "/listing.json");
    EXPECT_EQ(await(UpdatePrompt(1s).checkForUpdate()).failure,
        "the update listing could not be reached: a secure connection could not be made");
}

TEST_F(UpdatePromptTest, aPromptIsDueUnlessIgnoredOrShownForTheSameVersionWithinTheInterval)
{
    const UpdatePrompt prompt(1h);
    EXPECT_TRUE(prompt.shouldPrompt("2.0.0"));
    prompt.rememberPrompt("2.0.0");
    EXPECT_FALSE(prompt.shouldPrompt("2.0.0"));
    EXPECT_TRUE(prompt.shouldPrompt("2.0.1")); // a newer publication is news
    clock->advance(59min);
    EXPECT_FALSE(prompt.shouldPrompt("2.0.0"));
    clock->advance(1min);
    EXPECT_TRUE(prompt.shouldPrompt("2.0.0"));

    prompt.ignoreVersion("2.0.0");
    EXPECT_FALSE(prompt.shouldPrompt("2.0.0"));
    EXPECT_TRUE(prompt.shouldPrompt("2.0.1"));

    UpdatePrompt::clearSavedSettings();
    EXPECT_TRUE(prompt.shouldPrompt("2.0.0"));
    for (PreferenceKey key : { PreferenceKeys::updatePromptIgnoredVersion, PreferenceKeys::updatePromptLastTime,
             PreferenceKeys::updatePromptLastVersion })
        EXPECT_FALSE(PreferencesStore::instance().containsKey(key)) << key.name();

    PreferencesStore::instance().setString(PreferenceKeys::updatePromptLastVersion, "2.0.0");
    PreferencesStore::instance().setString(PreferenceKeys::updatePromptLastTime, "garbled");
    EXPECT_TRUE(prompt.shouldPrompt("2.0.0"));
}
