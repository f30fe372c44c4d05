/*
 * Appending keeps the first place of a text and answers whether it was new, with the look-up kept
 * in step with the rows.
 */
#include "platform/core/distinct_text_list.h"

#include <gtest/gtest.h>

using Texts = std::vector<std::string>;

TEST(DistinctTextListTest, keepsTheFirstOrderAndListsEachTextOnceAcrossMergesAndClears)
{
    DistinctTextList list { "B", "A", "B" };
    EXPECT_EQ(list, (Texts { "B", "A" }));
    EXPECT_FALSE(list.append("A"));
    EXPECT_TRUE(list.append("C"));
    EXPECT_TRUE(list.contains("C"));

    list.appendAll({ "D", "A", "D", "E" });
    EXPECT_EQ(list, (Texts { "B", "A", "C", "D", "E" }));

    // An empty list takes the other one whole, its look-ups included.
    DistinctTextList empty;
    empty.appendAll(list);
    EXPECT_EQ(empty, list);
    EXPECT_FALSE(empty.append("E"));

    list.clear();
    EXPECT_TRUE(list.empty());
    EXPECT_FALSE(list.contains("B"));
    // clear() has to empty the look-up too, or this B would be refused as a repeat.
    EXPECT_TRUE(list.append("B"));
    EXPECT_EQ(list.size(), 1u);
}
