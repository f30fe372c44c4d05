/*
 * Checks how version texts, with the build given apart or after a plus sign, are parsed and
 * ordered. Both tests run a table through AppVersion::parse. The first compares the two results of
 * a row with isNewerThan, the second expects no value at all for malformed text.
 */
#include "platform/settings/app_version.h"

#include <gtest/gtest.h>

TEST(AppVersion, aPublishedVersionIsNewerOnlyWhenItsPartsOrBuildAreHigher)
{
    // The question is asked in one direction, so false stands for equal as well as older: 1.0.111
    // against itself and 1.0.110 against 1.0.111 both give false.
    const struct {
        const char* published;
        const char* publishedBuild;
        const char* installed;
        const char* installedBuild;
        bool newer;
    } cases[] = {
        { "1.0.112", "", "1.0.111", "111", true },
        { "1.0.111", "", "1.0.111", "111", false },
        { "1.0.110", "", "1.0.111", "111", false },
        { "1.0.10", "", "1.0.9", "", true }, // numbers, not texts
        { "1.0.9", "", "1.0.10", "", false },
        { "2", "", "1.9.9", "", true },
        { "1.0", "", "1.0.0", "", false }, // a missing part counts as 0
        { "1.0.0.1", "", "1.0", "", true },
        { "1.0.111", "112", "1.0.111", "111", true }, // the build decides on equal parts
        { "1.0.111", "111", "1.0.111", "111", false },
        { "1.0.111", "110", "1.0.111", "111", false },
        { "1.0.111+112", "", "1.0.111", "111", true },
        { "1.0.112", "1", "1.0.111", "111", true }, // parts come before the build
        { "1.0.111", "", "1.0.111", "", false },
    };
    for (const auto& c : cases) {
        const auto published = AppVersion::parse(c.published, c.publishedBuild);
        const auto installed = AppVersion::parse(c.installed, c.installedBuild);
        // Both optionals must hold a value before they are dereferenced below, so the first row
        // that does not parse ends the test.
        ASSERT_TRUE(published && installed) << c.published << " " << c.installed;
        EXPECT_EQ(published->isNewerThan(*installed), c.newer)
            << c.published << "+" << c.publishedBuild << " vs " << c.installed << "+" << c.installedBuild;
    }
}

TEST(AppVersion, textThatIsNotDottedWholeNumbersIsNoVersion)
{
    // The version and the build are each enough to refuse the pair. The last row is all digits,
    // but has more of them than a 64-bit integer can hold.
    const struct {
        const char* version;
        const char* build;
    } cases[] = {
        { "", "" },
        { "1..2", "" },
        { "1.a", "" },
        { "v1.0", "" },
        { "-1.0", "" },
        { " 1.0", "" },
        { "1.0.", "" },
        { "1.0", "x" },
        { "1.0+", "" },
        { "1.0+b", "" },
        { "1.0+1", "2x" },
        { "99999999999999999999999", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(AppVersion::parse(c.version, c.build), std::nullopt) << c.version << "+" << c.build;
}
