#include "plugins/window_close/window_close_plugin.h"

#include "engine/method_channel.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <csignal>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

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

namespace {

// The log lines written while it lives.
class KeptLog {
public:
    KeptLog() { previous_ = qInstallMessageHandler(keep); }
    ~KeptLog()
    {
        qInstallMessageHandler(previous_);
        kept().clear();
    }
    KeptLog(const KeptLog&) = delete;
    KeptLog& operator=(const KeptLog&) = delete;
    bool contains(const QString& text) const { return kept().contains(text); }
    QString lines() const { return kept(); }

private:
    static QString& kept()
    {
        static QString lines;
        return lines;
    }
    static void keep(QtMsgType, const QMessageLogContext&, const QString& message) { kept() += message + '\n'; }
    QtMessageHandler previous_ = nullptr;
};

} // namespace

// A signal to end the program reaches the application as an end to do without a question, the process
// living on; a second one while that end is under way is dropped. Each registration is a new engine,
// which starts afresh.
TEST(WindowClosePlugin, anEndSignalAsksTheApplicationToEndOnceAndKillsNothing)
{
    QWidget window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const struct {
        int signal;
        int then;
        const char* reason;
    } cases[] = { { SIGTERM, SIGINT, "SIGTERM" }, { SIGINT, SIGTERM, "SIGINT" }, { SIGHUP, SIGHUP, "SIGHUP" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        KeptLog log;
        engine::PluginRegistrar registrar(nullptr, "window_close");
        WindowClosePluginRegisterWithRegistrar(registrar);
        std::vector<std::string> ends;
        engine::EventChannel("vantrel/window_close/events").listen([&ends](const engine::Json& event) {
            if (event.value("event", "") == "onEndRequest")
                ends.push_back(event.value("reason", ""));
        });
        engine::MethodChannel("vantrel/window_close").invokeMethod("init");

        ASSERT_EQ(::raise(c.signal), 0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !ends.empty(); }, 5000));
        ASSERT_EQ(::raise(c.then), 0);
        EXPECT_TRUE(QTest::qWaitFor([&] { return log.contains("Vantrel is ending already: "); }, 5000))
            << log.lines().toStdString();
        EXPECT_EQ(ends, std::vector<std::string> { c.reason });
        EXPECT_TRUE(window.isVisible()) << "the application closes the window once its end is done";
    }
}

// Before the application listens (early in the start, or a program without it) a signal closes the
// window at once.
TEST(WindowClosePlugin, anEndSignalWithNobodyListeningClosesTheWindow)
{
    engine::PluginRegistrar registrar(nullptr, "window_close");
    WindowClosePluginRegisterWithRegistrar(registrar);
    QWidget window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QApplication::setActiveWindow(&window);
    ASSERT_EQ(::raise(SIGTERM), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window.isVisible(); }, 5000));
}

// The desktop session's end reaches the program as a request to quit: while the application listens it
// becomes an end without a question, not a close that would ask one.
TEST(WindowClosePlugin, theSessionsEndIsAnEndWithoutAQuestionWhileTheApplicationListens)
{
    engine::PluginRegistrar registrar(nullptr, "window_close");
    WindowClosePluginRegisterWithRegistrar(registrar);
    QWidget window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    std::vector<std::string> events;
    engine::EventChannel("vantrel/window_close/events").listen([&events](const engine::Json& event) {
        events.push_back(event.value("event", "") + " " + event.value("reason", ""));
    });
    engine::MethodChannel("vantrel/window_close").invokeMethod("init");

    // As the session manager's "die" sends it.
    QEvent quit(QEvent::Quit);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
    EXPECT_EQ(events, std::vector<std::string> { "onEndRequest the desktop session ends" });
    EXPECT_TRUE(window.isVisible()) << "the application closes the window once its end is done";
}
