#pragma once

#include <QFont>
#include <QRect>
#include <QString>

#include <vector>

// What a widget paints itself, with no child widget to show it: its words and its marks (icons, the
// ring of a round check). Both must stand out from what lies behind them, so a widget that paints
// them names where they are, in its own coordinates, for the tools that check how they read.
class PaintedContent {
public:
    struct Text {
        QRect rect;
        QString text;
        QFont font;
    };

    virtual ~PaintedContent() = default;
    virtual std::vector<Text> paintedTexts() const { return {}; }
    virtual std::vector<QRect> paintedMarks() const { return {}; }
};
