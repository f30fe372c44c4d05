/*
 * Checks two things: a registry that hands out shared services by type, and a helper that runs a
 * callable on a thread pool and returns a QFuture. The registry is one for the whole process, so
 * each of its tests resets it first and last. Accessors such as Clock::instance() look in it, so a
 * double put there reaches code that knows just the interface.
 */
#include "platform/core/clock.h"
#include "platform_base/background_task.h"
#include "platform_base/service_locator.h"
#include "platform_base/standard_folders.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Has the hook that put() runs once. Plain has none and must still be accepted, so the hook is
// optional.
struct Counter {
    int inits = 0;
    void onInit() { ++inits; }
};

struct Plain {
    int value = 7;
};

} // namespace

TEST(ServiceLocator, findsByTypeAndRunsTheInitHookOnPut)
{
    ServiceLocator::reset();
    EXPECT_FALSE(ServiceLocator::isRegistered<Counter>());
    EXPECT_THROW(ServiceLocator::find<Counter>(), std::logic_error);
    ServiceLocator::put(std::make_shared<Counter>());
    ServiceLocator::put(std::make_shared<Plain>());
    EXPECT_EQ(ServiceLocator::find<Counter>().inits, 1);
    EXPECT_EQ(ServiceLocator::find<Plain>().value, 7);
    ServiceLocator::remove<Counter>();
    EXPECT_FALSE(ServiceLocator::isRegistered<Counter>());
    ServiceLocator::reset();
}

TEST(ServiceLocator, aDoubleReplacesItsInterfaceAndRemovingItBringsTheDefaultBack)
{
    ServiceLocator::reset();
    // Lies in the past, so the real clock that comes back further down must read later.
    const Clock::TimePoint fixed { std::chrono::seconds(1'700'000'000) };
    // Registered through the double's own type, found through the interface's accessor.
    auto clock = std::make_shared<FixedClock>(fixed);
    ServiceLocator::put(clock);
    EXPECT_TRUE(ServiceLocator::isRegistered<Clock>());
    EXPECT_EQ(&Clock::instance(), clock.get());
    EXPECT_EQ(Clock::instance().now(), fixed);
    clock->advance(std::chrono::seconds(5));
    EXPECT_EQ(Clock::instance().now(), fixed + std::chrono::seconds(5));

    ServiceLocator::remove<FixedClock>();
    // The test still holds the double, so a new default cannot be given the same address by
    // chance.
    EXPECT_NE(&Clock::instance(), clock.get());
    EXPECT_GT(Clock::instance().now(), fixed);
    // The default is registered once and then found again.
    EXPECT_EQ(&Clock::instance(), &Clock::instance());
    ServiceLocator::reset();
}

TEST(ServiceLocator, defaultsMayReadOtherServicesWhileTheyAreBuilt)
{
    ServiceLocator::reset();
    ServiceLocator::put(std::make_shared<FixedStandardFolders>("/tmp/vantrel-locator-test"));
    // The factory enters the locator again while findOr is still at work: a non-recursive lock
    // held across it would deadlock here.
    const std::string& support = ServiceLocator::findOr<std::string>(
        [] { return std::make_shared<std::string>(StandardFolders::instance().applicationSupport()); });
    EXPECT_EQ(support, "/tmp/vantrel-locator-test/Support");
    ServiceLocator::reset();
}

TEST(RunInBackground, aFailingJobEndsItsFutureWithItsOwnException)
{
    QThreadPool pool;
    for (QFuture<int> future : { runInBackground([]() -> int { throw std::runtime_error("disk full"); }),
             runInBackground(&pool, []() -> int { throw std::runtime_error("disk full"); }) }) {
        try {
            // Either call may rethrow the job's exception; the failure line is reached when
            // neither does.
            future.waitForFinished();
            future.result();
            ADD_FAILURE() << "the failure was lost";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "disk full");
        }
    }
    EXPECT_EQ(runInBackground([] { return 42; }).result(), 42);
}
