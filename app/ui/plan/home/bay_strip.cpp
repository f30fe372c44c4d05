/*
 * Shows one bay group as a painted grid of cells in a strip that scrolls sideways, with its labels
 * below. The grid turns cell positions into pixels and back, while the strip sizes everything
 * around it and handles the mouse through an event filter. setStyle must be called before the
 * strip is usable, since it gives the grid its cell size and then fits box, labels and strip to
 * it. A press that stays put is a tap on a cell; one that moves drags the strip and the page.
 */
#include "ui/plan/home/bay_strip.h"

#include "kit/look/color_const.h"
#include "kit/look/font_const_style.h"
#include "kit/widgets/sideways_wheel.h"
#include "models/bay_list_data.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace {

// The style sheet, the layout margins and the size sums in relayout all use this value and have to
// agree, or the border would overlap the cells.
constexpr int boxBorder = 2;

// The first row sets the width of the whole grid. A shorter row leaves its right end unpainted.
int columnsOf(const BayListData& group)
{
    return group.cells.empty() ? 0 : static_cast<int>(group.cells.front().size());
}

} // namespace

BayGridWidget::BayGridWidget(const BayListData& group, const BayMarkSets& marks, QWidget* parent)
    : QWidget(parent)
    , group_(group)
    , marks_(marks)
{
    setObjectName("bayGrid");
    // Cells can have a transparent fill, so the background has to be drawn beneath them.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void BayGridWidget::setStyle(const BayCellPainter::Style& style, const BayDisplayData* selected)
{
    style_ = style;
    selected_ = selected;
    // Rounded up so that a fractional zoom does not cut the last cell: 3 columns of 10.5 take 32
    // pixels, not 31.
    setFixedSize(static_cast<int>(std::ceil(columnsOf(group_) * style.cellWidth)),
        static_cast<int>(std::ceil(group_.cells.size() * style.cellHeight)));
    update();
}

void BayGridWidget::setSelected(const BayDisplayData* selected)
{
    if (selected_ == selected)
        return;
    selected_ = selected;
    update();
}

// Rounds outwards to whole pixels: with cells 10.5 wide, column 1 runs from 10.5 to 21 and the
// result covers 10 to 21.
QRect BayGridWidget::cellRect(int row, int column) const
{
    return QRectF(column * style_.cellWidth, row * style_.cellHeight, style_.cellWidth, style_.cellHeight)
        .toAlignedRect();
}

const BayDisplayData* BayGridWidget::cellAt(const QPoint& point) const
{
    // Checked first, as a zero size would divide by zero and a negative point cannot be turned
    // into an unsigned index.
    if (style_.cellWidth <= 0 || style_.cellHeight <= 0 || point.x() < 0 || point.y() < 0)
        return nullptr;
    // With cells 40 high, y = 85 gives 2.125 and so row 2.
    const size_t row = static_cast<size_t>(point.y() / style_.cellHeight);
    const size_t column = static_cast<size_t>(point.x() / style_.cellWidth);
    if (row >= group_.cells.size() || column >= group_.cells[row].size())
        return nullptr;
    return &group_.cells[row][column];
}

void BayGridWidget::paintEvent(QPaintEvent* event)
{
    // Without rows the upper bound rows - 1 would be -1, below the lower bound of 0, which
    // std::clamp does not allow.
    if (group_.cells.empty())
        return;
    QPainter painter(this);
    const QRect exposed = event->rect();
    const int rows = static_cast<int>(group_.cells.size());
    const int columns = columnsOf(group_);
    // Only the cells touching the exposed area are painted. With cells 40 high, an area from y 85
    // to 130 needs rows 2 and 3.
    const int firstRow = std::clamp(static_cast<int>(exposed.top() / style_.cellHeight), 0, rows - 1);
    const int lastRow = std::clamp(static_cast<int>(exposed.bottom() / style_.cellHeight), 0, rows - 1);
    const int firstColumn = std::clamp(static_cast<int>(exposed.left() / style_.cellWidth), 0, columns - 1);
    const int lastColumn = std::clamp(static_cast<int>(exposed.right() / style_.cellWidth), 0, columns - 1);
    for (int row = firstRow; row <= lastRow; ++row) {
        const auto& line = group_.cells[static_cast<size_t>(row)];
        for (int column = firstColumn; column <= lastColumn && column < static_cast<int>(line.size()); ++column) {
            const BayDisplayData& cell = line[static_cast<size_t>(column)];
            const QRectF rect(column * style_.cellWidth, row * style_.cellHeight, style_.cellWidth, style_.cellHeight);
            // Selection is told by address, so the selected pointer must be to a cell of this very
            // group; an equal copy would not match.
            BayCellPainter::paint(painter, rect, cell, &cell == selected_, marks_, style_);
        }
    }
}

BayStrip::BayStrip(const BayListData& group, const BayMarkSets& marks, bool withHint, int labelLineHeight,
    QScrollArea* page, QWidget* parent)
    : QScrollArea(parent)
    , grid_(new BayGridWidget(group, marks))
    , content_(new QWidget)
    , labelLine_(new QWidget)
    , page_(page)
    , labelLineHeight_(labelLineHeight)
{
    setObjectName("bayStrip");
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // relayout sets the content's size itself, so the scroll area must not stretch it.
    setWidgetResizable(false);

    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* box = new QFrame;
    box_ = box;
    box->setObjectName("bayBox");
    // The border follows the look in force, also after a change of theme.
    box->setStyleSheet(QStringLiteral("#bayBox { border: %1px solid palette(window-text); }").arg(boxBorder));
    auto* boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(boxBorder, boxBorder, boxBorder, boxBorder);
    boxLayout->setSpacing(0);
    if (withHint) {
        // Not in the box's layout: placeHint keeps it over the part of the box in sight.
        auto* hint = new QLabel(
            "Select any box to view container details\nScroll left/right, up/down to view all containers", box);
        hint->setObjectName("bayHint");
        // Its colour is the theme's link colour, which reads on the page in both looks.
        hint->setStyleSheet(QStringLiteral("font-size: 12px; font-weight: 500; padding: 4px;"));
        hint_ = hint;
        connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &BayStrip::placeHint);
    }
    // The box can be wider than the grid when the hint is, and the grid then stays at the left,
    // above its labels.
    boxLayout->addWidget(grid_, 0, Qt::AlignLeft);
    column->addWidget(box, 0, Qt::AlignLeft);

    auto* line = new QHBoxLayout(labelLine_);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(0);
    // Equal stretch gives the key the left half of the line and the label the right half.
    for (const QString& text : { QString::number(group.bayKey), QString::fromStdString(group.bayLabel) }) {
        auto* label = new QLabel(text);
        label->setObjectName("bayLabel");
        label->setAlignment(Qt::AlignCenter);
        label->setFont(FontConstStyle::poppins(13, 500));
        line->addWidget(label, 1);
    }
    column->addWidget(labelLine_, 0, Qt::AlignLeft);
    setWidget(content_);

    grid_->installEventFilter(this);
    viewport()->installEventFilter(this);
    scrollSidewaysOnShiftWheel(this);
    grid_->setCursor(Qt::PointingHandCursor);
}

