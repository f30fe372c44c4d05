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
    outline, // check boxes, switch tracks
    disabledText,
    accentText, // text buttons and links
    primary, // the scheme's primary colour
    gradientTop, // the vertical gradient behind the chooser and the account screens
    gradientBottom,
    focusMark, // the ring around the control that has the keyboard focus
    error,
    toastBackground,
    toastText,
};

class ColorConst {
public:
    static QColor greyShade(const QWidget* context);
    static QColor greyColor(const QWidget* context);
    static QColor whiteColor(const QWidget* context);
    static QColor blackColor(const QWidget* context);
    static QColor blueColor() { return QColor(0xFF0077B6); }

    static QColor of(ColorRole role, bool dark);
    static QColor of(ColorRole role, const QWidget* context) { return of(role, isDark(context)); }
    static QColor cardColor(const QWidget* context) { return of(ColorRole::card, context); }
    static QColor textColor(const QWidget* context) { return of(ColorRole::text, context); }
    static QColor hintColor(const QWidget* context) { return of(ColorRole::hint, context); }

    static bool isDark(const QWidget* context);
};
