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

// An end asked of the program (a signal, the session's end) asks nobody: the screen's own end runs once,
// close requests and further ends meanwhile ask nothing, and the window closes once that work is done,
// even when it answers no.
TEST(WindowCloseHandler, anEndRunsTheScreensEndOnceAndClosesWhenItIsDoneWhateverItAnswers)
{
    FakeClosePlugin plugin;
    int asked = 0;
    int ended = 0;
    QPromise<bool> done;
    done.start();
    WindowCloseHandler::install(
        [&] {
            ++asked;
            return QtFuture::makeReadyFuture(true);
        },
        [&] {
            ++ended;
            return done.future();
        });
    ASSERT_TRUE(plugin.sink);
    plugin.sink(engine::Json { { "event", "onEndRequest" }, { "reason", "SIGTERM" } });
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended == 1; }, 1000));
    plugin.sink(engine::Json { { "event", "onWindowClose" } });
    plugin.sink(engine::Json { { "event", "onEndRequest" }, { "reason", "SIGINT" } });
    ASSERT_TRUE(runQueuedEvents());
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(plugin.closes, 0) << "closed before the screen's end was done";

    done.addResult(false);
    done.finish();
    EXPECT_TRUE(QTest::qWaitFor([&] { return plugin.closes == 1; }, 1000));
    ASSERT_TRUE(runQueuedEvents());
    EXPECT_EQ(plugin.closes, 1);
}

// A screen that does nothing of its own at the end (the sign-in screen) lets the window close at once,
// also while its question is open.
TEST(WindowCloseHandler, anEndWithoutTheScreensOwnClosesAtOnceEvenWhileItsQuestionIsOpen)
{
    FakeClosePlugin plugin;
    QPromise<bool> question;
    question.start();
    int asked = 0;
    WindowCloseHandler::install([&] {
        ++asked;
        return question.future();
    });
    WindowCloseHandler::handleCloseRequest();
    ASSERT_EQ(asked, 1);
    plugin.sink(engine::Json { { "event", "onEndRequest" }, { "reason", "SIGHUP" } });
    EXPECT_TRUE(QTest::qWaitFor([&] { return plugin.closes == 1; }, 1000));
    // The question's answer, when it comes, closes nothing more.
    question.addResult(true);
    question.finish();
    ASSERT_TRUE(runQueuedEvents());
    EXPECT_EQ(plugin.closes, 1);
    EXPECT_EQ(asked, 1);
}
