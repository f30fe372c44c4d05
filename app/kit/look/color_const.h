#pragma once

#include <QColor>

class QWidget;

// The named colours of the two looks. Each role has a light and a dark value, set once here; widgets ask
// by role and the look around them (nullptr: the application's look) picks the value.
enum class ColorRole {
    pageBackground, // 0xFFEFF4FB / 0xFF121212
    card, // 0xFFFFFFFF / 0xFF1E1E1E: cards and dialogs
    text, // body and display text
    dialogTitle,
    dialogContent,
    inputFill,
    hint,
    secondaryText, // notes and values under their captions
    outline, // check boxes, switch tracks
    fieldOutline, // the line around text fields and drop-downs: 3:1 against the card and the page
    disabledText,
    accentText, // text buttons and links
    primary, // the scheme's primary colour
    gradientTop, // the vertical gradient behind the chooser and the account screens
    gradientBottom,
    focusMark, // the ring around the control that has the keyboard focus
    error,
    toastBackground,
    toastText,
    alertText, // a reading value an alert rule marks
    unstampedRowFill, // report rows without a creation stamp: grey at 30 %
    alternateRow, // every other row of a list (the palette's AlternateBase)
    buttonHover, // a filled button under the pointer
    buttonPressed, // a filled button held down
    hoverTint, // the faint brand blue under the pointer on text, icon, outlined buttons and drawer tiles
    appBarButtonHover, // the faint white under the pointer on the blue bar's buttons
    greyLine, // dividers, and the line around a disabled outlined field or drop-down
    appBarShadow, // the elevation line under the blue bar
    disabledVeil, // the grey laid over a disabled switch
    chooserText, // text and marks on the theme chooser's gradient: black at 87 % on light, white on dark
    chosenCardStart, // the chosen theme card's gradient, top left to bottom right
    chosenCardEnd,
    unchosenCardFill, // a theme card not chosen
    welcomeHandFill, // the waving hand of the home screen's welcome card
    welcomeHandOutline,
    bayPaleFill, // a bay cell with a white or near-white fill
    patrolText, // the patrol screens' texts
    patrolDetailText, // secondary texts of the patrol cards (names, tags), their forward arrows, the tag box's line
    patrolCard, // a patrol card and the tag box
    patrolSelectedCard,
    patrolChecked, // a ticked round check, a selected card's frame, a done checkpoint's dot
    patrolCheckBorder, // the ring of a round check and the dot of a checkpoint not done
    patrolCheckTick, // the tick on a ticked round check
    patrolDelete, // the delete icon of a patrol card
    patrolEdit, // the edit icon of a patrol card
    disabledFill, // a disabled filled button
    removeFill, // the red of a round remove button under its white mark
    selectedFill, // a selected row of a list or drop-down, the date picker's chosen day and its bar, under
    // white text: the brand blue a step darker, so small white text still reads 4.5:1 from its pixels
    otherMonthDay, // the date picker's days of the months before and after the one shown (the calendar draws
    // them in its view's disabled text colour): dimmed, still 4.5:1 as their thin glyphs are drawn
};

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
    // The frame around the guide's pictures.
    static QColor pictureFrameColor(const QWidget* context);

    // The bay plan's cells: the dark look of white cells and of a 40-foot container's grey twin, and
    // the marks (fault and highlight red, search-hit green, unstamped-reading indigo, selection blue,
    // a plain reefer's faint "R").
    static QColor bayDarkPaleFill() { return of(ColorRole::bayPaleFill, true); }
    static QColor bayDarkTwinFill() { return QColor(0xFF444444); }
    static QColor bayFaultRed() { return QColor(0xFFF44336); }
    static QColor baySearchHit() { return QColor(0xFF4CAF50); }
    static QColor bayUnstamped() { return QColor(0xFF3F51B5); }
    static QColor baySelection() { return QColor(0xFF2196F3); }
    static QColor bayFaintLetter() { return QColor::fromRgba(0x1F000000); }
    // Black or white, whichever stands out more against an opaque `fill` (port colours are pastel and
    // dark alike, so neither look's text colour reads on all of them).
    static QColor readableTextOn(const QColor& fill);
    // The contrast ratio of two colours as screen-reading guidelines measure it: 1 (none) to 21.
    static double contrastRatio(const QColor& a, const QColor& b);
    // The dimming layer under the drawer and the loading card.
    static QColor scrim() { return QColor(0, 0, 0, 128); }
    // The window dimmed behind a dialog (black at 54 %), and one layer of a dialog card's soft shadow.
    static QColor dialogBarrier() { return QColor::fromRgba(0x8A000000); }
    static QColor dialogShadowLayer() { return QColor(0, 0, 0, 5); }
    // The lines around the cells of data tables.
    static QColor tableBorderColor(const QWidget* context);
    static QColor tableBorderOf(bool dark);
    // Text on the brand blue (title bands, highlighted table rows).
    static QColor onBlueColor() { return QColor(0xFFFFFFFF); }

    static QColor of(ColorRole role, bool dark);
    static QColor of(ColorRole role, const QWidget* context) { return of(role, isDark(context)); }
    static QColor cardColor(const QWidget* context) { return of(ColorRole::card, context); }
    static QColor textColor(const QWidget* context) { return of(ColorRole::text, context); }
    static QColor hintColor(const QWidget* context) { return of(ColorRole::hint, context); }

    static bool isDark(const QWidget* context);
};
