/*
 * Takes a HostWindow through its life in Qt: creation, first frame, layout, plugin registration,
 * closing, theme and font changes, and teardown. The tests build one from a project and a list of
 * plugins, call CreateNativeWindow, then look at the QWidget that GetHandle() returns. The window
 * appears some time after creation, so tests that need it visible first run events with
 * QTest::qWaitFor, for up to 5000 ms. Results are read from outside the class: properties, child
 * widgets, pointers that turn null and the exit code of an event loop.
 */
#include "engine/plugin_registrar.h"
#include "engine/screen_dpi.h"
#include "engine/ui_engine.h"
#include "host/host_window.h"
#include "host/system_theme.h"
#include "host/window_class_registry.h"
#include "host_fixture.h"
#include "support/queued_events.h"
#include "support/temp_folder.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QPalette>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

constexpr Point programOrigin { 10, 10 };
constexpr Size programSize { 1280, 720 };

std::string Variant(QWidget* window)
{
    // A property that was not set reads as an empty string, which matches neither "dark" nor
    // "light", so a missing variant fails the comparison.
    return window->property(TitleBarVariantProperty).toString().toStdString();
}

QWidget* EngineViewOf(QWidget* window)
{
    return window->findChild<QWidget*>("engineView", Qt::FindDirectChildrenOnly);
}

TEST(HostWindow, isHiddenUntilTheEnginesFirstFrameAndShownAfter)
{
    HostWindow window(FixtureProject(), {});
    ASSERT_TRUE(window.CreateNativeWindow("Vantrel", programOrigin, programSize));
    QWidget* top = window.GetHandle();
    ASSERT_NE(top, nullptr);
    // This has to come before any events run: creation has already succeeded, yet the window must
    // wait for the first frame, which can arrive only during qWaitFor.
    EXPECT_FALSE(top->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return top->isVisible(); }, 5000));
    EXPECT_EQ(top->windowTitle(), "Vantrel");
}

TEST(HostWindow, isPlacedAtTheLogicalOriginAndSizeOnA96DpiScreen)
{
    // The expected numbers hold at 96 DPI only. At 120 DPI the origin of 10 would become 12 and
    // the width of 1280 would become 1600.
    if (engine::dpiForScreen(QGuiApplication::primaryScreen()) != 96)
        GTEST_SKIP() << "the test screen is not at 96 DPI";
    HostWindow window(FixtureProject(), {});
    ASSERT_TRUE(window.CreateNativeWindow("Vantrel", programOrigin, programSize));
    EXPECT_EQ(window.GetHandle()->pos(), QPoint(10, 10));
    EXPECT_EQ(window.GetHandle()->size(), QSize(1280, 720));
}

TEST(HostWindow, theEnginesViewIsTheOnlyChildAndFillsTheClientArea)
{
    HostWindow window(FixtureProject(), {});
    ASSERT_TRUE(window.CreateNativeWindow("Vantrel", programOrigin, programSize));
    QWidget* top = window.GetHandle();
    ASSERT_TRUE(QTest::qWaitFor([&] { return top->isVisible(); }, 5000));
    const QList<QWidget*> children = top->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(children.size(), 1);
    EXPECT_EQ(children.front(), EngineViewOf(top));
    // A child's geometry is in its parent's coordinates, so filling the client area means being
    // equal to the parent's rect(), which starts at (0, 0).
    EXPECT_EQ(children.front()->geometry(), top->rect());
    EXPECT_NE(children.front()->findChild<QWidget*>("fixtureRoot"), nullptr);

    // No events are run between the resize and the check, so the view has to follow within the
    // resize call itself.
    top->resize(900, 500);
    EXPECT_EQ(children.front()->geometry(), QRect(0, 0, 900, 500));
}

