#include "platform/services/window_close_handler.h"

#include "engine/method_channel.h"
#include "support/fake_close_plugin.h"
#include "support/queued_events.h"

#include <QTest>
#include <gtest/gtest.h>
#include <memory>

// A stand-in plug-in leaves no handler behind that points into it once it is gone.
TEST(WindowCloseHandler, aPlugInThatIsGoneLeavesNoHandlerOnEitherChannel)
{
    auto plugin = std::make_unique<FakeClosePlugin>();
    plugin.reset();
    EXPECT_FALSE(engine::EventChannel("vantrel/window_close/events").listen([](const engine::Json&) {}));
    QFuture<engine::Json> init = engine::MethodChannel("vantrel/window_close").invokeMethod("init");
    ASSERT_TRUE(init.isFinished());
    EXPECT_THROW(init.waitForFinished(), engine::PlatformException);
}

TEST(WindowCloseHandler, aPlugInThatTakesTheChannelAfterTheFirstInstallStillGetsTheRequests)
{
    auto first = std::make_unique<FakeClosePlugin>();
    WindowCloseHandler::install([] { return QtFuture::makeReadyFuture(true); });
    ASSERT_TRUE(first->sink);
    first.reset();

    FakeClosePlugin second;
    WindowCloseHandler::install([] { return QtFuture::makeReadyFuture(true); });
    ASSERT_TRUE(second.sink) << "the newer install listens to the plug-in now on the channel";
    second.sink(engine::Json { { "event", "onWindowClose" } });
    EXPECT_TRUE(QTest::qWaitFor([&] { return second.closes == 1; }, 1000));
}

TEST(WindowCloseHandler, theHandlerInstalledLastAnswers)
{
    FakeClosePlugin plugin;
    int firstAsked = 0;
    int secondAsked = 0;
    WindowCloseHandler::install([&] {
        ++firstAsked;
        return QtFuture::makeReadyFuture(true);
    });
    WindowCloseHandler::install([&] {
        ++secondAsked;
        return QtFuture::makeReadyFuture(false);
    });
    ASSERT_TRUE(plugin.sink) << "installing starts listening to close requests";

    plugin.sink(engine::Json { { "event", "onWindowClose" } });
    EXPECT_TRUE(QTest::qWaitFor([&] { return secondAsked == 1; }, 1000));
    EXPECT_EQ(firstAsked, 0);
    ASSERT_TRUE(runQueuedEvents());
    EXPECT_EQ(plugin.closes, 0) << "the answer was no";
}

TEST(WindowCloseHandler, aYesClosesTheWindowAndAFailingHandlerKeepsItOpen)
{
    FakeClosePlugin plugin;
    QPromise<bool> answer;
    answer.start();
    WindowCloseHandler::install([&] { return answer.future(); });
    WindowCloseHandler::handleCloseRequest();
    WindowCloseHandler::handleCloseRequest(); // a second request while the question is open asks nothing more
    answer.addResult(true);
    answer.finish();
    EXPECT_TRUE(QTest::qWaitFor([&] { return plugin.closes == 1; }, 1000));

    WindowCloseHandler::install([]() -> QFuture<bool> { throw std::runtime_error("broken"); });
    WindowCloseHandler::handleCloseRequest();
    ASSERT_TRUE(runQueuedEvents());
    EXPECT_EQ(plugin.closes, 1);
}
