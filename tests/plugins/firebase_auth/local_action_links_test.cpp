/*
 * Tests the small HTTP server that answers the links in account mails, from its request parsing to
 * the effect on the account. Tests of the links take the address out of the mail file, send it
 * back by script, raw socket or real browser, and then sign in to see what changed. They use the
 * server that BackendApp runs, while tests that need their own limits, deadline or clock build a
 * LocalActionLinkServer on a separate store. The server works while the test thread blocks in a
 * wait, so captured log lines are shared under a mutex, and lines that may arrive late are polled
 * for with a deadline.
 */
#include "plugins/firebase_core/backend_app.h"
#include "plugins/firebase_core/backend_test_support.h"
#include "plugins/firebase_core/connection_to_close.h"
#include "plugins/firebase_core/local_account_store.h"
#include "plugins/firebase_core/local_action_link_server.h"
#include "support/python_runner.h"
#include "support/temp_folder.h"
#include "support/test_node.h"
#include "support/test_paths.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QMutex>
#include <QNetworkInterface>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryFile>
#include <QThread>
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <algorithm>
#include <atomic>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

using namespace backend_test;

namespace {

// Every log line of the test, to prove that no code or password reaches the log.
QMutex logMutex;
// Filled by keepLogLine and emptied in SetUp. The server logs from another thread than the test's,
// so reading or changing the list needs logMutex.
QStringList logLines;
// Qt takes a plain function pointer as its message handler, so this cannot be a fixture member and
// its state sits at namespace level. Messages are only stored, not passed on to the previous
// handler.
void keepLogLine(QtMsgType, const QMessageLogContext&, const QString& message)
{
    QMutexLocker lock(&logMutex);
    logLines << message;
}

// A default Answer, with status 0, means that no usable reply came. Since 0 matches no HTTP
// status, every status check on it fails. Only sendRequest fills head.
struct Answer {
    int status = 0;
    std::string body;
    std::string head; // the status line and headers, as sent
};

// Sends through a Python HTTP client, which takes care of the form encoding and the usual headers.
// Use sendRequest where the exact bytes matter.
Answer request(const std::string& method, const std::string& url, const std::vector<std::string>& fields = {})
{
    std::vector<std::string> arguments { method, url };
    arguments.insert(arguments.end(), fields.begin(), fields.end());
    const std::string out = runPythonScript("http_request.py", arguments);
    const size_t newline = out.find('\n');
    // The script prints the status on the first line and the body after it. Output without a line
    // break holds no status and gives the empty Answer.
    if (newline == std::string::npos)
        return {};
    return { std::stoi(out.substr(0, newline)), out.substr(newline + 1) };
}

// One request written by hand, sent as it is.
Answer sendRequest(quint16 port, const std::string& request)
{
    // A blocking exchange on the test's own thread, without an event loop. Failure to connect or
    // an incomplete head gives the empty Answer.
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!socket.waitForConnected(5000))
        return {};
    // The length is passed along, so a NUL byte inside the request is sent like any other instead
    // of ending it.
    socket.write(request.data(), static_cast<qint64>(request.size()));
    QByteArray answer;
    // Reads until the server closes the connection, which makes the wait return false. If it
    // stayed open, each call would end only after five silent seconds.
    while (socket.waitForReadyRead(5000))
        answer += socket.readAll();
    // The status follows the first space: in "HTTP/1.1 404 Not Found" the space is at 8, so the
    // three characters from 9 are "404".
    const qsizetype space = answer.indexOf(' ');
    const qsizetype headEnd = answer.indexOf("\r\n\r\n");
    if (space < 0 || headEnd < 0)
        return {};
    // The head keeps the line break of its last header, so a search for "\r\nName: value\r\n" also
    // finds the last one. The body starts after the four bytes of the blank line.
    return { answer.mid(space + 1, 3).toInt(), answer.mid(headEnd + 4).toStdString(),
        answer.left(headEnd + 2).toStdString() };
}

// One POST of the reset form, with the headers a browser would add.
Answer postForm(quint16 port, const std::string& headers, const std::string& body)
{
    // The extra headers must be empty or end in "\r\n" each, because the blank line that closes
    // the head follows them directly. The length is counted from the body, which must already be
    // form-encoded.
    return sendRequest(port,
        "POST /action HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port)
            + "\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: " + std::to_string(body.size())
            + "\r\n" + headers + "\r\n" + body);
}

// The process's soft limit of open files lowered for a test's span, and put back after it.
class LowOpenFileLimit {
public:
    // Lowers only the soft limit and keeps the hard one, since an unprivileged process may raise
    // its soft limit again up to the hard one but cannot raise the hard one.
    explicit LowOpenFileLimit(rlim_t soft)
    {
        getrlimit(RLIMIT_NOFILE, &saved_);
        rlimit low = saved_;
        low.rlim_cur = soft;
        // Remembered because a constructor has no return value. A test must check lowered() before
        // it draws conclusions from running under the limit.
        lowered_ = setrlimit(RLIMIT_NOFILE, &low) == 0;
    }
    ~LowOpenFileLimit() { setrlimit(RLIMIT_NOFILE, &saved_); }
    // A copy would put the limit back when it is destroyed, while the original is still meant to
    // hold it down.
    LowOpenFileLimit(const LowOpenFileLimit&) = delete;
    LowOpenFileLimit& operator=(const LowOpenFileLimit&) = delete;
    bool lowered() const { return lowered_; }

private:
    rlimit saved_ {};
    bool lowered_ = false;
};

// Counts this process's entries under /proc, so it works on Linux only. QDir::System is needed to
// list descriptors for sockets and pipes, which are not regular files.
rlim_t openDescriptors()
{
    return static_cast<rlim_t>(QDir("/proc/self/fd").entryList(QDir::Files | QDir::System).size());
}

// Counts the sockets of the whole test process, the test's own included. Callers therefore compare
// two counts instead of reading one alone.
qsizetype openSockets()
{
    const QDir descriptors("/proc/self/fd");
    const QStringList names = descriptors.entryList(QDir::Files | QDir::System);
    // A socket's entry links to a text such as "socket:[12345]". Qt returns link targets as
    // absolute paths, so the word is looked for anywhere in the target and not at its start.
    return std::count_if(names.begin(), names.end(),
        [&](const QString& name) { return QFile::symLinkTarget(descriptors.filePath(name)).contains("socket:"); });
}

// Whether this process can still open a pipe and a file.
bool canOpenAPipeAndAFile()
{
    // A pipe needs two descriptors at the same moment, so this fails when just one is left. Both
    // are given back before the file is tried.
    int ends[2];
    if (pipe(ends) != 0)
        return false;
    close(ends[0]);
    close(ends[1]);
    QTemporaryFile file;
    return file.open();
}

