#pragma once

#include <functional>

class QPushButton;
class QWidget;

// The steps of the readings screen's export and import that its benchmarks time.
namespace sync_screen_steps {

// The button `name` of `parent`, or null when there is none (or no parent).
QPushButton* button(QWidget* parent, const char* name);

// Presses "Sync", then the choice of the dialog it opens, and waits until the written file's dialog shows
// and what the export left to the event loop has run. False when no file's dialog came.
bool syncThrough(QWidget* screen, const char* choice, int waitMs);

// Presses "Import" (the picker's next pick answers it) and waits until the screen is no longer busy and
// what the import left to the event loop (the table's layout and paint) has run.
void importPicked(QWidget* screen, const std::function<bool()>& busy, int waitMs);

} // namespace sync_screen_steps
