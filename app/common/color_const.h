#pragma once

#include <QColor>

class QWidget;

// Colours that depend on whether the look around a widget is dark (nullptr: the application's look).
class ColorConst {
public:
    static QColor greyShade(const QWidget* context);
    static QColor greyColor(const QWidget* context);
    static QColor whiteColor(const QWidget* context);
    static QColor blackColor(const QWidget* context);
    static QColor blueColor() { return QColor(0xFF0077B6); }
    // The grey of values under their captions and of notes.
    static QColor secondaryTextColor(const QWidget* context);
    // Messages that refuse an entry (field validators).
    static QColor errorColor(const QWidget* context);
    // Body text of the guides and legal texts: white on dark, near-black on light.
    static QColor bodyTextColor(const QWidget* context);
    // Good-news icons (an update found, up to date).
    static QColor successColor(const QWidget* context);
    // The knob of a switch that is off.
    static QColor switchKnobColor(const QWidget* context);
    // The frame around the guide's pictures.
    static QColor pictureFrameColor(const QWidget* context);

    static bool isDark(const QWidget* context);
};
