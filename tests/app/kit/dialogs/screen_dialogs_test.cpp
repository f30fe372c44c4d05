/*
 * Checks which dialogs close when a screen leaves the navigator and which ones stay. The widget a
 * dialog is opened from decides: one opened from inside a screen, even through another dialog,
 * goes with that screen, while one opened from the window or the navigator survives a change of
 * the stack. Each test opens dialogs from a chosen widget, changes the stack, then compares the
 * topmost dialog with the stored futures. The dialogs disappear at once, but their futures finish
 * only when the screen has been deleted.
 */
#include "dialog_window_fixture.h"
#include "kit/dialogs/modal_dialog.h"
#include "kit/dialogs/navigator.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>

namespace {

// An upper limit, not a delay: the waits return as soon as their condition holds.
constexpr int waitMs = 5000;

// A navigator in the dialogs' window holding two screens, "below" and "top"; each has a button that
// opens dialogs.
class ScreenDialogsTest : public DialogWindowTest {
protected:
    void SetUp() override
    {
        navigator = new Navigator(&window);
        navigator->resize(800, 600);
        DialogWindowTest::SetUp();
        navigator->push(screen("below"));
        navigator->push(screen("top"));
    }

    // The button's object name is derived from the screen's, which lets buttonOf("top") find the
    // one called "top button".
    static QWidget* screen(const QString& name)
    {
        auto* page = new QWidget;
        page->setObjectName(name);
        auto* button = new QPushButton(name, page);
        button->setObjectName(name + " button");
        return page;
    }
    // Returns null when no such button exists, so it also tells when a screen has been deleted.
    QPushButton* buttonOf(const QString& name) const { return window.findChild<QPushButton*>(name + " button"); }

    // The opener is passed as the dialog's parent argument, and it settles which screen the dialog
    // belongs to.
    QPointer<ModalDialog> open(QWidget* opener, bool dismissible)
    {
        auto* dialog = new ModalDialog(opener, dismissible);
        auto* layout = new QVBoxLayout(dialog);
        layout->addWidget(new QLabel("question"));
        layout->addWidget(new QPushButton("answer"));
        results << dialog->showModal();
        QApplication::processEvents();
        return dialog;
    }

    // True for an empty list as well, so it says something only after a dialog has been opened.
    bool allFinished() const
    {
        return std::all_of(results.begin(), results.end(), [](const QFuture<QVariant>& f) { return f.isFinished(); });
    }

    Navigator* navigator = nullptr;
    QList<QFuture<QVariant>> results;
    // What the continuations of the results saw; members, as a failed test's dialogs close after it.
    QList<QVariant> heard;
    bool ranOnScreen = false;
};

// The name becomes the end of the test's name, where GoogleTest accepts only letters, digits and
// underscores.
struct Departure {
    const char* name;
    std::function<void(Navigator&)> leave;
};

// GoogleTest finds this by argument-dependent lookup and prints the name; otherwise it would print
// the bytes of the struct.
void PrintTo(const Departure& departure, std::ostream* out)
{
    *out << departure.name;
}

class ScreenLeavingTest : public ScreenDialogsTest, public ::testing::WithParamInterface<Departure> { };

} // namespace

TEST_P(ScreenLeavingTest, closesTheDialogsItOpenedAndEndsThemAsDismissedOnceItIsGone)
{
    QPointer<QPushButton> button = buttonOf("top");
    QPointer<ModalDialog> fromScreen = open(button, true);
    // Opened from a button inside the first dialog, so its link to the screen runs through that
    // dialog. It is not dismissible, yet must leave with the screen all the same.
    QPointer<ModalDialog> fromDialog = open(fromScreen->findChild<QPushButton*>(), false);
    ASSERT_EQ(ModalDialog::topmost(), fromDialog);
    // A copied QFuture shares its state with the stored one, so a continuation attached to the
    // copy runs when the dialog ends.
    for (QFuture<QVariant> result : results) {
        result.then(button, [&](const QVariant&) { ranOnScreen = true; });
        // The window outlives the screen, so this continuation still has a living context when the
        // futures finish.
        result.then(&window, [&](const QVariant& value) { heard << value; });
    }

    GetParam().leave(*navigator);
    EXPECT_EQ(ModalDialog::topmost(), nullptr) << "the dialogs leave with the screen";

    ASSERT_TRUE(QTest::qWaitFor([&] { return allFinished(); }, waitMs)) << "the callers hear of it";
    // The wait ends when the futures finish, so the button being gone by then shows that callers
    // hear of it only after the screen's deletion.
    EXPECT_TRUE(button.isNull()) << "once the screen is gone";
    EXPECT_EQ(heard, (QList<QVariant> { QVariant(), QVariant() })) << "without a value, as a dismissal";
    EXPECT_FALSE(ranOnScreen) << "nothing runs on the screen that went";
    EXPECT_TRUE(QTest::qWaitFor([&] { return fromScreen.isNull() && fromDialog.isNull(); }, waitMs));
}

// Four ways for the top screen to go: a pop with a value, a replacement, a replacement of the
// whole stack, and a direct delete. The value "done" is for the screen's pusher and must not
// appear as a result of its dialogs.
INSTANTIATE_TEST_SUITE_P(Departures, ScreenLeavingTest,
    ::testing::Values(Departure { "popped", [](Navigator& n) { n.pop("done"); } },
        Departure { "replaced", [](Navigator& n) { n.replace(new QLabel("next")); } },
        Departure { "replacedWithTheWholeStack",
            [](Navigator& n) {
                auto* home = new QLabel;
                home->setObjectName("home");
                n.replaceAll(home);
            } },
        Departure { "deleted", [](Navigator& n) { delete n.current(); } }),
    [](const ::testing::TestParamInfo<Departure>& info) { return std::string(info.param.name); });

TEST_F(ScreenDialogsTest, aScreenCoveredByAPushedOneKeepsItsDialog)
{
    QPointer<ModalDialog> dialog = open(buttonOf("top"), false);
    navigator->push(screen("over"));
    navigator->pop();
    // Waits for the deletion of the covering page, so that anything its destruction sets off has
    // happened before the dialog is checked.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !buttonOf("over"); }, waitMs)) << "the page pushed over it is gone";
    EXPECT_EQ(ModalDialog::topmost(), dialog);
    EXPECT_FALSE(results[0].isFinished());
    dialog->finish("answer");
    ASSERT_TRUE(QTest::qWaitFor([&] { return results[0].isFinished(); }, waitMs));
    EXPECT_EQ(results[0].result().toString(), "answer");
}

TEST_F(ScreenDialogsTest, dialogsOpenedByTheWindowOrTheNavigatorStayWhenTheStackIsReplaced)
{
    QPointer<ModalDialog> ofWindow = open(&window, true);
    QPointer<ModalDialog> ofNavigator = open(navigator, false);
    QPointer<QPushButton> oldScreen = buttonOf("top");
    navigator->replaceAll(screen("home"));
    // The dialogs are checked only after the old screens are deleted, since a dialog wrongly tied
    // to one of them could close as late as that.
    ASSERT_TRUE(QTest::qWaitFor([&] { return oldScreen.isNull(); }, waitMs)) << "the old screens are gone";
    // Both dialogs remain open, and the one opened last is still on top.
    EXPECT_EQ(ModalDialog::topmost(), ofNavigator);
    ASSERT_FALSE(ofWindow.isNull());
    EXPECT_TRUE(ofWindow->barrier()->isVisible());
    EXPECT_FALSE(results[0].isFinished());
    EXPECT_FALSE(results[1].isFinished());
}
