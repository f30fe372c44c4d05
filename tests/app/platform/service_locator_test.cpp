/*
 * Checks two small building blocks: a registry that finds services by type, and a value that tells
 * its listeners of changes.
 */
#include "platform/observable_value.h"
#include "platform/service_locator.h"

#include <gtest/gtest.h>

namespace {

struct Counter {
    int inits = 0;
    void onInit() { ++inits; }
};

// Has no onInit, so put must also accept a type without the hook.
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
    // The registry is static, so it is emptied for whichever test comes next.
    ServiceLocator::reset();
}

TEST(ObservableValue, tellsLiveListenersOnlyOfRealChanges)
{
    ObservableValue<int> value { 1 };
    std::vector<int> seen;
    auto context = std::make_unique<QObject>();
    value.listen(context.get(), [&](const int& v) { seen.push_back(v); });
    // Equal to the initial 1, so nobody is told.
    value.set(1);
    value.set(2);
    // Destroying the context object ends the listening: 3 is stored but not recorded.
    context.reset();
    value.set(3);
    EXPECT_EQ(seen, std::vector<int> { 2 });
    EXPECT_EQ(value.get(), 3);
}
