/*
 * Clicks and tabs through a row of three buttons and a check box, and judges the focus ring from
 * the pixels of the grabbed window. The test is one long sequence in which each step starts from
 * the focus the step before left behind. After every move picture() grabs the window and
 * ringPixels() counts the focus colour around the control in question. The last picture of the
 * keyboard walk also serves the checks of the button's corners and face, so the walk has to end on
 * the filled button.
 */
#include "kit/look/color_const.h"
#include "support/queued_events.h"
#include "support/screen_grab.h"
#include "support/themed_look.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

// The ring of the keyboard focus, in both looks: it follows the rounded shape of a button, leaves the
// button's face as it is, and shows when the keyboard brought the focus, not after a click. Set
// VANTREL_GRAB_DIR to keep the pictures.

namespace {

class FocusRingGrabs : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        dark = GetParam();
        applyLook(dark);
        auto* row = new QHBoxLayout(&window);
        row->setContentsMargins(24, 24, 24, 24);
        // The gap is wide enough that the 3 pixels ringPixels() looks at around one control do not
        // reach its neighbour.
        row->setSpacing(24);
        filled = new QPushButton("Apply");
        outlined = new QPushButton("Clear");
        outlined->setProperty("buttonStyle", "outlined");
        text = new QPushButton("Cancel");
        text->setProperty("buttonStyle", "text");
        tick = new QCheckBox("Keep history");
        // The layout already belongs to the window, so each control joins the window as it is
        // added, and the order of this list becomes the Tab order that the test walks.
        for (QWidget* control : std::initializer_list<QWidget*> { filled, outlined, text, tick })
            row->addWidget(control);
        window.resize(640, 120);
        window.show();
        window.activateWindow();
        // Only a widget in the active window has the keyboard focus, so without this wait the
        // hasFocus() checks could fail by timing alone.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    void TearDown() override { restoreSystemLook(); }

    // Pixels of the focus colour on and just around `control`.
    int ringPixels(const QImage& image, const QWidget* control) const
    {
        const QColor ring = ColorConst::of(ColorRole::focusMark, dark);
        // The controls are direct children of the window, so their geometry can index the grabbed
        // image as it is. Cutting it to the image keeps pixelColor() within range.
        const QRect area = control->geometry().adjusted(-3, -3, 3, 3) & image.rect();
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                count += closeTo(image.pixelColor(x, y), ring, 30);
        return count;
    }

    QImage picture(const QString& name)
    {
        // Waiting work runs first, so that the picture shows the state after the last click or
        // key. This is an EXPECT because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(runQueuedEvents());
        return grabInLook(&window, name, dark);
    }

    bool dark = false;
    QWidget window;
    QPushButton* filled = nullptr;
    QPushButton* outlined = nullptr;
    QPushButton* text = nullptr;
    QCheckBox* tick = nullptr;
};

} // namespace

TEST_P(FocusRingGrabs, aClickLeavesNoRingAndTheKeyboardShowsARoundedOne)
{
    QTest::mouseClick(filled, Qt::LeftButton);
    ASSERT_TRUE(filled->hasFocus());
    QImage image = picture("focus_ring_after_click");
    EXPECT_LT(ringPixels(image, filled), 5) << "a click shows no ring";

    // Three steps forward and three back: outlined and text are reached from both sides, and the
    // walk ends on filled.
    struct Step {
        Qt::Key key;
        QWidget* reached;
    } steps[] = { { Qt::Key_Tab, outlined }, { Qt::Key_Tab, text }, { Qt::Key_Tab, tick }, { Qt::Key_Backtab, text },
        { Qt::Key_Backtab, outlined }, { Qt::Key_Backtab, filled } };
    for (const Step& step : steps) {
        // The key goes to whichever control has the focus now, so a step that missed its target
        // would mislead all later ones; the assertion below stops the test there.
        QTest::keyClick(QApplication::focusWidget(), step.key);
        ASSERT_TRUE(step.reached->hasFocus());
        // The caption names the picture: "Keep history" gives focus_ring_on_keep_history.
        const QString caption = step.reached->property("text").toString().toLower().replace(' ', '_');
        image = picture(QStringLiteral("focus_ring_on_%1").arg(caption));
        EXPECT_GT(ringPixels(image, step.reached), 40) << "the keyboard shows the ring";
    }

    // The filled button reached by the keyboard: the ring follows its rounded corners, and inside the
    // ring the face keeps its own colour, with no block or bar of another colour.
    const QRect face = filled->geometry();
    // Six pixels left of the button lies outside the 3 pixel margin counted for the ring, so this
    // is the plain window colour.
    const QColor background = image.pixelColor(face.left() - 6, face.center().y());
    EXPECT_TRUE(closeTo(image.pixelColor(face.topLeft()), background, 12)) << "the corner stays round";
    EXPECT_TRUE(closeTo(image.pixelColor(face.bottomRight()), background, 12)) << "the corner stays round";
    constexpr int radius = 12;
    // Gives an empty text for a match and the colour found otherwise, so that a failed comparison
    // prints the wrong colour.
    auto faceColour = [&](int x, int y) {
        const QColor inside = image.pixelColor(x, y);
        return closeTo(inside, ColorConst::blueColor(), 40) ? std::string() : colourText(inside);
    };
    // One row across the face, leaving out 12 pixels at each end where the corners curve.
    for (int x = face.left() + radius; x < face.right() - radius; ++x)
        ASSERT_EQ(faceColour(x, face.top() + 10), "") << "x " << x - face.left();
    // Three columns near the left edge, where a bar beside the ring would show.
    for (int inset : { 5, 8, 11 })
        for (int y = face.top() + radius; y < face.bottom() - radius; ++y)
            ASSERT_EQ(faceColour(face.left() + inset, y), "") << "inset " << inset << ", y " << y - face.top();

    // The keyboard was used last, so this shows that a click hides the ring again even then.
    QTest::mouseClick(outlined, Qt::LeftButton);
    ASSERT_TRUE(outlined->hasFocus());
    image = picture("focus_ring_click_after_keys");
    EXPECT_LT(ringPixels(image, outlined), 5) << "a click after keys shows no ring";
    EXPECT_LT(ringPixels(image, filled), 5) << "the ring leaves with the focus";
}

INSTANTIATE_TEST_SUITE_P(Looks, FocusRingGrabs, ::testing::Bool(),
    [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "dark" : "light"; });
