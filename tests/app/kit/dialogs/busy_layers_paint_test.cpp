#include "kit/dialogs/loading_overlay.h"
#include "kit/dialogs/modal_dialog.h"
#include "kit/look/banded_paint.h"
#include "kit/look/color_const.h"
#include "support/held_pool.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// The colour the window's white turns to under a layer of `dim`.
QRgb dimmedWhite(const QColor& dim)
{
    QImage pixel(1, 1, QImage::Format_ARGB32_Premultiplied);
    pixel.fill(Qt::white);
    QPainter painter(&pixel);
    painter.fillRect(pixel.rect(), dim);
    painter.end();
    return pixel.pixel(0, 0);
}

} // namespace

// The busy overlay and a dialog's barrier cover the whole window; they are painted on the window's own
// thread, whatever the shared pool is doing, so a window busy with background work never waits on it.
TEST(BusyLayers, theDimmedLayersPaintWhileEveryThreadOfTheSharedPoolIsBusy)
{
    const struct {
        const char* what;
        bool dialog;
        QString message;
    } cases[] = {
        { "the busy overlay", false, {} },
        { "the busy overlay with a message", false, "Importing 200000 rows" },
        { "a dialog's barrier and the card's shadow", true, {} },
    };
    for (const auto& c : cases) {
        QWidget window;
        window.resize(900, 700);
        window.setAutoFillBackground(true);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window)) << c.what;
        QWidget* layer = nullptr;
        ModalDialog* dialog = nullptr;
        if (c.dialog) {
            dialog = new ModalDialog(&window, false);
            auto* layout = new QVBoxLayout(dialog);
            for (int line = 0; line < 12; ++line)
                layout->addWidget(new QLabel("Containers have same temp report"));
            dialog->showModal();
            QApplication::processEvents();
            layer = dialog->barrier();
        } else {
            LoadingOverlay* overlay = LoadingOverlay::setBusy(&window, true);
            overlay->setMessage(c.message);
            layer = overlay;
        }
        ASSERT_NE(layer, nullptr) << c.what;

        QImage image(layer->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        {
            HeldSharedPool held(5000);
            ASSERT_TRUE(held.holding(5000)) << c.what;
            layer->render(&image, {}, {}, QWidget::DrawChildren);
            held.letGo();
            EXPECT_FALSE(held.timedOut()) << c.what << " waited for the shared pool";
        }
        const QColor dim = c.dialog ? ColorConst::dialogBarrier() : ColorConst::scrim();
        EXPECT_EQ(image.pixel(2, image.height() - 3), dimmedWhite(dim)) << c.what << ": the window is dimmed";
        if (dialog)
            dialog->finish();
        else
            LoadingOverlay::setBusy(&window, false);
        QApplication::processEvents();
    }
}

// Painted in bands, a layer gives the same pixels as painted at once: no line left out at a band's
// edge, none painted twice, and a clip the painter had is kept.
TEST(BusyLayers, aLayerPaintedInBandsHasThePixelsOfOnePaint)
{
    const struct {
        const char* what;
        QRect area;
        QRect clip; // empty: none
    } cases[] = {
        { "one line", QRect(0, 10, 300, 1), {} },
        { "exactly one band", QRect(0, 0, 300, 64), {} },
        { "one band and a line", QRect(0, 0, 300, 65), {} },
        { "many bands off the origin", QRect(7, 3, 280, 390), {} },
        { "under the painter's own clip", QRect(0, 0, 300, 400), QRect(20, 50, 200, 170) },
    };
    for (const auto& c : cases) {
        QImage once(300, 400, QImage::Format_ARGB32_Premultiplied);
        once.fill(Qt::white);
        QImage banded = once;
        {
            QPainter painter(&once);
            painter.setClipRect(c.clip.isEmpty() ? c.area : c.area.intersected(c.clip));
            painter.fillRect(once.rect(), QColor(0, 0, 0, 128));
        }
        {
            QPainter painter(&banded);
            if (!c.clip.isEmpty())
                painter.setClipRect(c.clip);
            paintInBands(painter, c.area, [&] { painter.fillRect(banded.rect(), QColor(0, 0, 0, 128)); });
            EXPECT_EQ(painter.hasClipping(), !c.clip.isEmpty()) << c.what << ": the painter's clip is as it was";
        }
        EXPECT_EQ(banded, once) << c.what;
    }
}

// A card and its shadow painted in pieces have the pixels of one rounded rectangle each, translucent
// layers over one another included.
TEST(BusyLayers, aRoundedCardPaintedInPiecesHasThePixelsOfOnePaint)
{
    const struct {
        const char* what;
        QRect rect;
        int radius;
        int layers; // translucent layers, each a pixel larger
    } cases[] = {
        { "a tall opaque card", QRect(30, 20, 400, 560), 28, 0 },
        { "a card lower than its corners", QRect(30, 20, 400, 40), 28, 0 },
        { "a narrow card", QRect(30, 20, 30, 300), 28, 0 },
        { "a shadow of twelve layers", QRect(40, 40, 380, 500), 28, 12 },
    };
    for (const auto& c : cases) {
        QImage once(500, 620, QImage::Format_ARGB32_Premultiplied);
        once.fill(Qt::white);
        QImage pieces = once;
        for (QImage* image : { &once, &pieces }) {
            QPainter painter(image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.setBrush(c.layers ? QColor(0, 0, 0, 12) : QColor(250, 250, 240));
            for (int grow = c.layers; grow >= 0; --grow) {
                const QRect rect = c.rect.adjusted(-grow, -grow, grow, grow);
                if (image == &once)
                    painter.drawRoundedRect(QRectF(rect), c.radius + grow, c.radius + grow);
                else
                    fillRoundedRect(painter, rect, c.radius + grow);
            }
        }
        EXPECT_EQ(pieces, once) << c.what;
    }
}

// A step of the busy spinner repaints the spinner alone, not the whole dimmed window under it.
TEST(LoadingOverlay, aStepOfTheSpinnerRepaintsOnlyTheSpinner)
{
    for (const QString& message : { QString(), QString("Reading the workbook") }) {
        QWidget screen;
        screen.resize(900, 700);
        screen.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
        LoadingOverlay* overlay = LoadingOverlay::setBusy(&screen, true);
        overlay->setMessage(message);

        struct PaintsSeen : QObject {
            QList<QRect> rects;
            bool eventFilter(QObject*, QEvent* event) override
            {
                if (event->type() == QEvent::Paint)
                    rects << static_cast<QPaintEvent*>(event)->rect();
                return false;
            }
        } paints;
        overlay->installEventFilter(&paints);
        // The first paints show the layer whole; the steps after them are what the spinner asks for.
        ASSERT_TRUE(QTest::qWaitFor([&] { return paints.rects.size() >= 4; }, 10000)) << message.toStdString();
        overlay->removeEventFilter(&paints);

        const QRect spinner = overlay->spinnerArea();
        EXPECT_NEAR(spinner.center().x(), overlay->width() / 2, 2) << message.toStdString();
        EXPECT_LE(spinner.width(), 60) << message.toStdString();
        EXPECT_LE(spinner.height(), 60) << message.toStdString();
        EXPECT_TRUE(spinner.contains(paints.rects.last()))
            << message.toStdString() << ": a step repainted " << paints.rects.last().width() << "x"
            << paints.rects.last().height();
        LoadingOverlay::setBusy(&screen, false);
    }
}
