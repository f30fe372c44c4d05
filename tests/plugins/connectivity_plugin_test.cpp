/*
 * Tests the connectivity monitor by itself and then through the channels its plug-in registers.
 * The first test checks the pure step from a list of interfaces to a list of result names. The
 * second feeds the monitor a state the test controls and polls it by hand, which shows which lists
 * reach the callback. The last one compares the answer of the one-time query with the first event
 * of the status stream.
 */
#include "plugins/connectivity/connectivity_monitor.h"
#include "plugins/connectivity/connectivity_plugin.h"

#include "engine/method_channel.h"

#include <QTest>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using Kind = NetworkInterfaceState::Kind;
using Names = std::vector<std::string>;

TEST(ConnectivityMonitor, interfacesGiveResultsInAFixedOrderAndNoneWhenNothingIsUp)
{
    // Both flags of an interface must be true for it to count: the ethernet and wifi pair, with
    // one flag false each, gives "none". Duplicates fold into one name, and the input order has no
    // effect on the output order.
    const struct {
        std::vector<NetworkInterfaceState> interfaces;
        Names results;
    } cases[] = {
        { {}, { "none" } },
        { { { Kind::loopback, true, true } }, { "none" } },
        { { { Kind::ethernet, true, true } }, { "ethernet" } },
        { { { Kind::ethernet, false, true }, { Kind::wifi, true, false } }, { "none" } },
        { { { Kind::vpn, true, true }, { Kind::ethernet, true, true }, { Kind::wifi, true, true } },
            { "wifi", "ethernet", "vpn" } },
        { { { Kind::other, true, true }, { Kind::other, true, true } }, { "other" } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ConnectivityMonitor::resultsFromInterfaces(c.interfaces), c.results);
}

TEST(ConnectivityMonitor, sendsTheCurrentListAtOnceAndThenOnlyChanges)
{
    Names state { "wifi" };
    // The source lambda reads `state` by reference, so assigning to it between polls is what the
    // monitor sees next.
    ConnectivityMonitor monitor([&] { return state; }, 100000);
    std::vector<Names> sent;
    monitor.start([&](const Names& results) { sent.push_back(results); });
    monitor.poll();
    state = { "wifi", "ethernet" };
    monitor.poll();
    monitor.poll();
    // The same two names in another order count as a change, so the comparison is of the list and
    // not of a set. The four polls thus add two lists to the one sent by start().
    state = { "ethernet", "wifi" };
    monitor.poll();
    EXPECT_EQ(sent, (std::vector<Names> { { "wifi" }, { "wifi", "ethernet" }, { "ethernet", "wifi" } }));
}

TEST(ConnectivityPlugin, answersTheOneTimeQueryAndStreamsTheCurrentState)
{
    engine::PluginRegistrar registrar(nullptr, "connectivity");
    ConnectivityPluginRegisterWithRegistrar(registrar);
    QFuture<engine::Json> answer = engine::MethodChannel("vantrel/connectivity").invokeMethod("check");
    ASSERT_TRUE(answer.isFinished());
    const engine::Json results = answer.result();
    ASSERT_TRUE(results.is_array());
    EXPECT_FALSE(results.empty());

    std::vector<engine::Json> events;
    EXPECT_TRUE(engine::EventChannel("vantrel/connectivity_status").listen([&](const engine::Json& e) {
        events.push_back(e);
    }));
    // No event loop runs between listen() and this check, so the event must have been delivered
    // before listen() returned.
    ASSERT_EQ(events.size(), 1u) << "the current list comes right after subscribing";
    EXPECT_EQ(events[0], results);
    engine::EventChannel("vantrel/connectivity_status").cancel();
}
