#include "kit/look/color_const.h"
#include "support/queued_events.h"
#include "support/screen_grab.h"
#include "support/themed_look.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

// An open drop-down's list, in both looks, measured from its pixels: its rows start their text where the
// field starts its own, have room above and below it, the chosen row's white text reads 4.5:1, and the
// list stays inside the window however close to its edge the field sits. Set VANTREL_GRAB_DIR to keep
// the pictures.

namespace {

// The first column of `area` from the left holding a pixel that stands out from the most common one.
int firstInkColumn(const QImage& image, const QRect& area)
{
    const std::optional<ContrastFault> reading = pixelContrast(image, area);
    if (!reading)
        return -1;
    for (int x = area.left(); x <= area.right(); ++x)
        for (int y = area.top(); y <= area.bottom(); ++y)
            if (ColorConst::contrastRatio(image.pixelColor(x, y), reading->back) > 2.0)
                return x;
    return -1;
}

class DropDownListGrabs : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        dark = GetParam();
        applyLook(dark);
        auto* column = new QVBoxLayout(&window);
        column->setContentsMargins(24, 24, 24, 12);
        column->addStretch(1);
        plain = new QComboBox;
        plain->setObjectName("plainChoice");
        labelled = new QComboBox;
        labelled->setObjectName("labelledChoice");
        labelled->setProperty("fieldStyle", "labelled");
        for (QComboBox* box : { plain, labelled }) {
            for (int i = 1; i <= 20; ++i)
                box->addItem(QStringLiteral("Reefer %1").arg(i));
            box->setMinimumHeight(36);
            column->addWidget(box);
        }
        window.resize(480, 320);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    void TearDown() override { restoreSystemLook(); }

    bool dark = false;
    QWidget window;
    QComboBox* plain = nullptr;
    QComboBox* labelled = nullptr;
};

TEST_P(DropDownListGrabs, rowsStartWithTheFieldsTextHaveRoomReadAndStayInsideTheWindow)
{
    for (QComboBox* box : { plain, labelled }) {
        const std::string name = box->objectName().toStdString();
        SCOPED_TRACE(name);
        box->setCurrentIndex(2);
        ASSERT_TRUE(runQueuedEvents());
        // The field's own text, where the window draws it.
        const QImage windowImage = window.grab().toImage();
        const QRect field(box->mapTo(&window, QPoint(0, 0)), box->size());
        const int fieldInk = firstInkColumn(windowImage, field.adjusted(4, 4, -box->height(), -4));
        ASSERT_GE(fieldInk, 0);
        const int fieldTextX = window.mapToGlobal(QPoint(fieldInk, 0)).x();

        box->showPopup();
        QAbstractItemView* view = box->view();
        QWidget* list = view->window();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(list));
        ASSERT_TRUE(runQueuedEvents());
        const QRect inWindow(window.mapToGlobal(QPoint(0, 0)), window.size());
        const QRect listArea(list->mapToGlobal(QPoint(0, 0)), list->size());
        EXPECT_TRUE(inWindow.contains(listArea)) << "list " << listArea.top() << ".." << listArea.bottom()
                                                 << " in window " << inWindow.top() << ".." << inWindow.bottom();
        EXPECT_GT(view->viewport()->height(), 2 * view->visualRect(box->model()->index(0, 0)).height())
            << "a list shortened to the window still shows rows";

        const QImage image = grabInLook(list, QStringLiteral("dropdown_list_") + box->objectName(), dark);
        const QRect row = view->visualRect(view->currentIndex());
        ASSERT_TRUE(row.isValid());
        const QRect rowInList(view->viewport()->mapTo(list, row.topLeft()), row.size());
        // The chosen row: white on its fill, 4.5:1 in its pixels.
        const std::optional<ContrastFault> chosen = pixelContrast(image, rowInList.adjusted(1, 1, -1, -1));
        ASSERT_TRUE(chosen);
        EXPECT_GE(chosen->ratio, 4.5) << colourText(chosen->fore) << " on " << colourText(chosen->back);
        // The row's text where the field's text is, with room above and below it.
        const int rowInk = firstInkColumn(image, rowInList.adjusted(1, 1, -1, -1));
        ASSERT_GE(rowInk, 0);
        EXPECT_NEAR(list->mapToGlobal(QPoint(rowInk, 0)).x(), fieldTextX, 1);
        EXPECT_GE(row.height(), view->fontMetrics().height() + 12);
        box->hidePopup();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !list->isVisible(); }, 5000));
    }
}

// An open list is a window over the page or a card, both about as light (dark) as its rows: its outermost
// pixels, all round, stand out 3:1 from either, so the list has an edge.
TEST_P(DropDownListGrabs, anOpenListsEdgeStandsOutFromThePageAndTheCards)
{
    for (QComboBox* box : { plain, labelled }) {
        SCOPED_TRACE(box->objectName().toStdString());
        box->showPopup();
        QWidget* list = box->view()->window();
        ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }, 5000));
        const QImage image = grabInLook(list, QStringLiteral("dropdown_edge_") + box->objectName(), dark);
        const int w = image.width();
        const int h = image.height();
        const struct {
            const char* side;
            QPoint at;
        } sides[] = { { "top", { w / 2, 0 } }, { "bottom", { w / 2, h - 1 } }, { "left", { 0, h / 2 } },
            { "right", { w - 1, h / 2 } }, { "top of the left", { 0, 10 } } };
        for (const ColorRole behind : { ColorRole::pageBackground, ColorRole::card }) {
            const QColor surface = ColorConst::of(behind, dark);
            for (const auto& [side, at] : sides) {
                const QColor edge = image.pixelColor(at);
                EXPECT_GE(ColorConst::contrastRatio(edge, surface), 3.0)
                    << side << ": " << colourText(edge) << " against " << colourText(surface);
            }
        }
        box->hidePopup();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !list->isVisible(); }, 5000));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Looks, DropDownListGrabs, ::testing::Bool(), [](const auto& info) { return info.param ? "dark" : "light"; });

} // namespace
