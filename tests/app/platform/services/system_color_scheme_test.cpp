/*
 * Feeds desktop portal colour-scheme reports straight into SystemColorScheme and checks both the
 * scheme it then gives and how often watchers are called. That state is static and outlives a
 * test, so the fixture puts the report back to 0 before and after each one. Expected values are
 * worked out from the start-up answer, so the tests hold on dark and light desktops alike.
 */
#include "platform/services/system_color_scheme.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

constexpr const char* appearance = "org.freedesktop.appearance";

class SystemColorSchemeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SystemColorScheme::setOverride(std::nullopt);
        // 0 states no preference, so isDark() falls back to the start-up answer; it has to be
        // reported before that answer is read.
        SystemColorScheme::portalSettingChanged(appearance, "color-scheme", 0);
        startupDark = SystemColorScheme::isDark();
    }
    void TearDown() override { SystemColorScheme::portalSettingChanged(appearance, "color-scheme", 0); }

    bool startupDark = false;
};

} // namespace

TEST_F(SystemColorSchemeTest, followsThePortalsColourSchemeAndTellsOnlyRealChanges)
{
    QObject context;
    int told = 0;
    SystemColorScheme::watch(&context, [&] { ++told; });
    const bool prefersStartup = startupDark;
    // Rows build on one another, so their order matters, and `told` is a running total. From a
    // dark start, 2 turns it light (1 call), the next three rows change nothing, 0 brings dark
    // back (2 calls), and 1 is dark already.
    const struct {
        const char* settingsNamespace;
        const char* key;
        uint value;
        bool dark;
        int told;
    } steps[] = {
        { appearance, "color-scheme", prefersStartup ? 2u : 1u, !prefersStartup, 1 },
        { appearance, "color-scheme", prefersStartup ? 2u : 1u, !prefersStartup, 1 }, // the same again: quiet
        { "org.gnome.desktop.interface", "color-scheme", 0, !prefersStartup, 1 }, // another namespace
        { appearance, "accent-color", 0, !prefersStartup, 1 }, // another key
        { appearance, "color-scheme", 0, prefersStartup, 2 }, // no preference: the start-up answer
        { appearance, "color-scheme", prefersStartup ? 1u : 2u, prefersStartup, 2 },
    };
    for (const auto& step : steps) {
        SystemColorScheme::portalSettingChanged(step.settingsNamespace, step.key, step.value);
        EXPECT_EQ(SystemColorScheme::isDark(), step.dark) << step.settingsNamespace << " " << step.value;
        EXPECT_EQ(told, step.told) << step.settingsNamespace << " " << step.value;
    }
}

TEST_F(SystemColorSchemeTest, aWatcherWhoseScreenIsGoneIsNotCalled)
{
    int told = 0;
    {
        QObject context;
        SystemColorScheme::watch(&context, [&] { ++told; });
    }
    // The opposite of the start-up scheme, so a living watcher would be called; the same scheme
    // would leave `told` at 0 either way.
    SystemColorScheme::portalSettingChanged(appearance, "color-scheme", startupDark ? 2 : 1);
    EXPECT_EQ(told, 0);
}
