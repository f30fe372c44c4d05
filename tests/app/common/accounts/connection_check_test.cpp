/*
 * Drives a `ConnectionCheck` through a fake client and checks its online flag and its list of
 * results. News reaches the check in two ways, a one-time answer asked for at the start and change
 * events, and the tests fix what each may alter and what happens when they cross. `client.current`
 * holds the answer and has to be set before `initConnectionCheck`; `emitChange` plays an event.
 */
#include "common/accounts/connection_check.h"

#include "platform/doubles/fake_connectivity_client.h"

#include <QTest>
#include <gtest/gtest.h>

using R = ConnectivityResult;

TEST(ConnectionCheck, startsOfflineWithTheResultNone)
{
    FakeConnectivityClient client;
    ConnectionCheck check(client);
    EXPECT_FALSE(check.isOnline);
    EXPECT_EQ(check.connectivityResults, std::vector<R> { R::none });
}

// Any usable connection wins over `none` in the same list, so wifi with none is online. Bluetooth
// alone and an empty list match no rule and leave the flag as it was.
TEST(ConnectionCheck, changeEventsSetTheStateByTheFirstMatchingRule)
{
    // Where a rule sets the flag, `before` is its opposite, so a rule that did nothing would fail.
    // Bluetooth is tried from both sides to show that it keeps either value.
    const struct {
        std::vector<R> results;
        bool before;
        bool after;
    } cases[] = {
        { { R::wifi, R::none }, false, true },
        { { R::ethernet }, false, true },
        { { R::mobile }, false, true },
        { { R::vpn }, false, true },
        { { R::other }, false, true },
        { { R::none }, true, false },
        { { R::bluetooth }, true, true },
        { { R::bluetooth }, false, false },
        { {}, true, true },
    };
    for (const auto& c : cases) {
        FakeConnectivityClient client;
        client.current = { R::wifi };
        ConnectionCheck check(client);
        check.initConnectionCheck();
        // Lets whatever the start has queued run before the case sets up its own state.
        QCoreApplication::processEvents();
        client.emitChange({ R::none }); // a first change event has come
        // Written straight into the field, because the event before it has just reported `none`
        // and some cases start online.
        check.isOnline = c.before;
        client.emitChange(c.results);
        EXPECT_EQ(check.isOnline, c.after) << c.results.size();
        // The list is stored even when the flag stays: after the empty event it is empty while the
        // check is still online.
        EXPECT_EQ(check.connectivityResults, c.results);
    }
}

TEST(ConnectionCheck, watchingStartsOnceHoweverOftenItIsAskedFor)
{
    FakeConnectivityClient client;
    ConnectionCheck check(client);
    check.initConnectionCheck();
    check.initConnectionCheck();
    check.initConnectionCheck();
    // One query and one subscriber after three calls; a second subscription would handle each
    // change twice.
    EXPECT_EQ(client.queries, 1);
    EXPECT_EQ(client.subscriberCount(), 1);
}

TEST(ConnectionCheck, withoutAFirstChangeEventTheOneTimeAnswerSetsTheState)
{
    FakeConnectivityClient client;
    client.current = { R::ethernet };
    ConnectionCheck check(client);
    check.initConnectionCheck();
    // No change event is sent here, so the flag can turn only through the one-time answer; the
    // wait runs the event loop for up to a second to let it in.
    EXPECT_TRUE(QTest::qWaitFor([&] { return check.isOnline; }, 1000));
    EXPECT_EQ(check.connectivityResults, std::vector<R> { R::ethernet });
}

TEST(ConnectionCheck, aLateOneTimeAnswerOfNoneStillSetsOffline)
{
    FakeConnectivityClient client;
    client.current = { R::none };
    // Has to be set before the start, which is what asks for the answer.
    client.holdAnswer = true;
    ConnectionCheck check(client);
    check.initConnectionCheck();
    client.emitChange({ R::wifi }); // the first change comes before the one-time answer
    EXPECT_TRUE(check.isOnline);
    client.releaseAnswer();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !check.isOnline; }, 1000));
    // The late answer turns the flag but leaves the event's list alone, unlike the test above,
    // where no event had come and the answer was stored too.
    EXPECT_EQ(check.connectivityResults, std::vector<R> { R::wifi }) << "the answer is not stored";
}

TEST(ConnectionCheck, aFlipNotifiesWithTheNewResultsAndThenWithTheNewFlag)
{
    FakeConnectivityClient client;
    ConnectionCheck check(client);
    check.initConnectionCheck();
    std::vector<std::pair<bool, std::size_t>> seen;
    // Records the flag and the size of the list at the moment of each signal, which shows the
    // order of the two updates.
    QObject::connect(&check, &ConnectionCheck::changed,
        [&] { seen.emplace_back(check.isOnline, check.connectivityResults.size()); });
    client.emitChange({ R::wifi, R::vpn });
    // The first signal already has both new results but still the old flag; the second has the new
    // flag.
    EXPECT_EQ(seen, (std::vector<std::pair<bool, std::size_t>> { { false, 2 }, { true, 2 } }));
}
