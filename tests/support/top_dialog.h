#pragma once

#include <QVariant>

class QWidget;

// The in-window dialog on top, for screen tests that read it or answer it as the officer would: a screen
// test reaches it through these, not the dialog's header, so it need not recompile when the dialog
// changes. Tests of the dialog itself use its header. The benchmarks reach the top dialog and the clean-up
// through these too (test_support_dialogs); the rest, which fails the test it is handed a wrong widget in,
// comes with the kit's test support.

// The topmost open dialog, or none.
QWidget* topDialog();
// Ends `dialog` (an open dialog) with `value`, as one of its buttons would; it then closes and deletes
// itself.
void finishDialog(QWidget* dialog, const QVariant& value = {});
// Ends every open dialog, the top one first (a test's clean-up).
void finishAllDialogs();

// What an open dialog shows around its card and how it behaves: its dimmed barrier over the window,
// whether Escape and a tap beside the card close it, whether it stands aside beneath a form it opened.
QWidget* dialogBarrier(QWidget* dialog);
bool isDismissibleDialog(QWidget* dialog);
bool isSteppedAsideDialog(QWidget* dialog);
