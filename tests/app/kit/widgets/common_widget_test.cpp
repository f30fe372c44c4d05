/*
 * Checks the sizes, colours and message texts that CommonWidget's static helpers return, without
 * building a widget.
 */
#include "kit/look/color_const.h"
#include "kit/widgets/common_widget.h"

#include <QColor>
#include <QMargins>
#include <gtest/gtest.h>

TEST(CommonWidgetHelpers, dialogPaddingAndRowColour)
{
    // QMargins takes left, top, right, bottom, so a 1000 by 500 area gets 30 at the sides and 60
    // above and below.
    EXPECT_EQ(CommonWidget::dialogPadding(1000, 500), QMargins(30, 60, 30, 60));
    EXPECT_EQ(CommonWidget::getDataRowColor(CommonWidget::selected), QColor(Qt::transparent));
    // The states are flags that combine. A selected row gets its fill only while it is also
    // hovered; selected alone stays transparent, as checked above.
    EXPECT_EQ(CommonWidget::getDataRowColor(CommonWidget::hovered | CommonWidget::selected),
        ColorConst::of(ColorRole::selectedFill, false));
    EXPECT_EQ(CommonWidget::containerSize().minWidth, 300);
    EXPECT_EQ(CommonWidget::containerSize().maxWidth, 600);
}

TEST(CommonWidgetHelpers, theNoInternetDialogReadsASentenceForEveryConnectionKind)
{
    using R = ConnectivityResult;
    const struct {
        R reason;
        const char* text;
    } cases[] = {
        { R::none, "No internet connection. Please connect to the internet and try again." },
        { R::wifi,
            "No internet connection. The Wi-Fi connection does not reach the internet; please check it and try "
            "again." },
        { R::other,
            "No internet connection. The network connection does not reach the internet; please check it and "
            "try again." },
    };
    for (const auto& c : cases)
        EXPECT_EQ(CommonWidget::noInternetText(c.reason).toStdString(), c.text);
    // Also covers the kinds whose exact wording is not pinned above, such as mobile and vpn: no
    // type name or label may leak into the sentence, and each ends the same way.
    for (R reason : { R::wifi, R::mobile, R::ethernet, R::vpn, R::bluetooth, R::other, R::none }) {
        const QString text = CommonWidget::noInternetText(reason);
        EXPECT_FALSE(text.contains("ConnectivityResult") || text.contains("Reason")) << text.toStdString();
        EXPECT_TRUE(text.endsWith("try again.")) << text.toStdString();
    }
}
