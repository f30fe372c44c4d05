#pragma once

class QWidget;

// The in-window dialog on top, for screen tests and benchmarks that read it or clear it away: they reach it
// through these, not the dialog's header, so they need not recompile when the dialog changes. Tests of the
// dialog itself use its header. Defined in test_support_dialogs, which the benchmarks link too; what
// answers a dialog or reads its look is in top_dialog_checks.h.

// The topmost open dialog, or none.
QWidget* topDialog();
// Ends every open dialog, the top one first (a test's clean-up).
void finishAllDialogs();