TEST(HostWindow, aMissingApplicationLibraryFailsWithoutShowingOrRegistering)
{
    engine::EngineProject project = FixtureProject();
    // Only the library path is changed; the rest of the project is the fixture's, so the missing
    // library is what makes creation fail.
    project.aotLibraryPath = QDir::temp().filePath("no-such-folder/app.so").toStdString();
    int registrations = 0;
    HostWindow window(project, { { "counting", [&](engine::PluginRegistrar&) { ++registrations; } } });
    EXPECT_FALSE(window.CreateNativeWindow("Vantrel", programOrigin, programSize));
    // A show that had been queued would happen here, before the visibility check. The handle is
    // still there after the failure, hidden.
    ASSERT_TRUE(runQueuedEvents());
    ASSERT_NE(window.GetHandle(), nullptr);
    EXPECT_FALSE(window.GetHandle()->isVisible());
    EXPECT_EQ(registrations, 0);
}

TEST(HostWindow, registersThePluginsInOrderWithTheEnginesRegistrars)
{
    // Declared before the window because the recorder, which the window is given, refers to it.
    std::vector<std::string> seen;
    auto recorder = [&](engine::PluginRegistrar& registrar) {
        EXPECT_EQ(registrar.engine(), engine::UiEngine::current());
        seen.push_back(registrar.pluginName());
    };
    HostWindow window(FixtureProject(), { { "first", recorder }, { "second", recorder }, { "third", recorder } });
    ASSERT_TRUE(window.CreateNativeWindow("Vantrel", programOrigin, programSize));
    // Checked straight after creation with no events run, so the registrations must all have
    // happened inside CreateNativeWindow.
    EXPECT_EQ(seen, (std::vector<std::string> { "first", "second", "third" }));
}

TEST(HostWindow, aCloseRequestTheEngineHandlesNeverReachesTheWindow)
{
    int requests = 0;
    auto interceptClose = [&](engine::PluginRegistrar& registrar) {
        // Returning true marks the close as handled and keeps it from the window; returning false
        // lets other events go on their way.
        registrar.registerTopLevelEventDelegate([&](QWidget*, QEvent* event) {
            if (event->type() != QEvent::Close)
                return false;
            ++requests;
            return true;
        });
    };
    HostWindow window(FixtureProject(), { { "window_close", interceptClose } });
    ASSERT_TRUE(window.CreateNativeWindow("Vantrel", programOrigin, programSize));
    QWidget* top = window.GetHandle();
    ASSERT_TRUE(QTest::qWaitFor([&] { return top->isVisible(); }, 5000));

    // close() returns false when the widget did not close. The queued events are then run so that
    // a delayed destruction or a second request would show up in the checks below.
    EXPECT_FALSE(top->close());
    ASSERT_TRUE(runQueuedEvents());
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(window.GetHandle(), top);
    EXPECT_TRUE(top->isVisible());
}

TEST(HostWindow, closingDestroysTheWindowDropsTheEngineAndEndsTheLoop)
{
    // Declared before the window so that it is destroyed after it.
    EndedLoopReset reset;
    HostWindow window(FixtureProject(), {});
    ASSERT_TRUE(window.CreateNativeWindow("Vantrel", programOrigin, programSize));
    window.SetEndLoopOnClose(true);
    // A QPointer turns null when its widget is deleted, so it can still be tested after the window
    // has gone; a plain pointer would dangle.
    QPointer<QWidget> top = window.GetHandle();
    ASSERT_TRUE(QTest::qWaitFor([&] { return top->isVisible(); }, 5000));
    QPointer<QWidget> view = EngineViewOf(top);
    ASSERT_FALSE(view.isNull());

    QEventLoop loop;
    // The close waits for a timer so that it happens once exec() is running; ending a loop that
    // has not started would have no effect on it.
    QTimer::singleShot(0, top, [top] { top->close(); });
    // Keeps the test from hanging. Exit code 2 means that time ran out, so the 0 expected below
    // shows that closing the window ended the loop.
    QTimer::singleShot(5000, &loop, [&] { loop.exit(2); });
    EXPECT_EQ(loop.exec(), 0);
    EXPECT_TRUE(top.isNull());
    EXPECT_TRUE(view.isNull());
    EXPECT_EQ(window.GetHandle(), nullptr);
    EXPECT_EQ(engine::UiEngine::current(), nullptr);
}

