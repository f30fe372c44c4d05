#pragma once

class QWidget;

// The in-window dialogs a benchmark answers or closes, without the dialog's own header.
namespace open_dialogs {

// The dialog on top, or null when none is open.
QWidget* topmost();

// Closes every open dialog, the topmost first.
void closeAll();

} // namespace open_dialogs
