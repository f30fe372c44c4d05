/*
 * Holds a save guard to one save at a time: a second begin is refused until end clears the busy
 * state.
 */
#include "logic/containers/save_guard.h"

#include <gtest/gtest.h>

namespace {

TEST(SaveGuardTest, aSecondPressWhileSavingDoesNothing)
{
    SaveGuard guard;
    EXPECT_TRUE(guard.begin());
    EXPECT_TRUE(guard.busy()) << "busy from the start of the save, before the store write";
    EXPECT_FALSE(guard.begin());
    guard.end();
    EXPECT_FALSE(guard.busy());
    EXPECT_TRUE(guard.begin()) << "a later press saves again";
}

} // namespace
