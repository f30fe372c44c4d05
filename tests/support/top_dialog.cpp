/*
 * Reaches open dialogs through ModalDialog::topmost().
 */
#include "support/top_dialog.h"

#include "kit/dialogs/modal_dialog.h"

QWidget* topDialog()
{
    return ModalDialog::topmost();
}

void finishAllDialogs()
{
    // Asked afresh each pass; the loop ends only once topmost() returns null.
    while (ModalDialog* dialog = ModalDialog::topmost())
        dialog->finish();
}
