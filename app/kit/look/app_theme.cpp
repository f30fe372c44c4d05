/*
 * Builds each theme as a dark flag, a palette and a style sheet, and puts one into force on the
 * running application. Palette and sheet read the same colour roles for one mode, so widgets that
 * paint themselves match those the sheet draws. The sheet is a template whose %NAME% marks become
 * colour texts or paths of icon pictures, written to a temporary folder and reused for the run.
 * Fonts load separately: the sheet names Poppins and the pictures are icon font glyphs, so
 * loadFonts belongs before the first theme is built.
 */
#include "kit/look/app_theme.h"

#include "kit/look/color_const.h"
#include "kit/look/field_polish.h"
#include "kit/look/focus_ring.h"
#include "kit/look/font_const_style.h"
#include "kit/look/material_icons.h"
#include "platform/settings/app_assets.h"
#include "platform_base/program_temp_folder.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QFontDatabase>
#include <QHash>
#include <exception>

namespace {

// Writes a colour in the sheet's syntax, with alpha as a whole number from 0 to 255 like the other
// channels: opaque red becomes rgba(255, 0, 0, 255).
QString rgba(const QColor& color)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(color.alpha());
}

// Scales the alpha the colour already has instead of replacing it, so a partly transparent role
// gets fainter still. An opaque colour ends with alpha 191 in the sheet at opacity 0.75, and with
// 12 at 0.05.
QColor faded(QColor color, double opacity)
{
    color.setAlphaF(float(color.alphaF() * opacity));
    return color;
}

// Code that paints for itself, as WrappingLabel does with its pen, takes its colours from here. A
// setColor call that names no group fills the active, inactive and disabled groups alike, so one
// call per role is enough until the disabled exceptions at the end.
QPalette paletteFor(bool dark)
{
    auto c = [dark](ColorRole role) { return ColorConst::of(role, dark); };
    QPalette palette;
    palette.setColor(QPalette::Window, c(ColorRole::pageBackground));
    palette.setColor(QPalette::WindowText, c(ColorRole::text));
    // Cards and dialogs paint with Base.
    palette.setColor(QPalette::Base, c(ColorRole::card));
    palette.setColor(QPalette::AlternateBase, c(ColorRole::alternateRow));
    palette.setColor(QPalette::Text, c(ColorRole::text));
    palette.setColor(QPalette::Button, c(ColorRole::card));
    palette.setColor(QPalette::ButtonText, c(ColorRole::text));
    palette.setColor(QPalette::Highlight, c(ColorRole::selectedFill));
    // Takes no mode: text on a selection has the same colour in both themes, as %ONBLUE% has in
    // the sheet.
    palette.setColor(QPalette::HighlightedText, ColorConst::onBlueColor());
    palette.setColor(QPalette::PlaceholderText, c(ColorRole::hint));
    palette.setColor(QPalette::ToolTipBase, c(ColorRole::card));
    palette.setColor(QPalette::ToolTipText, c(ColorRole::text));
    palette.setColor(QPalette::Link, c(ColorRole::accentText));
    // These must follow the general entries, which fill the disabled group too and would overwrite
    // them if they came later.
    palette.setColor(QPalette::Disabled, QPalette::Text, c(ColorRole::disabledText));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, c(ColorRole::disabledText));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, c(ColorRole::disabledText));
    return palette;
}

// Style sheets take pictures only from files: the check mark of the check boxes and the arrows of the
// drop-downs and time fields are the icon font's glyphs, each written once per run and colour.
QString iconFile(const QString& name, const QColor& color, int size)
{
    // Maps a key to the path of its finished file and lives until the program ends, so switching
    // themes back and forth draws no picture twice. It has no lock; themes are to be built on the
    // GUI thread.
    static QHash<QString, QString> written;
    // The key is also the file's base name. HexArgb gives "#aarrggbb" and mid(1) drops the "#", so
    // a check in opaque white at size 18 is check_ffffffff_18. With alpha in the key, colours that
    // differ only in transparency get separate files.
    const QString key = QStringLiteral("%1_%2_%3").arg(name, color.name(QColor::HexArgb).mid(1)).arg(size);
    if (!written.contains(key)) {
        QString folder;
        // A folder that cannot be had costs the pictures, not the theme: the exception ends here,
        // the caller puts an empty path into url(), and as nothing is recorded the next build of a
        // sheet tries again.
        try {
            folder = QString::fromStdString(
                ProgramTempFolder::path(QDir::tempPath().toStdString(), ProgramTempFolder::iconsPrefix));
        } catch (const std::exception& error) {
            qWarning() << "the style sheets' pictures cannot be written:" << error.what();
            return {};
        }
        const QString file = QDir(folder).filePath(key + ".png");
        // Recorded only when the save succeeded. After a failed one the lookup below finds no
        // entry and gives an empty string, and a later call draws the picture again.
        if (MaterialIcons::pixmap(name, color, size, 2.0).save(file))
            written.insert(key, file);
    }
    return written.value(key);
}