// Counts lines, not occurrences within a line. It locks logMutex itself, so a caller that already
// holds the mutex would deadlock.
qsizetype logLinesContaining(const QString& text)
{
    QMutexLocker lock(&logMutex);
    return std::count_if(logLines.begin(), logLines.end(), [&](const QString& line) { return line.contains(text); });
}

// Starts the backend, and with it the link server, on an empty folder for each test, with the log
// captured from before the start.
class LocalActionLinks : public ::testing::Test {
protected:
    void SetUp() override
    {
        {
            // The block releases the mutex before the backend starts. keepLogLine takes the same
            // mutex, so holding it further would hang on the first line logged.
            QMutexLocker lock(&logMutex);
            logLines.clear();
        }
        // Installed before the backend starts, so lines written during the start are kept too.
        previousHandler = qInstallMessageHandler(keepLogLine);
        registerPlugins();
        initialize(dataFolder());
    }
    // The handler is global to the process, so the previous one has to come back for the tests
    // that follow.
    void TearDown() override { qInstallMessageHandler(previousHandler); }

    std::string dataFolder() const { return folder.path().toStdString(); }
    // As a plain check of the password in force: "" when it is accepted, otherwise the error code.
    std::string signInCode(const std::string& email, const std::string& password)
    {
        return failureCode(authChannel, "signInWithEmailAndPassword", { { "email", email }, { "password", password } });
    }
    // The link of the newest mail of this kind, as a reader would copy it out of the file.
    std::string linkOfNewestMail(const char* kind)
    {
        const QDir mail(QString::fromStdString(dataFolder() + "/mail"));
        // The kind stands in the middle of the file name, as in "*-resetPassword-*.eml". Taking
        // the last file by name as the newest relies on names that sort in the order of sending.
        const auto files = mail.entryInfoList({ QString("*-%1-*.eml").arg(kind) }, QDir::Files, QDir::Name);
        if (files.isEmpty())
            return {};
        QFile file(files.last().filePath());
        file.open(QIODevice::ReadOnly);
        // The link must fill a line alone. \S+ stops before the carriage return of the mail's line
        // ending, which the optional \r then takes, so it does not end up in the address.
        const auto match = QRegularExpression(
            "^(http://127\\.0\\.0\\.1:\\d+/action\\?\\S+)\\r?$", QRegularExpression::MultilineOption)
                               .match(QString::fromUtf8(file.readAll()));
        return match.hasMatch() ? match.captured(1).toStdString() : std::string();
    }
    // Takes the letters and digits after "oobCode=" and stops at the next "&" or at the end.
    // Without a code it gives "", so callers assert that they got one.
    static std::string codeOf(const std::string& link)
    {
        return QRegularExpression("oobCode=([A-Za-z0-9]+)")
            .match(QString::fromStdString(link))
            .captured(1)
            .toStdString();
    }

    TempFolder folder;
    // Kept from SetUp to TearDown, which puts it back.
    QtMessageHandler previousHandler = nullptr;
};

// Follows one code through its whole life: shown in the form, kept after a weak password, spent by
// a good one, then refused. After each stage a sign-in or a second request shows the result.
TEST_F(LocalActionLinks, TheResetLinkSetsANewPasswordOnceAndTheOldOneStopsWorking)
{
    call(authChannel, "createUserWithEmailAndPassword",
        { { "email", "reset@vantrel.test" }, { "password", "old-secret" } });
    // Whoever follows a reset link has forgotten the password, so the rest runs with nobody signed
    // in.
    call(authChannel, "signOut");
    call(authChannel, "sendPasswordResetEmail",
        { { "email", "reset@vantrel.test" },
            { "actionCodeSettings", Json { { "continueUrl", "https://v.test/a?b=c" } } } });
    const std::string link = linkOfNewestMail("resetPassword");
    ASSERT_FALSE(link.empty());
    // The continue address has its own "?" and "=". They must be percent-encoded, as "%3F" and
    // "%3D", or they would mix with the link's own parameters.
    EXPECT_NE(link.find("continueUrl=https%3A%2F%2Fv.test%2Fa%3Fb%3Dc"), std::string::npos) << link;
    const std::string code = codeOf(link);
    // The length is used again below, where forty "A"s stand for a code of the right shape that
    // was not issued.
    ASSERT_EQ(code.size(), 40u);

    // Opening the link only shows the form. It must not spend the code, since the posts below
    // still need it.
    const Answer form = request("GET", link);
    EXPECT_EQ(form.status, 200);
    EXPECT_NE(form.body.find("reset@vantrel.test"), std::string::npos);
    EXPECT_NE(form.body.find("name=\"newPassword\""), std::string::npos);

    // The address without its query: the form sends the mode and the code as fields in the body.
    const std::string page = link.substr(0, link.find('?'));
    // Too short a password keeps the code usable; "+" and spaces survive the form's encoding.
    const Answer weak = request("POST", page, { "mode=resetPassword", "oobCode=" + code, "newPassword=abc" });
    EXPECT_EQ(weak.status, 400);
    EXPECT_NE(weak.body.find("at least 6 characters"), std::string::npos);
    // In form encoding a space travels as "+" and a plus sign as "%2B", so "new secret+1" arrives
    // intact only if the server undoes both, in the right order.
    const Answer changed
        = request("POST", page, { "mode=resetPassword", "oobCode=" + code, "newPassword=new secret+1" });
    EXPECT_EQ(changed.status, 200) << changed.body;

    EXPECT_EQ(signInCode("reset@vantrel.test", "old-secret"), "auth/INVALID_PASSWORD");
    EXPECT_EQ(signInCode("reset@vantrel.test", "new secret+1"), "");

    // Used, unknown and empty codes are refused; the password stays as set.
    for (const std::string& reused : { code, std::string(40, 'A'), std::string() }) {
        // All three get the same wording, so the page does not tell a spent code from one that did
        // not exist.
        const Answer refused
            = request("POST", page, { "mode=resetPassword", "oobCode=" + reused, "newPassword=third-one" });
        EXPECT_EQ(refused.status, 400) << reused;
        EXPECT_NE(refused.body.find("does not work"), std::string::npos);
    }
    // The link must also stop showing its form once the code is spent, not only refuse the post.
    EXPECT_EQ(request("GET", link).status, 400);
    EXPECT_EQ(signInCode("reset@vantrel.test", "new secret+1"), "");

    // The store keeps only hashes of codes; the log names neither code nor password.
    SQLite::Database database(dataFolder() + "/local_accounts.db");
    // Looks for the code as it stood in the mail in the column meant for its hash. A count query
    // returns a row even when nothing matches, so the step succeeds and the answer is 0.
    SQLite::Statement stored(database, "SELECT count(*) FROM action_codes WHERE code_hash = ?");
    stored.bind(1, code);
    ASSERT_TRUE(stored.executeStep());
    EXPECT_EQ(stored.getColumn(0).getInt(), 0);
    // Held for the whole loop, because the server's thread may still append a line while the list
    // is walked.
    QMutexLocker lock(&logMutex);
    for (const QString& line : logLines) {
        EXPECT_FALSE(line.contains(QString::fromStdString(code))) << line.toStdString();
        EXPECT_FALSE(line.contains("new secret")) << line.toStdString();
    }
}

