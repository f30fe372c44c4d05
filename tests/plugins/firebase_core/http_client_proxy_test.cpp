#include "plugins/firebase_core/backend_test_support.h"
#include "plugins/firebase_core/http_client.h"
#include "support/loopback_http_server.h"

#include <QtConcurrent/QtConcurrentRun>
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

// Every variable that names a proxy for libcurl, cleared for the test and put back afterwards, so
// the machine's own settings neither help nor spoil a case.
class ProxyEnvironment {
public:
    ProxyEnvironment()
    {
        for (const char* name : names) {
            const char* value = std::getenv(name);
            saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name);
        }
    }
    ~ProxyEnvironment()
    {
        for (size_t i = 0; i < std::size(names); ++i) {
            if (saved_[i])
                setenv(names[i], saved_[i]->c_str(), 1);
            else
                unsetenv(names[i]);
        }
    }
    void set(const char* name, const std::string& value) { setenv(name, value.c_str(), 1); }

private:
    static constexpr const char* names[] = { "http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "ALL_PROXY",
        "all_proxy", "no_proxy", "NO_PROXY" };
    std::vector<std::optional<std::string>> saved_;
};

// The request sent off the UI thread while the loopback servers answer on it; true when it got an
// answer, false when it failed to reach the service or was refused.
bool sendWhileServing(const std::string& url)
{
    HttpRequest request;
    request.url = url;
    QFuture<bool> sent = QtConcurrent::run([request] {
        try {
            return HttpClient::send(request, 5).status == 200;
        } catch (const HttpTransportError&) {
            return false;
        }
    });
    return backend_test::awaitFuture(sent);
}

} // namespace

TEST(HttpClientProxy, plainHttpToThisComputerNeverReachesAProxyWhileHttpsStillDoes)
{
    struct Case {
        const char* variable;
        const char* scheme;
        bool viaProxy;
    };
    const Case cases[] = {
        { "http_proxy", "http", false },
        { "HTTP_PROXY", "http", false },
        { "ALL_PROXY", "http", false },
        { "ALL_PROXY", "https", true },
        { "https_proxy", "https", true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.variable) + " " + c.scheme);
        ProxyEnvironment environment;
        LoopbackHttpServer proxy;
        LoopbackHttpServer service;
        proxy.answer(200, "{\"from\":\"proxy\"}");
        service.answer(200, "{}");
        environment.set(c.variable, QStringLiteral("http://127.0.0.1:%1").arg(proxy.serverPort()).toStdString());
        const std::string url
            = c.scheme + QStringLiteral("://127.0.0.1:%1/v1/accounts").arg(service.serverPort()).toStdString();

        const bool answered = sendWhileServing(url);

        EXPECT_EQ(proxy.requests, c.viaProxy ? 1 : 0);
        if (!c.viaProxy) {
            EXPECT_TRUE(answered);
            EXPECT_EQ(service.requests, 1);
        }
    }
}

TEST(HttpClientProxy, plainHttpToAnotherMachineIsRefusedBeforeAnyProxySeesIt)
{
    ProxyEnvironment environment;
    LoopbackHttpServer proxy;
    proxy.answer(200, "{}");
    environment.set("http_proxy", QStringLiteral("http://127.0.0.1:%1").arg(proxy.serverPort()).toStdString());

    EXPECT_FALSE(sendWhileServing("http://accounts.example.com/v1/accounts:signInWithPassword"));
    EXPECT_EQ(proxy.requests, 0);
}
