#include "kit/widgets/button_text.h"

#include <QPushButton>
#include <gtest/gtest.h>

// A single "&" in a Qt button text underlines the next letter and binds Alt with it; ours show the
// character and bind nothing.
TEST(ButtonText, anAmpersandShowsAsItselfAndBindsNoShortcut)
{
    struct Case {
        const char* written;
        const char* stored;
    } cases[] = {
        { "Pick Date & Time", "Pick Date && Time" },
        { "Save & export to excel \n(Zevaruvu format)", "Save && export to excel \n(Zevaruvu format)" },
        { "A && B", "A &&&& B" },
        { "Plain", "Plain" },
        { "&", "&&" },
    };
    for (const Case& c : cases) {
        QPushButton button;
        ButtonText::set(&button, c.written);
        EXPECT_EQ(button.text().toStdString(), c.stored) << c.written;
        EXPECT_TRUE(button.shortcut().isEmpty()) << c.written;
        EXPECT_EQ(QPushButton(ButtonText::literal(c.written)).text(), button.text()) << c.written;
    }
}
