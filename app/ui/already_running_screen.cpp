/*
 * Stands in for the application when a start is refused: the constructor opens a dialog with one
 * button, records the exit status, and closes the window once the dialog is answered.
 */
#include "ui/already_running_screen.h"

#include "kit/dialogs/choice_dialog.h"
#include "platform/services/window_close_handler.h"
#include "platform_base/exit_status.h"

AlreadyRunningScreen::AlreadyRunningScreen(const QString& lockFile, QWidget* parent)
    : QWidget(parent)
{
    setObjectName("AlreadyRunningScreen");
    setWindowTitle("Vantrel");
    auto* dialog = new ChoiceDialog(this, "Vantrel is already running",
        QStringLiteral("Vantrel is already open for this user; use that window. Two copies would write over each "
                       "other's work, so this one closes.\n\nIf no other copy is open, another computer may use "
                       "the same home folder. The lock is the file %1.")
            .arg(lockFile),
        { { "Quit", true } });
    dialog->setObjectName("alreadyRunningDialog");
    // However this window ends (its answer, the window's close), the program did not run.
    exit_status::set(exit_status::refusedStart);
    // The answer is ignored, since Quit is the only one. Tied to life_, the call is dropped if the
    // screen goes before the dialog ends.
    dialog->showModal().then(life_.context(), life_([](const QVariant&) { WindowCloseHandler::closeWindow(); }));
}

#include "moc_already_running_screen.cpp"
