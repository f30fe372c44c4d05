#pragma once

#include "kit/dialogs/modal_dialog.h"
#include "ui/stowage/download_file_dialog.h"
#include "ui_thread_wait.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QWidget>
#include <functional>

// The steps of the readings screen's export and import that its benchmarks time.
namespace sync_screen_steps {

inline QPushButton* button(QWidget* parent, const char* name)
{
    return parent ? parent->findChild<QPushButton*>(name) : nullptr;
}

// Presses "Sync", then the choice of the dialog it opens, and waits until the written file's dialog shows
// and what the export left to the event loop has run. False when no file's dialog came.
inline bool syncThrough(QWidget* screen, const char* choice, int waitMs)
{
    button(screen, "exportTempButton")->click();
    waitUntil([choice] { return button(ModalDialog::topmost(), choice) != nullptr; }, waitMs);
    if (QPushButton* chosen = button(ModalDialog::topmost(), choice))
        chosen->click();
    waitUntil([] { return qobject_cast<DownloadFileDialog*>(ModalDialog::topmost()) != nullptr; }, waitMs);
    QCoreApplication::processEvents();
    return qobject_cast<DownloadFileDialog*>(ModalDialog::topmost()) != nullptr;
}

// Presses "Import" (the picker's next pick answers it) and waits until the screen is no longer busy and
// what the import left to the event loop (the table's layout and paint) has run.
inline void importPicked(QWidget* screen, const std::function<bool()>& busy, int waitMs)
{
    button(screen, "importTempButton")->click();
    waitUntil([&] { return !busy(); }, waitMs);
    QCoreApplication::processEvents();
}

} // namespace sync_screen_steps