void BayStrip::setStyle(const BayCellPainter::Style& style, const BayDisplayData* selected)
{
    // The grid goes first, because relayout measures everything from its new size.
    grid_->setStyle(style, selected);
    relayout();
}

void BayStrip::relayout()
{
    labelLine_->setFixedSize(grid_->width(), labelLineHeight_ > 0 ? labelLineHeight_ : 22);
    // The sizes are known here; asking the layouts before they ran gives stale hints.
    const int hintHeight = hint_ ? hint_->sizeHint().height() : 0;
    // The box takes the wider of grid and hint: a grid of 80 and a hint of 300 make 304 with both
    // borders.
    const int boxWidth = std::max(grid_->width(), hint_ ? hint_->sizeHint().width() : 0) + 2 * boxBorder;
    const int boxHeight = hintHeight + grid_->height() + 2 * boxBorder;
    // The hint is outside the layout, so the top margin makes the room for it and pushes the grid
    // down.
    box_->layout()->setContentsMargins(boxBorder, boxBorder + hintHeight, boxBorder, boxBorder);
    box_->setFixedSize(boxWidth, boxHeight);
    content_->setFixedSize(std::max(boxWidth, labelLine_->width()), boxHeight + labelLine_->height());
    // Height for the horizontal bar is set aside even when it is not shown, so its appearing does
    // not cover the labels.
    setFixedHeight(content_->height() + horizontalScrollBar()->sizeHint().height());
    if (hint_)
        hint_->resize(hint_->sizeHint());
    placeHint();
}

