/*
 * Checks the program's list of plugins and how RegisterAllPlugins works through a list. Each
 * callback receives the engine's registrar for its plugin's name, and one that throws does not
 * stop those after it. The tests that register use a UiEngine with no window, and their callbacks
 * report through captured locals.
 */
#include "engine/engine_project.h"
#include "engine/plugin_registrar.h"
#include "engine/ui_engine.h"
#include "host/register_all_plugins.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

TEST(RegisterAllPlugins, theProgramRegistersItsNinePluginsInOrder)
{
    std::vector<std::string> names;
    for (const PluginRegistration& plugin : DefaultPluginRegistrations()) {
        names.push_back(plugin.name);
        // A name whose callback is empty would pass the comparison of names below, so it is caught
        // here.
        EXPECT_TRUE(plugin.registerWithRegistrar) << plugin.name;
    }
    EXPECT_EQ(names,
        (std::vector<std::string> { "cloud_firestore", "connectivity", "file_selector", "firebase_auth",
            "firebase_core", "window_close", "permissions", "share", "url_launcher" }));
}

TEST(RegisterAllPlugins, aFailingRegistrationPrintsALineAndTheRestStillRegister)
{
    engine::UiEngine engine(engine::EngineProject::forBaseFolder("data"));
    std::vector<std::string> registered;
    auto record = [&](engine::PluginRegistrar& registrar) { registered.push_back(registrar.pluginName()); };
    // The two failures differ: a runtime_error has a text to print, while a thrown int has none
    // and is not a std::exception. "last" comes after both to show that the loop goes on.
    const PluginRegistrationList plugins {
        { "first", record },
        { "broken", [](engine::PluginRegistrar&) { throw std::runtime_error("no backend options"); } },
        { "odd", [](engine::PluginRegistrar&) { throw 42; } },
        { "last", record },
    };

    testing::internal::CaptureStderr();
    RegisterAllPlugins(engine, plugins);
    const std::string printed = testing::internal::GetCapturedStderr();

    EXPECT_EQ(registered, (std::vector<std::string> { "first", "last" }));
    EXPECT_NE(printed.find("broken"), std::string::npos);
    EXPECT_NE(printed.find("no backend options"), std::string::npos);
    EXPECT_NE(printed.find("odd"), std::string::npos);
}

TEST(RegisterAllPlugins, eachPluginGetsTheEnginesRegistrarForItsName)
{
    engine::UiEngine engine(engine::EngineProject::forBaseFolder("data"));
    engine::PluginRegistrar* given = nullptr;
    RegisterAllPlugins(engine, { { "share", [&](engine::PluginRegistrar& registrar) { given = &registrar; } } });
    // Addresses are compared, so asking again for the same name must return the same registrar,
    // not a new one.
    EXPECT_EQ(given, &engine.registrarForPlugin("share"));
    EXPECT_EQ(given->engine(), &engine);
}

} // namespace
