// A page or a dialog whose busy overlay shows keeps the officer until its work has ended: nothing that
// leaves it works meanwhile, and everything works again once the overlay is gone.
#include "kit/dialogs/loading_overlay.h"
#include "kit/dialogs/modal_dialog.h"
#include "kit/dialogs/navigator.h"
#include "kit/widgets/common_widget_app_bar.h"

#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A page as the screens build it: the app bar over a body.
struct Page {
    // The layouts set up in the constructor make widget the parent of bar and body, so deleting
    // widget deletes both.
    QWidget* widget = new QWidget;
    CommonWidgetAppBar* bar = new CommonWidgetAppBar("Sync temp & spares", false);
    QWidget* body = new QWidget;

    Page()
    {
        widget->setObjectName("busyPage");
        auto* layout = new QVBoxLayout(widget);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(bar);
        layout->addWidget(body, 1);
        body->setLayout(new QVBoxLayout);
        body->layout()->addWidget(new QPushButton("Export to excel"));
    }
    // The search gives no object name, so it relies on the arrow being the tool button that
    // findChild meets first in the bar.
    QToolButton* backArrow() const { return bar->findChild<QToolButton*>(); }
};

} // namespace

TEST(BusyHold, aBusyPageCannotBeLeftByItsBackControlsUntilItsWorkEnds)
{
    // With the whole page busy the overlay lies over the arrow; with the body busy the arrow stays
    // uncovered. In both cases click() triggers the button without a mouse event, so an overlay
    // that merely catches the mouse would not hold the page. The third case goes past the arrow
    // and asks the navigator itself.
    const struct {
        const char* name;
        // What the screen covers with its overlay.
        std::function<QWidget*(const Page&)> area;
        // How the officer tries to leave.
        std::function<void(Navigator&, const Page&)> leave;
    } cases[] = {
        { "the app bar's arrow, the page busy", [](const Page& p) { return p.widget; },
            [](Navigator&, const Page& p) { p.backArrow()->click(); } },
        { "the app bar's arrow, a part of the page busy", [](const Page& p) { return p.body; },
            [](Navigator&, const Page& p) { p.backArrow()->click(); } },
        { "a back button's way back", [](const Page& p) { return p.body; },
            [](Navigator& navigator, const Page&) { navigator.goBack(); } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        window.resize(480, 640);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* navigator = new Navigator;
        layout->addWidget(navigator);
        // An empty page lies underneath, so there is somewhere to go back to: the depth is 2 while
        // the busy page is open and 1 after it is left.
        navigator->push(new QWidget);
        Page page;
        QFuture<QVariant> left = navigator->push(page.widget);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

        LoadingOverlay::setBusy(c.area(page), true);
        c.leave(*navigator, page);
        // Gives a way back that was merely queued the chance to run, so that the checks below
        // cannot pass too early.
        QCoreApplication::processEvents();
        EXPECT_EQ(navigator->current(), page.widget) << "held while busy";
        EXPECT_FALSE(left.isFinished());

        LoadingOverlay::setBusy(c.area(page), false);
        c.leave(*navigator, page);
        EXPECT_TRUE(QTest::qWaitFor([&] { return left.isFinished(); }, 1000)) << "free once the work ended";
        EXPECT_EQ(navigator->depth(), 1);
    }
}

TEST(BusyHold, aDismissibleDialogAtWorkClosesNeitherOnEscapeNorOnTheBarrierNorOnEnter)
{
    QWidget window;
    window.resize(480, 640);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto* dialog = new ModalDialog(&window, true);
    auto* layout = new QVBoxLayout(dialog);
    auto* add = new QPushButton("Add");
    // As the default button, Add is what Return and Enter would press, and that would finish the
    // dialog with "added".
    add->setDefault(true);
    QObject::connect(add, &QPushButton::clicked, dialog, [dialog] { dialog->finish("added"); });
    layout->addWidget(add);
    QFuture<QVariant> result = dialog->showModal();
    QCoreApplication::processEvents();
    const QPoint outsideCard(4, 4);
    // The click has to miss the card, or it would say nothing about the barrier.
    ASSERT_FALSE(dialog->geometry().contains(outsideCard));

    LoadingOverlay::setBusy(dialog, true);
    QTest::keyClick(dialog, Qt::Key_Escape);
    QTest::keyClick(dialog, Qt::Key_Return);
    // Enter on the keypad has a key code of its own, apart from Return, so it is tried separately.
    QTest::keyClick(dialog, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::mouseClick(dialog->barrier(), Qt::LeftButton, {}, outsideCard);
    QCoreApplication::processEvents();
    EXPECT_FALSE(result.isFinished()) << "its work would end with the dialog gone";
    EXPECT_EQ(ModalDialog::topmost(), dialog);

    LoadingOverlay::setBusy(dialog, false);
    QTest::mouseClick(dialog->barrier(), Qt::LeftButton, {}, outsideCard);
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.isFinished(); }, 1000));
    // An invalid value means dismissed. Had one of the earlier Enter presses been kept and carried
    // out after the work ended, "added" would arrive here instead.
    EXPECT_FALSE(result.result().isValid());
}