// The order matters: the misuse as a reset comes first, while the code is unspent, and the
// verification after it shows that the refused attempt did not consume it.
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
    // Unlike the reset link, this one acts on a plain GET, as there is no form to fill in.
    const Answer verified = request("GET", link);
    EXPECT_EQ(verified.status, 200);
    EXPECT_NE(verified.body.find("verify@vantrel.test is verified"), std::string::npos);
    // Reloads the signed-in user, since the change was made by the web server and not through this
    // channel.
    EXPECT_EQ(call(authChannel, "reload")["emailVerified"], true);
    // The same link a second time is refused, because the first visit spent the code.
    EXPECT_EQ(request("GET", link).status, 400);
    EXPECT_EQ(request("GET", page + "?mode=deleteAccount&oobCode=" + code).status, 400);
    // Keeps the scheme, host and port and replaces the last path part, so only the path is wrong
    // and the answer is 404 instead of 400.
    EXPECT_EQ(request("GET", page.substr(0, page.rfind('/')) + "/other").status, 404);
    // The reset attempted with the verification code left the password as it was.
    EXPECT_EQ(signInCode("verify@vantrel.test", "secret1"), "");
}

// Sends the same valid code with different origin headers. The code stays unspent through all
// refusals, so the page's own form can still use it at the end.
TEST_F(LocalActionLinks, AResetFormSentFromAnotherPageIsRefusedAndTheCodeStaysUsable)
{
    call(authChannel, "createUserWithEmailAndPassword",
        { { "email", "origin@vantrel.test" }, { "password", "old-secret" } });
    call(authChannel, "signOut");
    call(authChannel, "sendPasswordResetEmail", { { "email", "origin@vantrel.test" } });
    const std::string code = codeOf(linkOfNewestMail("resetPassword"));
    ASSERT_FALSE(code.empty());
    const quint16 port = BackendApp::instance().actionLinks()->port();
    // The origin a browser would report for the server's own page, with the port in use during
    // this test.
    const std::string own = "http://127.0.0.1:" + std::to_string(port);
    // Ends in an empty password field, so each post appends the password it tries.
    const std::string form = "mode=resetPassword&oobCode=" + code + "&newPassword=";

    const struct {
        std::string headers;
        const char* why;
    } refused[] = {
        { "Origin: http://evil.example\r\n", "a page of another site" },
        { "Origin: http://evil.example\r\nSec-Fetch-Site: cross-site\r\n", "as a browser sends it" },
        { "Sec-Fetch-Site: cross-site\r\n", "the browser's word alone" },
        { "Origin: " + own + "\r\nSec-Fetch-Site: cross-site\r\n", "a browser's word against the origin" },
        { "Origin: http://127.0.0.1:" + std::to_string(port + 1) + "\r\nSec-Fetch-Site: same-site\r\n",
            "another server on this computer" },
        { "Origin: http://localhost:" + std::to_string(port) + "\r\n", "the other name of this server" },
        { "Origin: null\r\n", "a sandboxed or local-file page" },
        { "Origin: " + own + ".evil.example\r\n", "an origin that only begins with this one" },
    };
    for (const auto& c : refused) {
        // The password is long enough and the code valid, so nothing but the sender can be the
        // ground for refusal. That is also why 403 is expected and not 400.
        const Answer answer = postForm(port, c.headers, form + "taken-over");
        EXPECT_EQ(answer.status, 403) << c.why;
        EXPECT_NE(answer.body.find("not sent from Vantrel"), std::string::npos) << c.why;
    }
    EXPECT_EQ(signInCode("origin@vantrel.test", "taken-over"), "auth/INVALID_PASSWORD");

    // The page's own form, as a browser and as a plain client sends it.
    EXPECT_EQ(postForm(port, "Origin: " + own + "\r\nSec-Fetch-Site: same-origin\r\n", form + "abc").status, 400);
    // Succeeds with the code that was in every refused post and in the one with the short
    // password, so none of them spent it.
    EXPECT_EQ(postForm(port, "Origin: " + own + "\r\nSec-Fetch-Site: same-origin\r\n", form + "mine-now").status, 200);
    EXPECT_EQ(signInCode("origin@vantrel.test", "mine-now"), "");
}

