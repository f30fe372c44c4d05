#pragma once

#include <QColor>
#include <QFont>

class QWidget;

struct TextStyle {
    QFont font;
    QColor color;
    // "font-size: ..px; font-weight: ..; color: #.." for a widget's style sheet.
    QString styleSheet() const;
};

// Shared text styles of the screens.
class FontConstStyle {
public:
    static TextStyle headingStyle(const QWidget* context);
    static QFont buttonTextStyle();
    // A caption over its value (small, medium weight) and the value itself (grey).
    static TextStyle captionStyle(const QWidget* context);
    static TextStyle valueStyle(const QWidget* context);
    // The bold label over a form field.
    static TextStyle fieldLabelStyle(const QWidget* context);
    // Poppins at a pixel size and weight (400 normal ... 700 bold).
    static QFont poppins(int pixelSize, int weight = 400);
};
