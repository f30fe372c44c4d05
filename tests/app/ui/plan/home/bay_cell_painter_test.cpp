/*
 * Paints single bay cells into small images and compares chosen pixels, then tests the helpers
 * that pick text colours and cargo letters without painting. The table of painting cases goes
 * through one helper, which turns an entry into a cell, its mark sets and a style, so a new case
 * needs a fill, some marks, a pixel and the colour expected there. The container and the mark
 * lists are passed by pointer and are kept alive until the painting is done.
 */
#include "models/data_info.h"
#include "ui/plan/home/bay_cell_painter.h"
#include "ui/plan/home/bay_mark_sets.h"

#include "kit/look/color_const.h"
#include "logic/plan/mapping_color.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

constexpr int side = 40;

// The five lists are of one type, so the compiler does not notice two of them swapped in the call
// to update: the order there has to follow BayMarkSets.
struct Marks {
    DistinctTextList fault, manifest, stamped, alert, unstamped;
    std::vector<std::string> highlight, hits;
};

struct PaintCase {
    const char* name;
    uint32_t fill;
    bool withContainer;
    bool dark;
    bool selected;
    Marks marks;
    // A pixel and the colour it must have.
    QPoint probe;
    QRgb expected;
};

QImage paint(const PaintCase& c, const DataInfo& container)
{
    BayDisplayData cell;
    // A value of -1 writes no weight, which keeps text off the centre pixel that several cases
    // probe.
    cell.value = -1;
    cell.color = c.fill;
    cell.borderColor = BayColors::black;
    cell.container = c.withContainer ? &container : nullptr;
    BayMarkSets sets;
    sets.update({ &c.marks.fault, &c.marks.manifest, &c.marks.stamped, &c.marks.alert, &c.marks.unstamped,
        &c.marks.highlight, &c.marks.hits });
    QImage image(side, side, QImage::Format_ARGB32);
    // No case expects magenta, so a pixel the painter leaves untouched fails the comparison.
    image.fill(Qt::magenta);
    QPainter painter(&image);
    BayCellPainter::Style style;
    style.dark = c.dark;
    BayCellPainter::paint(painter, QRectF(0, 0, side, side), cell, c.selected, sets, style);
    return image;
}

} // namespace

TEST(BayCellPainter, paintsFillBorderSelectionAndEachMarkWhereItBelongs)
{
    DataInfo container;
    // The number is stored with a space and a dash, while most marks spell it without the space,
    // the manifest without both, and a search hit as the stored number and the baroti joined by a
    // dash. The cases thus also check that these spellings are matched to one another.
    container.containerNumber = "ABCU 123-4565";
    container.baroti = "010282";
    const std::string plain = "ABCU123-4565";
    const std::string forManifest = "ABCU1234565";
    const std::string hit = "ABCU 123-4565 - 010282";
    const uint32_t port = 0xFFF79646;
    const QRgb red = 0xFFF44336, blue = 0xFF0077B6, green = 0xFF4CAF50, indigo = 0xFF3F51B5;

    // A probe at x 0 reads the outermost border pixel; at x 1 it needs a border or outline at
    // least two wide. Grey stands for the twin cell: a fault still recolours its border, a
    // manifest match does not. The last case gives a mark to a cell without a container and
    // expects plain white.
    const PaintCase cases[] = {
        { "empty slot, light", BayColors::white, false, false, false, {}, { 20, 20 }, 0xFFFFFFFF },
        { "empty slot, dark", BayColors::white, false, true, false, {}, { 20, 20 }, 0xFF1E1E1E },
        { "pale slot, dark", 0xFFF3F3F3, false, true, false, {}, { 20, 20 }, 0xFF1E1E1E },
        { "40-foot twin, light", BayColors::grey, true, false, false, {}, { 20, 20 }, 0xFF9E9E9E },
        { "40-foot twin, dark", BayColors::grey, true, true, false, {}, { 20, 20 }, 0xFF444444 },
        { "port colour stays in the dark", port, true, true, false, {}, { 20, 20 }, port },
        { "plain border", port, true, false, false, {}, { 0, 20 }, 0xFF000000 },
        { "fault: red border two wide", port, true, false, false, { .fault = { plain } }, { 1, 20 }, red },
        { "fault on the grey twin too", BayColors::grey, true, false, false, { .fault = { plain } }, { 1, 20 }, red },
        { "manifest match: blue border", port, true, false, false, { .manifest = { forManifest } }, { 1, 20 }, blue },
        { "manifest match keeps the twin's border", BayColors::grey, true, false, false,
            { .manifest = { forManifest } }, { 0, 20 }, 0xFF000000 },
        { "selection outline", port, true, false, true, {}, { 1, 20 }, 0xFF2196F3 },
        { "search hit: bottom-right triangle", port, true, false, false, { .hits = { hit } }, { 38, 34 }, green },
        { "search hit leaves the top-left", port, true, false, false, { .hits = { hit } }, { 8, 20 }, port },
        { "stamped reading: top-right square", port, true, false, false, { .stamped = { plain } }, { 35, 4 }, blue },
        { "unstamped reading: bottom-left square", port, true, false, false, { .unstamped = { plain } }, { 4, 35 },
            indigo },
        { "highlight: bottom-right square over the hit", port, true, false, false,
            { .highlight = { plain }, .hits = { hit } }, { 35, 35 }, red },
        { "an empty slot carries no marks", BayColors::white, false, false, false, { .stamped = { plain } }, { 35, 4 },
            0xFFFFFFFF },
    };
    for (const PaintCase& c : cases) {
        const QImage image = paint(c, container);
        EXPECT_EQ(image.pixel(c.probe), c.expected) << c.name << ": got " << std::hex << image.pixel(c.probe);
    }
}

