/*
 * Runs the fixture application through ViewController and checks its life from creation to
 * shutdown. A library or entry point that cannot be found shows as a null engine and a null view,
 * not as an exception, so the tests check the engine before using it. Other tests follow frames
 * from a redraw or a paint to the one-shot callback, and top-level events through the delegates
 * that plugins register.
 */
#include "engine/view_controller.h"
#include "engine_fixture.h"
#include "support/queued_events.h"

#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

TEST(ViewController, runsTheApplicationInsideAViewOfTheGivenSize)
{
    engine::ViewController controller(640, 480, FixtureProject());
    ASSERT_NE(controller.engine(), nullptr);
    ASSERT_NE(controller.view(), nullptr);
    EXPECT_EQ(controller.view()->size(), QSize(640, 480));
    // The label is made by the fixture's entry point, so finding it inside the view proves that
    // the application's code ran.
    EXPECT_NE(controller.view()->findChild<QLabel*>("fixtureRoot"), nullptr);
    EXPECT_EQ(engine::UiEngine::current(), controller.engine());
}

TEST(ViewController, withoutItsLibraryHasNoEngineAndNoView)
{
    engine::EngineProject project = FixtureProject();
    // An absolute path, so it is not resolved against the program's folder.
    project.aotLibraryPath = QDir::temp().filePath("missing/app.so").toStdString();
    engine::ViewController controller(640, 480, project);
    EXPECT_EQ(controller.engine(), nullptr);
    EXPECT_EQ(controller.view(), nullptr);
    EXPECT_TRUE(controller.errorText().contains("missing/app.so"));
}

TEST(ViewController, withoutItsEntryPointHasNoEngine)
{
    engine::EngineProject project = FixtureProject();
    // Here the library itself is present and only the name to call in it is not.
    project.entrypoint = "no_such_entry";
    engine::ViewController controller(640, 480, project);
    EXPECT_EQ(controller.engine(), nullptr);
    EXPECT_EQ(controller.view(), nullptr);
}

TEST(ViewController, aForcedRedrawDrawsAFrameWhileTheViewIsNotOnScreenAndTheCallbackRunsOnce)
{
    engine::ViewController controller(320, 200, FixtureProject());
    ASSERT_NE(controller.engine(), nullptr);
    int frames = 0;
    controller.engine()->setNextFrameCallback([&] { ++frames; });
    // Runs what is already queued, to show that a hidden view draws no frame by itself.
    ASSERT_TRUE(runQueuedEvents());
    EXPECT_EQ(frames, 0);

    controller.forceRedraw();
    // The frame may come later than the call, so this waits for up to two seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return frames == 1; }, 2000));
    EXPECT_FALSE(controller.view()->isVisible());

    // The callback was used up by the first frame, so a second redraw leaves the count at 1.
    controller.forceRedraw();
    ASSERT_TRUE(runQueuedEvents());
    EXPECT_EQ(frames, 1);
}

TEST(ViewController, aPaintOfTheVisibleViewCountsAsAFrame)
{
    engine::ViewController controller(320, 200, FixtureProject());
    ASSERT_NE(controller.engine(), nullptr);
    bool drawn = false;
    controller.engine()->setNextFrameCallback([&] { drawn = true; });
    controller.view()->show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return drawn; }, 2000));
}

TEST(ViewController, destroyingItClosesTheViewAndShutsTheEngineDown)
{
    auto controller = std::make_unique<engine::ViewController>(320, 200, FixtureProject());
    // QPointer turns null when the widget is deleted, so it can be asked safely after the
    // controller is gone.
    QPointer<QWidget> view = controller->view();
    ASSERT_FALSE(view.isNull());
    controller.reset();
    EXPECT_TRUE(view.isNull());
    EXPECT_EQ(engine::UiEngine::current(), nullptr);
}

TEST(ViewController, topLevelEventsGoToTheDelegatesInOrderUntilOneHandlesThem)
{
    engine::ViewController controller(320, 200, FixtureProject());
    ASSERT_NE(controller.engine(), nullptr);
    engine::PluginRegistrar& registrar = controller.engine()->registrarForPlugin("window_close");
    std::vector<std::string> asked;
    // The return type is written out because a body that only throws would be deduced as void.
    registrar.registerTopLevelEventDelegate([&](QWidget*, QEvent*) -> bool {
        asked.push_back("failing");
        throw std::runtime_error("broken delegate");
    });
    // Keeps the returned id, which is needed to unregister this delegate below.
    const int closing = registrar.registerTopLevelEventDelegate([&](QWidget*, QEvent* event) {
        asked.push_back("closing");
        return event->type() == QEvent::Close;
    });
    registrar.registerTopLevelEventDelegate([&](QWidget*, QEvent*) {
        asked.push_back("last");
        return false;
    });
    QWidget window;
    QEvent close(QEvent::Close);
    QEvent resize(QEvent::Resize);

    // The exception counts as not handled and the next delegate is asked. "closing" returns true
    // for the close event, so "last" is not reached.
    EXPECT_TRUE(controller.handleTopLevelEvent(&window, &close));
    EXPECT_EQ(asked, (std::vector<std::string> { "failing", "closing" }));

    asked.clear();
    // No delegate claims a resize, so the event passes through the whole list and the result is
    // false.
    EXPECT_FALSE(controller.handleTopLevelEvent(&window, &resize));
    EXPECT_EQ(asked, (std::vector<std::string> { "failing", "closing", "last" }));

    asked.clear();
    // With "closing" gone, the same close event reaches "last" and remains unhandled.
    registrar.unregisterTopLevelEventDelegate(closing);
    EXPECT_FALSE(controller.handleTopLevelEvent(&window, &close));
    EXPECT_EQ(asked, (std::vector<std::string> { "failing", "last" }));
}

TEST(ViewController, eachPluginNameHasOneRegistrarThatSeesTheView)
{
    engine::ViewController controller(320, 200, FixtureProject());
    ASSERT_NE(controller.engine(), nullptr);
    engine::PluginRegistrar& share = controller.engine()->registrarForPlugin("share");
    // Compares addresses: asking again for a name gives the same object, and the reference is
    // still used after another registrar was requested.
    EXPECT_EQ(&share, &controller.engine()->registrarForPlugin("share"));
    EXPECT_NE(&share, &controller.engine()->registrarForPlugin("url_launcher"));
    EXPECT_EQ(share.pluginName(), "share");
    EXPECT_EQ(share.view(), controller.view());
}

} // namespace
