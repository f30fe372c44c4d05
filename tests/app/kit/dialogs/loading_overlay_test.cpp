/*
 * Checks the layers laid over a screen: the busy overlay, the modal dialog and the toast message.
 * Each test builds its own window and drives the layer through its public calls, then checks
 * visibility, geometry and stacking or the dialog's future. The toast keeps its host between
 * calls, so those tests set a host first and clear it before the window on the stack is destroyed.
 */
#include "kit/dialogs/loading_overlay.h"
#include "kit/dialogs/modal_dialog.h"
#include "kit/dialogs/toast.h"
#include "kit/dialogs/wrapping_label.h"
#include "support/whole_text_shown.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

TEST(LoadingOverlay, coversTheScreenAndShieldsItWhileBusyOnly)
{
    QWidget screen;
    screen.resize(400, 300);
    auto* button = new QPushButton("Save", &screen);
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    screen.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));

    EXPECT_EQ(LoadingOverlay::setBusy(&screen, false), nullptr) << "not busy adds nothing";
    LoadingOverlay* overlay = LoadingOverlay::setBusy(&screen, true);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->geometry(), screen.rect());
    QTest::mouseClick(&screen, Qt::LeftButton, {}, button->geometry().center());
    EXPECT_EQ(clicks, 0);

    screen.resize(500, 350);
    // No events are processed after the resize, so the overlay has to follow as part of the resize
    // itself and not in a later turn of the event loop.
    EXPECT_EQ(overlay->geometry(), screen.rect());

    LoadingOverlay::setBusy(&screen, false);
    // The pointer is still used after the work has ended: the overlay must be hidden at once, but
    // may not be deleted before setBusy returns.
    EXPECT_FALSE(overlay->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
}

TEST(ModalDialog, aNonDismissibleDialogClosesOnlyThroughFinish)
{
    QWidget window;
    window.show();
    auto* dialog = new ModalDialog(&window, false);
    QFuture<QVariant> result = dialog->showModal();
    QTest::keyClick(dialog, Qt::Key_Escape);
    // close() is a way out besides Escape, and a dialog that is not dismissible has to refuse both
    // and leave its future pending.
    dialog->close();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(result.isFinished());
    dialog->finish(5);
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.isFinished(); }, 1000));
    EXPECT_EQ(result.result().toInt(), 5);
}

TEST(ModalDialog, aDismissibleDialogClosesOnEscapeWithoutAValue)
{
    QWidget window;
    window.show();
    // QPointer turns null when the dialog is deleted, which lets the last check see the deletion
    // without touching freed memory.
    QPointer<ModalDialog> dialog = new ModalDialog(&window, true);
    QFuture<QVariant> result = dialog->showModal();
    QTest::keyClick(dialog, Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.isFinished(); }, 1000));
    // An invalid QVariant tells a dismissal from an answer such as the 5 passed to finish above.
    EXPECT_FALSE(result.result().isValid());
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.isNull(); }, 1000)) << "it deletes itself";
}

// A message raised over an open dialog, or shown a moment before one opens (the warning of the step that
// opens it: a stock count below zero, then "Download File"), is drawn over the dialog's barrier and
// leaves its card uncovered.
TEST(Toast, aMessageLeavesTheDialogsCardUncoveredWhetherShownOverItOrJustBefore)
{
    // Both orders are needed: a message shown first has to make way when the card appears, while a
    // later one has to find its place around a card already there. Twelve lines leave it little
    // room above or below the card.
    const struct {
        const char* what;
        int lines; // text lines in the card
        bool before; // the message comes before the dialog opens
    } cases[] = {
        { "small card", 2, false },
        { "card over most of the window's height", 12, false },
        { "small card opened after the message", 2, true },
        { "tall card opened after the message", 12, true },
    };
    for (const auto& c : cases) {
        QWidget host;
        host.resize(700, 500);
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
        Toast::setHost(&host);
        if (c.before)
            Toast::show("More uses recorded than pieces on board, the count is below zero: Fan (P-Fan): -1");
        auto* dialog = new ModalDialog(&host, false);
        auto* layout = new QVBoxLayout(dialog);
        for (int line = 0; line < c.lines; ++line)
            layout->addWidget(new QLabel(QStringLiteral("Match container count: %1").arg(line)));
        dialog->showModal();
        // Lets the layout give the card its final size before a message is placed beside it.
        QApplication::processEvents();
        if (!c.before)
            Toast::show("Imported reefer file successfully");
        auto* bubble = host.findChild<QWidget*>("toast");
        ASSERT_NE(bubble, nullptr) << c.what;
        EXPECT_TRUE(bubble->isVisible()) << c.what;
        // Siblings are painted in the order of the children list, so a higher index means drawn on
        // top.
        EXPECT_GT(host.children().indexOf(bubble), host.children().indexOf(dialog->barrier()))
            << c.what << ": the message is drawn over the barrier";
        // The card is mapped to the host's coordinates, in which the bubble, the host's child, has
        // its geometry.
        const QRect card(dialog->mapTo(&host, QPoint(0, 0)), dialog->size());
        EXPECT_FALSE(bubble->geometry().intersects(card)) << c.what;
        EXPECT_TRUE(host.rect().contains(bubble->geometry())) << c.what;
        // The host is 700 wide, so its middle is at 350; the 2 pixels allow for rounding.
        EXPECT_NEAR(bubble->geometry().center().x(), 350, 2) << c.what;
        dialog->finish();
        QApplication::processEvents();
        // The host goes out of scope at the end of this pass, so the toast must let go of it
        // first.
        Toast::setHost(nullptr);
    }
}

TEST(Toast, aLongPathBreaksOverLinesInsideTheBubbleAndNoPartIsCutOff)
{
    QWidget host;
    host.resize(700, 500);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    Toast::setHost(&host);
    // The file name and the folder path are long runs without a blank, so breaking at blanks alone
    // would not be enough to fit them into the bubble.
    const QString message = "The summary could not be written: Cannot write "
                            "Repair_Report_Summary_05-03-2024_1709647620000.xlsx in "
                            "/home/officer/Documents/Vessel_reports/Reefer_repairs_2024/March: No space left on device";
    Toast::show(message);
    auto* bubble = host.findChild<WrappingLabel*>("toast");
    ASSERT_NE(bubble, nullptr);
    // The breaks belong to the display alone: the message reads back exactly as it was passed in.
    EXPECT_EQ(Toast::currentMessage(), message);
    EXPECT_GT(bubble->shownLines().size(), 2);
    expectWholeTextShown(bubble);
    Toast::setHost(nullptr);
}