TEST(BayCellPainter, writesTheWeightButNeverZeroOrNone)
{
    DataInfo container;
    container.containerNumber = "ABCU1234565";
    for (int value : { -1, 0, 24 }) {
        BayDisplayData cell;
        cell.value = value;
        cell.container = &container;
        BayMarkSets sets;
        QImage image(side, side, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        BayCellPainter::paint(painter, QRectF(0, 0, side, side), cell, false, sets, {});
        painter.end();
        int dark = 0;
        // Counts dark pixels in the middle 20 by 20, clear of the border, so that what is found
        // there is the text. Of the three values just 24 may leave some.
        for (int y = 10; y < 30; ++y)
            for (int x = 10; x < 30; ++x)
                dark += qGray(image.pixel(x, y)) < 128;
        EXPECT_EQ(dark > 0, value == 24) << value;
    }
}

TEST(BayCellPainter, weightsReadOnEveryPortFillAndOnEmptyAndTwinCellsInBothLooks)
{
    std::vector<uint32_t> fills { BayColors::white, 0xFFF3F3F3, BayColors::grey };
    for (const MappingColor& port : destinationPalette)
        fills.push_back(port.color);
    // The look's own text colour is white in the dark: it must not be used on pastel port fills.
    for (bool dark : { false, true }) {
        BayCellPainter::Style style;
        style.dark = dark;
        style.text = ColorConst::of(ColorRole::text, dark);
        for (uint32_t fill : fills) {
            // The text is chosen against the adapted box colour and not the raw fill, because in
            // the dark look white and grey fills are replaced by dark ones.
            const QColor box = BayCellPainter::adaptiveBoxColor(dark, fill);
            const QColor text = BayCellPainter::textColor(box, style);
            EXPECT_GE(ColorConst::contrastRatio(box, text), 4.5)
                << (dark ? "dark " : "light ") << std::hex << fill << " text " << text.name().toStdString();
        }
    }
    BayCellPainter::Style style;
    style.text = QColor(0xFF123456);
    EXPECT_EQ(BayCellPainter::textColor(Qt::transparent, style), style.text) << "a cell without fill keeps the look's";
}

TEST(BayCellPainter, namesTheCargoByReeferAndDangerousGoods)
{
    struct Case {
        std::optional<std::string> isTemp;
        std::optional<std::string> imo;
        const char* letters;
    };
    // A 0 or 2 in isTemp gives the R, while 1, an empty text and none do not; a non-empty imo
    // gives the I, which comes first. An empty imo counts as none, as the second case shows.
    const Case cases[] = {
        { "0", std::nullopt, "R" },
        { "2", "", "R" },
        { "0", "IMO", "IR" },
        { "2", "IMO", "IR" },
        { "1", "IMO", "I" },
        { "", "IMO", "I" },
        { "1", std::nullopt, "" },
        { std::nullopt, std::nullopt, "" },
    };
    for (const Case& c : cases) {
        DataInfo container;
        container.isTemp = c.isTemp;
        container.imo = c.imo;
        EXPECT_STREQ(BayCellPainter::cargoLetters(container), c.letters)
            << c.isTemp.value_or("none") << "/" << c.imo.value_or("none");
    }
}
