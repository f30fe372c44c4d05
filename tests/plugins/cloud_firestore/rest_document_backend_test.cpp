/*
 * Calls the document channel by method name with JSON arguments, then checks the HTTP request that
 * came of it and the answer or failure code handed back. The fixture directs the service addresses
 * to its own HttpDouble. A test queues a reply where the default will not do, makes the call and
 * reads the newest recorded request. The last test initializes again with addresses that give no
 * answer, and there the sign-in channel must fail in the same words.
 */
#include "http_double.h"

#include "plugins/firebase_core/backend_app.h"
#include "plugins/firebase_core/backend_test_support.h"
#include "support/temp_folder.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <QUrlQuery>
#include <gtest/gtest.h>
#include <sys/socket.h>

using namespace backend_test;

// The hosted database's own emulator needs a Java runtime and an emulator archive that firebase-tools
// downloads on first use, neither of which this offline build machine provides; so the client's
// requests are checked against a loopback double instead.
namespace {

const char* const channel = "vantrel/cloud_firestore";

// Stands for a signed-in user without any sign-in request, so the first request a test records is
// its own. The token must turn up in the authorization header.
class FixedIdentity final : public SignedInIdentity {
public:
    std::optional<std::string> uid() const override { return "uid-1"; }
    std::string idToken() override { return "id-token-1"; }
};

// Ends each connection once its request has come, without an answer: closed, or reset (the peer's
// "connection reset" that the network library calls a failure when receiving data).
class HangingUpServer : public QTcpServer {
public:
    explicit HangingUpServer(bool reset)
    {
        connect(this, &QTcpServer::newConnection, this, [this, reset] {
            while (QTcpSocket* socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [socket, reset] {
                    // Empties the socket first: closing with unread bytes can itself send a reset
                    // on some systems, and the two kinds of hang-up would no longer differ.
                    socket->readAll();
                    if (reset) {
                        // Lingering switched on with a time of zero makes the close drop the
                        // connection with a reset instead of the normal ending. It has to be set
                        // before close().
                        const linger abrupt { 1, 0 };
                        setsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &abrupt, sizeof abrupt);
                    }
                    socket->close();
                    socket->deleteLater();
                });
            }
        });
        listen(QHostAddress::LocalHost);
    }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(serverPort()); }
};

class RestDocumentBackendTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerPlugins();
        // The server has been listening since its constructor ran, so its port is already known
        // here.
        const std::string base = server.baseUrl().toStdString();
        initialize(folder.path().toStdString(),
            { { "apiKey", "key" }, { "projectId", "demo-vantrel" },
                { "identityToolkitUrl", base + "/identitytoolkit.googleapis.com/v1" },
                { "secureTokenUrl", base + "/securetoken.googleapis.com/v1" }, { "firestoreUrl", base + "/v1" } });
        BackendApp::instance().setIdentity(std::make_shared<FixedIdentity>());
    }
    // Needs at least one recorded request. The reference points into the server's vector, so a
    // later request may invalidate it.
    const HttpDouble::Request& last() const { return server.requests().back(); }
    Json lastBody() const { return Json::parse(last().body.toStdString()); }
    // QUrl::path() decodes percent escapes; a test about escaping has to compare the raw target
    // instead.
    QString lastPath() const { return QUrl(QString::fromUtf8(last().target)).path(); }
    QUrlQuery lastQuery() const { return QUrlQuery(QUrl(QString::fromUtf8(last().target))); }

    TempFolder folder;
    HttpDouble server;
    const QString documents = "/v1/projects/demo-vantrel/databases/(default)/documents";
};

} // namespace

TEST_F(RestDocumentBackendTest, setReplacesTheWholeDocumentWithTypedFields)
{
    call(channel, "set",
        { { "collection", "UserData" }, { "id", "uid-1" },
            { "data", { { "id", nullptr }, { "userId", "uid-1" }, { "count", 5 }, { "ok", true } } } });
    EXPECT_EQ(last().method, "PATCH");
    EXPECT_EQ(lastPath(), documents + "/UserData/uid-1");
    EXPECT_TRUE(lastQuery().isEmpty()) << "no mask: the document is replaced";
    EXPECT_EQ(last().headers.value("authorization"), "Bearer id-token-1");
    // Each value is wrapped in an object that names its type. A 64-bit integer travels as a string
    // of digits, so 5 becomes "5", and a null is sent as a field of its own rather than left out.
    EXPECT_EQ(lastBody(), Json::parse(R"({"fields": {"id": {"nullValue": null}, "userId": {"stringValue": "uid-1"},
            "count": {"integerValue": "5"}, "ok": {"booleanValue": true}}})"));
}

TEST_F(RestDocumentBackendTest, updateNamesItsFieldsAndRequiresTheDocument)
{
    call(channel, "update",
        { { "collection", "UserData" }, { "id", "uid-1" }, { "data", { { "name", "N" }, { "company", "" } } } });
    EXPECT_EQ(last().method, "PATCH");
    EXPECT_EQ(lastPath(), documents + "/UserData/uid-1");
    // The mask repeats its key once for each field, in the order given. Without it the same PATCH
    // would replace the whole document, as set does.
    EXPECT_EQ(lastQuery().allQueryItemValues("updateMask.fieldPaths"), (QStringList { "name", "company" }));
    // A PATCH creates a document that is not there; this condition makes the service refuse
    // instead.
    EXPECT_EQ(lastQuery().queryItemValue("currentDocument.exists"), "true");
    // An empty string is a value to store, not a field to leave out.
    EXPECT_EQ(lastBody()["fields"]["company"], Json({ { "stringValue", "" } }));

    // The failure code is "firestore/" followed by the status in the body, and the text is the
    // body's message.
    server.enqueue({ 404, R"({"error": {"code": 404, "message": "No document to update", "status": "NOT_FOUND"}})" });
    std::string text;
    EXPECT_EQ(failureCode(channel, "update",
                  { { "collection", "UserData" }, { "id", "uid-1" }, { "data", { { "a", 1 } } } }, &text),
        "firestore/NOT_FOUND");
    EXPECT_EQ(text, "No document to update");
}

