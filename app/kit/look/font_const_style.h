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

// The named text styles of the screens. A widget given a role keeps it across theme changes: the
// theme's style sheet sizes and colours every role.
//
//   FontConstStyle::setRole(title, TextRole::productTitle);
enum class TextRole {
    productTitle, // the product name over the account forms: 28, bold
    splashTitle, // 25, bold
    heading, // a screen's heading: 24, bold
    chooserHeading, // 20, bold; white on the dark gradient, black at 87 % on the light one
    body, // 14
    hint, // 14, the grey of notes
    formLabel, // the caption above an account field: 14, weight 600
    fieldLabel, // the label of the shared labelled field: 16, bold
    dialogTitle, // 18, weight 600
    dialogContent, // 16
    error, // 12, the error colour
    appBarTitle, // 20, weight 600, white
    screenTitle, // a title beside the back arrow: 20, weight 600
    sectionHeading, // a heading over a form: 22, weight 600
};

class FontConstStyle {
public:
    static QFont buttonTextStyle();
    // A caption over its value (small, medium weight) and the value itself (grey).
    static TextStyle captionStyle(const QWidget* context);
    static TextStyle valueStyle(const QWidget* context);
    // The bold label over a form field.
    static TextStyle fieldLabelStyle(const QWidget* context);

    // The text levels of the guides, the legal texts and the settings.
    static QFont sectionTitleStyle() { return poppins(18, 500); } // a collapsible section's title
    static QFont titleLineStyle() { return poppins(19, 500); } // "INSTRUCTIONS TO USE", legal header lines
    static QFont subtitleStyle() { return poppins(15, 500); } // a guide's name, legal headings
    static QFont guideHeadingStyle(); // 17 bold underlined
    static QFont subHeadingStyle() { return poppins(15, 500); }
    static QFont bodyTextStyle() { return poppins(12, 400); }
    static QFont ruleTitleStyle() { return poppins(15, 400); } // an input-alert rule's title
    static QFont contactLabelStyle() { return poppins(16, 500); }
    static QFont statusTitleStyle() { return poppins(18, 700); } // "Update is available!"
    static QFont statusTextStyle() { return poppins(14, 400); }
    static QFont statusHintStyle() { return poppins(12, 400); } // "Tap to check again"
    // Running text of reference pages and table cells.
    static QFont referenceBodyStyle();
    // The titles of the sections of a reference page: bold and underlined.
    static QFont referenceSectionTitleStyle();
    // The heading above a shown record (for example "Alarm Code: AL05").
    static QFont recordHeadingStyle();
    // Titles of dialogs and collapsible sections.
    static QFont titleStyle();
    // Poppins at a pixel size and weight (400 normal ... 700 bold).
    static QFont poppins(int pixelSize, int weight = 400);

    static void setRole(QWidget* widget, TextRole role);
    // The role's font and its colour in the look around `context`, for painted text.
    static TextStyle style(TextRole role, const QWidget* context);
    static const char* roleName(TextRole role);
    // The theme's style sheet rules of every role, light or dark.
    static QString roleSheet(bool dark);
};