// Read-only field text is dimmed, yet still 4.5:1 on the read-only fill.
constexpr double readOnlyTextOpacity = 0.75;

// Fills the template for one mode and appends the font roles' rules. Apart from the icon files,
// nothing is kept between calls, so each call builds the whole text anew.
QString sheetFor(bool dark)
{
    // The counterpart of the lambda in paletteFor, but it gives text ready for the sheet; colours
    // that are no role, or are faded first, go through rgba directly below.
    auto c = [dark](ColorRole role) { return rgba(ColorConst::of(role, dark)); };
    // A focused field's line grows from 1 to 2 px and its padding shrinks by as much (1 + 9 = 2 +
    // 8), so the text does not move; change both numbers together. Buttons and check boxes carry a
    // transparent 2 px border for the same reason: the focus ring only colours it. Selectors such
    // as QLabel#toast and [fieldStyle="outlined"] match object names and properties set in code,
    // so a rename must be made on both sides, and a property changed after a widget was polished
    // shows only once it is polished again.
    QString sheet = QStringLiteral(R"(
* { font-family: "Poppins"; }
QWidget { color: %TEXT%; }
QMainWindow, QDialog { background-color: %BG%; }
QWidget#appBar { background-color: %BLUE%; }
QLabel#appBarTitle { color: %ONBLUE%; font-size: 20px; font-weight: 600; }
QWidget#appBar QToolButton { color: %ONBLUE%; background: transparent; border: none; padding: 8px; }
QWidget#appBar QToolButton:hover { background: %APPBARHOVER%; border-radius: 20px; }
QWidget#appBar QToolButton[focusRing="true"] { border: 2px solid %ONBLUE%; border-radius: 20px; }
QLabel#dialogTitle { color: %DTITLE%; font-size: 18px; font-weight: 600; }
QLabel#dialogContent { color: %DCONTENT%; font-size: 16px; }
QFrame[card="true"] { background-color: %CARD%; border-radius: 16px; }
QWidget[dialogStrip="true"] { background-color: %BLUE%; color: %ONBLUE%; font-size: 18px; font-weight: 600;
    padding: 14px 24px; border-top-left-radius: 28px; border-top-right-radius: 28px; }
QLabel#toast { background-color: %TOASTBG%; color: %TOASTTEXT%; border-radius: 16px; padding: 10px 18px;
    font-size: 14px; }
QLineEdit, QTextEdit, QPlainTextEdit {
    background-color: %FILL%; border: 1px solid %FIELDLINE%; border-radius: 14px; padding: 9px 13px;
    selection-background-color: %SELECTED%;
}
QLineEdit:focus, QTextEdit:focus, QPlainTextEdit:focus { border: 2px solid %BLUE%; padding: 8px 12px; }
*[fieldStyle="outlined"] { font-size: 15px; font-weight: 500; background: transparent;
    border: 1px solid %FIELDLINE%; border-radius: 5px; padding: 8px 10px; }
*[fieldStyle="outlined"]:focus { border: 2px solid %BLUE%; padding: 7px 9px; }
*[fieldStyle="outlined"]:disabled { border: 1px solid %GREYLINE%; }
*[fieldStyle="labelled"] { background: transparent; border: 1px solid %FIELDLINE%; border-radius: 8px;
    padding: 12px 12px; }
*[fieldStyle="labelled"]:focus { border: 2px solid %BLUE%; padding: 11px 11px; }
*[fieldStyle="profile"] { background-color: %CARD%; border: 1px solid %FIELDLINE%; border-radius: 12px;
    padding: 8px 10px; }
*[fieldStyle="profile"]:focus { border: 2px solid %PRIMARY%; padding: 7px 9px; }
*[fieldStyle="profile"][readOnly="true"] { background-color: %READONLYFILL%; color: %READONLYTEXT%; }
QPushButton {
    background-color: %BLUE%; color: %ONBLUE%; border: 2px solid transparent; border-radius: 12px;
    min-width: 116px; min-height: 44px; padding: 0 16px; font-size: 15px; font-weight: 600;
    outline: none;
}
QPushButton:hover { background-color: %BUTTONHOVER%; }
QPushButton:pressed { background-color: %BUTTONPRESSED%; }
QPushButton[focusRing="true"] { border: 2px solid %FOCUS%; }
QPushButton[buttonSize="tall"] { min-height: 48px; max-height: 48px; }
QPushButton[buttonSize="send"] { padding: 0; min-width: 156px; max-width: 156px; min-height: 41px; max-height: 41px; }
QPushButton:disabled { background-color: %DISABLEDBG%; color: %DISABLED%; }
QPushButton[buttonStyle="text"] {
    background: transparent; color: %ACCENT%; min-width: 84px; min-height: 40px; border-radius: 8px;
    font-size: 14px; font-weight: 500; padding: 0 8px;
}
QPushButton[buttonStyle="text"]:disabled { color: %DISABLED%; }
QPushButton[buttonStyle="text"]:hover { background-color: %BLUEHOVER%; }
QPushButton[buttonStyle="text"][focusRing="true"] { border: 2px solid %FOCUS%; }
QPushButton[buttonStyle="link"] {
    background: transparent; color: %ACCENT%; min-width: 0; min-height: 32px; border-radius: 6px;
    font-size: 14px; font-weight: 600; padding: 0 4px;
}
QPushButton[buttonStyle="link"][underline="true"] { text-decoration: underline; }
QPushButton[buttonStyle="link"]:hover { text-decoration: underline; }
QPushButton[buttonStyle="link"][focusRing="true"] { border: 2px solid %FOCUS%; }
QPushButton[buttonStyle="icon"] {
    background: transparent; color: %ACCENT%; font-size: 20px; min-width: 40px; max-width: 40px; min-height: 40px; max-height: 40px;
    border-radius: 20px; padding: 0;
}
QPushButton[buttonStyle="icon"]:hover { background-color: %BLUEHOVER%; }
QPushButton[buttonStyle="icon"][focusRing="true"] { border: 2px solid %FOCUS%; }
QPushButton[buttonStyle="outlined"] {
    background: transparent; color: %ACCENT%; min-width: 84px; min-height: 40px; border-radius: 12px;
    border: 1.5px solid %BLUE%; font-size: 14px; font-weight: 500;
}
QPushButton[buttonStyle="outlined"]:hover { background-color: %BLUEHOVER%; }
QPushButton[buttonStyle="outlined"][focusRing="true"] { border: 2px solid %FOCUS%; }
QCheckBox { spacing: 10px; border: 2px solid transparent; border-radius: 6px; padding: 2px; outline: none; }
QCheckBox[focusRing="true"] { border: 2px solid %FOCUS%; }
QCheckBox::indicator { width: 18px; height: 18px; border: 2px solid %OUTLINE%; border-radius: 4px; background: transparent; }
QCheckBox::indicator:hover { border-color: %BLUE%; }
QCheckBox::indicator:checked { background-color: %BLUE%; border-color: %BLUE%; image: url(%CHECK%); }
QCheckBox::indicator:disabled { border-color: %DISABLED%; }
QAbstractItemView::indicator { width: 18px; height: 18px; border: 2px solid %OUTLINE%; border-radius: 4px;
    background: transparent; }
QAbstractItemView::indicator:checked { background-color: %BLUE%; border-color: %BLUE%; image: url(%CHECK%); }
QHeaderView::section { background-color: %CARD%; color: %TEXT%; border: none;
    border-bottom: 1px solid %TABLEBORDER%; padding: 4px 10px; }
QComboBox { border: 1px solid %FIELDLINE%; border-radius: 8px; padding: 4px 34px 4px 10px;
    selection-color: %ONBLUE%; selection-background-color: %SELECTED%; combobox-popup: 0; }
QComboBox::drop-down { subcontrol-origin: padding; subcontrol-position: center right; width: 28px;
    margin-right: 4px; border: none; background: transparent; }
QComboBox::down-arrow { image: url(%ARROWDOWN%); width: 22px; height: 22px; }
QComboBox::down-arrow:disabled { image: url(%ARROWDOWNOFF%); }
QAbstractSpinBox { border: 1px solid %FIELDLINE%; border-radius: 8px; padding: 4px 36px 4px 8px; }
QAbstractSpinBox:focus { border: 2px solid %BLUE%; padding: 3px 35px 3px 7px; }
QAbstractSpinBox::up-button, QAbstractSpinBox::down-button { subcontrol-origin: border; width: 28px;
    border: none; border-radius: 6px; background: transparent; }
QAbstractSpinBox::up-button { subcontrol-position: top right; margin: 3px 6px 0 0; }
QAbstractSpinBox::down-button { subcontrol-position: bottom right; margin: 0 6px 3px 0; }
QAbstractSpinBox::up-button:hover, QAbstractSpinBox::down-button:hover { background: %BLUEHOVER%; }
QAbstractSpinBox::up-arrow { image: url(%ARROWUP%); width: 20px; height: 20px; }
QAbstractSpinBox::down-arrow { image: url(%ARROWDOWN%); width: 20px; height: 20px; }
QAbstractSpinBox::up-arrow:disabled { image: url(%ARROWUPOFF%); }
QAbstractSpinBox::down-arrow:disabled { image: url(%ARROWDOWNOFF%); }
QComboBox:focus { border: 2px solid %BLUE%; padding: 3px 33px 3px 9px; }
QComboBox:disabled { border-color: %GREYLINE%; }
/* A field that cannot be used says so: what it shows (a value, or the hint of what comes first) is dimmed
   as a disabled button's caption, its line grey; the sheet's text colour above would hold in every state. */
QLineEdit:disabled, QTextEdit:disabled, QPlainTextEdit:disabled, QComboBox:disabled, QAbstractSpinBox:disabled {
    color: %DISABLED%; border-color: %GREYLINE%; }
/* An open list is as light (dark) as the page and the cards it lies over: its line is the fields' own. */
QComboBox QAbstractItemView { background-color: %CARD%; color: %TEXT%; selection-background-color: %SELECTED%;
    selection-color: %ONBLUE%; outline: none; border: 1px solid %FIELDLINE%; }
/* A row's text starts where the field's does: after the field's line and left padding (10 px, 12 px in a
   labelled field), less the list's line and the row's own text margin. */
QComboBox QAbstractItemView::item { background-color: %CARD%; color: %TEXT%; padding: 8px 10px 8px 7px; }
*[fieldStyle="labelled"] QAbstractItemView::item { padding-left: 9px; }
QComboBox QAbstractItemView::item:selected { background-color: %SELECTED%; color: %ONBLUE%; }
QLabel#bayHint { color: %ACCENT%; }
QScrollArea { background: transparent; border: none; }
QScrollArea > QWidget > QWidget { background: transparent; }
QListView, QTableView { background: transparent; border: none; }
QCalendarWidget QAbstractItemView { background-color: %CARD%; color: %TEXT%; selection-background-color: %SELECTED%;
    selection-color: %ONBLUE%; }
QCalendarWidget QAbstractItemView:disabled { color: %OTHERMONTH%; }
QCalendarWidget QWidget#qt_calendar_navigationbar QToolButton { background: transparent; border: none;
    border-radius: 6px; }
