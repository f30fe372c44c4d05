/*
 * Forwards to ModalDialog, whose finish() must take the dialog off topmost() for closeAll to end.
 */
#include "open_dialogs.h"

#include "kit/dialogs/modal_dialog.h"

namespace open_dialogs {

QWidget* topmost()
{
    return ModalDialog::topmost();
}

void closeAll()
{
    while (ModalDialog* dialog = ModalDialog::topmost())
        dialog->finish();
}

} // namespace open_dialogs
