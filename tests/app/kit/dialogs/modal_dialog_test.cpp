/*
 * Sends synthetic mouse and key events to modal dialogs and checks their futures, the focus, their
 * geometry and the window's pixels. Tests open dialogs through a fixture helper that appends the
 * future of showModal() to a list, so the last entry belongs to the dialog opened last. Button
 * clicks are only recorded and do not close a dialog, so a test ends it by dismissal or with
 * finish(). A finished dialog is deleted later from the event loop, which is why many tests hold
 * it in a QPointer and wait for that to clear.
 */
#include "dialog_window_fixture.h"
#include "kit/dialogs/modal_dialog.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// The dialogs' window with a button beneath them.
class ModalDialogTest : public DialogWindowTest {
protected:
    // The button is added before the base set-up runs: a child given to a window that is already
    // visible stays hidden until it is shown itself.
    void SetUp() override
    {
        beneath = new QPushButton("Beneath", &window);
        beneath->setGeometry(10, 10, 120, 40);
        QObject::connect(beneath, &QPushButton::clicked, [this] { ++beneathClicks; });
        DialogWindowTest::SetUp();
    }

    // A dialog with a field and the given buttons; `pressed` records which button was clicked.
    ModalDialog* open(bool dismissible, const QStringList& buttons, const QString& defaultButton = {})
    {
        auto* dialog = new ModalDialog(&window, dismissible);
        auto* layout = new QVBoxLayout(dialog);
        layout->addWidget(new QLineEdit);
        for (const QString& text : buttons) {
            auto* button = new QPushButton(text);
            button->setObjectName(text);
            // With no defaultButton given, the comparison fails for every named button and none is
            // marked.
            button->setDefault(text == defaultButton);
            QObject::connect(button, &QPushButton::clicked, [this, text] { pressed << text; });
            layout->addWidget(button);
        }
        results << dialog->showModal();
        // Lets the pending show and focus events arrive, so callers can read the focus widget at
        // once.
        QApplication::processEvents();
        return dialog;
    }

    // qWaitFor runs the event loop, deferred deletions included, and returns as soon as the
    // pointer clears; 1000 ms is only the limit.
    static bool waitGone(const QPointer<ModalDialog>& dialog)
    {
        return QTest::qWaitFor([&] { return dialog.isNull(); }, 1000);
    }

    QPushButton* beneath = nullptr;
    int beneathClicks = 0;
    // Grows across all dialogs of a test, so a test that checks several in turn has to clear it.
    QStringList pressed;
    // In the order of opening: results[0] is the first dialog's future, also after that dialog is
    // gone.
    QList<QFuture<QVariant>> results;
};

} // namespace

TEST_F(ModalDialogTest, aClickOnTheBarrierClosesOnlyADismissibleDialog)
{
    for (bool dismissible : { true, false }) {
        QPointer<ModalDialog> dialog = open(dismissible, { "OK" });
        QWidget* barrier = dialog->barrier();
        EXPECT_EQ(barrier->geometry(), window.rect()) << "the barrier covers the whole window";
        QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(5, dialog->height() / 2));
        EXPECT_FALSE(results.back().isFinished()) << "a click on the card itself closes nothing";
        // The barrier covers the window from its origin, so the button's centre, (69, 29) for its
        // geometry, is the same point in the barrier's coordinates and the click lands right over
        // the button.
        QTest::mouseClick(barrier, Qt::LeftButton, {}, beneath->geometry().center());
        EXPECT_EQ(beneathClicks, 0) << "nothing beneath the barrier is reached";
        EXPECT_EQ(results.back().isFinished(), dismissible) << dismissible;
        if (dismissible) {
            // A dismissal finishes the future with an invalid QVariant, which tells it apart from
            // a value passed to finish().
            EXPECT_FALSE(results.back().result().isValid());
            EXPECT_TRUE(waitGone(dialog));
        } else {
            EXPECT_TRUE(dialog->isVisible());
            dialog->finish(7);
            // result() blocks on an unfinished future, so finish() must have completed it before
            // returning.
            EXPECT_EQ(results.back().result().toInt(), 7);
        }
    }
}

TEST_F(ModalDialogTest, escapeClosesOnlyADismissibleDialog)
{
    for (bool dismissible : { true, false }) {
        QPointer<ModalDialog> dialog = open(dismissible, { "OK" });
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        // For the dismissible dialog this is a second request after Escape has ended it, and the
        // object must still exist here because its deletion is deferred. For the other one, both
        // Escape and close() must be refused.
        dialog->close();
        EXPECT_EQ(results.back().isFinished(), dismissible) << dismissible;
        if (!dismissible)
            dialog->finish();
        EXPECT_TRUE(waitGone(dialog));
    }
}

