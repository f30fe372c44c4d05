#include "support/top_dialog_checks.h"

#include "kit/dialogs/modal_dialog.h"

#include <gtest/gtest.h>

namespace {

// `dialog` as the dialog it is; a test that hands over anything else fails here rather than crash.
ModalDialog* asDialog(QWidget* dialog)
{
    auto* modal = qobject_cast<ModalDialog*>(dialog);
    if (!modal)
        ADD_FAILURE() << "not an open dialog";
    return modal;
}

} // namespace

void finishDialog(QWidget* dialog, const QVariant& value)
{
    if (ModalDialog* modal = asDialog(dialog))
        modal->finish(value);
}

QWidget* dialogBarrier(QWidget* dialog)
{
    ModalDialog* modal = asDialog(dialog);
    return modal ? modal->barrier() : nullptr;
}

bool isDismissibleDialog(QWidget* dialog)
{
    ModalDialog* modal = asDialog(dialog);
    return modal && modal->isDismissible();
}

bool isSteppedAsideDialog(QWidget* dialog)
{
    ModalDialog* modal = asDialog(dialog);
    return modal && modal->isSteppedAside();
}
