#include "plugins/firebase_core/backend_app.h"
#include "plugins/firebase_core/backend_test_support.h"
#include "plugins/firebase_core/local_action_link_server.h"
#include "support/python_runner.h"
#include "support/temp_folder.h"

#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QMutex>
#include <QNetworkInterface>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <gtest/gtest.h>

using namespace backend_test;

namespace {

const char* const authChannel = "vantrel/firebase_auth";

// Every log line of the test, to prove that no code or password reaches the log.
QMutex logMutex;
QStringList logLines;
void keepLogLine(QtMsgType, const QMessageLogContext&, const QString& message)
{
    QMutexLocker lock(&logMutex);
    logLines << message;
}

struct Answer {
    int status = 0;
    std::string body;
};

Answer request(const std::string& method, const std::string& url, const std::vector<std::string>& fields = {})
{
    std::vector<std::string> arguments { method, url };
    arguments.insert(arguments.end(), fields.begin(), fields.end());
    const std::string out = runPythonScript("http_request.py", arguments);
    const size_t newline = out.find('\n');
    if (newline == std::string::npos)
        return {};
    return { std::stoi(out.substr(0, newline)), out.substr(newline + 1) };
}

class LocalActionLinks : public ::testing::Test {
protected:
    void SetUp() override
    {
        previousHandler = qInstallMessageHandler(keepLogLine);
        registerPlugins();
        initialize(dataFolder());
    }
    void TearDown() override { qInstallMessageHandler(previousHandler); }

    std::string dataFolder() const { return folder.path().toStdString(); }
    std::string signInCode(const std::string& email, const std::string& password)
    {
        return failureCode(authChannel, "signInWithEmailAndPassword", { { "email", email }, { "password", password } });
    }
    // The link of the newest mail of this kind, as a reader would copy it out of the file.
    std::string linkOfNewestMail(const char* kind)
    {
        const QDir mail(QString::fromStdString(dataFolder() + "/mail"));
        const auto files = mail.entryInfoList({ QString("*-%1-*.eml").arg(kind) }, QDir::Files, QDir::Name);
        if (files.isEmpty())
            return {};
        QFile file(files.last().filePath());
        file.open(QIODevice::ReadOnly);
        const auto match = QRegularExpression(
            "^(http://127\\.0\\.0\\.1:\\d+/action\\?\\S+)\\r?$", QRegularExpression::MultilineOption)
                               .match(QString::fromUtf8(file.readAll()));
        return match.hasMatch() ? match.captured(1).toStdString() : std::string();
    }
    static std::string codeOf(const std::string& link)
    {
        return QRegularExpression("oobCode=([A-Za-z0-9]+)")
            .match(QString::fromStdString(link))
            .captured(1)
            .toStdString();
    }

