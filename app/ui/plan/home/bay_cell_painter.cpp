/*
 * Draws one bay cell through the caller's painter from the data passed in, keeping no state
 * between calls. paint looks the container's marks up once as a bit mask, which then picks the
 * border's colour and width and each corner mark. The drawing order matters, since later steps
 * cover earlier ones: fill, border, value, selection outline, then the marks and cargo letters. A
 * cell without a container stops after the outline.
 */
#include "ui/plan/home/bay_cell_painter.h"

#include "kit/look/color_const.h"
#include "kit/look/font_const_style.h"
#include "models/data_info.h"
#include "ui/plan/home/bay_mark_sets.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr double markSide = 7;

bool isPaleFill(uint32_t color)
{
    return color == BayColors::white || color == 0xFFF3F3F3 || color == 0xFFFAFAFA;
}

// A container without isTemp is no reefer, and neither is one with another text than these two.
bool isReefer(const DataInfo& container)
{
    return container.isTemp && (*container.isTemp == "0" || *container.isTemp == "2");
}

bool hasImo(const DataInfo& container)
{
    return container.imo && !container.imo->empty();
}

} // namespace

QColor BayCellPainter::adaptiveBoxColor(bool dark, uint32_t color)
{
    // Colour 0 stands for no fill. The zero alpha it yields is also what makes textColor fall back
    // to the look's own text colour.
    if (color == 0)
        return Qt::transparent;
    if (isPaleFill(color))
        return ColorConst::of(ColorRole::bayPaleFill, dark);
    if (color == BayColors::grey)
        return dark ? ColorConst::bayDarkTwinFill() : QColor::fromRgba(BayColors::grey);
    return QColor::fromRgba(color);
}

QColor BayCellPainter::cellBorderColor(bool dark, const BayDisplayData& cell, unsigned marks)
{
    QColor color = QColor::fromRgba(cell.borderColor);
    if (cell.container) {
        // A fault wins over a manifest match, and a grey cell keeps its own border on a match.
        // borderWidth tests the same conditions in the same order, so change both together or
        // colour and thickness will disagree.
        if (marks & BayMarkSets::fault)
            color = ColorConst::bayFaultRed();
        else if ((marks & BayMarkSets::manifestMatch) && cell.color != BayColors::grey)
            color = ColorConst::blueColor();
    }
    if (dark && color.rgba() == BayColors::white)
        color = ColorConst::bayDarkPaleFill();
    return color;
}

int BayCellPainter::borderWidth(const BayDisplayData& cell, unsigned marks)
{
    if (!cell.container)
        return 1;
    if (marks & BayMarkSets::fault)
        return 2;
    if ((marks & BayMarkSets::manifestMatch) && cell.color != BayColors::grey)
        return 2;
    return 1;
}

const char* BayCellPainter::cargoLetters(const DataInfo& container)
{
    // For example, isTemp "2" with an empty imo gives "R", and with a filled one "IR".
    if (isReefer(container))
        return hasImo(container) ? "IR" : "R";
    return hasImo(container) ? "I" : "";
}

QColor BayCellPainter::textColor(const QColor& fill, const Style& style)
{
    return fill.alpha() == 0 ? style.text : ColorConst::readableTextOn(fill);
}

void BayCellPainter::paint(QPainter& painter, const QRectF& rect, const BayDisplayData& cell, bool selected,
    const BayMarkSets& markSets, const Style& style)
{
    const unsigned marks = cell.container ? markSets.marksOf(*cell.container) : 0;
    const QColor fill = adaptiveBoxColor(style.dark, cell.color);
    painter.fillRect(rect, fill);
    const QColor text = textColor(fill, style);

    const int width = borderWidth(cell, marks);
    QPen border(cellBorderColor(style.dark, cell, marks), width);
    border.setJoinStyle(Qt::MiterJoin);
    painter.setPen(border);
    painter.setBrush(Qt::NoBrush);
    // A pen is centred on its path, so the path moves in by half the width. A border of 2 in a
    // 40-wide cell runs along 1 and 39 and stays off the neighbours.
    const double inset = width / 2.0;
    painter.drawRect(rect.adjusted(inset, inset, -inset, -inset));

    // Both -1 and 0 leave the cell without a number.
    if (cell.value != -1 && cell.value != 0) {
        painter.setPen(text);
        painter.setFont(FontConstStyle::poppins(style.cellHeight > 28 ? 12 : 8));
        painter.drawText(rect, Qt::AlignCenter, QString::number(cell.value));
    }
    if (selected) {
        // This follows the same path as a border of width 2, so selecting a cell hides its fault
        // or match border.
        painter.setPen(QPen(ColorConst::baySelection(), 2));
        painter.drawRect(rect.adjusted(1, 1, -1, -1));
    }
    if (!cell.container)
        return;

    if (marks & BayMarkSets::searchHit) {
        // The hit's triangle lies in the square of the cell's width from its top-left corner.
        const double s = style.cellWidth;
        const QPointF origin = rect.topLeft();
        QPainterPath triangle;
        // With s = 40 the corners are (24, 40), (40, 24) and (40, 40) from the cell's top-left.
        triangle.moveTo(origin + QPointF(0.6 * s, s));
        triangle.lineTo(origin + QPointF(s, 0.6 * s));
        triangle.lineTo(origin + QPointF(s, s));
        triangle.closeSubpath();
        painter.fillPath(triangle, ColorConst::baySearchHit());
    }
    // QRectF's right() is x plus width, so in a 40-wide cell starting at 0 this square spans x 32
    // to 39.
    if (marks & BayMarkSets::reportedStamped)
        painter.fillRect(
            QRectF(rect.right() - 1 - markSide, rect.top() + 1, markSide, markSide), ColorConst::blueColor());
    QFont letters = FontConstStyle::poppins(12);
    if (marks & BayMarkSets::inputAlert) {
        painter.setFont(letters);
        painter.setPen(text);
        const QFontMetricsF metrics(letters);
        // Text drawn at a point sits on its baseline, so the descent is taken off to keep the
        // letter above the bottom edge.
        painter.drawText(QPointF(rect.left() + 3, rect.bottom() - 1 - metrics.descent()), "A");
    }
    if (marks & BayMarkSets::reportedUnstamped)
        painter.fillRect(
            QRectF(rect.left() + 1, rect.bottom() - 1 - markSide, markSide, markSide), ColorConst::bayUnstamped());
    // Drawn after the search triangle, so where both fall in the bottom-right corner the square
    // stays visible.
    if (marks & BayMarkSets::highlight)
        painter.fillRect(QRectF(rect.right() - 1 - markSide, rect.bottom() - 1 - markSide, markSide, markSide),
            ColorConst::bayFaultRed());
    const char* cargo = cargoLetters(*cell.container);
    if (*cargo) {
        painter.setFont(letters);
        // QByteArray compares the text, not the pointers. "IR" and "I" keep the full text colour.
        const bool faint = style.faintReeferLetter && QByteArray(cargo) == "R";
        painter.setPen(faint ? ColorConst::bayFaintLetter() : text);
        const QFontMetricsF metrics(letters);
        painter.drawText(QPointF(rect.left() + 2, rect.top() + metrics.ascent()), cargo);
    }
}
