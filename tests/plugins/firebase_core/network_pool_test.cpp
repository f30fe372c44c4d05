#include "plugins/firebase_core/http_client.h"
#include "plugins/firebase_core/network_pool.h"
#include "support/loopback_http_server.h"

#include <QDir>
#include <QTest>
#include <atomic>
#include <gtest/gtest.h>
#include <mutex>
#include <string>
#include <sys/types.h>
#include <unistd.h>

// A request in flight at the end, to a server that takes it and never answers, is stopped; the end joins
// the thread it ran on within its bound, and a job asked for after the end is refused unrun.
TEST(NetworkPool, theEndStopsARequestInFlightJoinsItsThreadAndRefusesLaterJobs)
{
    LoopbackHttpServer server;
    server.stall();
    NetworkPool pool;
    std::atomic<pid_t> thread { 0 };
    std::mutex mutex;
    std::string failure;
    ASSERT_TRUE(pool.start([&, url = server.url()] {
        thread = ::gettid();
        HttpRequest request;
        request.url = url;
        try {
            HttpClient::send(request, 60);
        } catch (const HttpTransportError& error) {
            std::lock_guard lock(mutex);
            failure = error.reason();
        }
    }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests == 1; }, 10000)) << "the request never arrived";

    EXPECT_TRUE(pool.shutDown()) << "the pool's threads did not end within the bound";
    ASSERT_NE(thread.load(), 0);
    // The kernel takes the joined thread's entry away in its own time, a moment after the join.
    const QString task = QString("/proc/self/task/%1").arg(thread.load());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !QDir(task).exists(); }, 5000)) << "its thread still runs";
    {
        std::lock_guard lock(mutex);
        EXPECT_EQ(failure, "the request was stopped: Vantrel is ending");
    }
    bool ran = false;
    EXPECT_FALSE(pool.start([&ran] { ran = true; }));
    EXPECT_TRUE(pool.shutDown());
    EXPECT_FALSE(ran);
}
