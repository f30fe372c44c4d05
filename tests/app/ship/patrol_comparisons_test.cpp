/*
 * Checks that checkpoint lists and route lists compare equal whatever their order, but only when
 * repeated entries match in number too. Small tables hold the cases picked by hand, and random
 * checkpoint lists are then compared with a plain sort of their letters. Checkpoint lists are
 * built from a string with one letter per tag, and the route cases put the same lists inside named
 * routes.
 */
#include "ship/widgets/common_widget.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <random>

using namespace ship;

namespace {

std::vector<CheckPointDataList> tags(const std::string& letters)
{
    std::vector<CheckPointDataList> list;
    // Every field but the tag is the same in all entries, so only the tags can make two lists
    // differ.
    for (char letter : letters)
        list.push_back(CheckPointDataList { 0, "n", "u", "l", std::string(1, letter) });
    return list;
}

TEST(PatrolComparisons, CheckpointListsAreEqualExactlyWhenTheirTagMultisetsAre)
{
    struct Case {
        const char* a;
        const char* b;
        bool equal;
    } cases[] = {
        { "AA", "AB", false },
        { "AB", "AA", false },
        { "AB", "BA", true },
        { "AAB", "ABA", true },
        { "A", "AB", false },
        { "", "", true },
    };
    for (const Case& test : cases)
        EXPECT_EQ(CommonWidget::areListsEqual(tags(test.a), tags(test.b)), test.equal) << test.a << " / " << test.b;

    // The fixed seed gives the same 2000 pairs in each run. Up to four letters out of three make
    // repeated tags and equal pairs frequent.
    std::mt19937 random(18);
    for (int round = 0; round < 2000; ++round) {
        std::string a, b;
        for (int i = random() % 5; i > 0; --i)
            a += char('A' + random() % 3);
        for (int i = random() % 5; i > 0; --i)
            b += char('A' + random() % 3);
        std::string sortedA = a, sortedB = b;
        std::sort(sortedA.begin(), sortedA.end());
        std::sort(sortedB.begin(), sortedB.end());
        ASSERT_EQ(CommonWidget::areListsEqual(tags(a), tags(b)), sortedA == sortedB) << a << " / " << b;
    }
}

TEST(PatrolComparisons, RouteListsPairOneToOneByNameAndCheckpoints)
{
    // The ids 1, 2 and 3 all differ, while R1 occurs with the tags AB and AC, so a pair has to
    // agree in both name and checkpoints. In the second case { r1, r1 } and { r1, r2 } have the
    // same size and each left entry is found on the right, yet the one r1 there can be paired only
    // once.
    const RouteDataList r1 { 1, "R1", tags("AB") };
    const RouteDataList r1Other { 2, "R1", tags("AC") };
    const RouteDataList r2 { 3, "R2", tags("AB") };
    struct Case {
        std::vector<RouteDataList> a;
        std::vector<RouteDataList> b;
        bool equal;
    } cases[] = {
        { { r1, r2 }, { r2, r1 }, true },
        { { r1, r1 }, { r1, r2 }, false },
        { { r1, r2 }, { r1, r1 }, false },
        { { r1 }, { r1Other }, false },
        { { r1, r1Other }, { r1Other, r1 }, true },
        { { r1 }, { r1, r2 }, false },
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(CommonWidget::arePatrolListsEqual(cases[i].a, cases[i].b), cases[i].equal) << "case " << i;
}

} // namespace
