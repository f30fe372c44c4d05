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
    // Running text of reference pages and table cells.
    static QFont bodyTextStyle();
    // The titles of the sections of a reference page: bold and underlined.
    static QFont sectionTitleStyle();
    // The heading above a shown record (for example "Alarm Code: AL05").
    static QFont recordHeadingStyle();
    // Titles of dialogs and collapsible sections.
    static QFont titleStyle();
    // Poppins at a pixel size and weight (400 normal ... 700 bold).
    static QFont poppins(int pixelSize, int weight = 400);
};