// A marked default wins whatever its position, and a lone button serves as default without a mark.
// With several buttons and no mark, as in Cancel and Apply, Enter presses nothing, so no choice is
// made by accident.
TEST_F(ModalDialogTest, enterPressesTheDefaultButton)
{
    const struct {
        QStringList buttons;
        QString markedDefault;
        QStringList expected;
    } cases[] = {
        { { "No", "Yes" }, "Yes", { "Yes" } },
        { { "No", "Yes" }, "No", { "No" } },
        { { "OK" }, {}, { "OK" } },
        { { "Cancel", "Apply" }, {}, {} },
    };
    for (const auto& c : cases) {
        pressed.clear();
        ModalDialog* dialog = open(true, c.buttons, c.markedDefault);
        QWidget* field = dialog->findChild<QLineEdit*>();
        ASSERT_EQ(QApplication::focusWidget(), field) << "the first field takes the focus";
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_EQ(pressed, c.expected) << c.buttons.join(",").toStdString();
        // The recorded click left the dialog open, so it is finished here before the next case
        // opens its own.
        dialog->finish();
    }
}

TEST_F(ModalDialogTest, enterOnAFocusedButtonPressesThatButton)
{
    ModalDialog* dialog = open(true, { "Cancel", "Apply" });
    dialog->findChild<QPushButton*>("Apply")->setFocus();
    // Key_Enter with the keypad modifier is the numeric keypad's key, which Qt reports apart from
    // Key_Return. No button is marked default here, so only the focus can select Apply.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(pressed, QStringList { "Apply" });
}

TEST_F(ModalDialogTest, focusStaysInsideTheCard)
{
    ModalDialog* dialog = open(false, { "No", "Yes" });
    for (int i = 0; i < 7; ++i) {
        QTest::keyClick(QApplication::focusWidget(), i % 2 ? Qt::Key_Backtab : Qt::Key_Tab);
        EXPECT_TRUE(dialog->isAncestorOf(QApplication::focusWidget())) << "after key " << i;
    }
    beneath->setFocus();
    // The dialog may take the focus back in response to a queued event, so events run before the
    // check.
    QApplication::processEvents();
    EXPECT_TRUE(dialog->isAncestorOf(QApplication::focusWidget())) << "focus taken beneath comes back";
    dialog->finish();
    QApplication::processEvents();
    beneath->setFocus();
    EXPECT_EQ(QApplication::focusWidget(), beneath) << "once closed, the window has its focus again";
}

TEST_F(ModalDialogTest, stackedDialogsCloseFromTheTop)
{
    QPointer<ModalDialog> first = open(true, { "First" });
    QPointer<ModalDialog> second = open(true, { "Second" });
    EXPECT_EQ(ModalDialog::topmost(), second);
    EXPECT_TRUE(second->isAncestorOf(QApplication::focusWidget()));

    // The upper barrier takes the click, so only the upper dialog closes.
    QTest::mouseClick(second->barrier(), Qt::LeftButton, {}, QPoint(4, 4));
    // The indexes follow the order of opening: 1 is the upper dialog, 0 the one below.
    EXPECT_TRUE(results[1].isFinished());
    EXPECT_FALSE(results[0].isFinished());
    ASSERT_TRUE(waitGone(second));
    EXPECT_EQ(ModalDialog::topmost(), first);
    EXPECT_TRUE(first->isAncestorOf(QApplication::focusWidget())) << "focus returns to the dialog below";

    // The remaining dialog has a single unmarked button, which Enter presses as its default; this
    // shows that the keyboard works there again.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(pressed, QStringList { "First" });
}

