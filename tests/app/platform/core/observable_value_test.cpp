/*
 * A set to an equal value tells no one, and a listener goes with its context object, while later
 * values are still stored.
 */
#include "platform/core/observable_value.h"

#include <QObject>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

TEST(ObservableValue, tellsLiveListenersOnlyOfRealChanges)
{
    ObservableValue<int> value { 1 };
    std::vector<int> seen;
    auto context = std::make_unique<QObject>();
    value.listen(context.get(), [&](const int& v) { seen.push_back(v); });
    value.set(1);
    value.set(2);
    context.reset();
    value.set(3);
    EXPECT_EQ(seen, std::vector<int> { 2 });
    EXPECT_EQ(value.get(), 3);
}
