/*
 * Exercises a stack of pages where each push returns a future that completes when that page
 * leaves, with the value handed over or with an invalid one. Tests push labels named after
 * themselves, change the stack, then compare depth, object names and futures. Removed pages are
 * deleted through the event loop, while the stack itself changes at once. The last page cannot be
 * popped or closed, only replaced.
 */
#include "kit/dialogs/navigator.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Waits first because result() would block on an unfinished future. After a timeout it returns a
// valid marker text, so a check for an invalid or empty value fails too. EXPECT is used since
// ASSERT cannot stand in a function that returns a value.
QVariant resultOf(const QFuture<QVariant>& future)
{
    EXPECT_TRUE(QTest::qWaitFor([&] { return future.isFinished(); }, 1000));
    return future.isFinished() ? future.result() : QVariant("unfinished");
}

// The label has no parent; the navigator it is pushed to takes it over and deletes it on removal.
QWidget* page(const QString& name)
{
    auto* label = new QLabel(name);
    label->setObjectName(name);
    return label;
}

} // namespace

TEST(Navigator, popCompletesThePushersFutureWithTheValue)
{
    Navigator navigator;
    navigator.push(page("home"));
    QFuture<QVariant> pushed = navigator.push(page("profile"));
    EXPECT_EQ(navigator.current()->objectName(), "profile");

    EXPECT_TRUE(navigator.pop(42));
    EXPECT_EQ(resultOf(pushed).toInt(), 42);
    EXPECT_EQ(navigator.current()->objectName(), "home");
    EXPECT_FALSE(navigator.pop()) << "the last page stays";
    EXPECT_EQ(navigator.depth(), 1);
}

// The stack goes from splash, second to splash, third and then to login alone. Only replace() is
// given a value here, and it goes to the pusher of the page replaced; replaceAll() ends both
// remaining futures with an invalid one.
TEST(Navigator, replaceAndReplaceAllCompleteTheRemovedPagesWithoutAValue)
{
    Navigator navigator;
    QFuture<QVariant> first = navigator.push(page("splash"));
    QFuture<QVariant> second = navigator.push(page("second"));
    QFuture<QVariant> third = navigator.replace(page("third"), "replaced");
    EXPECT_EQ(resultOf(second).toString(), "replaced");
    EXPECT_EQ(navigator.depth(), 2);

    navigator.replaceAll(page("login"));
    EXPECT_FALSE(resultOf(first).isValid());
    EXPECT_FALSE(resultOf(third).isValid());
    ASSERT_EQ(navigator.depth(), 1);
    EXPECT_EQ(navigator.current()->objectName(), "login");
}

// A page's work may end after the officer has moved on: it closes itself and nothing else.
TEST(Navigator, aPageClosesItselfWhereverItLiesAndNothingOnceItHasLeft)
{
    const struct {
        const char* name;
        // What the officer did between the page's start and the end of its work.
        std::function<void(Navigator&)> meanwhile;
        // Whether closePage() is expected to remove the page and return true.
        bool closes;
        QStringList left;
    } cases[] = {
        { "nothing: the page is on top", [](Navigator&) {}, true, { "home" } },
        { "opened another page over it", [](Navigator& n) { n.push(page("other")); }, true, { "home", "other" } },
        { "went back from it", [](Navigator& n) { n.goBack(); }, false, { "home" } },
        { "went back and opened another", [](Navigator& n) {
              n.goBack();
              n.push(page("other"));
          }, false,
            { "home", "other" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Navigator navigator;
        navigator.push(page("home"));
        QWidget* working = page("working");
        // closePage() is given a widget inside the page and has to find the page from it. After
        // goBack() this pointer is still passed in, so the removed page must live until the event
        // loop deletes it.
        auto* inside = new QLabel(working);
        QFuture<QVariant> pushed = navigator.push(working);
        c.meanwhile(navigator);

        EXPECT_EQ(Navigator::closePage(inside, "done"), c.closes);
        QStringList left;
        // Pages come bottom first, so the last name must match current().
        for (QWidget* shown : navigator.pages())
            left << shown->objectName();
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(navigator.current()->objectName(), c.left.back());
        // An invalid QVariant converts to an empty string, so this one comparison covers both
        // outcomes: a page that went back gave its pusher no value, and the later "done" must not
        // reach it.
        EXPECT_EQ(resultOf(pushed).toString(), c.closes ? "done" : "") << "the pusher's value";
    }

    Navigator alone;
    QWidget* only = page("only");
    alone.push(only);
    EXPECT_FALSE(Navigator::closePage(only)) << "the last page stays";
    EXPECT_FALSE(Navigator::closePage(nullptr));
    EXPECT_EQ(alone.depth(), 1);
}

TEST(Navigator, removedPagesAreDeleted)
{
    Navigator navigator;
    navigator.push(page("home"));
    // Clears itself when the label is destroyed, which is how the deferred deletion is observed.
    QPointer<QWidget> top = page("top");
    navigator.push(top);
    navigator.pop();
    EXPECT_TRUE(QTest::qWaitFor([&] { return top.isNull(); }, 1000));
}

TEST(Navigator, aPageDeletedFromOutsideLeavesTheStack)
{
    Navigator navigator;
    navigator.push(page("home"));
    QWidget* top = page("top");
    QFuture<QVariant> pushed = navigator.push(top);
    delete top;
    // Checked before any event runs: the stack must drop a destroyed page during its destruction,
    // or current() would return a dangling pointer.
    EXPECT_EQ(navigator.depth(), 1);
    EXPECT_FALSE(resultOf(pushed).isValid());
    EXPECT_EQ(navigator.current()->objectName(), "home");
}

TEST(Navigator, namedRoutesBuildTheirPageFromTheArguments)
{
    Navigator navigator;
    navigator.setRoutes({ { "/checkpoint", [](const QVariant& arguments) { return page(arguments.toString()); } } });
    navigator.push(page("home"));
    navigator.pushNamed("/checkpoint", "CP-7");
    EXPECT_EQ(navigator.current()->objectName(), "CP-7");
    EXPECT_EQ(Navigator::routeName(navigator.current()), "/checkpoint");
    EXPECT_EQ(Navigator::routeArguments(navigator.current()).toString(), "CP-7");

    // An unknown route does not throw from the call: the exception travels in the future and is
    // thrown again by result(). Nothing is pushed, so the depth stays at 2.
    QFuture<QVariant> unknown = navigator.pushNamed("/nowhere");
    ASSERT_TRUE(QTest::qWaitFor([&] { return unknown.isFinished(); }, 1000));
    EXPECT_THROW(unknown.result(), std::invalid_argument);
    EXPECT_EQ(navigator.depth(), 2);
}

TEST(Navigator, ofFindsTheNavigatorAboveAWidget)
{
    Navigator navigator;
    auto* screen = new QWidget;
    auto* child = new QLabel(screen);
    navigator.push(screen);
    EXPECT_EQ(Navigator::of(child), &navigator);
    // The root is shared by the whole process and this navigator is a local variable, so it is
    // reset below before the navigator is destroyed.
    Navigator::setRoot(&navigator);
    QLabel outside;
    EXPECT_EQ(Navigator::of(&outside), &navigator) << "falls back to the root navigator";
    Navigator::setRoot(nullptr);
}
