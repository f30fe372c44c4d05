/*
 * Looks icon names up in the bundled font, then draws one icon and counts its pixels to judge
 * colour and coverage.
 */
#include "kit/look/material_icons.h"

#include <QImage>
#include <gtest/gtest.h>

// Every icon the screens ask for by name must be a glyph of the bundled font; a misspelt name would
// otherwise draw its letters.
TEST(MaterialIcons, theNamesTheScreensUseAreIconsOfTheFont)
{
    ASSERT_TRUE(MaterialIcons::load());
    for (const char* name : { "email", "lock", "lock_reset", "visibility", "visibility_off", "person", "business",
             "badge", "support_agent", "arrow_back", "mark_email_unread", "search", "close", "check", "light_mode",
             "dark_mode", "settings", "check_circle", "radio_button_unchecked", "edit" })
        EXPECT_TRUE(MaterialIcons::has(name)) << name;
    // Without a name that must be refused, the loop above would also pass if has() agreed to
    // everything.
    EXPECT_FALSE(MaterialIcons::has("no_such_icon_name"));
    EXPECT_FALSE(MaterialIcons::has(""));
}

TEST(MaterialIcons, anIconIsDrawnInItsColourWithinItsBox)
{
    // At a scale of 1.0 the box of 24 is 24 image pixels a side.
    const QImage image = MaterialIcons::pixmap("lock", QColor(0xFF0077B6), 24, 1.0).toImage();
    ASSERT_EQ(image.size(), QSize(24, 24));
    int inked = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // Only fully opaque pixels are compared, since the smoothed edges of a glyph are
            // partly transparent.
            if (pixel.alpha() == 255) {
                ++inked;
                EXPECT_EQ(pixel.rgb(), QColor(0xFF0077B6).rgb());
            }
        }
    }
    EXPECT_GT(inked, 60) << "a padlock covers a good part of its box";
    // The limit is 432 of the 576 pixels, so 61 to 431 opaque ones pass.
    EXPECT_LT(inked, 24 * 24 * 3 / 4) << "and is not a filled square";
}
