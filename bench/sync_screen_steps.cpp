/*
 * Works the screen by clicking buttons found by object name, then runs the event loop until the
 * outcome shows.
 */
#include "sync_screen_steps.h"

#include "kit/dialogs/modal_dialog.h"
#include "ui/stowage/download_file_dialog.h"
#include "ui_thread_wait.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QWidget>

namespace sync_screen_steps {

QPushButton* button(QWidget* parent, const char* name)
{
    return parent ? parent->findChild<QPushButton*>(name) : nullptr;
}

bool syncThrough(QWidget* screen, const char* choice, int waitMs)
{
    button(screen, "exportTempButton")->click();
    waitUntil([choice] { return button(ModalDialog::topmost(), choice) != nullptr; }, waitMs);
    if (QPushButton* chosen = button(ModalDialog::topmost(), choice))
        chosen->click();
    // When the choice never came, this wait still runs, so a failure can take twice waitMs.
    waitUntil([] { return qobject_cast<DownloadFileDialog*>(ModalDialog::topmost()) != nullptr; }, waitMs);
    QCoreApplication::processEvents();
    return qobject_cast<DownloadFileDialog*>(ModalDialog::topmost()) != nullptr;
}

void importPicked(QWidget* screen, const std::function<bool()>& busy, int waitMs)
{
    button(screen, "importTempButton")->click();
    // waitUntil asks before it runs any event, so busy() must already hold when click() returns,
    // or the wait ends at once.
    waitUntil([&] { return !busy(); }, waitMs);
    QCoreApplication::processEvents();
}

} // namespace sync_screen_steps
