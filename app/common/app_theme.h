#pragma once

#include <QPalette>
#include <QString>

// The two looks of the application: a palette and a style sheet, both in Poppins with the brand blue
// 0xFF0077B6 as the seed. Screens mark widgets for the sheet with object names and properties:
//   objectName "appBar" / "appBarTitle"      the blue bar on top of a page
//   objectName "dialogTitle" / "dialogContent"
//   property buttonStyle = "text" | "outlined" | "icon" (round, one glyph) on a QPushButton (default: filled)
//   property card = true on a QFrame
struct ThemeData {
    bool dark = false;
    QPalette palette;
    QString styleSheet;
};

class AppTheme {
public:
    static ThemeData lightTheme();
    static ThemeData darkTheme();
    static void apply(const ThemeData& theme);
    // Loads the bundled Poppins files; false when none could be loaded.
    static bool loadFonts();
};