    TempFolder folder;
    QtMessageHandler previousHandler = nullptr;
};

TEST_F(LocalActionLinks, TheResetLinkSetsANewPasswordOnceAndTheOldOneStopsWorking)
{
    call(authChannel, "createUserWithEmailAndPassword",
        { { "email", "reset@vantrel.test" }, { "password", "old-secret" } });
    call(authChannel, "signOut");
    call(authChannel, "sendPasswordResetEmail",
        { { "email", "reset@vantrel.test" },
            { "actionCodeSettings", Json { { "continueUrl", "https://v.test/a?b=c" } } } });
    const std::string link = linkOfNewestMail("resetPassword");
    ASSERT_FALSE(link.empty());
    EXPECT_NE(link.find("continueUrl=https%3A%2F%2Fv.test%2Fa%3Fb%3Dc"), std::string::npos) << link;
    const std::string code = codeOf(link);
    ASSERT_EQ(code.size(), 40u);

    const Answer form = request("GET", link);
    EXPECT_EQ(form.status, 200);
    EXPECT_NE(form.body.find("reset@vantrel.test"), std::string::npos);
    EXPECT_NE(form.body.find("name=\"newPassword\""), std::string::npos);

    const std::string page = link.substr(0, link.find('?'));
    // Too short a password keeps the code usable; "+" and spaces survive the form's encoding.
    const Answer weak = request("POST", page, { "mode=resetPassword", "oobCode=" + code, "newPassword=abc" });
    EXPECT_EQ(weak.status, 400);
    EXPECT_NE(weak.body.find("at least 6 characters"), std::string::npos);
    const Answer changed
        = request("POST", page, { "mode=resetPassword", "oobCode=" + code, "newPassword=new secret+1" });
    EXPECT_EQ(changed.status, 200) << changed.body;

    EXPECT_EQ(signInCode("reset@vantrel.test", "old-secret"), "auth/INVALID_PASSWORD");
    EXPECT_EQ(signInCode("reset@vantrel.test", "new secret+1"), "");

    // Used, unknown and empty codes are refused; the password stays as set.
    for (const std::string& reused : { code, std::string(40, 'A'), std::string() }) {
        const Answer refused
            = request("POST", page, { "mode=resetPassword", "oobCode=" + reused, "newPassword=third-one" });
        EXPECT_EQ(refused.status, 400) << reused;
        EXPECT_NE(refused.body.find("does not work"), std::string::npos);
    }
    EXPECT_EQ(request("GET", link).status, 400);
    EXPECT_EQ(signInCode("reset@vantrel.test", "new secret+1"), "");

    // The store keeps only hashes of codes; the log names neither code nor password.
    SQLite::Database database(dataFolder() + "/local_accounts.db");
    SQLite::Statement stored(database, "SELECT count(*) FROM action_codes WHERE code_hash = ?");
    stored.bind(1, code);
    ASSERT_TRUE(stored.executeStep());
    EXPECT_EQ(stored.getColumn(0).getInt(), 0);
    QMutexLocker lock(&logMutex);
    for (const QString& line : logLines) {
        EXPECT_FALSE(line.contains(QString::fromStdString(code))) << line.toStdString();
        EXPECT_FALSE(line.contains("new secret")) << line.toStdString();
    }
}

TEST_F(LocalActionLinks, TheVerificationLinkAppliesItsCodeOnceAndOtherModesOrPathsAreRefused)
{
    call(authChannel, "createUserWithEmailAndPassword",
        { { "email", "verify@vantrel.test" }, { "password", "secret1" } });
    call(authChannel, "sendEmailVerification", { { "actionCodeSettings", Json::object() } });
    const std::string link = linkOfNewestMail("verifyEmail");
    ASSERT_FALSE(link.empty());
    const std::string code = codeOf(link);
    const std::string page = link.substr(0, link.find('?'));

    // A verification code does not reset a password.
    EXPECT_EQ(request("POST", page, { "mode=resetPassword", "oobCode=" + code, "newPassword=other-one" }).status, 400);
    const Answer verified = request("GET", link);
    EXPECT_EQ(verified.status, 200);
    EXPECT_NE(verified.body.find("verify@vantrel.test is verified"), std::string::npos);
    EXPECT_EQ(call(authChannel, "reload")["emailVerified"], true);
    EXPECT_EQ(request("GET", link).status, 400);
    EXPECT_EQ(request("GET", page + "?mode=deleteAccount&oobCode=" + code).status, 400);
    EXPECT_EQ(request("GET", page.substr(0, page.rfind('/')) + "/other").status, 404);
    EXPECT_EQ(signInCode("verify@vantrel.test", "secret1"), "");
}

TEST_F(LocalActionLinks, ThePagesAnswerOnlyOnLoopbackAndOnlyForTheirOwnHost)
{
    auto links = BackendApp::instance().actionLinks();
    ASSERT_NE(links, nullptr);
    const quint16 port = links->port();
    ASSERT_NE(port, 0);
    // Every address of this machine other than loopback is closed.
    for (const QHostAddress& address : QNetworkInterface::allAddresses()) {
        if (address.isLoopback() || address.protocol() != QAbstractSocket::IPv4Protocol)
            continue;
        QTcpSocket socket;
        socket.connectToHost(address, port);
        EXPECT_FALSE(socket.waitForConnected(2000)) << address.toString().toStdString();
    }
    // A browser sent here by another site names that site as the host.
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    ASSERT_TRUE(socket.waitForConnected(5000));
    socket.write("GET /action?mode=verifyEmail&oobCode=x HTTP/1.1\r\nHost: attacker.test\r\n\r\n");
    QByteArray answer;
    while (socket.waitForReadyRead(5000))
        answer += socket.readAll();
    EXPECT_TRUE(answer.startsWith("HTTP/1.1 421")) << answer.toStdString();

    // A configured port is taken as given.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    const quint16 chosen = probe.serverPort();
    probe.close();
    call("vantrel/firebase_core", "initializeApp",
        { { "options", nullptr }, { "dataFolder", dataFolder() }, { "actionLinkPort", chosen } });
    ASSERT_NE(BackendApp::instance().actionLinks(), nullptr);
    EXPECT_EQ(BackendApp::instance().actionLinks()->port(), chosen);
}

} // namespace