TEST_F(RestDocumentBackendTest, getReadsTheFieldsBackAndAMissingDocumentIsNoError)
{
    server.enqueue({ 200, R"({"name": "projects/demo-vantrel/databases/(default)/documents/UserData/uid-1",
        "fields": {"userId": {"stringValue": "uid-1"}, "id": {"integerValue": "7"}, "x": {"nullValue": null}}})" });
    Json answer = call(channel, "get", { { "collection", "UserData" }, { "id", "uid-1" } });
    EXPECT_EQ(last().method, "GET");
    EXPECT_EQ(answer["exists"], true);
    // The type wrappers are gone again: the digits "7" come back as the number 7, and the null
    // field is still present.
    EXPECT_EQ(answer["data"], Json::parse(R"({"userId": "uid-1", "id": 7, "x": null})"));

    // The same 404 that makes update fail is an ordinary answer to get, with exists set to false.
    server.enqueue({ 404, R"({"error": {"code": 404, "status": "NOT_FOUND", "message": "missing"}})" });
    EXPECT_EQ(call(channel, "get", { { "collection", "UserData" }, { "id", "uid-2" } })["exists"], false);
}

TEST_F(RestDocumentBackendTest, queryAsksForOneFieldEqualAndListsTheDocuments)
{
    // The reply is a list whose second entry has a read time but no document. It must be skipped,
    // which leaves one result, and the id is the last part of the document's name.
    server.enqueue({ 200, R"([{"document": {"name": "projects/p/databases/(default)/documents/UserData/uid-1",
        "fields": {"email": {"stringValue": "a@b.test"}}}}, {"readTime": "2024-01-01T00:00:00Z"}])" });
    Json found
        = call(channel, "query", { { "collection", "UserData" }, { "field", "email" }, { "value", "a@b.test" } });
    EXPECT_EQ(last().method, "POST");
    EXPECT_EQ(lastPath(), documents + ":runQuery");
    EXPECT_EQ(lastBody(), Json::parse(R"({"structuredQuery": {"from": [{"collectionId": "UserData"}],
        "where": {"fieldFilter": {"field": {"fieldPath": "email"}, "op": "EQUAL", "value": {"stringValue": "a@b.test"}}}}})"));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]["id"], "uid-1");
    EXPECT_EQ(found[0]["data"]["email"], "a@b.test");
}

TEST_F(RestDocumentBackendTest, deleteAndIdsThatCouldLeaveTheirPath)
{
    // Sent unescaped, the question mark would start the query part and the request would name the
    // document "uid 1" instead.
    call(channel, "delete", { { "collection", "UserData" }, { "id", "uid 1?x" } });
    EXPECT_EQ(last().method, "DELETE");
    EXPECT_EQ(last().target, (documents + "/UserData/uid%201%3Fx").toUtf8());
    const size_t before = server.requests().size();
    // A slash would add path segments, two dots could climb out of the collection, and an empty id
    // would name no document. The client refuses them itself, which the unchanged request count
    // confirms.
    for (const char* id : { "../other", "a/b", "", ".." })
        EXPECT_EQ(
            failureCode(channel, "delete", { { "collection", "UserData" }, { "id", id } }), "client/invalid-argument")
            << id;
    EXPECT_EQ(server.requests().size(), before) << "nothing was sent";
}

TEST_F(RestDocumentBackendTest, anUnreachableServiceIsToldInTheProgramsWordsWithTheShortReason)
{
    // Both servers stay alive through the whole loop, each on a port of its own, because the cases
    // keep just their addresses.
    HangingUpServer closing(false);
    HangingUpServer resetting(true);
    const struct Case {
        const char* what;
        std::string base;
        const char* reason;
    } cases[] = {
        { "nothing listens", "http://127.0.0.1:9", "the connection was refused" },
        { "the server hangs up without an answer", closing.base(), "the connection broke off" },
        { "the connection is reset while the answer is read", resetting.base(), "the connection broke off" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Replaces the addresses set by the fixture. All three services get the case's base, so
        // both calls below meet the same kind of failure.
        initialize(folder.path().toStdString(),
            { { "apiKey", "key" }, { "projectId", "demo-vantrel" }, { "identityToolkitUrl", c.base + "/a" },
                { "secureTokenUrl", c.base + "/b" }, { "firestoreUrl", c.base + "/v1" } });
        const std::string expected = std::string("The account service could not be reached: ") + c.reason;
        std::string text;
        EXPECT_EQ(failureCode(channel, "get", { { "collection", "UserData" }, { "id", "uid-1" } }, &text),
            "client/network-request-failed");
        EXPECT_EQ(text, expected);
        // Emptied so that the second check cannot pass on the text left by the first call.
        text.clear();
        EXPECT_EQ(failureCode(authChannel, "signInWithEmailAndPassword",
                      { { "email", "a@b.test" }, { "password", "secret1" } }, &text),
            "client/network-request-failed");
        EXPECT_EQ(text, expected);
    }
}