QCalendarWidget QWidget#qt_calendar_navigationbar QToolButton:hover { background-color: %APPBARHOVER%; }
QCalendarWidget QWidget#qt_calendar_navigationbar QToolButton:pressed { background-color: %BUTTONPRESSED%; }
QTableView[cellBorders="true"] { gridline-color: %TABLEBORDER%; border: 1px solid %TABLEBORDER%; }
QScrollBar:vertical { background: transparent; width: 8px; margin: 2px; }
QScrollBar:horizontal { background: transparent; height: 8px; margin: 2px; }
QScrollBar::handle { background: %OUTLINE%; border-radius: 2px; min-height: 24px; min-width: 24px; }
QScrollBar::handle:hover { background: %BLUE%; }
QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }
QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }
QToolTip { color: %TEXT%; background-color: %CARD%; border: 1px solid %OUTLINE%; }
)");
    // The percent signs on both sides keep the marks apart, so the order of the calls does not
    // matter: replacing %BLUE% leaves %BLUEHOVER% and %ONBLUE% alone. A new mark in the template
    // needs a line here, or it stays in the sheet as it is. The check mark's colour does not
    // depend on the mode, so both themes share its file; the arrows need four pictures per mode,
    // two directions each in the text and the disabled colour. The spin box arrows scale the 22 px
    // picture to 20.
    sheet.replace("%TEXT%", c(ColorRole::text))
        .replace("%BG%", c(ColorRole::pageBackground))
        .replace("%DTITLE%", c(ColorRole::dialogTitle))
        .replace("%DCONTENT%", c(ColorRole::dialogContent))
        .replace("%CARD%", c(ColorRole::card))
        .replace("%FILL%", c(ColorRole::inputFill))
        .replace("%ACCENT%", c(ColorRole::accentText))
        .replace("%OUTLINE%", c(ColorRole::outline))
        .replace("%FIELDLINE%", c(ColorRole::fieldOutline))
        .replace("%GREYLINE%", c(ColorRole::greyLine))
        .replace("%FOCUS%", c(ColorRole::focusMark))
        .replace("%DISABLED%", c(ColorRole::disabledText))
        .replace("%DISABLEDBG%", c(ColorRole::disabledFill))
        .replace("%TOASTBG%", c(ColorRole::toastBackground))
        .replace("%TOASTTEXT%", c(ColorRole::toastText))
        .replace("%HINT%", c(ColorRole::hint))
        .replace("%PRIMARY%", c(ColorRole::primary))
        .replace("%READONLYFILL%", rgba(faded(ColorConst::of(ColorRole::disabledText, dark), 0.05)))
        .replace("%READONLYTEXT%", rgba(faded(ColorConst::of(ColorRole::text, dark), readOnlyTextOpacity)))
        .replace("%TABLEBORDER%", rgba(ColorConst::tableBorderOf(dark)))
        .replace("%BLUE%", rgba(ColorConst::blueColor()))
        .replace("%BLUEHOVER%", c(ColorRole::hoverTint))
        .replace("%SELECTED%", c(ColorRole::selectedFill))
        .replace("%ONBLUE%", rgba(ColorConst::onBlueColor()))
        .replace("%APPBARHOVER%", c(ColorRole::appBarButtonHover))
        .replace("%BUTTONHOVER%", c(ColorRole::buttonHover))
        .replace("%BUTTONPRESSED%", c(ColorRole::buttonPressed))
        .replace("%OTHERMONTH%", c(ColorRole::otherMonthDay))
        .replace("%CHECK%", iconFile("check", ColorConst::onBlueColor(), 18))
        .replace("%ARROWDOWN%", iconFile("expand_more", ColorConst::of(ColorRole::text, dark), 22))
        .replace("%ARROWDOWNOFF%", iconFile("expand_more", ColorConst::of(ColorRole::disabledText, dark), 22))
        .replace("%ARROWUP%", iconFile("expand_less", ColorConst::of(ColorRole::text, dark), 22))
        .replace("%ARROWUPOFF%", iconFile("expand_less", ColorConst::of(ColorRole::disabledText, dark), 22));
    // Appended last because, between rules of equal weight, the later one wins: a font role can
    // override the general rules above.
    return sheet + FontConstStyle::roleSheet(dark);
}

} // namespace

