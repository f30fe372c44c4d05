/*
 * Builds the light and dark looks from one colour set each and applies a look to the whole
 * application. lightTheme() and darkTheme() fill a Colors value, from which paletteFor() makes the
 * palette and sheetFor() fills the placeholders of a shared style sheet. Nothing changes on screen
 * until apply() is called with the result. The sheet asks for Poppins by name, so loadFonts()
 * should run before text is shown.
 */
#include "common/app_theme.h"

#include "platform/app_assets.h"

#include <QApplication>
#include <QDebug>
#include <QFontDatabase>

namespace {

// Both themes fill this by position, so a field added or moved here needs the same change in both
// lists. Two swapped colours would still compile.
struct Colors {
    QColor primary;
    QColor onPrimary;
    QColor background;
    QColor card;
    QColor text;
    QColor dialogTitle;
    QColor dialogContent;
    QColor inputFill;
    QColor hint;
    QColor outline;
    QColor disabledText;
    QColor accentText;
};

// Writes alpha on the 0 to 255 scale, which Qt style sheets accept: QColor(0, 0, 0, 222) gives
// "rgba(0, 0, 0, 222)".
QString rgba(const QColor& color)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(color.alpha());
}

QPalette paletteFor(const Colors& c, bool dark)
{
    QPalette palette;
    palette.setColor(QPalette::Window, c.background);
    palette.setColor(QPalette::WindowText, c.text);
    palette.setColor(QPalette::Base, c.card);
    palette.setColor(QPalette::AlternateBase, dark ? QColor(0xFF262626) : QColor(0xFFF2F5F9));
    palette.setColor(QPalette::Text, c.text);
    palette.setColor(QPalette::Button, c.card);
    palette.setColor(QPalette::ButtonText, c.text);
    palette.setColor(QPalette::Highlight, QColor(0xFF0077B6));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::PlaceholderText, c.hint);
    palette.setColor(QPalette::ToolTipBase, c.card);
    palette.setColor(QPalette::ToolTipText, c.text);
    palette.setColor(QPalette::Link, c.primary);
    // The calls above set a role for all colour groups, the disabled one included, so these
    // overrides must come after them.
    palette.setColor(QPalette::Disabled, QPalette::Text, c.disabledText);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, c.disabledText);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, c.disabledText);
    return palette;
}

