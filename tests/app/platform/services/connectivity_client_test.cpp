/*
 * Pins down how connectivity subscriptions live and end, using the fake client. A change reaches
 * the current subscribers during emitChange itself, while a late subscriber is given the last
 * change afterwards through the event loop. A subscription ends by cancel, by losing its handle or
 * with its client.
 */
#include "platform/doubles/fake_connectivity_client.h"

#include <QTest>
#include <gtest/gtest.h>

using R = ConnectivityResult;

TEST(ConnectivityClient, everySubscriberGetsEveryChangeUntilItCancels)
{
    FakeConnectivityClient client;
    std::vector<std::vector<R>> first, second;
    ConnectivitySubscription a = client.subscribe([&](const std::vector<R>& r) { first.push_back(r); });
    ConnectivitySubscription b = client.subscribe([&](const std::vector<R>& r) { second.push_back(r); });
    client.emitChange({ R::wifi });
    // Cancelled between the two changes, so the second list stops at wifi while the first goes on
    // to none.
    b.cancel();
    client.emitChange({ R::none });
    EXPECT_EQ(first, (std::vector<std::vector<R>> { { R::wifi }, { R::none } }));
    EXPECT_EQ(second, (std::vector<std::vector<R>> { { R::wifi } }));
    EXPECT_EQ(client.subscriberCount(), 1);
    EXPECT_FALSE(b.isActive());
}

TEST(ConnectivityClient, aLateSubscriberSoonGetsTheLastChangeAsItsFirstEvent)
{
    FakeConnectivityClient client;
    ConnectivitySubscription early = client.subscribe([](const std::vector<R>&) {});
    client.emitChange({ R::ethernet });
    std::vector<std::vector<R>> late;
    ConnectivitySubscription subscription = client.subscribe([&](const std::vector<R>& r) { late.push_back(r); });
    EXPECT_TRUE(late.empty()); // not during subscribe
    // The wait runs the event loop, which the stored change needs to arrive.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !late.empty(); }, 1000));
    EXPECT_EQ(late, (std::vector<std::vector<R>> { { R::ethernet } }));
}

TEST(ConnectivityClient, aDroppedHandleOrAGoneClientEndsDeliveriesSafely)
{
    int calls = 0;
    auto client = std::make_unique<FakeConnectivityClient>();
    {
        // The handle dies at the end of this block and takes the subscription with it, so the
        // change below finds no listener.
        ConnectivitySubscription dropped = client->subscribe([&](const std::vector<R>&) { ++calls; });
    }
    client->emitChange({ R::wifi });
    EXPECT_EQ(calls, 0);
    ConnectivitySubscription outliving = client->subscribe([&](const std::vector<R>&) { ++calls; });
    // The new subscriber is still owed the earlier wifi change; the client goes before events run,
    // so it must not arrive.
    client.reset();
    outliving.cancel(); // the client is gone: nothing to do, nothing to crash
    EXPECT_EQ(calls, 0);
}

TEST(ConnectivityClient, aSubscriberMayCancelItselfWhileBeingCalled)
{
    FakeConnectivityClient client;
    int selfCalls = 0, otherCalls = 0;
    // Declared ahead of the subscription because the callback captures it by reference to cancel
    // it.
    ConnectivitySubscription self;
    self = client.subscribe([&](const std::vector<R>&) {
        ++selfCalls;
        self.cancel();
    });
    ConnectivitySubscription other = client.subscribe([&](const std::vector<R>&) { ++otherCalls; });
    // The first callback cancels in the middle of this delivery, and the other subscriber must
    // still be reached.
    client.emitChange({ R::wifi });
    client.emitChange({ R::none });
    EXPECT_EQ(selfCalls, 1);
    EXPECT_EQ(otherCalls, 2);
}