TEST(HostWindow, aPluginThatDestroysTheWindowEndsTheLoop)
{
    EndedLoopReset reset;
    // Filled in while CreateNativeWindow runs the registration, and used later to reach the window
    // the way a plugin does, through its view.
    engine::PluginRegistrar* windowClose = nullptr;
    HostWindow window(FixtureProject(),
        { { "window_close", [&](engine::PluginRegistrar& registrar) { windowClose = &registrar; } } });
    ASSERT_TRUE(window.CreateNativeWindow("Vantrel", programOrigin, programSize));
    window.SetEndLoopOnClose(true);
    ASSERT_NE(windowClose, nullptr);
    QPointer<QWidget> top = window.GetHandle();
    ASSERT_TRUE(QTest::qWaitFor([&] { return top->isVisible(); }, 5000));
    ASSERT_EQ(windowClose->view()->window(), top.data());

    QEventLoop loop;
    // deleteLater() destroys the window without sending it a close event, so the loop has to end
    // on destruction and not just on a close request.
    QTimer::singleShot(0, top, [windowClose] { windowClose->view()->window()->deleteLater(); });
    QTimer::singleShot(5000, &loop, [&] { loop.exit(2); });
    EXPECT_EQ(loop.exec(), 0);
    EXPECT_TRUE(top.isNull());
    EXPECT_EQ(window.GetHandle(), nullptr);
}

TEST(HostWindow, theTitleBarFollowsTheDesktopThemeAtCreationAndOnChange)
{
    // The palette belongs to the whole application, so it is put back on both ways out, including
    // before the skip, which returns from the test.
    const QPalette original = QApplication::palette();
    HostWindow window(FixtureProject(), {});
    ASSERT_TRUE(window.CreateNativeWindow("Vantrel", programOrigin, programSize));
    QWidget* top = window.GetHandle();
    const std::optional<bool> dark = DesktopPrefersDarkTheme();
    ASSERT_TRUE(dark.has_value());
    EXPECT_EQ(Variant(top), *dark ? "dark" : "light");

    QPalette night = original;
    // Light text (0xf0) on a dark window colour (0x20) stands for a dark desktop.
    night.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
    night.setColor(QPalette::WindowText, QColor(0xf0, 0xf0, 0xf0));
    QApplication::setPalette(night);
    // Comparing the optional with true catches both a light answer and no answer; in either case
    // the palette cannot drive this test.
    if (DesktopPrefersDarkTheme() != true) {
        QApplication::setPalette(original);
        GTEST_SKIP() << "the desktop's colour scheme here does not follow the palette";
    }
    EXPECT_EQ(Variant(top), "dark");

    QApplication::setPalette(original);
    EXPECT_EQ(Variant(top), *dark ? "dark" : "light");
}

TEST(HostWindow, aFontChangeMakesTheEngineReloadItsFonts)
{
    const QString systemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    if (!QFile::exists(systemFont))
        GTEST_SKIP() << "no font to install";
    TempFolder assets;
    QDir(assets.path()).mkpath("fonts");
    ASSERT_TRUE(QFile::copy(systemFont, assets.file("fonts/DejaVuSans.ttf")));
    engine::EngineProject project = FixtureProject();
    project.assetsPath = assets.path().toStdString();

    HostWindow window(project, {});
    ASSERT_TRUE(window.CreateNativeWindow("Vantrel", programOrigin, programSize));
    // The spy starts after the window is made, so signals sent during creation are not counted.
    QSignalSpy changes(qApp, &QGuiApplication::fontDatabaseChanged);
    const QFont original = QApplication::font();
    QFont larger = original;
    larger.setPointSize(original.pointSize() + 3);
    // Changes the application's font and puts it back at once. Either change may cause the reload,
    // so at least one signal is expected, not an exact number.
    QApplication::setFont(larger);
    QApplication::setFont(original);
    EXPECT_GE(changes.count(), 1);
}

TEST(HostWindow, theWindowClassStaysRegisteredWhileAWindowObjectLives)
{
    {
        // The inner block ends the window's life before the last check, so its destructor has run
        // by then.
        HostWindow window(FixtureProject(), {});
        ASSERT_TRUE(window.CreateNativeWindow("Vantrel", programOrigin, programSize));
        EXPECT_TRUE(WindowClassRegistry::instance().isRegistered());
        EXPECT_FALSE(QApplication::windowIcon().isNull());
    }
    EXPECT_FALSE(WindowClassRegistry::instance().isRegistered());
}

} // namespace
