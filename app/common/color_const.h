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
    // Icons and hints that should recede: the search and clear marks of filter fields.
    static QColor hintColor(const QWidget* context);
    // Boxes that stand out from a dimmed page (the "Loading...." box).
    static QColor cardColor(const QWidget* context);
    // The lines around the cells of data tables.
    static QColor tableBorderColor(const QWidget* context);
    // Text on the brand blue (title bands, highlighted table rows).
    static QColor onBlueColor() { return QColor(0xFFFFFFFF); }

    static bool isDark(const QWidget* context);
};
