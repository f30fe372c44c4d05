/*
 * Rows are shared between a list, its copies and those who took shared(), and a change makes new
 * rows when someone else still holds the old ones.
 */
#include "platform/core/shared_rows.h"

#include <gtest/gtest.h>
#include <string>

TEST(SharedRows, aHolderKeepsTheRowsItWasHandedWhateverTheListDoesAfter)
{
    SharedRows<std::string> list { "A", "B" };
    const auto held = list.shared();
    EXPECT_EQ(held.get(), &list.rows());

    list.push_back("C");
    EXPECT_EQ(*held, (std::vector<std::string> { "A", "B" }));
    EXPECT_EQ(list, (std::vector<std::string> { "A", "B", "C" }));

    list = std::vector<std::string> { "D" };
    list.clear();
    EXPECT_EQ(*held, (std::vector<std::string> { "A", "B" }));
    EXPECT_TRUE(list.empty());
}

TEST(SharedRows, copiesShareTheRowsUntilOneIsChanged)
{
    SharedRows<std::string> list { "A" };
    SharedRows<std::string> copy = list;
    EXPECT_EQ(&copy.rows(), &list.rows());
    // The rows have two holders here, so copy gets its own before the append and list stays at
    // one.
    copy.push_back("B");
    EXPECT_EQ(list.size(), 1u);
    EXPECT_EQ(copy.size(), 2u);
    EXPECT_EQ(copy[1], "B");

    // Alone, an append changes the rows in place.
    SharedRows<std::string> alone { "A" };
    const std::vector<std::string>* before = &alone.rows();
    alone.push_back("B");
    EXPECT_EQ(&alone.rows(), before);
}