// First checks that many refusals leave one log line, then steers a server's clock by hand to see
// the summary at the end of a spell.
TEST_F(LocalActionLinks, RefusedRequestsAreSummedUpInTheLogInsteadOfOneLineEach)
{
    const quint16 port = BackendApp::instance().actionLinks()->port();
    // Codes "0" to "299", none of them issued. The first refusal is logged and the others are only
    // counted.
    constexpr int guesses = 300;
    for (int i = 0; i < guesses; ++i) {
        const std::string guess = "mode=resetPassword&oobCode=" + std::to_string(i) + "&newPassword=secret1";
        ASSERT_EQ(postForm(port, "", guess).status, 400) << i;
    }
    EXPECT_EQ(logLinesContaining("account link"), 1);

    // At the end of a spell one line counts the refusals it did not log. The spell's clock stands still
    // while the requests come, however long they take, and then passes its end.
    ASSERT_TRUE(QDir().mkpath(folder.file("short-spell")));
    auto store = std::make_shared<LocalAccountStore>(folder.file("short-spell").toStdString());
    // Written here and read by the server on its own thread, hence the atomic. The shared pointer
    // is copied into the clock function, so the value lives as long as the server may ask for the
    // time.
    auto sinceStart = std::make_shared<std::atomic<std::chrono::steady_clock::duration>>();
    const auto spellClock = [sinceStart] { return std::chrono::steady_clock::time_point(sinceStart->load()); };
    // A spell of 300 ms, the default connection limits, and the hand-moved clock in place of the
    // real one.
    LocalActionLinkServer server(store, std::chrono::milliseconds(300), {}, spellClock);
    // Port 0 lets the system choose a free port, which server.port() then reports.
    ASSERT_TRUE(server.start(0, nullptr));
    // Every kind of refusal counts: another site's host, a request that is not HTTP, one too large to
    // take, another site's form.
    const std::string oversized = "GET /action HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(server.port())
        + "\r\nX-Padding: " + std::string(30000, 'x') + "\r\n\r\n";
    // Each is refused at a different stage of reading a request, and all of them must go into the
    // same count.
    const struct {
        std::string request;
        int status;
    } refusals[] = {
        { "GET /action?mode=verifyEmail&oobCode=x HTTP/1.1\r\nHost: attacker.test\r\n\r\n", 421 },
        { "HELLO\r\n\r\n", 400 },
        { oversized, 431 },
    };
    for (const auto& refusal : refusals)
        ASSERT_EQ(sendRequest(server.port(), refusal.request).status, refusal.status);
    // The first refusal is logged at once and without its query, so the code in the address stays
    // out of the log.
    EXPECT_EQ(logLinesContaining("account link: GET /action -> 421"), 1) << "the first of the spell";
    // With the three above this makes 20 refusals. One was logged, so 19 are left for the summary.
    for (int i = 0; i < 17; ++i)
        ASSERT_EQ(postForm(server.port(), "Origin: http://evil.example\r\n", "mode=resetPassword").status, 403);
    EXPECT_EQ(logLinesContaining("more requests refused"), 0) << "the spell ended while its clock stood still";
    *sinceStart = std::chrono::milliseconds(300);
    // The clock now stands at the spell's end, but the server still has to notice it on its own
    // thread. The line is awaited for up to ten seconds instead of being expected at once.
    QDeadlineTimer deadline(10000);
    while (logLinesContaining("19 more requests refused") == 0 && !deadline.hasExpired())
        QThread::msleep(50);
    EXPECT_EQ(logLinesContaining("19 more requests refused in the last 0.3 s"), 1);
    // One line from the 300 guesses at the first server, one for the first refusal here and one
    // summary make three.
    EXPECT_EQ(logLinesContaining("account link"), 3);
}

// Which host a request is for must be plain: with two, a check before the server may have read the
// other one.
TEST_F(LocalActionLinks, ARequestNamingTwoHostsIsRefusedAsMalformed)
{
    const quint16 port = BackendApp::instance().actionLinks()->port();
    const std::string own = "Host: 127.0.0.1:" + std::to_string(port) + "\r\n";
    const std::string other = "Host: attacker.test\r\n";
    // The path does not exist, so 404 means that the host was accepted and 421 that it belongs to
    // someone else. Two Host lines give 400 even when they agree, and "HOST" counts as the same
    // header because names ignore case. X-Forwarded-Host has no say.
    const struct {
        std::string headers;
        int status;
    } cases[] = {
        { own, 404 },
        { other, 421 },
        { own + own, 400 },
        { own + other, 400 },
        { other + own, 400 },
        { own + "HOST: localhost:" + std::to_string(port) + "\r\n", 400 },
        { own + "X-Forwarded-Host: attacker.test\r\n", 404 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.headers);
        EXPECT_EQ(sendRequest(port, "GET /nothing HTTP/1.1\r\n" + c.headers + "\r\n").status, c.status);
    }
}

// The status line of the answer to a request written by hand.
std::string statusLineOf(quint16 port, const std::string& request)
{
    // Returns the whole line with its reason phrase, where sendRequest keeps only the number. It
    // reads until the server closes the connection.
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!socket.waitForConnected(5000))
        return "(no connection)";
    socket.write(request.data(), static_cast<qint64>(request.size()));
    QByteArray answer;
    while (socket.waitForReadyRead(5000))
        answer += socket.readAll();
    return answer.left(answer.indexOf("\r\n")).toStdString();
}

// A head that a proxy or a browser in front of the server could read otherwise than the server does is
// refused, never answered as if it were well formed.
TEST_F(LocalActionLinks, AMalformedOrAmbiguousRequestHeadIsRefusedWithItsStatus)
{
    const quint16 port = BackendApp::instance().actionLinks()->port();
    const std::string own = "Host: 127.0.0.1:" + std::to_string(port) + "\r\n";
    const std::string ownAddress = "http://127.0.0.1:" + std::to_string(port);
    // The answer for a head that passed every check: it was parsed and routed, and only then was
    // "/nothing" not found.
    const std::string served = "HTTP/1.1 404 Not Found";
    const std::string bad = "HTTP/1.1 400 Bad Request";
    // Each case changes one thing in an otherwise valid head. Where a harmless variation is
    // allowed, such as a repeated equal length, a bare LF or a leading empty line, the 404 shows
    // that it was read. Bytes following a refused head, such as a body, do not change the answer.
    // The NUL is joined on as a character, since inside a literal it would end the string built
    // from it.
    const struct {
        const char* what;
        std::string request;
        std::string statusLine;
    } cases[] = {
        { "a well-formed request", "GET /nothing HTTP/1.1\r\n" + own + "\r\n", served },
        { "a header folded onto the next line", "GET /nothing HTTP/1.1\r\n" + own + "X-Note: one\r\n two\r\n\r\n",
            bad },
        { "a folded line right after the request line", "GET /nothing HTTP/1.1\r\n " + own + "\r\n", bad },
        { "a space before the colon", "GET /nothing HTTP/1.1\r\nHost : 127.0.0.1:" + std::to_string(port) + "\r\n\r\n",
            bad },
        { "a header line without a colon", "GET /nothing HTTP/1.1\r\n" + own + "NoColonHere\r\n\r\n", bad },
        { "two different lengths",
            "POST /nothing HTTP/1.1\r\n" + own + "Content-Length: 3\r\nContent-Length: 5\r\n\r\nabcde", bad },
        { "the same length twice",
            "POST /nothing HTTP/1.1\r\n" + own + "Content-Length: 3\r\nContent-Length: 3\r\n\r\nabc", served },
        { "a length with a sign", "POST /nothing HTTP/1.1\r\n" + own + "Content-Length: +3\r\n\r\nabc", bad },
        { "a later 1.x version, read as 1.1", "GET /nothing HTTP/1.9\r\n" + own + "\r\n", served },
        { "another major version", "GET /nothing HTTP/2.0\r\n" + own + "\r\n",
            "HTTP/1.1 505 HTTP Version Not Supported" },
        { "a malformed version", "GET /nothing HTTP/1.10\r\n" + own + "\r\n", bad },
        { "an absolute target naming another host than the Host header",
            "GET http://attacker.test/action HTTP/1.1\r\n" + own + "\r\n", bad },
        { "an absolute target naming another host, as the Host header does",
            "GET http://attacker.test/action HTTP/1.1\r\nHost: attacker.test\r\n\r\n",
            "HTTP/1.1 421 Misdirected Request" },
        { "an absolute target naming this server", "PUT " + ownAddress + "/action HTTP/1.1\r\n" + own + "\r\n",
            "HTTP/1.1 405 Method Not Allowed" },
        { "a NUL in a header value", "GET /nothing HTTP/1.1\r\n" + own + "X-Note: a" + '\0' + "b\r\n\r\n", bad },
        { "a bare CR in a header value", "GET /nothing HTTP/1.1\r\n" + own + "X-Note: a\rb\r\n\r\n", bad },
        { "a bare CR at a header value's end", "GET /nothing HTTP/1.1\r\n" + own + "X-Note: a\r\r\n\r\n", bad },
        { "an HTTP/1.1 request without Host", "GET /nothing HTTP/1.1\r\n\r\n", bad },
        { "a Host with a user name",
            "GET /nothing HTTP/1.1\r\nHost: user@127.0.0.1:" + std::to_string(port) + "\r\n\r\n", bad },
        { "an absolute target with a user name",
            "GET http://user@127.0.0.1:" + std::to_string(port) + "/nothing HTTP/1.1\r\n" + own + "\r\n", bad },
        { "an absolute target naming this server, without Host in HTTP/1.1",
            "GET " + ownAddress + "/nothing HTTP/1.1\r\n\r\n", bad },
        { "an absolute target naming this server, without Host in HTTP/1.0",
            "GET " + ownAddress + "/nothing HTTP/1.0\r\n\r\n", served },
        { "an empty line before the request line", "\r\nGET /nothing HTTP/1.1\r\n" + own + "\r\n", served },
        { "lines ending in a bare LF", "GET /nothing HTTP/1.1\nHost: 127.0.0.1:" + std::to_string(port) + "\n\n",
            served },
        { "a method that is not a token", "G(T /nothing HTTP/1.1\r\n" + own + "\r\n", bad },
        { "a control byte in the target", "GET /no\x01thing HTTP/1.1\r\n" + own + "\r\n", bad },
        { "a target neither absolute nor starting with /", "GET abc HTTP/1.1\r\n" + own + "\r\n", bad },
        { "a space before the method", " GET /nothing HTTP/1.1\r\n" + own + "\r\n", bad },
        { "two spaces between method and target", "GET  /nothing HTTP/1.1\r\n" + own + "\r\n", bad },
        { "a head over the limit",
            "GET /nothing HTTP/1.1\r\n" + own + "X-Padding: " + std::string(30000, 'x') + "\r\n\r\n",
            "HTTP/1.1 431 Request Header Fields Too Large" },
    };
    // Every case gets a new connection, so one refused request cannot affect how the next is read.
    for (const auto& c : cases)
        EXPECT_EQ(statusLineOf(port, c.request), c.statusLine) << c.what;
}

