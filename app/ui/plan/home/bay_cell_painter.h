#pragma once

#include "kit/look/color_const.h"
#include "models/bay_display_data.h"

#include <QColor>
#include <QRectF>

class BayMarkSets;
class QPainter;

// Paints one bay cell: its fill and border by the theme, its value, the selection outline and the
// container's marks (search-hit triangle, report squares, "A", highlight, cargo letters).
class BayCellPainter {
public:
    struct Style {
        bool dark = false;
        double cellHeight = 40;
        double cellWidth = 40;
        // The single-bay view draws a plain reefer's "R" faintly.
        bool faintReeferLetter = false;
        QColor text = ColorConst::blackColor(nullptr);
    };

    static QColor adaptiveBoxColor(bool dark, uint32_t color);
    static QColor cellBorderColor(bool dark, const BayDisplayData& cell, unsigned marks);
    // The text and letters of a cell: the look's text on an empty cell, else what reads on the fill.
    static QColor textColor(const QColor& fill, const Style& style);
    static int borderWidth(const BayDisplayData& cell, unsigned marks);
    // "IR", "R", "I" or nothing.
    static const char* cargoLetters(const DataInfo& container);

    static void paint(QPainter& painter, const QRectF& rect, const BayDisplayData& cell, bool selected,
        const BayMarkSets& marks, const Style& style);
};