void BayStrip::placeHint()
{
    if (!hint_)
        return;
    // The box starts at the content's left edge, which the bar's value has scrolled out of sight.
    const int furthest = box_->width() - boxBorder - hint_->width();
    // With a box of 1000 and a hint of 300 the furthest place is 698: a bar value of 500 puts the
    // hint at 500, and 900 stops at 698. The inner max keeps the bounds in order if the hint does
    // not fit.
    hint_->move(std::clamp(horizontalScrollBar()->value(), boxBorder, std::max(boxBorder, furthest)), boxBorder);
}

void BayStrip::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    placeHint();
}

// Returning true ends the event here; false lets the watched widget and other filters have it.
bool BayStrip::eventFilter(QObject* watched, QEvent* event)
{
    // The bar is asked for only by the events this strip acts on, never by what its parts see as they go.
    switch (event->type()) {
    case QEvent::Wheel: {
        auto* wheel = static_cast<QWheelEvent*>(event);
        if (wheel->modifiers() & Qt::ShiftModifier) {
            // Sideways, as every table: the kit's filter on the viewport takes it, also from the cells.
            if (watched == viewport())
                return false;
            // The viewport's filters see the event now, this one included, which lets it through
            // by the test above.
            QCoreApplication::sendEvent(viewport(), event);
            return true;
        }
        if (page_) {
            // The page scrolls, not the strip; its bar takes the same wheel event.
            QCoreApplication::sendEvent(page_->verticalScrollBar(), event);
            return true;
        }
        return false;
    }
    case QEvent::MouseButtonPress: {
        if (watched != grid_)
            return false;
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton)
            return false;
        pressed_ = true;
        dragging_ = false;
        // Global coordinates are needed because the grid moves under the pointer while it is
        // dragged, which would distort local ones.
        pressAt_ = mouse->globalPosition().toPoint();
        pressHorizontal_ = horizontalScrollBar()->value();
        pressVertical_ = page_ ? page_->verticalScrollBar()->value() : 0;
        return true;
    }
    case QEvent::MouseMove: {
        if (watched != grid_ || !pressed_)
            return false;
        const QPoint moved = static_cast<QMouseEvent*>(event)->globalPosition().toPoint() - pressAt_;
        // Below the platform's drag distance a shaky press still counts as a tap. Once passed,
        // dragging holds until release, even if the pointer comes back.
        if (!dragging_ && moved.manhattanLength() >= QApplication::startDragDistance())
            dragging_ = true;
        if (dragging_) {
            // Measured from the press, not from the last move, so no error adds up. A bar at 200
            // with the pointer 50 to the left goes to 250.
            horizontalScrollBar()->setValue(pressHorizontal_ - moved.x());
            if (page_)
                page_->verticalScrollBar()->setValue(pressVertical_ - moved.y());
        }
        return true;
    }
    case QEvent::MouseButtonRelease: {
        if (watched != grid_ || !pressed_)
            return false;
        pressed_ = false;
        if (!dragging_) {
            // The local position fits cellAt's coordinates. A release outside the grid gives null
            // there, so no tap is sent.
            if (const BayDisplayData* cell = grid_->cellAt(static_cast<QMouseEvent*>(event)->position().toPoint()))
                emit cellTapped(cell);
        }
        dragging_ = false;
        return true;
    }
    default:
        return false;
    }
}

#include "moc_bay_strip.cpp"
