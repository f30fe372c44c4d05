#include "platform/services/update_prompt.h"
#include "platform_base/service_locator.h"

#include "platform/core/clock.h"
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
#include <gtest/gtest.h>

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
        UpdatePrompt::setRequestTimeout(400ms);
        useListing(server.url());
    }
    void TearDown() override
    {
        qInstallMessageHandler(nullptr);
        current = nullptr;
        LinkSettings::setCurrent({});
        ServiceLocator::remove<Clock>();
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
        QTimer::singleShot(5000, &loop, &QEventLoop::quit);
        if (!future.isFinished())
            loop.exec();
        EXPECT_TRUE(future.isFinished());
        return future.isFinished() ? future.result() : UpdatePrompt::Check {};
    }

    static std::string running() { return VersionInfo::current().versionName; }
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
        { "plain http elsewhere", [] { useListing("http://listing.vantrel.invalid/update.json"); },
            "the update listing's address is not https (plain http only on this computer)" },
        { "stalled", [this] { server.stall(); }, "the update listing could not be reached: it did not answer in time" },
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
        UpdatePrompt::setRequestTimeout(400ms);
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
    server.answerAt("/elsewhere", 302, "", "Location: http://listing.vantrel.invalid/update.json\r\n");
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
            "the update listing moved to http://listing.vantrel.invalid/update.json, which is not https (plain http "
            "only on this computer)" },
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

// An https listing that answers every request with a move to `location`, on `address`, with the test
// certificate; the default TLS settings trust any certificate while it lives.
class MovingTlsListing : public QSslServer {
public:
    MovingTlsListing(const QHostAddress& address, const QByteArray& location)
    {
        QSslConfiguration own = QSslConfiguration::defaultConfiguration();
        own.setLocalCertificate(QSslCertificate(readFixture("listing_cert.pem")));
        own.setPrivateKey(QSslKey(readFixture("listing_key.pem"), QSsl::Ec));
        setSslConfiguration(own);
        QSslConfiguration trusting = savedDefault_;
        trusting.setPeerVerifyMode(QSslSocket::VerifyNone);
        QSslConfiguration::setDefaultConfiguration(trusting);
        connect(this, &QTcpServer::pendingConnectionAvailable, this, [this, location] {
            while (QTcpSocket* socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [socket, location] {
                    if (!socket->readAll().contains("\r\n\r\n"))
                        return;
                    socket->write("HTTP/1.1 302 Found\r\nLocation: " + location
                        + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
                    socket->disconnectFromHost();
                });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
        listen(address);
    }
    ~MovingTlsListing() override { QSslConfiguration::setDefaultConfiguration(savedDefault_); }

private:
    static QByteArray readFixture(const QString& name)
    {
        QFile file(testSourcePath("tests/data/tls/" + name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    const QSslConfiguration savedDefault_ = QSslConfiguration::defaultConfiguration();
};

} // namespace

// A listing elsewhere may not move to this computer, an https one not to plain http, and one on this
// computer not to plain http elsewhere; the address a move leads to is judged before anything is sent
// there, so the server at a refused address hears nothing, not even a connection. (Qt following the
// moves itself opened that connection in some tries, not all: each case is tried several times.)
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
    LoopbackHttpServer refusedServer(QHostAddress::AnyIPv4);
    ASSERT_TRUE(refusedServer.isListening());
    const std::string port = std::to_string(refusedServer.serverPort());
    const std::string here = "127.0.0.1:" + port;
    const struct {
        bool https; // the listing's own server: https elsewhere, or plain http on loopback
        std::string location;
        std::string failure;
    } cases[] = {
        { true, "https://" + here + "/listing.json",
            "the update listing moved to https://" + here
                + "/listing.json, which is on this computer, and the "
                  "listing was not" },
        { true, "http://" + here + "/listing.json", "the update listing moved from https to plain http" },
        { false, "http://" + elsewhere + ":" + port + "/listing.json",
            "the update listing moved to http://" + elsewhere + ":" + port
                + "/listing.json, which is not https (plain http only on this computer)" },
    };
    constexpr int tries = 10;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.location);
        const QByteArray location = QByteArray::fromStdString(c.location);
        MovingTlsListing tls(*other, location);
        ASSERT_TRUE(tls.isListening());
        server.answerAt("/away", 302, "", "Location: " + location + "\r\n");
        useListing(c.https ? "https://" + elsewhere + ":" + std::to_string(tls.serverPort()) + "/update.json"
                           : server.url("/away"));
        for (int i = 0; i < tries; ++i)
            EXPECT_EQ(await(UpdatePrompt(1s).checkForUpdate()).failure, c.failure);
    }
    // A connection opened for a refused move would have come before this check's own.
    refusedServer.answer(200, QByteArray("{\"version\": \"") + running().c_str() + "\"}");
    useListing("http://" + here + "/listing.json");
    EXPECT_EQ(await(UpdatePrompt(1s).checkForUpdate()).outcome, Outcome::upToDate);
    EXPECT_EQ(refusedServer.connections, 1);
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
