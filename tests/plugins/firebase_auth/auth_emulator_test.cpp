#include "support/auth_emulator.h"

#include <QTcpServer>
#include <gtest/gtest.h>

namespace {

// Every request of the emulator's tool to the internet goes through the proxy the environment names: a
// listener on this computer in its place counts them.
TEST(AuthEmulator, StartsWithoutAskingAnythingOutsideThisComputer)
{
    if (!AuthEmulator::nodeAvailable())
        GTEST_SKIP() << "node is not installed, so the account emulator (firebase-tools) cannot run";
    QTcpServer proxy;
    ASSERT_TRUE(proxy.listen(QHostAddress::LocalHost, 0));
    const QByteArray address = "http://127.0.0.1:" + QByteArray::number(proxy.serverPort());
    const char* const proxyVariables[] = { "HTTPS_PROXY", "https_proxy", "HTTP_PROXY", "http_proxy" };
    for (const char* name : proxyVariables)
        qputenv(name, address);
    {
        AuthEmulator emulator;
        std::string why;
        const bool started = emulator.start(&why);
        for (const char* name : proxyVariables)
            qunsetenv(name);
        ASSERT_TRUE(started) << why;
    }
    // The tool has ended: whatever it sent has reached the listener's queue.
    bool timedOut = false;
    EXPECT_FALSE(proxy.waitForNewConnection(0, &timedOut)) << "the emulator's tool asked the internet";
}

} // namespace
