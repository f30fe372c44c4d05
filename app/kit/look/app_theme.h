#pragma once

#include <QPalette>
#include <QString>

// The two looks of the application: a palette and a style sheet, both in Poppins with the brand blue
// 0xFF0077B6 as the seed; their colours are ColorConst's roles. Screens mark widgets for the sheet with
// object names and properties, so a theme change reaches them. A screen's own style sheet sets sizes, borders
// and fonts, and every colour in it comes from a ColorConst role, as does every colour a screen paints:
//   objectName "appBar" / "appBarTitle"      the blue bar on top of a page
//   objectName "dialogTitle" / "dialogContent", or any text role (FontConstStyle::setRole)
//   property buttonStyle = "text" | "outlined" | "link" | "icon" on a QPushButton (default: filled);
//            "link" with underline = true is underlined
//   property buttonSize = "tall": 52 high (the account forms' main buttons); "send": 160 x 45
//   property card = true on a QFrame          the card colour, rounded
//   property dialogStrip = true on a QLabel   a dialog's title on a brand-blue strip
//   property cellBorders = true on a QTableView   the table-border colour around every cell
//   property fieldStyle = "outlined" | "labelled" | "profile" on a text editor (default: filled, radius 14)
// The palette's Base is the card colour (cards and dialogs paint with it).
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
