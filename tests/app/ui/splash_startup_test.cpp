#include "ui/root_application_startup.h"

#include "common/accounts/connection_check.h"
#include "engine/method_channel.h"
#include "logic/info/theme_controller.h"
#include "platform/doubles/fake_connectivity_client.h"
#include "platform/settings/json_file_store.h"
#include "platform/settings/key_value_box.h"
#include "platform_base/service_locator.h"
#include "ui/root_application.h"

#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

namespace {

void answerBackend(bool succeed)
{
    engine::MethodChannel("vantrel/firebase_core")
        .setMethodCallHandler([succeed](const engine::MethodCall&, std::shared_ptr<engine::MethodResult> result) {
            if (succeed)
                result->success(engine::Json::object());
            else
                result->error("core/not-initialized", "the backend options are invalid");
        });
}

class StartupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ServiceLocator::reset();
        box = std::make_shared<JsonFileStore>();
        box->setString("theme_mode", "dark");
        ServiceLocator::put(std::make_shared<KeyValueBox>(box));
        ServiceLocator::put(std::make_shared<FakeConnectivityClient>());
    }
    void TearDown() override
    {
        delete root;
        engine::MethodChannel("vantrel/firebase_core").setMethodCallHandler(nullptr);
        ServiceLocator::remove<ConnectivityClient>();
        ServiceLocator::reset();
    }

    QWidget* start()
    {
        startApplication([this](QWidget* r) { root = r; });
        EXPECT_TRUE(QTest::qWaitFor([this] { return root != nullptr; }, 2000));
        return root;
    }

    std::shared_ptr<JsonFileStore> box;
    QWidget* root = nullptr;
};

} // namespace

TEST_F(StartupTest, runsTheRootWithTheStoredThemeAndTheSplashFirst)
{
    answerBackend(true);
    auto* app = qobject_cast<RootApplication*>(start());
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(ThemeController::to().themeMode.get(), ThemeMode::dark) << "loaded before the first frame";
    EXPECT_EQ(app->navigator()->current()->objectName(), "SplashScreen");
    EXPECT_TRUE(app->connectionCheck()->isWatching());
    EXPECT_EQ(ConnectionCheck::of(app->navigator()->current()), app->connectionCheck());
    EXPECT_LT(QApplication::palette().color(QPalette::Window).lightness(), 128);
}

TEST_F(StartupTest, aBackendThatFailsToStartShowsAnErrorScreen)
{
    answerBackend(false);
    QWidget* shown = start();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->objectName(), "RootApplicationErrorScreen");
    auto* text = shown->findChild<QLabel*>("startupErrorText");
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->text().contains("the backend options are invalid"));
    EXPECT_FALSE(ServiceLocator::isRegistered<ThemeController>());
}

TEST_F(StartupTest, aMissingBackendPlugInAlsoShowsTheErrorScreen)
{
    EXPECT_EQ(start()->objectName(), "RootApplicationErrorScreen");
}