QString sheetFor(const Colors& c)
{
    // Names between percent signs are filled in below; colours written out directly are the same
    // in both themes. Rules with a buttonStyle are more specific than the plain QPushButton rule
    // and override only what they name. The icon style therefore keeps the blue fill, and its
    // radius of 20px is half its 40px minimum size, which makes it round.
    QString sheet = QStringLiteral(R"(
* { font-family: "Poppins"; }
QWidget { color: %TEXT%; }
QMainWindow, QDialog { background-color: %BG%; }
QWidget#appBar { background-color: #0077B6; }
QLabel#appBarTitle { color: white; font-size: 20px; font-weight: 600; }
QWidget#appBar QToolButton { color: white; background: transparent; border: none; }
QLabel#dialogTitle { color: %DTITLE%; font-size: 18px; font-weight: 600; }
QLabel#dialogContent { color: %DCONTENT%; font-size: 16px; }
QFrame[card="true"] { background-color: %CARD%; border-radius: 12px; }
QLineEdit, QTextEdit, QPlainTextEdit {
    background-color: %FILL%; border: none; border-radius: 14px; padding: 8px 12px;
    selection-background-color: #0077B6;
}
QPushButton {
    background-color: #0077B6; color: white; border: none; border-radius: 12px;
    min-width: 120px; min-height: 48px; padding: 0 16px; font-size: 15px; font-weight: 600;
}
QPushButton:hover { background-color: #1A86C0; }
QPushButton:pressed { background-color: #006299; }
QPushButton:disabled { background-color: %DISABLEDBG%; color: %DISABLED%; }
QPushButton[buttonStyle="text"] {
    background: transparent; color: %ACCENT%; min-width: 88px; min-height: 44px; border-radius: 8px;
    font-size: 14px; font-weight: 500;
}
QPushButton[buttonStyle="text"]:hover { background-color: rgba(0, 119, 182, 30); }
QPushButton[buttonStyle="outlined"] {
    background: transparent; color: %ACCENT%; min-width: 88px; min-height: 44px; border-radius: 12px;
    border: 1.5px solid #0077B6; font-size: 14px; font-weight: 500;
}
QPushButton[buttonStyle="outlined"]:hover { background-color: rgba(0, 119, 182, 30); }
QPushButton[buttonStyle="icon"] { min-width: 40px; min-height: 40px; padding: 0; border-radius: 20px; }
QCheckBox { spacing: 10px; }
QCheckBox::indicator { width: 18px; height: 18px; border: 2px solid %OUTLINE%; border-radius: 4px; background: transparent; }
QCheckBox::indicator:hover { border-color: #0077B6; }
QCheckBox::indicator:checked { background-color: #0077B6; border-color: #0077B6; image: url(%CHECK%); }
QCheckBox::indicator:disabled { border-color: %DISABLED%; }
QScrollArea { background: transparent; border: none; }
QToolTip { color: %TEXT%; background-color: %CARD%; border: 1px solid %OUTLINE%; }
)");
    // Each replace() edits the sheet in place and returns it, which allows the chain. The closing
    // percent sign keeps %DISABLED% from matching inside %DISABLEDBG%, so the order of these two
    // does not matter. lighter(110) raises the brightness of the outline by a tenth: the light
    // theme's 207 becomes about 228.
    sheet.replace("%TEXT%", rgba(c.text))
        .replace("%BG%", rgba(c.background))
        .replace("%DTITLE%", rgba(c.dialogTitle))
        .replace("%DCONTENT%", rgba(c.dialogContent))
        .replace("%CARD%", rgba(c.card))
        .replace("%FILL%", rgba(c.inputFill))
        .replace("%PRIMARY%", rgba(c.primary))
        .replace("%ACCENT%", rgba(c.accentText))
        .replace("%OUTLINE%", rgba(c.outline))
        .replace("%DISABLED%", rgba(c.disabledText))
        .replace("%DISABLEDBG%", rgba(c.outline.lighter(110)))
        .replace("%CHECK%", AppAssets::path("assets/icons/check_white.png"));
    return sheet;
}

} // namespace

ThemeData AppTheme::lightTheme()
{
    // The light primary is the seed's tone-40 shade, as a generated light scheme gives it.
    const Colors c { QColor(0xFF00629B), Qt::white, QColor(0xFFEFF4FB), QColor(0xFFFFFFFF), QColor(0xFF1E1E1E),
        QColor(0xFF000000), QColor(0, 0, 0, 222), QColor(0xFFF5F5F5), QColor(0xFF9E9E9E), QColor(0xFFC2C7CF),
        QColor(0xFF9E9E9E), QColor(0xFF0077B6) };
    return { false, paletteFor(c, false), sheetFor(c) };
}

ThemeData AppTheme::darkTheme()
{
    // QColor built from a single number ignores its alpha byte and is opaque. The dialog text is
    // partly transparent and so needs the form with four arguments.
    const Colors c { QColor(0xFF0077B6), Qt::white, QColor(0xFF121212), QColor(0xFF1E1E1E), QColor(0xFFFFFFFF),
        QColor(0xFFFFFFFF), QColor(255, 255, 255, 179), QColor(0xFF1E1E1E), QColor(0xFFBDBDBD), QColor(0xFF8C9199),
        QColor(0xFF757575), QColor(0xFF5DB8EA) };
    return { true, paletteFor(c, true), sheetFor(c) };
}

void AppTheme::apply(const ThemeData& theme)
{
    // Both calls replace what was set for the whole application, so switching themes leaves
    // nothing of the previous one in either.
    QApplication::setPalette(theme.palette);
    qApp->setStyleSheet(theme.styleSheet);
}

bool AppTheme::loadFonts()
{
    // -1 means not tried yet; otherwise this is the number of files loaded. A failed first try is
    // remembered as 0 and not repeated.
    static int loaded = -1;
    if (loaded >= 0)
        return loaded > 0;
    // Counting has to start at 0: from -1, a single loaded file would end at 0 and read as
    // failure.
    loaded = 0;
    for (const char* weight : { "400", "500", "600", "700" }) {
        const QString key = QStringLiteral("assets/fonts/poppins-latin-%1-normal.woff2").arg(weight);
        // addApplicationFont() returns -1 on failure. A missing weight is only logged, so three of
        // four files still give true.
        if (QFontDatabase::addApplicationFont(AppAssets::path(key)) >= 0)
            ++loaded;
        else
            qWarning() << "font not loaded:" << key;
    }
    return loaded > 0;
}
