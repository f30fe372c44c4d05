#pragma once

#include "ui/plan/home/bay_cell_painter.h"

#include <QPoint>
#include <QScrollArea>

class BayMarkSets;
class QScrollBar;
struct BayListData;

// The cells of one bay group. It paints only the cells the paint event exposes.
class BayGridWidget : public QWidget {
    Q_OBJECT
public:
    BayGridWidget(const BayListData& group, const BayMarkSets& marks, QWidget* parent = nullptr);

    void setStyle(const BayCellPainter::Style& style, const BayDisplayData* selected);
    void setSelected(const BayDisplayData* selected);
    // The cell under a point of this widget, or nullptr.
    const BayDisplayData* cellAt(const QPoint& point) const;
    QRect cellRect(int row, int column) const;
    const BayListData& group() const { return group_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const BayListData& group_;
    const BayMarkSets& marks_;
    BayCellPainter::Style style_;
    const BayDisplayData* selected_ = nullptr;
};

// One group's framed box (with the hint on top when asked), its key and label line below, scrolling
// sideways together. The hint stays whole in sight at any sideways position: the plans open scrolled to
// their right end. A mouse drag moves this strip (and the page up and down); a press released
// without moving is a tap on a cell. The wheel scrolls the page; Shift with the wheel scrolls the strip.
class BayStrip : public QScrollArea {
    Q_OBJECT
public:
    BayStrip(const BayListData& group, const BayMarkSets& marks, bool withHint, int labelLineHeight, QScrollArea* page,
        QWidget* parent = nullptr);

    void setStyle(const BayCellPainter::Style& style, const BayDisplayData* selected);
    BayGridWidget* grid() const { return grid_; }

signals:
    void cellTapped(const BayDisplayData* cell);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void relayout();
    void placeHint();

    BayGridWidget* grid_;
    QWidget* content_;
    QWidget* box_ = nullptr;
    QWidget* hint_ = nullptr;
    QWidget* labelLine_;
    QScrollArea* page_;
    int labelLineHeight_;
    bool pressed_ = false;
    bool dragging_ = false;
    QPoint pressAt_;
    int pressHorizontal_ = 0;
    int pressVertical_ = 0;
};