TEST_F(ModalDialogTest, stackedDialogsDimTheWindowOnceAndTheOneBelowDimsAgainWhenTheTopCloses)
{
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(0xFFEFF4FB));
    window.setPalette(palette);
    // Makes the window paint its palette colour itself, so the undimmed colour under the barrier
    // is known.
    window.setAutoFillBackground(true);
    // Black at 54 % over the window's colour, once.
    const QColor page(0xFFEFF4FB);
    auto dimmedOnce = [&](const QColor& seen) {
        const double a = 0x8A / 255.0;
        // Blends black over a channel and rounds: red 0xEF is 239, and 239 * (1 - 138/255) gives
        // 110. A second dimming would bring it to about 50, far outside the tolerance of 3.
        auto near = [a](int over, int shown) { return std::abs(int(over * (1 - a) + 0.5) - shown) <= 3; };
        return near(page.red(), seen.red()) && near(page.green(), seen.green()) && near(page.blue(), seen.blue());
    };
    QPointer<ModalDialog> first = open(true, { "First" });
    // The pixel is taken near the window's corner, away from the centred card, so that it shows
    // the barrier over the page.
    EXPECT_TRUE(dimmedOnce(window.grab().toImage().pixelColor(2, 2)));
    QPointer<ModalDialog> second = open(true, { "Second" });
    const QColor corner = window.grab().toImage().pixelColor(2, 2);
    EXPECT_TRUE(dimmedOnce(corner)) << corner.name().toStdString();
    second->finish();
    ASSERT_TRUE(waitGone(second));
    EXPECT_TRUE(dimmedOnce(window.grab().toImage().pixelColor(2, 2))) << "the dialog left below still dims";
}

TEST_F(ModalDialogTest, aDialogSteppedAsideForAPageLetsItTakeFocusAndComesBackOnTop)
{
    QPointer<ModalDialog> dialog = open(false, { "Stay" });
    // Stepping aside hides the barrier and takes the dialog out of topmost(), but keeps the object
    // and its future open, so the same dialog can return.
    dialog->setSteppedAside(true);
    QApplication::processEvents();
    EXPECT_FALSE(dialog->barrier()->isVisible());
    EXPECT_EQ(ModalDialog::topmost(), nullptr);
    // The page over it (here the button beneath) keeps the focus and the clicks.
    beneath->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), beneath);
    QTest::mouseClick(beneath, Qt::LeftButton);
    EXPECT_EQ(beneathClicks, 1);
    EXPECT_FALSE(results[0].isFinished()) << "stepping aside is no outcome";

    dialog->setSteppedAside(false);
    QApplication::processEvents();
    ASSERT_FALSE(dialog.isNull());
    EXPECT_TRUE(dialog->barrier()->isVisible());
    EXPECT_EQ(ModalDialog::topmost(), dialog);
    EXPECT_TRUE(dialog->isAncestorOf(QApplication::focusWidget())) << "the focus is back in the card";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(pressed, QStringList { "Stay" });
}

// The card must be at least 300 wide unless the limit itself is smaller. For the 360 wide window
// the limit is 360 - 22 = 338, so widths from 300 to 338 pass; for the 500 wide one, 300 to 470.
TEST_F(ModalDialogTest, theCardStaysCentredAndInsideTheWindowWhenItIsResized)
{
    ModalDialog* dialog = open(false, { "OK" });
    const struct {
        QSize window;
        int maxCardWidth;
    } cases[]
        = { { { 800, 600 }, 600 }, { { 1280, 720 }, 600 }, { { 360, 640 }, 360 - 2 * 11 }, { { 500, 300 }, 470 } };
    for (const auto& c : cases) {
        window.resize(c.window);
        QApplication::processEvents();
        const QRect card = dialog->geometry();
        EXPECT_EQ(dialog->barrier()->geometry(), window.rect()) << c.window.width();
        EXPECT_LE(card.width(), c.maxCardWidth) << c.window.width();
        EXPECT_GE(card.width(), std::min(300, c.maxCardWidth)) << c.window.width();
        EXPECT_TRUE(window.rect().contains(card)) << c.window.width();
        // QRect::center() rounds to whole pixels, so an odd and an even size can differ by one.
        EXPECT_NEAR(card.center().x(), window.rect().center().x(), 1) << c.window.width();
        EXPECT_NEAR(card.center().y(), window.rect().center().y(), 1) << c.window.width();
    }
}

// The window is on the heap so that it can be deleted while its dialog is open. The future
// outlives both and must still finish, with an invalid value, or a caller would wait forever;
// topmost() must not keep the deleted dialog either.
TEST_F(ModalDialogTest, aDialogDeletedWithItsWindowEndsItsFutureWithoutAValue)
{
    auto* other = new QWidget;
    other->resize(400, 300);
    other->show();
    QFuture<QVariant> result = (new ModalDialog(other, false))->showModal();
    delete other;
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.isFinished(); }, 1000));
    EXPECT_FALSE(result.result().isValid());
    EXPECT_EQ(ModalDialog::topmost(), nullptr);
}
