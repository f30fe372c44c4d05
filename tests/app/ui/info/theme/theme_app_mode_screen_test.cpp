/*
 * Checks that the theme chooser shows and changes the mode held by the theme controller, and that
 * in system mode it follows the desktop's colour scheme. The desktop is imitated by an override or
 * by a portal setting change. The service locator and the scheme are shared by all tests in the
 * process, so they are set before a screen is made and put back at the end.
 */
#include "ui/info/theme/app_mode_screen.h"

#include "kit/look/app_theme.h"
#include "logic/info/theme_controller.h"
#include "platform/services/system_color_scheme.h"
#include "platform/settings/json_file_store.h"
#include "platform/settings/keys/key_value_box_keys.h"
#include "platform_base/service_locator.h"
#include "ui/info/theme/theme_option_card.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

class AppModeScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ServiceLocator::reset();
        controller = &ServiceLocator::put(std::make_shared<ThemeController>(box));
    }
    void TearDown() override
    {
        SystemColorScheme::setOverride(std::nullopt);
        // Drops the controller while the box it was built on still exists, since fixture members
        // are destroyed after TearDown.
        ServiceLocator::reset();
    }

    // Cards are found by object name, which equals their title; an unknown title gives a null
    // pointer.
    static ThemeOptionCard* card(AppModeScreen& screen, const char* title)
    {
        return screen.findChild<ThemeOptionCard*>(title);
    }

    static QColor bodyColour(AppModeScreen& screen)
    {
        screen.resize(480, 640);
        // grab() renders the widget without it being shown. The point is half way across and near
        // the top.
        return screen.grab().toImage().pixelColor(240, 70);
    }

    JsonFileStore box;
    ThemeController* controller = nullptr;
};

} // namespace

TEST_F(AppModeScreenTest, firstRunSelectsUseSystemTheme)
{
    AppModeScreen screen;
    EXPECT_TRUE(card(screen, "Use System Theme")->isSelected());
    EXPECT_FALSE(card(screen, "Light Mode")->isSelected());
    EXPECT_FALSE(card(screen, "Dark Mode")->isSelected());
}

TEST_F(AppModeScreenTest, aTapChangesTheModeAtOnceAndStoresIt)
{
    // The system is held light, so the dark result can come only from the tap.
    SystemColorScheme::setOverride(false);
    AppModeScreen screen;
    screen.resize(480, 640);
    screen.show();
    QTest::mouseClick(card(screen, "Dark Mode"), Qt::LeftButton);
    EXPECT_EQ(controller->themeMode.get(), ThemeMode::dark);
    EXPECT_EQ(box.getString(KeyValueBoxKeys::themeMode), "dark");
    EXPECT_TRUE(card(screen, "Dark Mode")->isSelected());
    EXPECT_FALSE(card(screen, "Use System Theme")->isSelected());
    EXPECT_TRUE(screen.isDark());
}

TEST_F(AppModeScreenTest, followingADarkSystemDrawsTheDarkGradient)
{
    SystemColorScheme::setOverride(true);
    AppModeScreen dark;
    EXPECT_TRUE(dark.isDark());
    const QColor darkTop = bodyColour(dark);
    SystemColorScheme::setOverride(false);
    AppModeScreen light;
    EXPECT_FALSE(light.isDark());
    const QColor lightTop = bodyColour(light);
    // Lightness runs from 0 to 255, so the two limits leave a wide gap and do not fix exact
    // colours.
    EXPECT_LT(darkTop.lightness(), 80);
    EXPECT_GT(lightTop.lightness(), 180);
}

// The portal's setting moves the desktop's scheme the way the chooser hears it.
TEST(SystemColorSchemeChooser, theChooserFollowingTheSystemRedrawsWhenTheDesktopTurnsDark)
{
    constexpr const char* appearance = "org.freedesktop.appearance";
    SystemColorScheme::setOverride(std::nullopt);
    JsonFileStore box;
    ServiceLocator::reset();
    ServiceLocator::put(std::make_shared<ThemeController>(box));
    ThemeController::to().setTheme(ThemeMode::system);
    // In the portal's setting 1 prefers dark, 2 prefers light and 0 states no preference. Starting
    // from 2 gives a known light desktop.
    SystemColorScheme::portalSettingChanged(appearance, "color-scheme", 2);
    // This one screen lives through all the changes below, so it has to react to them and not just
    // read the scheme when built.
    AppModeScreen chooser;
    EXPECT_FALSE(chooser.isDark());
    SystemColorScheme::portalSettingChanged(appearance, "color-scheme", 1);
    EXPECT_TRUE(chooser.isDark());
    ThemeController::to().setTheme(ThemeMode::light);
    EXPECT_FALSE(chooser.isDark()) << "a chosen light mode ignores the desktop";
    SystemColorScheme::portalSettingChanged(appearance, "color-scheme", 0);
    ServiceLocator::reset();
}
