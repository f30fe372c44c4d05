/*
 * Runs the theme controller over a JSON store and checks that the chosen mode is saved, read back
 * and announced. Each test starts its controller through one helper, which also registers it with
 * the service locator, and resets the locator at the end so that no registration reaches a later
 * test.
 */
#include "logic/info/theme_controller.h"

#include "platform/settings/json_file_store.h"
#include "platform/settings/keys/key_value_box_keys.h"
#include "platform_base/service_locator.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

namespace {

std::shared_ptr<ThemeController> startController(PreferencesStore& box)
{
    // Drops a controller registered by an earlier start, as happens on each pass of the loop over
    // stored texts.
    ServiceLocator::reset();
    auto controller = std::make_shared<ThemeController>(box);
    ServiceLocator::put(controller);
    return controller;
}

} // namespace

TEST(ThemeController, theChoiceSurvivesARestartOfTheController)
{
    TempFolder temp;
    const std::string file = temp.file("box.json").toStdString();
    {
        // The inner scope destroys this store before the file is opened again, so the second half
        // depends on what reached the file.
        JsonFileStore box(file);
        auto controller = startController(box);
        EXPECT_EQ(ThemeController::to().themeMode.get(), ThemeMode::system) << "nothing stored follows the system";
        controller->setTheme(ThemeMode::dark);
    }
    JsonFileStore reopened(file);
    startController(reopened);
    EXPECT_EQ(ThemeController::to().themeMode.get(), ThemeMode::dark);
    EXPECT_EQ(reopened.getString(KeyValueBoxKeys::themeMode), "dark");
    ServiceLocator::reset();
}

// The match is exact: a capital letter, a trailing blank or an empty text falls back to system.
TEST(ThemeController, storedTextsOtherThanTheThreeNamesMeanSystem)
{
    const struct {
        const char* stored;
        ThemeMode mode;
    } cases[] = {
        { "light", ThemeMode::light },
        { "dark", ThemeMode::dark },
        { "system", ThemeMode::system },
        { "Dark", ThemeMode::system },
        { "", ThemeMode::system },
        { "dark ", ThemeMode::system },
    };
    for (const auto& c : cases) {
        JsonFileStore box;
        box.setString(KeyValueBoxKeys::themeMode, c.stored);
        startController(box);
        EXPECT_EQ(ThemeController::to().themeMode.get(), c.mode) << c.stored;
    }
    ServiceLocator::reset();
}

TEST(ThemeController, settingAModeTellsListenersAtOnceAndFollowsTheSystemWhenAsked)
{
    JsonFileStore box;
    auto controller = startController(box);
    std::vector<ThemeMode> seen;
    controller->themeMode.listen(nullptr, [&](const ThemeMode& mode) { seen.push_back(mode); });
    controller->setTheme(ThemeMode::light);
    controller->setTheme(ThemeMode::light);
    controller->setTheme(ThemeMode::system);
    // Three calls give two notices, because the second light changes nothing. The mode held before
    // listening began is not announced either.
    EXPECT_EQ(seen, (std::vector<ThemeMode> { ThemeMode::light, ThemeMode::system }));
    // With system chosen last, the answer is simply the argument.
    EXPECT_TRUE(controller->isDark(true));
    EXPECT_FALSE(controller->isDark(false));
    ServiceLocator::reset();
}