ThemeData AppTheme::lightTheme()
{
    // The flag and both builders must get the same mode, or the theme would report one look and
    // show another.
    return { false, paletteFor(false), sheetFor(false) };
}

ThemeData AppTheme::darkTheme()
{
    return { true, paletteFor(true), sheetFor(true) };
}

// Replaces the look of the whole application, widgets already on screen included; those get a
// StyleChange event, on which shown toasts fit and place themselves again. Needs a living
// QApplication, as qApp is used unchecked.
void AppTheme::apply(const ThemeData& theme)
{
    QApplication::setPalette(theme.palette);
    // A new application sheet makes Qt polish the existing widgets again, so the palette is set
    // first and they are restyled with the new colours already in place.
    qApp->setStyleSheet(theme.styleSheet);
    FocusRing::install();
    FieldPolish::install();
}

// Registers the four Poppins weights and the icon font with the application. The answer tells
// whether at least one weight loaded: three of four still give true, none gives false. Without
// any, Qt falls back to another family unless the system has Poppins itself.
bool AppTheme::loadFonts()
{
    // -1 means not tried yet; from then on it holds the number of weights loaded, 0 to 4.
    static int loaded = -1;
    if (loaded >= 0)
        return loaded > 0;
    // Set before the loop so that even a complete failure counts as tried: later calls return
    // false at once instead of loading and warning again.
    loaded = 0;
    for (const char* weight : { "400", "500", "600", "700" }) {
        const QString key = QStringLiteral("assets/fonts/poppins-latin-%1-normal.woff2").arg(weight);
        // addApplicationFont gives an id from 0 upwards, or -1 when the file is missing or cannot
        // be read as a font; one bad weight is logged and the others still load.
        if (QFontDatabase::addApplicationFont(AppAssets::path(key)) >= 0)
            ++loaded;
        else
            qWarning() << "font not loaded:" << key;
    }
    // Runs once as well, behind the early return above, and has no part in the result: that speaks
    // for the text font alone.
    MaterialIcons::load();
    return loaded > 0;
}