// A refused method is answered with the methods the link takes, so a client can tell what to send instead.
TEST_F(LocalActionLinks, AMethodTheLinkDoesNotTakeIsAnsweredWithTheMethodsItTakes)
{
    const quint16 port = BackendApp::instance().actionLinks()->port();
    // The path is the link's own, so the method is the only thing wrong and the answer is 405
    // instead of 404.
    for (const char* method : { "PUT", "DELETE", "PATCH" }) {
        SCOPED_TRACE(method);
        const Answer answer = sendRequest(port,
            std::string(method) + " /action HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port)
                + "\r\nContent-Length: 0\r\n\r\n");
        EXPECT_EQ(answer.status, 405);
        // Searched with the line breaks on both sides, so the header must hold exactly these two
        // methods and nothing after them.
        EXPECT_NE(answer.head.find("\r\nAllow: GET, POST\r\n"), std::string::npos) << answer.head;
    }
}

// What the log keeps of a request line is its start: a path of many kilobytes would bury the log.
TEST_F(LocalActionLinks, TheLogKeepsTheStartOfALongRequestLineAndItsLength)
{
    // This server has its own store in its own folder, apart from the database of the backend that
    // the fixture started.
    ASSERT_TRUE(QDir().mkpath(folder.file("long")));
    auto store = std::make_shared<LocalAccountStore>(folder.file("long").toStdString());
    LocalActionLinkServer server(store);
    ASSERT_TRUE(server.start(0, nullptr));
    // Long, but still below the head limit: it is answered 404, while a head with 30000 bytes of
    // padding is refused elsewhere with 431.
    const std::string path = "/" + std::string(20000, 'a');
    EXPECT_EQ(sendRequest(server.port(),
                  "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(server.port()) + "\r\n\r\n")
                  .status,
        404);
    // The log keeps 200 bytes: "GET /" is 5 and 195 "a"s follow. The full length is 4 for "GET "
    // plus 20001 for the path, which is 20005.
    const QString expected = "account link: GET /" + QString(195, 'a') + "... (20005 bytes in all) -> 404";
    QDeadlineTimer deadline(10000);
    // The answer can reach the test before the server has written its log line, so the line is
    // polled for.
    while (logLinesContaining(expected) == 0 && !deadline.hasExpired())
        QThread::msleep(20);
    EXPECT_EQ(logLinesContaining(expected), 1);
}

// A request's method and path, refused for their control bytes, reach the log with every byte that is not
// printable ASCII escaped: a CR cannot start a forged line, an escape sequence cannot steer the terminal,
// a NUL cannot cut it.
TEST_F(LocalActionLinks, TheLogShowsARequestsControlCharactersEscaped)
{
    ASSERT_TRUE(QDir().mkpath(folder.file("escapes")));
    auto store = std::make_shared<LocalAccountStore>(folder.file("escapes").toStdString());
    LocalActionLinkServer server(store);
    ASSERT_TRUE(server.start(0, nullptr));
    // The escape sequence in the method would clear a terminal's screen if it were printed raw.
    const std::string method = "G\x1b[2JET";
    // Holds a carriage return, a terminal title sequence, NUL, DEL, a tab, a byte that is not
    // valid UTF-8 alone, a two-byte letter and a backslash. The NUL is added as a character
    // because it would cut a literal short.
    const std::string path = std::string("/a\rb\x1b]0;x\x07") + '\0' + "\x7f\t\x9b\xc3\xa9\\c";
    const std::string request
        = method + " " + path + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(server.port()) + "\r\n\r\n";
    EXPECT_EQ(sendRequest(server.port(), request).status, 400);

    // A raw string, so each backslash is text that must appear in the log. The request's own
    // backslash becomes \x5c, which keeps it distinct from an escape, and the two-byte letter
    // shows as its bytes, \xc3\xa9.
    const QString expected = R"(account link: G\x1b[2JET /a\x0db\x1b]0;x\x07\x00\x7f\x09\x9b\xc3\xa9\x5cc -> 400)";
    QDeadlineTimer deadline(10000);
    while (logLinesContaining(expected) == 0 && !deadline.hasExpired())
        QThread::msleep(20);
    EXPECT_EQ(logLinesContaining(expected), 1);
    // Locked only after the polling, since logLinesContaining takes the same mutex.
    QMutexLocker lock(&logMutex);
    // Lines from elsewhere are replaced by an empty string and so are not checked. The ranges are
    // the characters below 0x20 and those from 0x7f to 0x9f, which a terminal may act on.
    for (const QString& line : logLines)
        for (const QChar c : line.contains("account link") ? line : QString())
            EXPECT_FALSE(c.unicode() < 0x20 || (c.unicode() >= 0x7f && c.unicode() < 0xa0)) << line.toStdString();
}

// Real browser headers and form encoding replace the hand-written ones here. A page of another
// site tries the reset code first, then the mailed page uses it.
TEST_F(LocalActionLinks, InABrowserTheMailedLinksVerifyAndResetWhileAnotherSitesFormIsRefused)
{
    const QString chromium = QStandardPaths::findExecutable("chromium");
    if (chromium.isEmpty())
        GTEST_SKIP() << "chromium is not installed (scripts/bootstrap installs it)";
    call(authChannel, "createUserWithEmailAndPassword",
        { { "email", "browser@vantrel.test" }, { "password", "old-secret" } });
    // The verification mail goes to the signed-in user, so it is asked for before the sign-out.
    // The reset mail names its address and needs no sign-in.
    call(authChannel, "sendEmailVerification", { { "actionCodeSettings", Json::object() } });
    call(authChannel, "signOut");
    call(authChannel, "sendPasswordResetEmail", { { "email", "browser@vantrel.test" } });
    const QDir mail(QString::fromStdString(dataFolder() + "/mail"));
    const QStringList verifyMails = mail.entryList({ "*-verifyEmail-*.eml" }, QDir::Files, QDir::Name);
    const QStringList resetMails = mail.entryList({ "*-resetPassword-*.eml" }, QDir::Files, QDir::Name);
    // Exactly one mail of each kind, so front() below is surely the one that was just sent.
    ASSERT_EQ(verifyMails.size(), 1);
    ASSERT_EQ(resetMails.size(), 1);

    QProcess node;
    // The script gets the browser, both mail files and two passwords: the one the other site's
    // form tries and the one typed into the real form. It reports what it saw as JSON on its
    // standard output.
    node.start(testNode(),
        { testSourcePath("tests/plugins/firebase_auth/account_pages_browser.mjs"), chromium,
            mail.filePath(verifyMails.front()), mail.filePath(resetMails.front()), "other-site-pick",
            "browser new+1" });
    ASSERT_TRUE(node.waitForStarted(10000)) << "node did not start";
    // Allows two minutes, since a browser start can be slow on a loaded machine.
    ASSERT_TRUE(node.waitForFinished(120000)) << "the browser did not finish";
    ASSERT_EQ(node.exitCode(), 0) << node.readAllStandardError().toStdString();
    const Json seen = Json::parse(node.readAllStandardOutput().toStdString());

    EXPECT_EQ(seen["verify"], (Json { { "status", 200 }, { "heading", "Your address is verified" } }));
    EXPECT_EQ(
        seen["otherSite"], (Json { { "status", 403 }, { "heading", "This form was not sent from Vantrel's page" } }));
    EXPECT_EQ(seen["form"]["status"], 200);
    EXPECT_EQ(seen["reset"], (Json { { "status", 200 }, { "heading", "Your password is changed" } }));
    // Three sign-ins pin down the result: the other site's password was not set, the old one is
    // gone and the one from the real form works, its space and plus sign included.
    EXPECT_EQ(signInCode("browser@vantrel.test", "other-site-pick"), "auth/INVALID_PASSWORD");
    EXPECT_EQ(signInCode("browser@vantrel.test", "old-secret"), "auth/INVALID_PASSWORD");
    EXPECT_EQ(signInCode("browser@vantrel.test", "browser new+1"), "");
    // Needs the sign-in just above, as the user was signed out before the browser ran.
    EXPECT_EQ(call(authChannel, "reload")["emailVerified"], true);
}

// Tests the choice as a plain function with made-up times, without sockets or waiting.
TEST(ConnectionToClose, IsTheOneThatSentTheLeastForTheLongestAndNeverOneJustOpenedWhileAnOlderIsThere)
{
    using std::chrono::milliseconds;
    // An hour after the clock's zero point, so subtracting a few seconds stays at a valid time
    // whatever the machine's uptime.
    const auto now = std::chrono::steady_clock::time_point(std::chrono::hours(1));
    const auto openedAgo = [&](int ms) { return now - milliseconds(ms); };
    // Each entry holds the opening time, the bytes sent and, where given, whether it was answered.
    // The rate decides: 20 bytes in 2 s is 10 per second and 40 bytes in 10 s is 4, so the second
    // goes although it sent more. Very young connections are spared while an older one is there,
    // and answered ones while an unanswered one is. The expected index is 1 throughout, so picking
    // the first entry would fail each case.
    const struct {
        const char* what;
        std::vector<HeldConnection> held;
        std::size_t closed;
    } cases[] = {
        { "of two open as long, the one that sent less", { { openedAgo(3000), 40 }, { openedAgo(3000), 5 } }, 1 },
        { "the one that sent less for the time it was open, though it sent more",
            { { openedAgo(2000), 20 }, { openedAgo(10000), 40 } }, 1 },
        { "the older of two that sent nothing", { { openedAgo(2000), 0 }, { openedAgo(5000), 0 } }, 1 },
        { "an old one that sent much before one too young to have sent its head",
            { { openedAgo(50), 0 }, { openedAgo(4000), 900 } }, 1 },
        { "the oldest when all are young", { { openedAgo(10), 0 }, { openedAgo(30), 0 }, { openedAgo(20), 5 } }, 1 },
        { "an unanswered one before one answered", { { openedAgo(9000), 500, true }, { openedAgo(10), 0 } }, 1 },
        { "the oldest when all are answered", { { openedAgo(100), 500, true }, { openedAgo(900), 500, true } }, 1 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(connectionToClose(c.held, now), c.closed) << c.what;
}

// A full server must make room for a newcomer instead of leaving it waiting behind connections
// that say nothing.
TEST_F(LocalActionLinks, AtItsCapOfOpenConnectionsANewOneIsTakenAndTheOldestSilentOneClosed)
{
    ASSERT_TRUE(QDir().mkpath(folder.file("capped")));
    auto store = std::make_shared<LocalAccountStore>(folder.file("capped").toStdString());
    // Two places and a deadline of 60 s, so far off that a connection closed during the test was
    // closed for its place and not for its time.
    LocalActionLinkServer server(store, std::chrono::minutes(1), { 2, std::chrono::seconds(60) });
    ASSERT_TRUE(server.start(0, nullptr));
    const QByteArray request = "GET /action?mode=verifyEmail&oobCode=unknown HTTP/1.1\r\nHost: 127.0.0.1:"
        + QByteArray::number(server.port()) + "\r\n\r\n";
    // Two connections that send nothing hold both places; the system queues connections in order.
    QTcpSocket holders[2];
    // Connected one after the other, which makes holders[0] the older one and so the one expected
    // to be closed.
    for (QTcpSocket& holder : holders) {
        holder.connectToHost(QHostAddress::LocalHost, server.port());
        ASSERT_TRUE(holder.waitForConnected(5000));
    }
    // Sends the request on a connection that is already open and collects the answer until the
    // server closes it.
    const auto answerTo = [&](QTcpSocket& socket) {
        socket.write(request);
        QByteArray answer;
        while (socket.waitForReadyRead(5000))
            answer += socket.readAll();
        return answer;
    };
    QTcpSocket next;
    next.connectToHost(QHostAddress::LocalHost, server.port());
    ASSERT_TRUE(next.waitForConnected(5000));
    const QByteArray answer = answerTo(next);
    // The code is unknown, so 400 with this wording is the link page's own answer. It shows that
    // the third connection was really served.
    EXPECT_TRUE(answer.startsWith("HTTP/1.1 400")) << answer.toStdString();
    EXPECT_TRUE(answer.contains("does not work")) << answer.toStdString();

    // The state is looked at first, because waiting for a disconnect returns false when the socket
    // is already disconnected.
    EXPECT_TRUE(holders[0].state() == QAbstractSocket::UnconnectedState || holders[0].waitForDisconnected(5000))
        << "the oldest silent connection made room";
    // The second silent connection can still send its request and get an answer, so only one was
    // closed to make room.
    EXPECT_TRUE(answerTo(holders[1]).startsWith("HTTP/1.1 400")) << "the other kept its place";
    EXPECT_EQ(logLinesContaining("account link: all 2 places held; closed the connection"), 1);
}

// Another program on this computer holding many connections open, each opened again as soon as the
// server closes it, some silent and some sending a header line now and then, does not keep a mailed link
// from its answer; the server holds no more descriptors meanwhile than its cap.
TEST_F(LocalActionLinks, AMailedLinkIsAnsweredWhileAnotherProgramHoldsTwoHundredConnectionsOpen)
{
    call(
        authChannel, "createUserWithEmailAndPassword", { { "email", "held@vantrel.test" }, { "password", "secret1" } });
    call(authChannel, "sendEmailVerification", { { "actionCodeSettings", Json::object() } });
    const std::string link = linkOfNewestMail("verifyEmail");
    ASSERT_FALSE(link.empty());
    const quint16 port = BackendApp::instance().actionLinks()->port();
    // Taken before the flood starts. The flood's own sockets belong to another process, so a later
    // rise comes from the server's side and from this test's socket.
    const qsizetype before = openSockets();

    QProcess flood;
    // Asks for 200 connections, each reopened when it is closed. The flood goes on until the test
    // closes its input.
    flood.start("/usr/bin/python3",
        { testSourcePath("tests/support/slow_connections.py"), QString::number(port), "200", "120", "0.2", "reopen" });
    ASSERT_TRUE(flood.waitForStarted(10000));
    ASSERT_TRUE(flood.waitForReadyRead(10000));
    // Once the server is full and has closed one of them, they hold it as they will. What the flood said
    // already is read first: a wait for more would miss a line that came with the first.
    QByteArray said = flood.readAll();
    // The text already read is checked before each wait, and the loop also ends if nothing new
    // comes for 20 s.
    while (!said.contains("reopened") && flood.waitForReadyRead(20000))
        said += flood.readAll();
    ASSERT_TRUE(said.contains("reopened")) << said.toStdString();

    // Answered within a few seconds, as a browser's user expects.
    const std::string target = link.substr(link.find("/action"));
    // One deadline covers both connecting and reading, so a slow connect leaves less time for the
    // answer.
    QDeadlineTimer answered(5000);
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    const bool connected = socket.waitForConnected(static_cast<int>(answered.remainingTime()));
    socket.write(QByteArray::fromStdString(
        "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) + "\r\n\r\n"));
    QByteArray answer;
    // Bytes already in the buffer are looked for first, since waitForReadyRead waits for new ones.
    // Reading stops at the page's end instead of at the close, so the five seconds measure the
    // answer alone.
    while (connected && !answer.contains("</html>") && !answered.hasExpired()
        && (socket.bytesAvailable() > 0 || socket.waitForReadyRead(static_cast<int>(answered.remainingTime()))))
        answer += socket.readAll();
    // Counted while the flood still holds its connections, before the next line tells it to stop.
    const qsizetype during = openSockets();
    flood.closeWriteChannel();
    EXPECT_TRUE(flood.waitForFinished(20000));
    EXPECT_EQ(flood.exitCode(), 0) << flood.readAllStandardError().toStdString();

    // Checked only after the flood has ended, so a failure here does not leave it running.
    EXPECT_TRUE(answer.startsWith("HTTP/1.1 200")) << answer.left(200).toStdString();
    EXPECT_TRUE(answer.contains("held@vantrel.test is verified")) << answer.left(200).toStdString();
    // Its cap, one waiting to be taken, and this test's own.
    EXPECT_LE(during, before + 32 + 2) << "the server holds no more connections than its cap";
}

// The deadline counts from the opening of the connection. If each byte renewed it, a slow sender
// could hold its place without end.
TEST_F(LocalActionLinks, ARequestThatTricklesInIsCutOffAtItsDeadlineCountedFromTheConnectionsStart)
{
    ASSERT_TRUE(QDir().mkpath(folder.file("deadline")));
    auto store = std::make_shared<LocalAccountStore>(folder.file("deadline").toStdString());
    // Room for 32 connections, so only the deadline of 500 ms can end this one.
    LocalActionLinkServer server(store, std::chrono::minutes(1), { 32, std::chrono::milliseconds(500) });
    ASSERT_TRUE(server.start(0, nullptr));
    QTcpSocket slow;
    slow.connectToHost(QHostAddress::LocalHost, server.port());
    ASSERT_TRUE(slow.waitForConnected(5000));
    // The head stays open: its last header has no line end and the blank line does not come.
    slow.write("GET /action?mode=verifyEmail&oobCode=unknown HTTP/1.1\r\nHost: 127.0.0.1:"
        + QByteArray::number(server.port()) + "\r\nX-Slow: ");
    // A byte every 50 ms, far longer than the deadline: each byte is news, none moves the deadline.
    QByteArray answer;
    // At 50 ms each, 100 bytes take about 5 s, ten times the deadline. A server that keeps to it
    // cuts in after about ten.
    constexpr int trickledBytes = 100;
    int sent = 0;
    for (; sent < trickledBytes && slow.state() == QAbstractSocket::ConnectedState; ++sent) {
        slow.write("a");
        // Serves as the pause between two bytes and ends the loop as soon as the answer arrives.
        if (slow.waitForReadyRead(50))
            break;
    }
    // Collects the rest. Bytes that came with the wait above are already buffered and would not
    // wake another wait.
    while (slow.bytesAvailable() > 0 || slow.waitForReadyRead(2000))
        answer += slow.readAll();
    EXPECT_LT(sent, trickledBytes) << "the head was still taken at its end";
    EXPECT_TRUE(answer.startsWith("HTTP/1.1 408")) << answer.toStdString();
    // The log line has no method or path, because the head was not complete when its time ran out.
    EXPECT_EQ(logLinesContaining("account link: unfinished request -> 408"), 1);
}

TEST_F(LocalActionLinks, AFloodOfSlowConnectionsUnderALowFileLimitLeavesTheProcessItsDescriptorsAndTheLinksWork)
{
    call(authChannel, "createUserWithEmailAndPassword",
        { { "email", "flood@vantrel.test" }, { "password", "secret1" } });
    call(authChannel, "sendEmailVerification", { { "actionCodeSettings", Json::object() } });
    const std::string link = linkOfNewestMail("verifyEmail");
    ASSERT_FALSE(link.empty());
    const quint16 port = BackendApp::instance().actionLinks()->port();

    // Far more connections than the lowered limit lets this process open, each sending a header
    // line now and then and never finishing: held for 3 s, then closed by the flood's own end.
    const rlim_t limit = std::max<rlim_t>(128, openDescriptors() + 64);
    // Higher than the limit, which the next line confirms. Otherwise the flood could not use up
    // the descriptors and the test would pass without testing.
    constexpr int floodConnections = 300;
    ASSERT_GT(static_cast<rlim_t>(floodConnections), limit);
    // Started before the limit is lowered, because a child process inherits the limit and could
    // then not open its own connections.
    QProcess flood;
    flood.start("/usr/bin/python3",
        { testSourcePath("tests/support/slow_connections.py"), QString::number(port), QString::number(floodConnections),
            "3", "0.2" });
    ASSERT_TRUE(flood.waitForStarted(10000));
    ASSERT_TRUE(flood.waitForReadyRead(10000));
    // The flood must report itself open first, so the low limit is tried against connections that
    // are already there.
    ASSERT_TRUE(flood.readAll().startsWith("open"));
    {
        // The block ends with the limit put back, also when a failed assertion leaves the test
        // early.
        LowOpenFileLimit low(limit);
        ASSERT_TRUE(low.lowered());
        bool couldOpen = true;
        QDeadlineTimer deadline(20000);
        // Tries for descriptors over and over while the flood runs and stops at the first failure.
        // The short wait for the flood's end also sets the pace, about ten tries a second.
        while (couldOpen && flood.state() != QProcess::NotRunning && !deadline.hasExpired()) {
            couldOpen = canOpenAPipeAndAFile();
            flood.waitForFinished(100);
        }
        EXPECT_TRUE(couldOpen) << "the link server took the descriptors this process needs";
        // The state is checked first, because waitForFinished returns false for a process that has
        // already ended.
        ASSERT_TRUE(flood.state() == QProcess::NotRunning || flood.waitForFinished(20000));
        EXPECT_EQ(flood.exitCode(), 0) << flood.readAllStandardError().toStdString();

        // Still under the low limit, the mailed link is answered.
        const std::string target = link.substr(link.find("/action"));
        // This connection takes descriptors on both ends within the same process, so it also shows
        // that some were left.
        const Answer verified
            = sendRequest(port, "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) + "\r\n\r\n");
        EXPECT_EQ(verified.status, 200);
        EXPECT_NE(verified.body.find("flood@vantrel.test is verified"), std::string::npos) << verified.body;
        EXPECT_TRUE(canOpenAPipeAndAFile());
    }
}

// Covers who can reach the pages, under which host name they answer, and that a port set by the
// caller is used.
TEST_F(LocalActionLinks, ThePagesAnswerOnlyOnLoopbackAndOnlyForTheirOwnHost)
{
    auto links = BackendApp::instance().actionLinks();
    ASSERT_NE(links, nullptr);
    const quint16 port = links->port();
    ASSERT_NE(port, 0);
    // Every address of this machine other than loopback is closed.
    for (const QHostAddress& address : QNetworkInterface::allAddresses()) {
        // Only IPv4 addresses are tried. A machine that has none besides loopback passes this part
        // without a check.
        if (address.isLoopback() || address.protocol() != QAbstractSocket::IPv4Protocol)
            continue;
        QTcpSocket socket;
        socket.connectToHost(address, port);
        // A refusal and a silent timeout both count as closed. The timeout costs up to two seconds
        // per address.
        EXPECT_FALSE(socket.waitForConnected(2000)) << address.toString().toStdString();
    }
    // A browser sent here by another site names that site as the host.
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    ASSERT_TRUE(socket.waitForConnected(5000));
    // The connection itself comes from loopback, so the Host header alone must lead to the 421.
    socket.write("GET /action?mode=verifyEmail&oobCode=x HTTP/1.1\r\nHost: attacker.test\r\n\r\n");
    QByteArray answer;
    while (socket.waitForReadyRead(5000))
        answer += socket.readAll();
    EXPECT_TRUE(answer.startsWith("HTTP/1.1 421")) << answer.toStdString();

    // A configured port is taken as given.
    QTcpServer probe;
    // Port 0 asks the system for a free port. The probe is closed before the server is told to use
    // that number, since two listeners cannot share it.
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    const quint16 chosen = probe.serverPort();
    probe.close();
    // Initializes a second time in the same folder, now with the port given. The server is then
    // fetched anew from BackendApp, because the pointer taken at the top belongs to the first
    // start.
    call("vantrel/firebase_core", "initializeApp",
        { { "options", nullptr }, { "dataFolder", dataFolder() }, { "actionLinkPort", chosen } });
    ASSERT_NE(BackendApp::instance().actionLinks(), nullptr);
    EXPECT_EQ(BackendApp::instance().actionLinks()->port(), chosen);
}

} // namespace
