#include "plugins/window_close/window_close_plugin.h"

#include "engine/method_channel.h"

#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

TEST(WindowClosePlugin, holdsTheCloseBackAndAsksUntilToldToClose)
{
    engine::PluginRegistrar registrar(nullptr, "window_close");
    WindowClosePluginRegisterWithRegistrar(registrar);
    QWidget window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    EXPECT_TRUE(window.close()) << "nothing is held back before the application asks for it";
    window.show();

    int requests = 0;
    engine::EventChannel("vantrel/window_close/events").listen([&](const engine::Json& event) {
        if (event.value("event", "") == "onWindowClose")
            ++requests;
    });
    engine::MethodChannel("vantrel/window_close").invokeMethod("init");
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(requests, 1);

    QApplication::setActiveWindow(&window);
    engine::MethodChannel("vantrel/window_close").invokeMethod("closeWindow");
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(requests, 1);
}

TEST(WindowClosePlugin, aNewRegistrationHoldsNothingBackUntilItsOwnInitAndThenAsksItsOwnListener)
{
    QWidget window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    int requests = 0;
    for (int registration : { 1, 2 }) {
        SCOPED_TRACE(registration);
        engine::PluginRegistrar registrar(nullptr, "window_close");
        WindowClosePluginRegisterWithRegistrar(registrar);
        requests = 0;
        EXPECT_TRUE(window.close()) << "the last registration's hold is gone";
        EXPECT_EQ(requests, 0);
        window.show();

        engine::EventChannel("vantrel/window_close/events").listen([&requests](const engine::Json& event) {
            if (event.value("event", "") == "onWindowClose")
                ++requests;
        });
        engine::MethodChannel("vantrel/window_close").invokeMethod("init");
        EXPECT_FALSE(window.close());
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(requests, 1);
    }
}
